// The whole simulator: the encoded media, the devices, the registry and the
// control interface. Built from SimulatorOptions; start() encodes, opens every
// port and reports the ready line's numbers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DeviceProfile.h"
#include "MediaLibrary.h"
#include "OnvifPersonalities.h"
#include "Registry.h"
#include "SimDevice.h"

namespace devicesim {

class LanResponder;

class Simulator {
 public:
  explicit Simulator(SimulatorOptions options);
  ~Simulator();

  bool start(std::string& error);
  void stop();

  // A device by its number (1-based), serial or port text; null when unknown.
  SimDevice* device(const std::string& key);
  SimDevice* deviceBySerial(const std::string& serial);
  const std::vector<std::unique_ptr<SimDevice>>& devices() const { return m_devices; }
  uint16_t registryPort() const { return m_registry.port(); }
  // What further devices of this simulator are made from (the fuzz target
  // makes a fresh device per input).
  const MediaLibrary& media() const { return m_media; }
  const SimulatorOptions& options() const { return m_options; }
  uint16_t lanPort() const;
  OnvifPersonalities& onvif() { return m_onvif; }
  std::string readyLine(uint16_t controlPort) const;

 private:
  bool startDevices(std::string& error);

  SimulatorOptions m_options;
  MediaLibrary m_media;
  std::vector<std::unique_ptr<SimDevice>> m_devices;
  Registry m_registry;
  std::unique_ptr<LanResponder> m_lan;
  OnvifPersonalities m_onvif;
};

}  // namespace devicesim
