// Calendar fields read as the local time of this machine, to seconds since
// 1970: devices, record files and their names carry dates that way. Any
// thread (the system's time-zone data is read under its own lock).
#pragma once

#include <cstdint>
#include <ctime>

namespace kelmbase {

struct CalendarTime {
  int64_t year = 0;  // wide: values from outside never overflow the conversion
  int month = 1;     // 1-12 (others roll over, as the C library does)
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The seconds of the fields taken as local time, daylight saving found by the
// system; std::time_t(-1) where they cannot be represented.
std::time_t localSeconds(const CalendarTime& fields);

}  // namespace kelmbase
