// The monitor module's packaging worker: a thread that runs one pass (split
// record files that reached their package time, end alarm recordings whose
// alarms are over) and then waits a second, until it is stopped.
//
// Ownership: the monitor module owns it and stops it before it destroys its
// sessions. Threads: start and stop from the module's thread (and its
// destructor); the pass runs on the worker's own thread, and takes the
// session-map mutex itself. A stop ends the wait at once.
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

  explicit PackagingWorker(std::function<void()> pass, std::chrono::milliseconds interval = kPassInterval);
  // Stops and waits: a running thread is never deleted.
  ~PackagingWorker() override;

  // Starts the worker unless it runs (its stop flag cleared).
  void startWorker();
  // Sets the stop flag and waits for the thread to end.
  void stopWorker();

 protected:
  void run() override;

 private:
  std::function<void()> m_pass;
  std::chrono::milliseconds m_interval;
  std::atomic<bool> m_stop{false};
  std::mutex m_wakeMutex;
  std::condition_variable m_wake;
};
