// One local recording of a real-play session: whether it runs, the file it
// writes and the folder its caller gave (the base folder its notices
// report). A session keeps five (RecordActivityKind).
//
// Plain data: the session's owner (the monitor module's thread or its
// packaging worker, under the session-map mutex) reads and writes it.
#pragma once

#include <QString>
#include <cstdint>

enum class RecordActivityKind {
  Manual,       // the player's recorder, request 157
  DeviceAlarm,  // the player's recorder in a hidden window, request 164
  Plan,         // the decode channel's first local record file, request 159
  Motion,       // its second, request 162 with a motion alarm
  AlarmInput,   // its third, request 162 with an alarm input
};

struct RecordActivity {
  bool running = false;
  int32_t start = 0;  // seconds since 1970 of the current file
  int32_t end = 0;
  QString fileName;       // the current file's name (no folder)
  QString baseFolder;     // as the caller gave it (motion and alarm input: + "/Motion" or "/Alarm")
  QString channelFolder;  // the folder the current file was written in (its device name as it was then)
  int pendingAlarms = 0;  // motion and alarm input: alarms not yet over
};
