// The ONVIF personalities of the simulator's devices (those whose profile
// asks for one) and the one WS-Discovery responder that answers for all of
// them on loopback (several cameras cannot share a UDP port), and the
// control command that reads them back:
//
//   onvif DEV           -> OK {OnvifPersonality::state() of the device}
//   onvif DEV drop      -> OK   (closes the device's RTSP connections)
//
// Threads: start() and stop() on the simulator's controlling thread;
// execute() on the control server's thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DiscoveryResponder.h"
#include "OnvifPersonality.h"

namespace devicesim {

class SimDevice;

class OnvifPersonalities {
 public:
  ~OnvifPersonalities();

  // Starts a personality for every device that asks for one, and the shared
  // responder on the first such device's address (port 0: any free port).
  bool start(const std::vector<std::unique_ptr<SimDevice>>& devices, int loopFrames, uint16_t discoveryPort,
             std::string& error);
  void stop();

  bool empty() const { return m_personalities.empty(); }
  uint16_t discoveryPort() const { return m_discovery ? m_discovery->port() : 0; }
  // The personality of a device, or null.
  OnvifPersonality* of(const SimDevice& device);

  // One "onvif" control command for a device; the answer line.
  std::string execute(const SimDevice& device, const std::vector<std::string>& words);

 private:
  std::map<int, std::unique_ptr<OnvifPersonality>> m_personalities;  // by device number
  std::unique_ptr<onvifsim::DiscoveryResponder> m_discovery;
};

}  // namespace devicesim
