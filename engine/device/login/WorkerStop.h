// A worker's stop request with an interruptible pause: a worker that sleeps
// between steps wakes at once when it is asked to stop, so stopping the
// login module never waits out a pause. Any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class WorkerStop {
 public:
  void request() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
  }
  void reset() {
    std::lock_guard lock(m_mutex);
    m_stop = false;
  }
  bool requested() const {
    std::lock_guard lock(m_mutex);
    return m_stop;
  }
  // Sleeps up to ms on the monotonic clock; false when stopped meanwhile.
  bool pause(int ms) {
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), [this] { return m_stop; });
    return !m_stop;
  }

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
};
