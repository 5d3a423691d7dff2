// Serves one playback or download connection: a record file (by name) or a
// time range of a channel, sent as private-format frames of the channel's loop
// with the recording's own times. Playback is paced (with pause, seek and
// speed levels sent by the client on the same connection); a download goes as
// fast as the client takes it. Position events report progress; the last one
// carries -1, then the device closes the connection.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "RecordCatalogue.h"
#include "SimConnection.h"

namespace devicesim {

class SimDevice;

class PlaybackSender {
 public:
  PlaybackSender(SimDevice& device, SimConnection& connection);
  void run(uint32_t sequence, const Json::Value& request);

 private:
  // A picture record's download: its JPEG in pieces, then the end mark.
  void sendPicture(uint32_t sequence, const RecordFile& picture, int ret);
  void handleControl(const Json::Value& op, int64_t& frame, size_t& loopIndex, int fps, int64_t total,
                     bool& paused, int& speedShift);

  SimDevice& m_device;
  SimConnection& m_connection;
};

}  // namespace devicesim
