// Broken-down local date and time as seven 32-bit words, and the day step
// the record-plan code uses.
#pragma once

#include <cstdint>

struct DateTimeFields {
  int32_t year = 0;    // four digits
  int32_t month = 0;   // 1-12
  int32_t day = 0;     // 1-31
  int32_t unused = 0;  // left alone by these routines
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
};

// The local date and time of a time value (seconds since the epoch).
void localTimeFields(DateTimeFields* out, int64_t time);
// The time value of the fields read as local time.
int64_t timeFromFields(const DateTimeFields& fields);
// out = the same local time of day on the next calendar day (28 February of a
// leap year gives 29 February). Returns 0.
int nextDayFields(DateTimeFields in, DateTimeFields* out);
