// The record plan of one preview window as the record settings keep it: the
// 24-byte plan with a mutex of its own, so the plan scheduler's test of the
// clock and a change from the program never see half of the other.
//
// Threads: any; every method takes the plan's mutex. The monitor facade is
// called with the mutex held, so a start or stop never races a change.
#pragma once

#include <QDateTime>
#include <QString>
#include <mutex>

#include "KelmRecords.h"

class IRecordingControl;
class IWindowPlanStore;

class WindowRecordPlanEntry {
 public:
  explicit WindowRecordPlanEntry(const WindowRecordPlan& plan);

  WindowRecordPlan plan() const;

  // Starts the window's recording into folder when the plan is enabled and
  // now lies in its time (Begin to End, End included; Begin and End both 0
  // mean the whole day) on an allowed day (every day when bDaysWeek is set,
  // else the day's flag bMon..bSun); stops it otherwise. True when started.
  bool apply(const QDateTime& now, const QString& folder, IRecordingControl& control);

  // Takes every field of plan (its window number too) and writes it. A plan
  // equal to the current one is not written again. False when the write
  // failed (the new values stay in memory, as the program sees them).
  bool assignAndSave(const WindowRecordPlan& plan, IWindowPlanStore& store);

  // Writes the plan as it is now. False when the write failed.
  bool save(IWindowPlanStore& store) const;

  // Whether two plans hold the same values (the padding byte not compared).
  static bool samePlan(const WindowRecordPlan& a, const WindowRecordPlan& b);

 private:
  mutable std::mutex m_mutex;
  WindowRecordPlan m_plan;
};
