#include <gtest/gtest.h>

#include <climits>

#include "device/connection/DeviceTimeSync.h"

namespace {
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}
}  // namespace

TEST(DeviceTimeSync, WeekRulesGiveTheirDates) {
  const QDate ref(2024, 6, 1);
  const struct {
    int month, week, weekday, hour, minute;
    QDateTime expected;
  } cases[] = {
      {3, 5, 0, 2, 0, at(2024, 3, 31, 2, 0)},    // last Sunday of March
      {10, 1, 0, 3, 0, at(2024, 10, 6, 3, 0)},   // first Sunday of October (1st is a Tuesday)
      {10, 5, 0, 3, 0, at(2024, 10, 27, 3, 0)},  // last Sunday of October
      {3, 2, 0, 2, 0, at(2024, 3, 10, 2, 0)},    // second Sunday of March
      {11, 1, 0, 2, 0, at(2024, 11, 3, 2, 0)},   // first Sunday of November
      {4, 1, 1, 0, 0, at(2024, 4, 1, 0, 0)},     // first Monday of April is the 1st
      {2, 5, 4, 1, 30, at(2024, 2, 29, 1, 30)},  // last Thursday of a leap February
      {2, 6, 6, 0, 0, at(2024, 2, 29, 0, 0)},    // beyond the month: clamped to its last day
      {9, 1, 9, 0, 0, at(2024, 9, 7, 0, 0)},     // weekday above 6 counts as Saturday
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeviceTimeSync::dstRuleDateTime(c.month, c.week, c.weekday, c.hour, c.minute, ref), c.expected)
        << c.month << "/" << c.week << "/" << c.weekday;
  }
  EXPECT_FALSE(DeviceTimeSync::dstRuleDateTime(13, 1, 0, 0, 0, ref).isValid());
  EXPECT_FALSE(DeviceTimeSync::dstRuleDateTime(0, 1, 0, 0, 0, ref).isValid());
}

TEST(DeviceTimeSync, GarbageRulesGiveNoDateOrAClampedOne) {
  // A device year that is no calendar year (0) places no rule.
  EXPECT_FALSE(DeviceTimeSync::dstRuleDateTime(3, 2, 0, 2, 0, QDate()).isValid());
  EXPECT_FALSE(DeviceTimeSync::dstRuleDateTime(3, 2, 0, 2, 0, QDate(0, 3, 1)).isValid());
  // Weeks far outside 1-5 reach the month's first or last day, without overflow.
  const QDate ref(2024, 6, 1);
  EXPECT_EQ(DeviceTimeSync::dstRuleDateTime(3, INT_MAX, 0, 2, 0, ref).date(), QDate(2024, 3, 31));
  EXPECT_EQ(DeviceTimeSync::dstRuleDateTime(3, INT_MIN, 0, 2, 0, ref).date(), QDate(2024, 3, 1));
  EXPECT_EQ(DeviceTimeSync::dstRuleDateTime(3, 2, INT_MIN, 2, 0, ref).date(), QDate(2024, 3, 10));
  SdkTimeRecord r{};
  r.dstStart = {0, 3, 1, 0, 2, 0};
  r.dstEnd = {0, 10, 5, 0, 3, 0};
  QDateTime start, end;
  DeviceTimeSync::dstPeriod(r, QDate(), start, end);
  EXPECT_FALSE(DeviceTimeSync::isInDstPeriod(QDateTime(), start, end));
}

TEST(DeviceTimeSync, DstPeriodsIncludingOnesThatSpanTheNewYear) {
  const QDateTime march = at(2024, 3, 31, 2), october = at(2024, 10, 27, 3);
  EXPECT_TRUE(DeviceTimeSync::isInDstPeriod(at(2024, 7, 1), march, october));
  EXPECT_TRUE(DeviceTimeSync::isInDstPeriod(march, march, october));
  EXPECT_TRUE(DeviceTimeSync::isInDstPeriod(october, march, october));
  EXPECT_FALSE(DeviceTimeSync::isInDstPeriod(at(2024, 12, 1), march, october));
  EXPECT_FALSE(DeviceTimeSync::isInDstPeriod(at(2024, 1, 1), march, october));
  // Southern hemisphere: October to April.
  const QDateTime start = at(2024, 10, 6, 2), end = at(2024, 4, 7, 3);
  EXPECT_TRUE(DeviceTimeSync::isInDstPeriod(at(2024, 12, 25), start, end));
  EXPECT_TRUE(DeviceTimeSync::isInDstPeriod(at(2024, 2, 1), start, end));
  EXPECT_FALSE(DeviceTimeSync::isInDstPeriod(at(2024, 7, 1), start, end));
  EXPECT_FALSE(DeviceTimeSync::isInDstPeriod(at(2024, 7, 1), QDateTime(), end));
}

TEST(DeviceTimeSync, DatePeriodFromTheTimeRecord) {
  SdkTimeRecord r{};
  r.dstStart = {0, 4, 0, 15, 1, 0};  // week 0: calendar date 15 April 01:00
  r.dstEnd = {0, 9, 0, 20, 2, 30};
  QDateTime start, end;
  DeviceTimeSync::dstPeriod(r, QDate(2025, 1, 1), start, end);
  EXPECT_EQ(start, at(2025, 4, 15, 1, 0));
  EXPECT_EQ(end, at(2025, 9, 20, 2, 30));
  r.dstStart = {0, 3, 5, 0, 2, 0};  // week rules
  r.dstEnd = {0, 10, 5, 0, 3, 0};
  DeviceTimeSync::dstPeriod(r, QDate(2024, 1, 1), start, end);
  EXPECT_EQ(start, at(2024, 3, 31, 2, 0));
  EXPECT_EQ(end, at(2024, 10, 27, 3, 0));
}

TEST(DeviceTimeSync, PcOffsetAndSdkDateTime) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  EXPECT_EQ(DeviceTimeSync::pcOffsetMinutes(now), -now.toLocalTime().offsetFromUtc() / 60);
  const DeviceDateTime t = DeviceTimeSync::toSdkDateTime(at(2024, 3, 31, 2, 5), true);
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.weekday, 0);  // Sunday
  EXPECT_EQ(t.hour, 2);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.dst, 1);
  EXPECT_EQ(DeviceTimeSync::toSdkDateTime(at(2024, 4, 1), false).weekday, 1);
}
