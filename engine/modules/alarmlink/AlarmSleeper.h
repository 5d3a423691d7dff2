// The stop flag and the waits of an alarm worker thread: a wait ends early
// when stop is asked, so a stop never waits out a poll interval.
//
// Threads: wait() on the worker; requestStop() and reset() on any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class AlarmSleeper {
 public:
  // False when stop was asked before or during the wait.
  bool wait(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, duration, [this] { return m_stop.load(); });
  }
  void requestStop() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
  }
  void reset() { m_stop = false; }
  bool stopRequested() const { return m_stop.load(); }
  const std::atomic<bool>& flag() const { return m_stop; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::atomic<bool> m_stop{false};
};
