#include "FacadeWorker.h"

#include <utility>

FacadeWorker::~FacadeWorker() { stop(); }

void FacadeWorker::post(std::function<void()> job) {
  std::lock_guard lock(m_mutex);
  if (m_stopping || !job) return;
  m_jobs.push_back(std::move(job));
  if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  m_wake.notify_one();
}

void FacadeWorker::stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    dropped.swap(m_jobs);
    m_wake.notify_one();
  }
  if (m_thread.joinable()) m_thread.join();
}

void FacadeWorker::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
      if (m_stopping) return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
  }
}
