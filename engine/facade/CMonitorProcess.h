// The tour runner: a thread that walks the stored tour projects (all, or
// those of one tour group) and shows each in turn on one page of 64 preview
// windows, then starts over with the first.
//
//   runner thread: projects (a snapshot of the tour store per walk)
//     --> close the page's 64 windows (CMonitorHandle::CloseVideobyWnd)
//     --> event (3,17) with the project's window mode (the program lays out
//         the page)
//     --> open the project's valid windows (CMonitorHandle::startPreview)
//     --> wait until the project's stay time has passed, looking at the
//         clock every check interval
// The live video itself is opened and closed by the monitor module on the
// facade's bus messages; the runner never looks at results.
//
// Ownership: the live-view facade creates one runner and owns it; the runner
// holds a reference to the facade, which outlives it.
// Threads: setFirstWindow, setGroup, startTour and stopTour come from the
// thread of the tour exports (and the facade's destructor); the walk runs on
// the runner's own thread. Every shared value is atomic; waits end at once
// when the tour is stopped.
#pragma once

#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "KelmRecords.h"
#include "facade/ITourRunner.h"

class CMonitorHandle;

class CMonitorProcess : public QThread, public ITourRunner {
 public:
  // The number of preview windows of one tour page.
  static constexpr int kPageWindows = KELM_PROJECT_WINDOWS;
  // How often the runner looks at the clock while a project stays.
  static constexpr std::chrono::milliseconds kCheckInterval{100};
  // The pause after each window closed or opened: spreads the device work
  // of a project switch over about 1.3 s instead of 128 requests at once.
  static constexpr std::chrono::milliseconds kWindowPace{10};
  static constexpr int kEveryGroup = -1;

  // What the runner reads besides the facade; tests put in their own clock,
  // projects and short intervals.
  struct Services {
    // The tour projects of a group (kEveryGroup: all) in the store's order;
    // the tour store's snapshot when empty.
    std::function<std::vector<Kelm_ProjectInfo>(int group)> projects;
    // Seconds since 1970-01-01 UTC; the system clock when empty.
    std::function<int64_t()> now;
    std::chrono::milliseconds checkInterval = kCheckInterval;
    std::chrono::milliseconds windowPace = kWindowPace;
  };

  explicit CMonitorProcess(CMonitorHandle& monitor);
  CMonitorProcess(CMonitorHandle& monitor, Services services);
  // Stops a running tour first: a running thread is never deleted.
  ~CMonitorProcess() override;
  CMonitorProcess(const CMonitorProcess&) = delete;
  CMonitorProcess& operator=(const CMonitorProcess&) = delete;

  // ITourRunner.
  void setFirstWindow(int window) override { m_firstWindow.store(window); }
  void setGroup(int group) override { m_group.store(group); }
  void startTour() override;
  void stopTour() override;

  bool running() const { return m_running.load(); }

 protected:
  void run() override;

 private:
  void runProjects();
  void showProject(const Kelm_ProjectInfo& project);
  int64_t now() const;
  std::vector<Kelm_ProjectInfo> projects(int group) const;
  // Waits for the interval or until the tour is stopped; false when stopped.
  bool pause(std::chrono::milliseconds interval);

  CMonitorHandle& m_monitor;
  Services m_services;
  std::atomic<bool> m_running{false};
  std::atomic<int> m_firstWindow{0};
  std::atomic<int> m_group{kEveryGroup};
  int64_t m_nextSwitch = 0;  // runner thread only
  std::mutex m_wakeMutex;
  std::condition_variable m_wake;
};
