// The monitor module's packaging worker: a thread that runs one pass (split
// record files that reached their package time, end alarm recordings whose
// alarms are over) and then waits a second, until it is stopped. The
// module's capture waits (CaptureWaits) run on one too, with a short
// interval: given an idle check, the worker sleeps without a bound while it
// has nothing to do, until it is woken.
//
// Ownership: the monitor module owns it and stops it before it destroys its
// sessions. Threads: start and stop from the module's thread (and its
// destructor); wake from any thread; the pass and the idle check run on the
// worker's own thread, and the pass takes the session-map mutex itself. A
// stop ends the wait at once.
#pragma once

#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class PackagingWorker : public QThread {
 public:
  // Package times are minutes; a second is fine enough to split on time.
  static constexpr std::chrono::milliseconds kPassInterval{1000};

  // idle (may be null) is asked after each pass, under the worker's wake
  // lock (so it may take only locks that no waker holds while it wakes):
  // true lets the worker sleep until wake or stop.
  explicit PackagingWorker(std::function<void()> pass, std::chrono::milliseconds interval = kPassInterval,
                           std::function<bool()> idle = nullptr);
  // Stops and waits: a running thread is never deleted.
  ~PackagingWorker() override;

  // Starts the worker unless it runs (its stop flag cleared).
  void startWorker();
  // Sets the stop flag and waits for the thread to end.
  void stopWorker();
  // Runs the next pass without waiting out the interval (or the idle sleep).
  void wake();

 protected:
  void run() override;

 private:
  std::function<void()> m_pass;
  std::chrono::milliseconds m_interval;
  std::function<bool()> m_idle;
  std::atomic<bool> m_stop{false};
  std::mutex m_wakeMutex;
  std::condition_variable m_wake;
  bool m_woken = false;  // guarded by m_wakeMutex
};
