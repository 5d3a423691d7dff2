#include "editors/WeekSchedule.h"

#include <algorithm>

#include "binding/RecordBytes.h"

namespace WeekSchedule {
namespace {

int word(const char* day, int section, int index) {
  return int(RecordBytes::readInt(day, kDayBytes, section * kSectionBytes + 4 * index, 4, true));
}

void setWord(char* day, int section, int index, int value) {
  RecordBytes::writeInt(day, kDayBytes, section * kSectionBytes + 4 * index, 4, value);
}

constexpr uint32_t kPlainMask = 1;

uint32_t rowMask(int bit) { return bit >= 0 && bit < 32 ? uint32_t(1) << bit : 0; }

// Runs of the rows in order. With a limit, -1 past it; without, every run is
// counted and the first kSectionsPerDay are kept.
int collectRuns(const DayCells* rows, const uint32_t* masks, int rowCount, QVector<Run>* runs, int limit) {
  QVector<Run> found;
  int count = 0;
  for (int r = 0; r < rowCount; ++r) {
    auto close = [&](int startMinute, int endMinute) {
      for (Run& run : found) {
        if (run.startMinute == startMinute && run.endMinute == endMinute) {
          run.mask |= masks[r];
          return true;
        }
      }
      if (limit > 0 && count >= limit) return false;
      ++count;
      if (found.size() < kSectionsPerDay) found.append({masks[r], startMinute, endMinute});
      return true;
    };
    int open = -1;
    for (int c = 0; c < kCellsPerDay; ++c) {
      const bool on = rows[r][size_t(c)];
      if (on && open < 0) {
        open = c * kMinutesPerCell;
      } else if (!on && open >= 0) {
        if (!close(open, c * kMinutesPerCell)) return -1;
        open = -1;
      }
    }
    if (open >= 0 && !close(open, kMinutesPerDay)) return -1;
  }
  if (runs) *runs = found;
  return count;
}

// A section's start or end in minutes of the day; device words of any size
// (hours far past the day) stay arithmetic, never overflow.
int64_t minuteOf(const char* day, int section, int hourWord) {
  return int64_t(word(day, section, hourWord)) * 60 + word(day, section, hourWord + 1);
}

void cellRange(int64_t start, int64_t end, DayCells& cells) {
  if (end <= start) return;
  // Out-of-range device values select nothing outside the day.
  const int first = int(std::clamp<int64_t>(start / kMinutesPerCell, 0, kCellsPerDay));
  const int last = int(std::clamp<int64_t>(end / kMinutesPerCell, 0, kCellsPerDay));
  for (int c = first; c < last; ++c) cells[size_t(c)] = true;
}

}  // namespace

DayCells dayToCells(const char* day) {
  DayCells cells{};
  if (!day) return cells;
  for (int s = 0; s < kSectionsPerDay; ++s) {
    if (word(day, s, 0) == 0) continue;
    cellRange(minuteOf(day, s, 1), minuteOf(day, s, 4), cells);
  }
  return cells;
}

int cellsToRuns(const DayCells& cells, QVector<Run>* runs, int limit) {
  return collectRuns(&cells, &kPlainMask, 1, runs, limit);
}

void cellsToDay(const DayCells& cells, char* day) {
  if (!day) return;
  QVector<Run> runs;
  cellsToRuns(cells, &runs);
  for (int s = 0; s < kSectionsPerDay; ++s) {
    const bool used = s < runs.size();
    const int start = used ? runs[s].startMinute : 0;
    const int end = used ? runs[s].endMinute : kMinutesPerDay;
    const int words[7] = {used ? 1 : 0, start / 60, start % 60, 0, end / 60, end % 60, 0};
    for (int i = 0; i < 7; ++i) setWord(day, s, i, words[i]);
  }
}

PlanCells planToCells(const char* day, const char* masks, const RowBits& bits) {
  PlanCells cells{};
  if (!day || !masks) return cells;
  for (int s = 0; s < kSectionsPerDay; ++s) {
    const auto mask = uint32_t(RecordBytes::readInt(masks, kDayMaskBytes, 4 * s, 4, false));
    const int64_t start = minuteOf(day, s, 1);
    const int64_t end = minuteOf(day, s, 4);
    for (int r = 0; r < kPlanRows; ++r) {
      if (mask & rowMask(bits[size_t(r)])) cellRange(start, end, cells[size_t(r)]);
    }
  }
  return cells;
}

int planCellsToRuns(const PlanCells& cells, const RowBits& bits, QVector<Run>* runs, int limit) {
  const uint32_t masks[kPlanRows] = {rowMask(bits[0]), rowMask(bits[1]), rowMask(bits[2])};
  return collectRuns(cells.data(), masks, kPlanRows, runs, limit);
}

int planCellsToDay(const PlanCells& cells, const RowBits& bits, char* day, char* masks) {
  QVector<Run> runs;
  const int count = planCellsToRuns(cells, bits, &runs);
  for (int s = 0; s < kSectionsPerDay; ++s) {
    const bool used = s < runs.size();
    const int start = used ? runs[s].startMinute : 0;
    const int end = used ? runs[s].endMinute : 0;
    const int words[7] = {used ? 1 : 0, start / 60, start % 60, 0, end / 60, end % 60, 0};
    if (day) {
      for (int i = 0; i < 7; ++i) setWord(day, s, i, words[i]);
    }
    if (masks) RecordBytes::writeInt(masks, kDayMaskBytes, 4 * s, 4, used ? runs[s].mask : 0);
  }
  return count;
}

}  // namespace WeekSchedule
