// What the alarm periphery needs of the live video of one alarm window: the
// real-play session's open and close with a login handle the caller holds.
//
// Threads: used only on the poller's (or driver's) own thread.
#pragma once

#include <cstdint>

class IAlarmWindowVideo {
 public:
  virtual ~IAlarmWindowVideo() = default;
  // Opens the channel (counted from 0) of the logged-in device into the
  // window; true on success.
  virtual bool openOnLogin(int window, int channel, int32_t login, int stream) = 0;
  // Stops the window's stream; true when the device reported a failure to
  // stop it.
  virtual bool closeOnLogin(int32_t login, int window) = 0;
  // Whether a stream is open.
  virtual bool hasRealPlay() const = 0;
};
