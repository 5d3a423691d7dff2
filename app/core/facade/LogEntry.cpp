#include "LogEntry.h"

#include <cstring>

#include "EventPayload.h"

namespace LogEntry {

namespace {

// Row id of an entry not yet stored; the log store assigns the row.
constexpr int kNewRow = -1;

void setTime(Kelm_LogInfo& entry, const QDateTime& local) {
  const QDate d = local.date();
  const QTime t = local.time();
  entry.Year = d.year();
  entry.Month = d.month();
  entry.Day = d.day();
  entry.Hour = t.hour();
  entry.Minute = t.minute();
  entry.Second = t.second();
}

}  // namespace

Kelm_LogInfo operation(int subType, int device, int channel, const QString& userName, const QByteArray& info,
                       size_t infoLimit, const QDateTime& localTime) {
  Kelm_LogInfo entry;
  std::memset(&entry, 0, sizeof entry);
  entry.LogType = kOperation;
  entry.SubLogType = subType;
  setTime(entry, localTime);
  entry.DeviceID = device;
  entry.ChannelID = channel;
  EventPayload::copyText(entry.DeviceName, userName.toLocal8Bit());
  entry.RowID = kNewRow;
  EventPayload::copyText(entry.Info, info, infoLimit);
  return entry;
}

Kelm_LogInfo alarm(int alarmType, int device, int channel, int64_t time, int status) {
  Kelm_LogInfo entry;
  std::memset(&entry, 0, sizeof entry);
  entry.LogType = kAlarm;
  entry.SubLogType = alarmType;
  setTime(entry, QDateTime::fromSecsSinceEpoch(time).toLocalTime());
  entry.DeviceID = device;
  entry.ChannelID = channel;
  entry.RowID = kNewRow;
  entry.Status = status;
  return entry;
}

}  // namespace LogEntry
