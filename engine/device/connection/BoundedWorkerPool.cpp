#include "device/connection/BoundedWorkerPool.h"

BoundedWorkerPool::BoundedWorkerPool(int maxWorkers) : m_maxWorkers(maxWorkers < 1 ? 1 : maxWorkers) {}

BoundedWorkerPool::~BoundedWorkerPool() { stop(); }

bool BoundedWorkerPool::submit(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_stopping) return false;
  m_queue.push_back(std::move(task));
  if (m_idle > 0) {
    m_wake.notify_one();
  } else if (int(m_workers.size()) < m_maxWorkers) {
    m_workers.emplace_back(&BoundedWorkerPool::workerLoop, this);
  }
  return true;
}

void BoundedWorkerPool::stop() {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    workers.swap(m_workers);
  }
  m_wake.notify_all();
  for (auto& w : workers) {
    if (w.joinable()) w.join();
  }
}

void BoundedWorkerPool::workerLoop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    if (m_queue.empty()) {
      if (m_stopping) return;
      ++m_idle;
      m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
      --m_idle;
      continue;
    }
    std::function<void()> task = std::move(m_queue.front());
    m_queue.pop_front();
    lock.unlock();
    task();
    lock.lock();
  }
}
