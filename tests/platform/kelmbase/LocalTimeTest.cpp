// Calendar fields as local time: they round-trip through the C library's
// local time, roll over like it, and fields from outside never overflow.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "kelmbase/LocalTime.h"

namespace {

using kelmbase::CalendarTime;
using kelmbase::localSeconds;

CalendarTime fieldsOf(std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

TEST(LocalTimeTest, FieldsOfALocalTimeGiveItsSecondsBack) {
  // Midwinter, midsummer and a leap day: both sides of daylight saving.
  for (std::time_t when : {std::time_t(1702800000), std::time_t(1719000000), std::time_t(1709208000)}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(localSeconds(fieldsOf(when)), when);
  }
}

TEST(LocalTimeTest, FieldsOutOfRangeRollOverIntoTheNextUnit) {
  const CalendarTime lastSecond{2023, 12, 31, 23, 59, 59};
  const CalendarTime rolled{2023, 12, 31, 23, 59, 60};
  EXPECT_EQ(localSeconds(rolled), localSeconds(lastSecond) + 1);
  EXPECT_EQ(localSeconds({2024, 13, 1, 12, 0, 0}), localSeconds({2025, 1, 1, 12, 0, 0}));
}

TEST(LocalTimeTest, ExtremeYearsFromOutsideAreTakenWithoutOverflow) {
  // Whatever the library makes of them, the conversion itself is defined
  // (the sanitizers would catch an overflowing year offset).
  for (int64_t year : {int64_t(INT_MIN), int64_t(INT_MAX), int64_t(INT64_MIN) + 1900, int64_t(INT64_MAX)}) {
    SCOPED_TRACE(year);
    (void)localSeconds({year, 1, 1, 0, 0, 0});
  }
  EXPECT_LT(localSeconds({0, 1, 1, 0, 0, 0}), localSeconds({1970, 1, 2, 0, 0, 0}));
}

}  // namespace
