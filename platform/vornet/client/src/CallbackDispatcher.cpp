#include "CallbackDispatcher.h"

namespace vornet {

CallbackDispatcher::CallbackDispatcher() : m_thread([this] { run(); }) {}

CallbackDispatcher::~CallbackDispatcher() { stop(); }

void CallbackDispatcher::post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return;
    m_queue.push_back(std::move(work));
  }
  m_wake.notify_one();
}

void CallbackDispatcher::stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  if (m_thread.joinable() && !onDispatchThread())
    m_thread.join();
  else if (m_thread.joinable())
    m_thread.detach();
}

void CallbackDispatcher::run() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
      if (m_queue.empty()) return;
      work = std::move(m_queue.front());
      m_queue.pop_front();
    }
    work();
  }
}

}  // namespace vornet
