// The messages of the playback facade for the playback module (module 3),
// each built in one place with its words named, and the words of the
// module's notification 7 that the facade reads. Plain functions; any
// thread; the messages are values.
#pragma once

#include <cstdint>
#include <string>

#include "core/ProcessMessage.h"

namespace PlaybackMessages {

// Session modes of requests 403 and 404 (and of notification 7).
constexpr int kFilePlayback = 0;
constexpr int kTimePlayback = 1;
constexpr int kFileDownload = 2;
constexpr int kTimeDownload = 3;

// 403: opens the session prepared under key (a window id or a handle).
// folder: download folder (downloads), name: the program's text (time
// downloads); either may be null.
ClientEvent openSession(int32_t key, int mode, const char* folder = nullptr, const char* name = nullptr);

// 404 for a file playback: endPlayback 1 ends it, 0 goes on with the next
// file.
struct StopFilePlayback {
  int32_t key = 0;
  int32_t device = 0;
  int32_t channel = 0;
  int32_t window = 0;
  bool endPlayback = true;
};
ClientEvent stopFilePlayback(const StopFilePlayback& s);
// 404 for a time playback.
ClientEvent stopTimePlayback(int32_t key, int32_t window);
// 404 for a download (mode kFileDownload or kTimeDownload).
ClientEvent stopDownload(int32_t handle, int mode);

// 406: pause (true) or resume; leavingStep when the window steps frame by
// frame.
ClientEvent pause(int32_t key, int mode, bool pause, bool leavingStep, int32_t window);
// 407: position in thousandths.
ClientEvent seek(int32_t key, int mode, int position, int32_t window);
// 408 / 409 with the new speed (1024 normal).
ClientEvent speed(bool faster, int32_t key, int newSpeed, int32_t session, int32_t window);
// 410 / 411.
ClientEvent step(bool forward, int32_t key, int32_t window);
// 412: the zoom region of a remote playback: the surface's bus handle, the
// six values of the export (two corners, then two region values) and the
// enable flag.
struct Region {
  int32_t device = 0;
  int32_t channel = 0;
  int32_t surface = 0;
  int values[6] = {};
  bool enable = false;
  int mode = kFilePlayback;
};
ClientEvent displayRegion(const Region& r);
// 413 / 414: sound of a remote playback; 413 carries the play state.
ClientEvent sound(bool on, int32_t device, int32_t channel, int playState);
// 416: snapshot on the device (vendor 7); callerPath when the program named
// the picture's path.
ClientEvent remoteSnapshot(int32_t key, int speed, int32_t session, bool callerPath, const char* path);

// Notification 7 as the facade reads it.
struct Progress {
  // Kinds of report.
  static constexpr int kPosition = 3;
  static constexpr int kDownloadProgress = 4;
  static constexpr int kOther = 6;
  static constexpr int kSessionError = 9;
  // The value of a finished transfer (per mille).
  static constexpr int kFinished = 1000;

  int kind = 0;
  int mode = 0;
  int32_t key = 0;
  int value = 0;
  int32_t channel = 0;   // kind 4
  int32_t device = 0;    // kind 4
  std::string fileName;  // kind 4: text at byte 60
  std::string path;      // kind 4: text at byte 316
};
Progress readProgress(const ClientEvent& e);

// The key (word 4) and mode (word 5) of a request the facade sent.
int32_t requestKey(const ClientEvent& request);
int requestMode(const ClientEvent& request);

}  // namespace PlaybackMessages
