// The week grid's cells and a day block of a record plan: three rows (record
// types normal 4, smart alert 2, alarm 1) of 48 half-hour cells against at
// most six periods whose start and end are inclusive seconds of the day.
// A period covers every cell it touches; runs of cells become periods, and
// identical runs of different rows share one period.
// Threads: any (plain functions).
#pragma once

#include <array>

#include "KelmRecords.h"

namespace RecordPlanCells {

constexpr int kRows = 3;
constexpr int kCells = 48;
constexpr int kMaxPeriods = KELM_PLAN_PERIODS;
constexpr int kMinutesPerCell = 30;
constexpr int kLastSecond = 86399;
// The record type bit of each row.
constexpr int kRowType[kRows] = {4, 2, 1};

using Grid = std::array<std::array<bool, kCells>, kRows>;

// The cells a stored day covers; periods that do not end after they start,
// or lie outside the day, are left out.
Grid fromDay(const Kelm_RecordPlanDay& day);
// The periods of the cells in minutes of the day (end of a run: its last
// minute); the count, 0 for no set cell, -1 when more than six are needed.
int toMinutes(const Grid& cells, Kelm_RecordPlanDay& out);
// The day block to store (seconds, ends inclusive); the count as toMinutes,
// the block all zero when it is 0 or -1.
int toDay(const Grid& cells, Kelm_RecordPlanDay& out);

}  // namespace RecordPlanCells
