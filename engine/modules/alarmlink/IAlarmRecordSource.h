// Where the alarm-link poller gets its alarm records: the alarm web service
// (HttpGet) or a test's table.
//
// Threads: made, used and destroyed on the poller's own thread.
#pragma once

#include <QString>
#include <atomic>
#include <optional>
#include <vector>

#include "modules/alarmlink/AlarmRecord.h"

class IAlarmRecordSource {
 public:
  virtual ~IAlarmRecordSource() = default;
  // Asks the service at url; the records when it answered, nullopt when it
  // did not (or not in time, or stop was set meanwhile).
  virtual std::optional<std::vector<AlarmRecord>> fetch(const QString& url,
                                                        const std::atomic<bool>& stop) = 0;
};
