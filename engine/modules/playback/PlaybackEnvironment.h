// Everything a playback session and the playback module reach outside
// themselves: the facade's request records, stored devices, device connections, the decode channels of the
// play windows, the program's events, the play-window records, surfaces by
// bus handle and the clocks. The engine's implementation
// (EnginePlaybackEnvironment) uses the data centre, the connection factory,
// the decode-channel pool and the engine core; tests give fakes.
//
// Threads: every method may be called from the module's bus thread, the
// sessions' heartbeat threads and the device library's callback threads.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>

#include "core/EngineVocabulary.h"
#include "store/playback/PlaybackRequests.h"

class ISocketInterFace;
namespace media {
class CDecodeChannel;
}

// A play window that plays record files, as the skip of a file needs it.
struct PlaybackWindow {
  int32_t requestKey = 0;  // of its PlaybackFileRequest
  bool remote = false;     // from a device (else local files)
  int32_t deviceId = 0;
  int32_t channel = 0;
};

// What the sessions need of one stored device.
struct PlaybackDevice {
  int32_t id = 0;
  int32_t loginHandle = 0;
  int32_t vendor = 0;
  std::string name;  // as the user or the device named it: never a path as it is
};

class IPlaybackEnvironment {
 public:
  virtual ~IPlaybackEnvironment() = default;

  // Copies of the playback facade's request records in the session registry,
  // by key; false for a key the registry does not hold.
  virtual bool fileRequest(int32_t key, PlaybackFileRequest& out) = 0;
  virtual bool timeRequest(int32_t key, TimeRangeRequest& out) = 0;

  virtual std::optional<PlaybackDevice> device(int32_t deviceId) = 0;
  // The connection that serves a vendor word, or null.
  virtual ISocketInterFace* connection(int32_t vendor) = 0;
  // The decode channel of a play window (its index is the window id), or null.
  virtual media::CDecodeChannel* decodeChannel(int windowId) = 0;
  virtual void postAppEvent(AppEvent event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                            int a8) = 0;
  // Gives a playback window the device handle that now plays into it.
  virtual void setWindowSession(int windowId, int32_t handle) = 0;
  // The play window when it plays record files (a device's or local ones;
  // not a time range), or empty.
  virtual std::optional<PlaybackWindow> filePlaybackWindow(int windowId) = 0;
  // Moves the stored file request of key on to its next file; false for an unknown key.
  virtual bool advanceFileRequest(int32_t key) = 0;
  // Returns a play window's record to idle (no device, session or playback).
  virtual void resetWindow(int windowId) = 0;
  // The surface that a bus word names (a handle of the engine's handle table).
  virtual void* surface(int32_t handle) = 0;

  // Whole seconds on a clock that never jumps: stall and end detection.
  virtual int64_t nowSeconds() = 0;
  // The local date and time: names of downloaded files.
  virtual QDateTime localNow() = 0;
};
