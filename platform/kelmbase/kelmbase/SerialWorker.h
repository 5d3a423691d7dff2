// One thread that runs posted jobs one at a time, in the order they were
// posted, for callers that must not wait themselves (a reader thread, the
// GUI thread) yet need their work done in sequence.
//
// The thread starts with the first job. stop() ends it: the jobs not begun
// run first or are dropped, as chosen at construction; the running one ends
// on its own. Later posts are dropped. A job may stop its own worker, and
// the worker may then be destroyed: its thread ends by itself.
//
// Any thread may post; stop and the destructor on the owner's thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kelmbase {

class SerialWorker {
 public:
  enum class AtStop { RunQueued, DropQueued };

  explicit SerialWorker(AtStop atStop) : m_atStop(atStop) {}
  ~SerialWorker() { stop(); }
  SerialWorker(const SerialWorker&) = delete;
  SerialWorker& operator=(const SerialWorker&) = delete;

  void post(std::function<void()> job);
  void stop();
  // Whether stop() has been called: a long job may end early.
  bool stopping() const;
  bool onWorkerThread() const;

 private:
  // Shared with the thread, which touches nothing else: a worker stopped by
  // its own job may go while its thread still ends.
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
  };
  static void run(const std::shared_ptr<State>& state);

  const AtStop m_atStop;
  const std::shared_ptr<State> m_state = std::make_shared<State>();
  std::thread m_thread;  // started and ended on the owner's side, under m_state->mutex
  std::thread::id m_threadId;
};

}  // namespace kelmbase
