// Serves one firmware-upgrade connection: takes the file, then reports the
// device's progress (writing flash) and the end. A file that is empty or
// starts with "BAD" fails, so tests can see both outcomes. An online
// upgrade names the firmware instead of sending one: it succeeds for the
// firmware the device's upgrade information offers now, and fails for any
// other (a test changes the offer to make it fail).
#pragma once

#include <json/json.h>

#include <cstdint>

#include "SimConnection.h"

namespace devicesim {

class SimDevice;

class UpgradeReceiver {
 public:
  UpgradeReceiver(SimDevice& device, SimConnection& connection)
      : m_device(device), m_connection(connection) {}
  void run(uint32_t sequence, const Json::Value& request);

 private:
  SimDevice& m_device;
  SimConnection& m_connection;
};

}  // namespace devicesim
