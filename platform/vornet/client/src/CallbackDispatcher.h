// The SDK thread that runs the application's message, disconnect, reconnect and
// voice callbacks, one at a time, in the order their events happened. Session
// reader threads only queue work here, so a callback that calls back into the
// SDK can never block the reader that would answer it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vornet {

class CallbackDispatcher {
 public:
  CallbackDispatcher();
  ~CallbackDispatcher();
  CallbackDispatcher(const CallbackDispatcher&) = delete;
  CallbackDispatcher& operator=(const CallbackDispatcher&) = delete;

  void post(std::function<void()> work);
  // Runs what is queued, then ends the thread; later posts are dropped.
  void stop();
  bool onDispatchThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

 private:
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_queue;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace vornet
