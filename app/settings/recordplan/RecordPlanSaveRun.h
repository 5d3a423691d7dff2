// One save of the record plan page, run on the page's worker: the week plan
// is stored for every channel the operator checked, and the record of each
// channel the plan list holds gets the editor's record mode and types. The
// job carries copies of everything, so the page may change (or go) while it
// runs; the outcome counts every store, not only the last one.
// Threads: run() on any thread; it calls the engine through the facade.
#pragma once

#include <vector>

#include "KelmRecords.h"

namespace RecordPlanSaveRun {

struct Channel {
  int deviceId = 0;
  int channel = 0;
  bool listed = false;  // the plan list holds a record of the channel
  Kelm_RecordPlanDevice record{};
};

struct Job {
  int kind = 0;  // 0 "Save", 1 "Default"
  Kelm_RecordPlanTime plan{};
  int recordMode = 0;
  int recordTypeMask = 0;
  std::vector<Channel> channels;
};

// True when every store of the job succeeded.
bool run(const Job& job);

}  // namespace RecordPlanSaveRun
