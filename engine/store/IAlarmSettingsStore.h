// Where the alarm-settings cache writes a channel's settings through to (the
// alarm-settings store). Any thread; the store serialises its own writes.
#pragma once

#include "KelmRecords.h"

class IAlarmSettingsStore {
 public:
  virtual ~IAlarmSettingsStore() = default;
  // Stores a channel that has no rows yet; false when not written.
  virtual bool insertAlarm(const ChannelAlarmSettings& settings) = 0;
  // Rewrites a channel's rows; false when not written.
  virtual bool updateAlarm(const ChannelAlarmSettings& settings) = 0;
};
