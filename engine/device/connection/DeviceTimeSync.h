// Setting a device's clock from the PC (SyncDeviceTime): a device in the PC's
// time zone (within 3 minutes) receives the PC's local time; any other device
// keeps its own zone and receives UTC, plus one hour while its own
// daylight-saving period runs.
//
// The calendar rules are plain functions of their inputs so they can be
// checked for any date; sync() reads the device's zone and time records
// through the connection and writes the time back. Any thread.
#pragma once

#include <QDateTime>
#include <cstdint>

#include "device/DeviceConnectionTypes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

class ISocketInterFace;

class DeviceTimeSync {
 public:
  // Device and PC zones closer than this are the same zone.
  static constexpr int kSameZoneToleranceMinutes = 3;
  static constexpr uint32_t kTimeZoneCommand = KESTO_CMD_TIME_ZONE;
  static constexpr uint32_t kTimeRecordCommand = KESTO_CMD_DEVICE_TIME;
  static constexpr uint32_t kSetTimeCommand = KESTO_CMD_SET_TIME;
  static constexpr int kDstHourSeconds = 3600;

  // The PC's zone in the devices' convention: minutes to add to local time to
  // get UTC (UTC+8 gives -480).
  static int pcOffsetMinutes(const QDateTime& nowUtc);

  // The date of a week rule: the week-th (5 = last) weekday (0 Sunday .. 6)
  // of the month in the reference date's year, at hour:minute. Invalid for a
  // month outside 1-12.
  static QDateTime dstRuleDateTime(int month, int week, int weekday, int hour, int minute,
                                   const QDate& reference);
  // The start and end of the device's daylight-saving period in the year of
  // deviceTime, from week rules or calendar dates.
  static void dstPeriod(const SdkTimeRecord& record, const QDate& reference, QDateTime& start,
                        QDateTime& end);
  // Whether t lies in the period; a period that ends before it starts in the
  // year (southern hemisphere) runs over the new year.
  static bool isInDstPeriod(const QDateTime& t, const QDateTime& start, const QDateTime& end);

  static DeviceDateTime toSdkDateTime(const QDateTime& t, bool dst);

  // Reads the device's records and sets its clock; true when the time was written.
  static bool sync(ISocketInterFace& connection, int32_t login, const QDateTime& nowUtc);
};
