// A stored day of a record plan (76 bytes from the plan store) into the week
// grid's cells and back: any bytes give cells, the periods saved from them
// are whole half-hour cells inside the day with a known type mask, and they
// read back as the same cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "settings/recordplan/RecordPlanCells.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kelm_RecordPlanDay day;
  std::memset(&day, 0, sizeof day);
  if (data && size) std::memcpy(&day, data, size < sizeof day ? size : sizeof day);
  const RecordPlanCells::Grid cells = RecordPlanCells::fromDay(day);
  Kelm_RecordPlanDay saved;
  const int count = RecordPlanCells::toDay(cells, saved);
  if (count < -1 || count > RecordPlanCells::kMaxPeriods) abort();
  if (count <= 0) return 0;
  if (saved.PeriodNum != count) abort();
  for (int i = 0; i < count; ++i) {
    const Kelm_RecordPlanPeriod& p = saved.Periods[i];
    if (p.RecordType < 1 || p.RecordType > 7) abort();
    if (p.StartTime < 0 || p.StartTime % 1800 != 0 || p.EndTime % 1800 != 1799) abort();
    if (p.EndTime <= p.StartTime || p.EndTime > RecordPlanCells::kLastSecond) abort();
  }
  if (RecordPlanCells::fromDay(saved) != cells) abort();
  return 0;
}
