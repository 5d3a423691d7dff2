// Serves one live-stream connection: checks the session and channel, then
// hands the stream to the device's pacer (LivePacer), which sends the
// channel's encoded loop as private-format frames at the frame rate, with a
// fresh time in every key-frame header and an A-law frame after every picture
// when the stream has audio. Runs on the connection's thread until the client
// closes, the session ends or the device stops.
#pragma once

#include <json/json.h>

#include <cstdint>

#include "SimConnection.h"

namespace devicesim {

class SimDevice;

class StreamSender {
 public:
  StreamSender(SimDevice& device, SimConnection& connection);
  void run(uint32_t sequence, const Json::Value& request);

 private:
  SimDevice& m_device;
  SimConnection& m_connection;
};

}  // namespace devicesim
