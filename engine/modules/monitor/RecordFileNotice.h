// The notice of a closed local record file (notification 10 of the monitor
// module to the application side), from which the live-view facade deletes
// a tiny file or indexes it and tells the program.
//   w4 channel, w5 state, w6 window, w7 record type, w11 device,
//   w12 start, w13 end (seconds since 1970), text at 60 the file as
//   "<channel folder>/<file name>" (RecordPaths::noticePath; the file name
//   alone when no folder was written), text at 316 the base folder the
//   activity kept.
// Pure: any thread.
#pragma once

#include "core/ProcessMessage.h"
#include "modules/monitor/RecordActivity.h"

namespace RecordFileNotice {

// w5: why the file was closed.
enum State : int32_t {
  kEnded = 0,         // the recording ended (close of the video, stop of a plan recording)
  kSplitOrAlarm = 1,  // split by the packaging worker, a stop-all of alarm recordings, a device alarm over
  kStoppedByRequest = 3,  // request 160
};
// w7: record types of the local record index.
enum RecordType : int32_t {
  kAlarm = 1,
  kMotion = 2,
  kRegular = 3,
  kManual = 4,
};

constexpr int kChannelWord = 4;
constexpr int kStateWord = 5;
constexpr int kWindowWord = 6;
constexpr int kTypeWord = 7;
constexpr int kDeviceWord = 11;
constexpr int kStartWord = 12;
constexpr int kEndWord = 13;

struct Origin {
  int device = 0;
  int channel = 0;
  int window = 0;
};

// The notification body for the activity's current file.
ClientEvent build(const Origin& origin, const RecordActivity& activity, State state, RecordType type);

}  // namespace RecordFileNotice
