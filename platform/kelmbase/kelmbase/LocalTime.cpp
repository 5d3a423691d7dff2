#include "kelmbase/LocalTime.h"

#include <algorithm>
#include <climits>

namespace kelmbase {

std::time_t localSeconds(const CalendarTime& fields) {
  std::tm t{};
  t.tm_year = int(std::clamp<int64_t>(fields.year - 1900, INT_MIN, INT_MAX));
  t.tm_mon = fields.month - 1;
  t.tm_mday = fields.day;
  t.tm_hour = fields.hour;
  t.tm_min = fields.minute;
  t.tm_sec = fields.second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace kelmbase
