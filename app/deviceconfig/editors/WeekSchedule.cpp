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

}  // namespace

DayCells dayToCells(const char* day) {
  DayCells cells{};
  if (!day) return cells;
  for (int s = 0; s < kSectionsPerDay; ++s) {
    if (word(day, s, 0) == 0) continue;
    const int start = word(day, s, 1) * 60 + word(day, s, 2);
    const int end = word(day, s, 4) * 60 + word(day, s, 5);
    if (end <= start) continue;
    // Out-of-range device values select nothing outside the day.
    const int first = std::max(0, start / kMinutesPerCell);
    const int last = std::min(kCellsPerDay, end / kMinutesPerCell);
    for (int c = first; c < last; ++c) cells[size_t(c)] = true;
  }
  return cells;
}

int cellsToRuns(const DayCells& cells, QVector<Run>* runs, int limit) {
  QVector<Run> found;
  const int capacity = limit > 0 ? limit : kSectionsPerDay;
  int open = -1;
  auto close = [&](int endMinute) {
    for (Run& run : found) {
      if (run.startMinute == open && run.endMinute == endMinute) {
        run.mask |= 1;
        return true;
      }
    }
    if (found.size() >= capacity) return false;
    found.append({1, open, endMinute});
    return true;
  };
  for (int c = 0; c < kCellsPerDay; ++c) {
    if (cells[size_t(c)] && open < 0) {
      open = c * kMinutesPerCell;
    } else if (!cells[size_t(c)] && open >= 0) {
      if (!close(c * kMinutesPerCell)) return -1;
      open = -1;
    }
  }
  if (open >= 0 && !close(kMinutesPerDay)) return -1;
  if (runs) *runs = found;
  return int(found.size());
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

}  // namespace WeekSchedule
