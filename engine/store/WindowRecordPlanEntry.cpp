#include "store/WindowRecordPlanEntry.h"

#include "core/IRecordingControl.h"
#include "store/IWindowPlanStore.h"

namespace {
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

// The plan's flag for the day of now (Qt counts Monday 1 to Sunday 7).
bool dayAllowed(const WindowRecordPlan& p, const QDate& day) {
  switch (day.dayOfWeek()) {
    case 1: return p.bMon != 0;
    case 2: return p.bTue != 0;
    case 3: return p.bWedn != 0;
    case 4: return p.bThur != 0;
    case 5: return p.bFri != 0;
    case 6: return p.bSat != 0;
    case 7: return p.bSun != 0;
    default: return false;
  }
}
}  // namespace

WindowRecordPlanEntry::WindowRecordPlanEntry(const WindowRecordPlan& plan) : m_plan(plan) {}

WindowRecordPlan WindowRecordPlanEntry::plan() const {
  std::lock_guard lock(m_mutex);
  return m_plan;
}

bool WindowRecordPlanEntry::apply(const QDateTime& now, const QString& folder, IRecordingControl& control) {
  std::lock_guard lock(m_mutex);
  const WindowRecordPlan& p = m_plan;
  const QTime t = now.time();
  const int s = t.hour() * kSecondsPerHour + t.minute() * kSecondsPerMinute + t.second();
  const bool inTime = (p.Begin <= s && s <= p.End) || (p.Begin == 0 && p.End == 0);
  const bool onDay = p.bDaysWeek != 0 || dayAllowed(p, now.date());
  if (p.Enable != 0 && inTime && onDay) {
    control.startWindowRecord(p.Wnd, folder);
    return true;
  }
  control.stopWindowRecord(p.Wnd);
  return false;
}

bool WindowRecordPlanEntry::samePlan(const WindowRecordPlan& a, const WindowRecordPlan& b) {
  return a.Wnd == b.Wnd && a.Enable == b.Enable && a.DaysOfWeek == b.DaysOfWeek && a.Begin == b.Begin &&
         a.End == b.End && a.bDaysWeek == b.bDaysWeek && a.bMon == b.bMon && a.bTue == b.bTue &&
         a.bWedn == b.bWedn && a.bThur == b.bThur && a.bFri == b.bFri && a.bSat == b.bSat && a.bSun == b.bSun;
}

bool WindowRecordPlanEntry::assignAndSave(const WindowRecordPlan& plan, IWindowPlanStore& store) {
  std::lock_guard lock(m_mutex);
  // Every field counts: a change of the day flags alone is a change too.
  if (samePlan(m_plan, plan)) return true;
  m_plan = plan;
  m_plan.Padding = 0;
  return store.updateWindowPlan(m_plan);
}

bool WindowRecordPlanEntry::save(IWindowPlanStore& store) const {
  std::lock_guard lock(m_mutex);
  return store.updateWindowPlan(m_plan);
}
