// One save of the local record settings page, run on the page's worker: the
// form as the GUI thread captured it and a copy of the window plans the page
// holds go in; the plans as they now stand and the outcome come out. The run
// touches no widget and nothing of the page, so the page may be shown or
// destroyed meanwhile (its destructor waits for the run).
// Apply: the free-space rule is checked before anything is sent, so a
// refused run stores nothing and leaves the page's plans as they were.
// Restore default: every live window's plan is reset, held or not.
// Threads: run() on any thread; it calls the engine through the facade.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>

#include "KelmRecords.h"

class DriveSource;

namespace RecordSettingsRun {

// The "All" entry's key among the window keys.
constexpr int kAllWindows = -1;
constexpr int kDefaultLeaveSpaceMb = 5000;
constexpr int kDefaultPackageMinutes = 60;

using Plans = std::map<int, WindowRecordPlan>;

enum class Mode { Apply, RestoreDefault };

struct Job {
  Mode mode = Mode::Apply;
  int currentKey = 0;
  int begin = 0;  // seconds of the day
  int end = 0;
  bool everyDay = true;
  std::array<bool, 7> days{};  // Monday first
  bool enable = false;
  int leaveSpaceMb = kDefaultLeaveSpaceMb;
  int packageMinutes = kDefaultPackageMinutes;
  bool overwrite = false;
  QStringList checkedRoots;  // ascending
  Plans plans;
  std::shared_ptr<DriveSource> drives;
};

struct Result {
  bool ok = false;
  QString error;  // the notice when !ok
  Plans plans;    // what the page holds from now on (unchanged when refused)
};

// A plan as a window without one starts: every day, the whole day, off.
WindowRecordPlan newPlan(int window);
// The held entry of a key, created as a new plan when missing.
WindowRecordPlan& entry(Plans& plans, int key);

Result run(Job job);

}  // namespace RecordSettingsRun
