// The simulated devices and the bindings the configuration tests walk on
// the engine against devicesim: between them every registered page and tab
// shows at least once.
#pragma once

#include <string>

namespace configprofiles {

// The simulator's devices: a recorder (four analog channels), a one-channel
// camera, whose channel carries the device's pages too, and a hybrid
// recorder (four analog and four digital channels, no alarm input, two
// outputs), and a recorder of two channels without alarm outputs.
inline constexpr int kRecorder = 1;
inline constexpr int kCamera = 2;
inline constexpr int kHybrid = 3;
inline constexpr int kNoOutputs = 4;
// Each device's name in traces and screenshot names, by its number.
inline constexpr const char* kDeviceNames[] = {"", "recorder", "camera", "hybrid", "nooutputs"};
inline constexpr const char* kDevices = R"({"devices": [
    {},
    {"deviceType": 2, "analog": 1, "digital": 0, "capabilityProfile": "camera"},
    {"deviceType": 3, "analog": 4, "digital": 4, "alarmIn": 0, "alarmOut": 2},
    {"analog": 2, "alarmOut": 0}]})";

struct Profile {
  int simDevice;
  const char* capabilities;  // devicesim's capability profile
  int channel;
  std::string name() const {
    return std::string(kDeviceNames[simDevice]) + "_" + capabilities + "_" + std::to_string(channel);
  }
};

inline const Profile kProfiles[] = {
    {kRecorder, "recorder", 0},
    {kRecorder, "recorder", -1},
    {kRecorder, "nostorage", 1},
    {kRecorder, "ipcparam", 2},
    {kCamera, "camera", 0},
    {kHybrid, "recorder", -1},
    {kHybrid, "recorder", 0},
    {kHybrid, "recorder", 5},
    // The channel mode page's custom layout.
    {kHybrid, "xpoe", -1},
    // The linkage blocks without an alarm-out row.
    {kNoOutputs, "recorder", 1},
};

}  // namespace configprofiles
