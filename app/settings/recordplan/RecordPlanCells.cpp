/*
 * Converts both ways between the half-hour grid and a stored day. toMinutes collects runs of set
 * cells as periods, toDay scales these to seconds, and fromDay marks the cells again, so a day
 * built by toDay gives back the same grid.
 */
#include "settings/recordplan/RecordPlanCells.h"

#include <cstring>

namespace RecordPlanCells {

Grid fromDay(const Kelm_RecordPlanDay& day) {
  Grid cells{};
  for (const Kelm_RecordPlanPeriod& period : day.Periods) {
    if (period.EndTime <= period.StartTime || period.StartTime < 0 || period.StartTime > kLastSecond)
      continue;
    const int first = period.StartTime / 60 / kMinutesPerCell;
    const int last = period.EndTime / 60 / kMinutesPerCell;
    for (int row = 0; row < kRows; ++row) {
      if (!(period.RecordType & kRowType[row])) continue;
      // An end beyond the day is cut off at the last cell by the loop bound.
      for (int cell = first; cell <= last && cell < kCells; ++cell) cells[size_t(row)][size_t(cell)] = true;
    }
  }
  return cells;
}

int toMinutes(const Grid& cells, Kelm_RecordPlanDay& out) {
  std::memset(&out, 0, sizeof out);
  int count = 0;
  for (int row = 0; row < kRows; ++row) {
    const auto& line = cells[size_t(row)];
    for (int cell = 0; cell < kCells;) {
      if (!line[size_t(cell)]) {
        ++cell;
        continue;
      }
      const int first = cell;
      while (cell < kCells && line[size_t(cell)]) ++cell;
      const int start = first * kMinutesPerCell;
      const int end = cell * kMinutesPerCell - 1;
      bool shared = false;
      // Both ends must match for rows to share. Normal and alarm on cells 16 to 19 become one
      // period of type 5; alarm on 16 to 20 would need its own.
      for (int i = 0; i < count && !shared; ++i) {
        Kelm_RecordPlanPeriod& period = out.Periods[i];
        if (period.StartTime == start && period.EndTime == end) {
          period.RecordType |= kRowType[row];
          shared = true;
        }
      }
      if (shared) continue;
      // Tested after sharing, so a run matching a kept period still fits when all six are taken.
      if (count == kMaxPeriods) return -1;
      out.Periods[count] = Kelm_RecordPlanPeriod{kRowType[row], start, end};
      out.PeriodNum = ++count;
    }
  }
  return count;
}

int toDay(const Grid& cells, Kelm_RecordPlanDay& out) {
  Kelm_RecordPlanDay day;
  const int count = toMinutes(cells, day);
  if (count <= 0) {
    std::memset(&out, 0, sizeof out);
    return count;
  }
  for (int i = 0; i < count; ++i) {
    day.Periods[i].StartTime *= 60;
    // Cells 16 to 19 end at minute 599, which becomes second 35999, the last one before 10:00.
    day.Periods[i].EndTime = day.Periods[i].EndTime * 60 + 59;
  }
  out = day;
  return count;
}

}  // namespace RecordPlanCells
