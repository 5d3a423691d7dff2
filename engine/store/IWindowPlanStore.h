// Where a changed window record plan is written (the storage-plan store's
// window plans). Any thread; the store serialises its own writes.
#pragma once

#include "KelmRecords.h"

class IWindowPlanStore {
 public:
  virtual ~IWindowPlanStore() = default;
  // Inserts or replaces the plan of plan.Wnd; false when it was not written.
  virtual bool updateWindowPlan(const WindowRecordPlan& plan) = 0;
};
