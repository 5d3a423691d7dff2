#include "device/connection/DeviceTimeSync.h"

#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "device/DeviceLogging.h"
#include "device/ISocketInterFace.h"
#include "vornet/KestoSdk.h"

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kLastWeek = 5;

QString shown(const QDateTime& t) { return t.toString(QStringLiteral("yyyyMMdd hhmmss dddd")); }

}  // namespace

int DeviceTimeSync::pcOffsetMinutes(const QDateTime& nowUtc) {
  const QDateTime local = nowUtc.toLocalTime();
  // The local wall clock read as if it were UTC.
  const QDateTime wall(local.date(), local.time(), Qt::UTC);
  return int((nowUtc.toSecsSinceEpoch() - wall.toSecsSinceEpoch()) / 60);
}

QDateTime DeviceTimeSync::dstRuleDateTime(int month, int week, int weekday, int hour, int minute,
                                          const QDate& reference) {
  if (month < 1 || month > 12) return {};
  // Days numbered Monday 1 .. Sunday 7.
  int w = std::min(weekday, 6);
  if (w <= 0) w = kDaysPerWeek;
  const QDate first(reference.year(), month, 1);
  // A device year that is no calendar year (0, or garbage) has no rule dates.
  if (!reference.isValid() || !first.isValid()) return {};
  const int daysInMonth = first.daysInMonth();
  // Weeks beyond these reach the month's first or last day anyway; bounding
  // them keeps the arithmetic below from overflowing on a device's garbage.
  week = std::clamp(week, 0, kLastWeek + 1);
  QDate date;
  if (week == kLastWeek) {
    const QDate last(reference.year(), month, daysInMonth);
    const int d = last.dayOfWeek();
    date = last.addDays(-(d >= w ? d - w : d - w + kDaysPerWeek));
  } else {
    const int d = first.dayOfWeek();
    int offset =
        d <= w ? (week - 1) * kDaysPerWeek + (w - d) : (week - 1) * kDaysPerWeek + kDaysPerWeek - d + w;
    offset = std::clamp(offset, 0, daysInMonth - 1);
    date = first.addDays(offset);
  }
  return QDateTime(date, QTime(hour, minute, 0), Qt::UTC);
}

void DeviceTimeSync::dstPeriod(const SdkTimeRecord& r, const QDate& reference, QDateTime& start,
                               QDateTime& end) {
  if (r.dstStart.week != 0) {
    start = dstRuleDateTime(r.dstStart.month, r.dstStart.week, r.dstStart.day, r.dstStart.hour,
                            r.dstStart.minute, reference);
    end = dstRuleDateTime(r.dstEnd.month, r.dstEnd.week, r.dstEnd.day, r.dstEnd.hour, r.dstEnd.minute,
                          reference);
  } else {
    start = QDateTime(QDate(reference.year(), r.dstStart.month, r.dstStart.day),
                      QTime(r.dstStart.hour, r.dstStart.minute), Qt::UTC);
    end = QDateTime(QDate(reference.year(), r.dstEnd.month, r.dstEnd.day),
                    QTime(r.dstEnd.hour, r.dstEnd.minute), Qt::UTC);
  }
  qCDebug(lcDeviceSdk).noquote() << "DST start" << shown(start) << "end" << shown(end);
}

bool DeviceTimeSync::isInDstPeriod(const QDateTime& t, const QDateTime& start, const QDateTime& end) {
  if (!t.isValid() || !start.isValid() || !end.isValid()) return false;
  if (end < start) return t >= start || t <= end;
  return start <= t && t <= end;
}

DeviceDateTime DeviceTimeSync::toSdkDateTime(const QDateTime& t, bool dst) {
  const QDate d = t.date();
  const QTime tm = t.time();
  return DeviceDateTime{d.year(),  d.month(),   d.day(),     d.dayOfWeek() % kDaysPerWeek,
                        tm.hour(), tm.minute(), tm.second(), dst ? 1 : 0};
}

bool DeviceTimeSync::sync(ISocketInterFace& connection, int32_t login, const QDateTime& nowUtc) {
  SdkTimeZone zone;
  SdkTimeRecord record;
  std::memset(&zone, 0, sizeof zone);
  std::memset(&record, 0, sizeof record);
  uint32_t size = 0;
  // Without the device's zone we cannot tell which time it expects: set nothing.
  if (connection.GetDevConfig(login, 0, kTimeZoneCommand, -1, &zone, sizeof zone, &size, false) != 1 ||
      connection.GetDevConfig(login, 0, kTimeRecordCommand, -1, &record, sizeof record, &size, false) != 1) {
    qCDebug(lcDeviceSdk) << "SyncDeviceTime: the device's time records cannot be read";
    return false;
  }
  const int pcOffset = pcOffsetMinutes(nowUtc);
  // Wide: the device's offset may be any 32-bit value.
  if (std::abs(int64_t(pcOffset) - int64_t(zone.offsetMinutes)) <= kSameZoneToleranceMinutes) {
    const QDateTime local = nowUtc.toLocalTime();
    const DeviceDateTime t = toSdkDateTime(local, local.isDaylightTime());
    SdkDateTime sdk;
    std::memcpy(&sdk, &t, sizeof sdk);
    return KESTO_SetDeviceTime(login, &sdk, 0) > 0;
  }
  QDateTime t = nowUtc.toUTC();
  if (record.dstEnabled) {
    const QDateTime deviceTime(QDate(record.year, record.month, record.day),
                               QTime(record.hour, record.minute, record.second), Qt::UTC);
    if (!deviceTime.isValid()) {
      // Without a date of its own the device's period cannot be placed: no hour is added.
      qCDebug(lcDeviceSdk) << "SyncDeviceTime: the device's own time is no valid date";
    } else {
      QDateTime start, end;
      dstPeriod(record, deviceTime.date(), start, end);
      qCDebug(lcDeviceSdk).noquote() << "device time" << shown(deviceTime);
      if (isInDstPeriod(deviceTime, start, end)) t = t.addSecs(kDstHourSeconds);
    }
  }
  const DeviceDateTime sdkTime = toSdkDateTime(t, false);
  return connection.SetDevConfig(login, 0, kSetTimeCommand, -1, &sdkTime, sizeof sdkTime, false) == 1;
}
