// What a PTZ camera keeps of the commands it was sent: its presets per
// channel, its tours (the presets of each, in order, with their dwell
// times), the tour running on each channel and the preset it went to last.
// Read back by the control command `ptz` so tests can see what arrived.
//
// Thread-safe.
#pragma once

#include <json/json.h>

#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace devicesim {

class PtzState {
 public:
  // One PTZ command as the SDK sent it.
  void apply(int channel, int command, int p1, int p2, int p3);
  // {"<channel>": {"presets": [..], "tours": {"<tour>": [[preset, dwell], ..]},
  //  "touring": tour or -1, "at": preset or -1}}
  Json::Value snapshot() const;
  // The lists as the device's "Uart.PTZPreset" and "Uart.PTZTour" documents
  // answer them for a channel: [{"Id"}] and [{"Id", "Tour": [{"Id", "Time"}]}].
  Json::Value presetDocument(int channel) const;
  Json::Value tourDocument(int channel) const;

 private:
  struct Channel {
    std::set<int> presets;
    std::map<int, std::vector<std::pair<int, int>>> tours;
    int touring = -1;
    int at = -1;
  };
  mutable std::mutex m_mutex;
  std::map<int, Channel> m_channels;
};

}  // namespace devicesim
