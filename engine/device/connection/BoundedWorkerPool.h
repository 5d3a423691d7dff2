// A pool of at most N worker threads (plain std::thread, so it may be created
// and used from any thread, Qt's or not). Tasks wait in a queue when every
// worker is busy; workers are started as needed and kept until stop().
// stop() runs every queued task (tasks check their own stop flag), then joins
// the workers; submit() after stop() returns false and runs nothing.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class BoundedWorkerPool {
 public:
  explicit BoundedWorkerPool(int maxWorkers);
  ~BoundedWorkerPool();
  BoundedWorkerPool(const BoundedWorkerPool&) = delete;
  BoundedWorkerPool& operator=(const BoundedWorkerPool&) = delete;

  bool submit(std::function<void()> task);
  void stop();

 private:
  void workerLoop();

  const int m_maxWorkers;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_queue;
  std::vector<std::thread> m_workers;
  int m_idle = 0;
  bool m_stopping = false;
};
