// One application callback (a function and its user pointer) that threads
// call while another thread may replace or remove it.
//
// Guarantee: once clear() or set() returns, no call of the previous callback
// is running or will start, except a call on the clearing thread itself (a
// callback may clear its own slot; it is then not waited for, which would
// deadlock). Calls from several threads run at the same time; the slot's lock
// is never held while the callback runs, so a callback may call back into
// whatever owns the slot.
//
// Any thread may call every method.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kelmbase {

template <typename F>
class CallbackSlot {
 public:
  CallbackSlot() = default;
  CallbackSlot(const CallbackSlot&) = delete;
  CallbackSlot& operator=(const CallbackSlot&) = delete;
  ~CallbackSlot() { clear(); }

  // Replaces the callback; waits for calls of the old one on other threads.
  void set(F function, void* user) {
    std::unique_lock lock(m_mutex);
    m_function = function;
    m_user = user;
    waitForOthers(lock);
  }

  void clear() { set(F{}, nullptr); }

  bool isSet() const {
    std::lock_guard lock(m_mutex);
    return static_cast<bool>(m_function);
  }

  // Whether the calling thread is running the callback right now (for the
  // owner to refuse work that would wait for the very call it runs in).
  bool isCallingOnThisThread() const {
    std::lock_guard lock(m_mutex);
    return std::find(m_running.begin(), m_running.end(), std::this_thread::get_id()) != m_running.end();
  }

  // Calls function(args..., user) when a callback is set; returns whether one was.
  template <typename... Args>
  bool invoke(Args&&... args) {
    return call(
        [&](const F& function, void* user) { std::invoke(function, std::forward<Args>(args)..., user); });
  }

  // Calls body(function, user) when a callback is set, under the same guarantee,
  // for callbacks whose user pointer does not come last.
  template <typename Body>
  bool call(Body&& body) {
    F function;
    void* user;
    {
      std::lock_guard lock(m_mutex);
      if (!m_function) return false;
      function = m_function;
      user = m_user;
      m_running.push_back(std::this_thread::get_id());
    }
    struct Done {
      CallbackSlot* slot;
      ~Done() { slot->finished(); }
    } done{this};
    body(function, user);
    return true;
  }

 private:
  void finished() {
    std::lock_guard lock(m_mutex);
    auto it = std::find(m_running.begin(), m_running.end(), std::this_thread::get_id());
    if (it != m_running.end()) m_running.erase(it);
    m_idle.notify_all();
  }

  void waitForOthers(std::unique_lock<std::mutex>& lock) {
    const auto self = std::this_thread::get_id();
    m_idle.wait(lock, [&] {
      return std::all_of(m_running.begin(), m_running.end(), [&](auto id) { return id == self; });
    });
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_idle;
  F m_function{};
  void* m_user = nullptr;
  std::vector<std::thread::id> m_running;  // one entry per call in progress
};

}  // namespace kelmbase
