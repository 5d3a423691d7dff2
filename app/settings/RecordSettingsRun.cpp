/*
 * Turns a captured form into engine calls: run hands the job to apply or restoreDefault, and both
 * send the window plans first and the record settings after them. Each works on a plan map of its
 * own and gives it back in the Result. Plans are looked up through entry, which creates missing
 * ones, so no window needs a plan beforehand.
 */
#include "RecordSettingsRun.h"

#include <QCoreApplication>

#include "CGlobalLogic.h"
#include "ClientSettingsLog.h"
#include "KelmClient.h"
#include "RecordStorageForm.h"

namespace RecordSettingsRun {
namespace {

// A free function has no translation context of its own, so the context is named here.
QString tr(const char* text) { return QCoreApplication::translate("CRecordSettings", text); }

// The single day flags are written even when everyDay is set, so the chosen days are kept beside
// it. The order of flags must match job.days: days[0] goes to bMon, days[5] to bSat.
void setDays(WindowRecordPlan& plan, const Job& job) {
  plan.bDaysWeek = job.everyDay ? 1 : 0;
  uint8_t* flags[] = {&plan.bMon, &plan.bTue, &plan.bWedn, &plan.bThur, &plan.bFri, &plan.bSat, &plan.bSun};
  for (size_t i = 0; i < job.days.size(); ++i) *flags[i] = job.days[i] ? 1 : 0;
}

// Stores every window plan the page holds (the "All" entry is no window).
bool storePlans(const Plans& plans) {
  bool ok = true;
  for (const auto& [key, plan] : plans) {
    if (key < 0 || plan.Wnd < 0 || plan.Wnd >= KELM_WND_LIVE_COUNT) continue;
    if (CGlobalLogic::Instance()->setRecordPlan(&plan) != 1) {
      qCWarning(lcClientSettings) << "RecordSettingsRun: the engine refused the plan of window" << plan.Wnd;
      // A refusal does not end the loop; the remaining windows are still sent.
      ok = false;
    }
  }
  return ok;
}

Result apply(Job job) {
  Result result;
  LocalRecordSettings settings = Kelm_DefaultLocalRecordSettings();
  settings.IsCover = job.overwrite ? 1 : 0;
  settings.LeaveSpace = job.leaveSpaceMb;
  settings.PackageTime = job.packageMinutes;
  // LeaveSpace must be set before this call, because appendDisks checks the free space of the
  // drives against it.
  result.error = RecordStorageForm::appendDisks(settings, job.checkedRoots, job.drives.get());
  if (!result.error.isEmpty()) {
    result.plans = std::move(job.plans);
    return result;
  }

  Plans plans = job.plans;
  const uint8_t enable = job.enable ? 1 : 0;
  auto fill = [&](WindowRecordPlan& plan) {
    plan.Begin = job.begin;
    plan.End = job.end;
    plan.Enable = enable;
    setDays(plan, job);
  };
  // For a single window only its own plan changes, yet storePlans sends every held window again.
  // With kAllWindows, the "All" entry is filled here and each live window below, so they all show
  // the same times and days.
  fill(entry(plans, job.currentKey));
  if (job.currentKey == kAllWindows)
    for (int window = 0; window < KELM_WND_LIVE_COUNT; ++window) fill(entry(plans, window));
  qCDebug(lcClientSettings) << "RecordSettingsRun: begin" << job.begin << "end" << job.end << "window"
                            << job.currentKey;

  // Both calls are made before their results are combined, so a refused plan does not keep the
  // record settings from being sent.
  const bool plansStored = storePlans(plans);
  const bool settingsStored = CGlobalLogic::Instance()->setRecordSettings(&settings) == 1;
  result.plans = std::move(plans);
  result.ok = plansStored && settingsStored;
  if (!result.ok) result.error = tr("Failed!");
  return result;
}

Result restoreDefault(Job job) {
  Result result;
  Plans plans = std::move(job.plans);
  bool ok = true;
  // Every live window, held or not: a window the page never showed keeps
  // its day flags but records no more.
  for (int window = 0; window < KELM_WND_LIVE_COUNT; ++window) {
    // The engine's stored plan wins over the held one, but only if the call succeeds and names
    // this very window; otherwise the held or newly created plan is reset.
    WindowRecordPlan& plan = entry(plans, window);
    WindowRecordPlan stored = plan;
    if (CGlobalLogic::Instance()->getRecordPlan(window, &stored) == 1 && stored.Wnd == window) plan = stored;
    plan.Enable = 0;
    plan.DaysOfWeek = 0;
    plan.Begin = 0;
    plan.End = 0;
    if (CGlobalLogic::Instance()->setRecordPlan(&plan) != 1) ok = false;
  }
  // The "All" entry is reset only if it is held; plans[] on a missing key would create one.
  if (plans.count(kAllWindows)) {
    WindowRecordPlan& all = plans[kAllWindows];
    all.Enable = 0;
    all.DaysOfWeek = 0;
    all.Begin = 0;
    all.End = 0;
  }
  LocalRecordSettings settings = Kelm_DefaultLocalRecordSettings();
  settings.LeaveSpace = kDefaultLeaveSpaceMb;
  settings.PackageTime = kDefaultPackageMinutes;
  settings.IsCover = 1;
  if (CGlobalLogic::Instance()->setRecordSettings(&settings) != 1) ok = false;
  result.plans = std::move(plans);
  result.ok = ok;
  if (!ok) result.error = tr("Failed!");
  return result;
}

}  // namespace

WindowRecordPlan newPlan(int window) {
  WindowRecordPlan plan = Kelm_DefaultWindowRecordPlan();
  plan.Wnd = window;
  return plan;
}

// The reference stays valid while further entries are added, since a std::map does not move its
// elements.
WindowRecordPlan& entry(Plans& plans, int key) {
  auto found = plans.find(key);
  if (found == plans.end()) found = plans.emplace(key, newPlan(key)).first;
  return found->second;
}

Result run(Job job) {
  return job.mode == Mode::Apply ? apply(std::move(job)) : restoreDefault(std::move(job));
}

}  // namespace RecordSettingsRun
