// Alarm recording, as the alarm-triggered recording needs it. The facade
// implements it over the engine's alarm settings and alarm-record calls.
// Threads: GUI thread only.
#pragma once

#include <optional>

#include "KelmRecords.h"

class IAlarmRecordControl {
 public:
  virtual ~IAlarmRecordControl() = default;
  // The channel's alarm linkage settings; nullopt when the engine has none.
  virtual std::optional<ChannelAlarmSettings> channelAlarmSettings(int deviceId, int channel) = 0;
  // Starts recording the channel for `seconds` (the facade adds the
  // pre-record time); `number` tells the recordings apart.
  virtual void startAlarmRecord(int deviceId, int channel, int alarmType, int seconds, int number) = 0;
  virtual void stopAlarmRecord(int deviceId, int channel, int alarmType, int number) = 0;
};
