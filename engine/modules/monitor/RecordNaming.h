// The names of local record files and of the device-alarm types, by the
// rules the record index and the program expect:
//   manual             "yyyyMMddhhmmsszzz.avi"
//   device alarm       "<alarm type name>_yyyyMMddhhmmsszzz.avi" (alarm time)
//   plan               "yyyyMMdd_hhmmsszzz.avi" for vendors 0, 1, 7, 8, 9, 10,
//                      else "yyyyMMddhhmmsszzz.h264"
//   motion, alarm in   "yyyyMMddhhmmsszzz.avi" for vendors 0, 1, 8, 9, 10,
//                      else ".h264"
// Times are local. Pure functions: any thread.
#pragma once

#include <QDateTime>
#include <QString>

namespace RecordNaming {

constexpr const char* kTimeFormat = "yyyyMMddhhmmsszzz";
constexpr const char* kPlanTimeFormat = "yyyyMMdd_hhmmsszzz";
// The device-alarm types that have a name of their own (0-8).
constexpr int kNamedAlarmTypes = 9;

QString manualFileName(const QDateTime& now);
QString deviceAlarmFileName(int alarmType, const QDateTime& alarmTime);
QString planFileName(int vendor, const QDateTime& now);
QString alarmFileName(int vendor, const QDateTime& now);

// The name of a device-alarm type (translated once per process); a type
// outside the table gets "Alarm<type>" instead of a name read past it.
QString alarmTypeName(int alarmType);

// The name a stopped recording of an H.265 stream has: the decode channel
// switched an AVI name to a raw file named with "h265" in place of the last
// three characters; a raw name was never switched and stays.
QString nameAfterStop(const QString& name, bool streamWasH265);

}  // namespace RecordNaming
