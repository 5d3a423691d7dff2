// When an alarm record reports its alarm's start: the one test the alarm
// tone, the alarm list, the preview, the snapshots and the recordings share.
// External input alarms start with a status other than 0; every other alarm
// type ends with status 1 and starts with any other status. Any thread.
#pragma once

#include "KelmRecords.h"

namespace AlarmStart {
constexpr int kExternalInput = 1;
constexpr int kInputQuiet = 0;
constexpr int kAlarmEnd = 1;

inline bool isStart(const Kelm_LogInfo& alarm) {
  if (alarm.SubLogType == kExternalInput) return alarm.Status != kInputQuiet;
  return alarm.Status != kAlarmEnd;
}
}  // namespace AlarmStart
