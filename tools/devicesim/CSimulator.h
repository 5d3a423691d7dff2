// The whole simulator: the encoded media, the devices, the registry and the
// control interface. Built from SimulatorOptions; start() encodes, opens every
// port and reports the ready line's numbers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CMediaLibrary.h"
#include "CRegistry.h"
#include "CSimDevice.h"
#include "DeviceProfile.h"

namespace devicesim {

class CLanResponder;

class CSimulator {
 public:
  explicit CSimulator(SimulatorOptions options);
  ~CSimulator();

  bool start(std::string& error);
  void stop();

  // A device by its number (1-based), serial or port text; null when unknown.
  CSimDevice* device(const std::string& key);
  CSimDevice* deviceBySerial(const std::string& serial);
  const std::vector<std::unique_ptr<CSimDevice>>& devices() const { return m_devices; }
  uint16_t registryPort() const { return m_registry.port(); }
  uint16_t lanPort() const;
  std::string readyLine(uint16_t controlPort) const;

 private:
  bool startDevices(std::string& error);

  SimulatorOptions m_options;
  CMediaLibrary m_media;
  std::vector<std::unique_ptr<CSimDevice>> m_devices;
  CRegistry m_registry;
  std::unique_ptr<CLanResponder> m_lan;
};

}  // namespace devicesim
