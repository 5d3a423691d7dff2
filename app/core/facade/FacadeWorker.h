// The facade's thread for engine calls that wait on a device: the jobs run one
// at a time, in the order they were posted, so the engine sees the same
// sequence as when the GUI thread made the calls itself.
//
// Threads: post and stop on the owner's thread; the jobs run on the worker,
// which starts with the first job. A job hands its answer back itself (a
// queued call to an object of the GUI thread).
// Shutdown: stop() drops the jobs not begun, lets the running one end (the
// engine bounds its wait) and joins the thread; later posts are dropped.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class FacadeWorker {
 public:
  FacadeWorker() = default;
  FacadeWorker(const FacadeWorker&) = delete;
  FacadeWorker& operator=(const FacadeWorker&) = delete;
  ~FacadeWorker();

  void post(std::function<void()> job);
  void stop();

 private:
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  bool m_stopping = false;
  std::thread m_thread;
};
