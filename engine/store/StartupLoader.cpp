#include "store/StartupLoader.h"

#include <chrono>

StartupLoader::StartupLoader(std::vector<Step> steps, std::function<bool()> mayGoOn, Step finished)
    : m_steps(std::move(steps)), m_mayGoOn(std::move(mayGoOn)), m_finished(std::move(finished)) {}

StartupLoader::~StartupLoader() { stop(); }

void StartupLoader::start() {
  {
    std::lock_guard lock(m_stateMutex);
    if (m_loading) {
      m_anotherPass = true;
      return;
    }
    m_loading = true;
    m_stop = false;
  }
  std::lock_guard lock(m_threadMutex);
  if (m_thread) m_thread->wait();  // done with its last pass already
  m_thread.reset(QThread::create([this] { run(); }));
  m_thread->setObjectName(QStringLiteral("KelmDataLoad"));
  m_thread->start(QThread::InheritPriority);
}

void StartupLoader::run() {
  for (;;) {
    pass();
    std::lock_guard lock(m_stateMutex);
    if (!m_anotherPass || m_stop) {
      m_anotherPass = false;
      m_loading = false;
      m_idle.notify_all();
      return;
    }
    m_anotherPass = false;
  }
}

void StartupLoader::pass() {
  {
    std::lock_guard lock(m_loadLock);
    for (const Step& step : m_steps) {
      if (m_stop || !m_mayGoOn()) break;
      step();
    }
  }
  m_finished();
}

void StartupLoader::stop() {
  m_stop = true;
  std::lock_guard lock(m_threadMutex);
  if (m_thread) {
    m_thread->wait();
    m_thread.reset();
  }
}

bool StartupLoader::waitIdle(int timeoutMs) {
  std::unique_lock lock(m_stateMutex);
  return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_loading; });
}
