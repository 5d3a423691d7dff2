#include "kelmbase/SerialWorker.h"

#include <utility>

namespace kelmbase {

void SerialWorker::post(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(m_state->mutex);
    if (m_state->stopping) return;
    m_state->jobs.push_back(std::move(job));
    if (!m_thread.joinable()) {
      m_thread = std::thread([state = m_state] { run(state); });
      m_threadId = m_thread.get_id();
    }
  }
  m_state->wake.notify_one();
}

bool SerialWorker::stopping() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->stopping;
}

bool SerialWorker::onWorkerThread() const {
  std::lock_guard lock(m_state->mutex);
  return m_thread.joinable() && std::this_thread::get_id() == m_threadId;
}

void SerialWorker::stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(m_state->mutex);
    m_state->stopping = true;
    if (m_atStop == AtStop::DropQueued) dropped.swap(m_state->jobs);
  }
  m_state->wake.notify_one();
  // No post starts a thread once stopping is set.
  if (!m_thread.joinable()) return;
  if (std::this_thread::get_id() == m_threadId)
    m_thread.detach();
  else
    m_thread.join();
}

void SerialWorker::run(const std::shared_ptr<State>& state) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
      if (state->jobs.empty()) return;
      job = std::move(state->jobs.front());
      state->jobs.pop_front();
    }
    job();
  }
}

}  // namespace kelmbase
