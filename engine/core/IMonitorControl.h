// What the router asks the monitor module directly, on the caller's thread.
#pragma once

class IMonitorControl {
 public:
  virtual ~IMonitorControl() = default;
  // 1 when the real-play session of the channel records locally.
  virtual int isRecording(int deviceId, int channel) = 0;
};
