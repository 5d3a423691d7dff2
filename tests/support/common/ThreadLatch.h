// Holds a thread at a point of the code under test until the test releases
// it, and tells the test when the thread got there.
#pragma once

#include <condition_variable>
#include <mutex>

namespace kelmtest {

class ThreadLatch {
 public:
  // Called on the held thread: marks it arrived, then waits for release().
  void block() {
    std::unique_lock lock(m_mutex);
    m_entered = true;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_released; });
  }
  bool entered() {
    std::lock_guard lock(m_mutex);
    return m_entered;
  }
  void release() {
    std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_entered = false;
  bool m_released = false;
};

}  // namespace kelmtest
