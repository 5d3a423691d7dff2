// Week schedules as the devices store them and as the editors show them.
//
// A schedule is 7 days (Sunday first) of 6 sections, each section seven
// little-endian int32 words: enable, start hour, minute, second, end hour,
// minute, second (28 bytes; a day 168, a week 1176). The editors work on 48
// half-hour cells per day; seconds are ignored on reading and written as 0.
// Plain functions over bytes, so every record layout can use them and tests
// need no widgets.
#pragma once

#include <QByteArray>
#include <QVector>
#include <array>
#include <cstdint>

namespace WeekSchedule {

constexpr int kSectionsPerDay = 6;
constexpr int kSectionBytes = 28;
constexpr int kDayBytes = kSectionsPerDay * kSectionBytes;
constexpr int kDays = 7;
constexpr int kWeekBytes = kDays * kDayBytes;
constexpr int kCellsPerDay = 48;
constexpr int kMinutesPerCell = 30;
constexpr int kMinutesPerDay = 1440;
// Separate runs an edit may leave in one day.
constexpr int kEditRunLimit = 4;

using DayCells = std::array<bool, kCellsPerDay>;

struct Run {
  uint32_t mask = 1;  // what the run is for (1 in plain schedules)
  int startMinute = 0;
  int endMinute = 0;  // 1440: the end of the day
};

// The cells a day's enabled sections select (day: kDayBytes bytes).
DayCells dayToCells(const char* day);
// The runs of selected cells in the order found; runs equal to one found
// before merge their masks. With a limit, -1 instead when more than limit
// separate runs would be needed; without one (limit <= 0) at most six.
int cellsToRuns(const DayCells& cells, QVector<Run>* runs, int limit = 0);
// Writes a day's cells as sections: the runs first, every other slot
// disabled and spanning the whole day.
void cellsToDay(const DayCells& cells, char* day);

// Record plans: beside the schedule a block of 32-bit type masks, one per
// section (24 bytes a day, 168 a week), says which kinds of recording a
// section runs. The editor shows one row of cells per kind; each row stands
// for one bit of the mask.
constexpr int kPlanRows = 3;
constexpr int kDayMaskBytes = kSectionsPerDay * 4;
constexpr int kWeekMaskBytes = kDays * kDayMaskBytes;
using PlanCells = std::array<DayCells, kPlanRows>;
using RowBits = std::array<int, kPlanRows>;

// The cells of each row whose bit is in a section's mask; the enable flag
// is not read (day: kDayBytes, masks: kDayMaskBytes; null: nothing).
PlanCells planToCells(const char* day, const char* masks, const RowBits& bits);
// The runs of rows 0, 1 and 2 in that order; a run equal in start and end to
// one found before ORs its row's bit into that one's mask. With a limit, -1
// when more than limit runs would be needed; without one, the number of
// runs found, of which the first six are listed.
int planCellsToRuns(const PlanCells& cells, const RowBits& bits, QVector<Run>* runs, int limit = 0);
// Writes the first six runs as sections with their masks, every other slot
// and mask zero; returns the number of runs found (above six: some were
// left out).
int planCellsToDay(const PlanCells& cells, const RowBits& bits, char* day, char* masks);

}  // namespace WeekSchedule
