#include "modules/monitor/PackagingWorker.h"

PackagingWorker::PackagingWorker(std::function<void()> pass, std::chrono::milliseconds interval,
                                 std::function<bool()> idle)
    : m_pass(std::move(pass)), m_interval(interval), m_idle(std::move(idle)) {}

PackagingWorker::~PackagingWorker() { stopWorker(); }

void PackagingWorker::startWorker() {
  if (isRunning()) return;
  m_stop.store(false);
  start(QThread::InheritPriority);
}

void PackagingWorker::stopWorker() {
  {
    std::lock_guard lock(m_wakeMutex);
    m_stop.store(true);
  }
  m_wake.notify_all();
  wait();
}

void PackagingWorker::wake() {
  {
    std::lock_guard lock(m_wakeMutex);
    m_woken = true;
  }
  m_wake.notify_all();
}

void PackagingWorker::run() {
  while (!m_stop.load()) {
    {
      // Cleared before the pass: a wake during it runs one more.
      std::lock_guard lock(m_wakeMutex);
      m_woken = false;
    }
    m_pass();
    std::unique_lock lock(m_wakeMutex);
    const auto due = [this] { return m_stop.load() || m_woken; };
    // Work handed over after the idle check wakes the worker, as its wake
    // takes this lock.
    if (m_idle && m_idle())
      m_wake.wait(lock, due);
    else
      m_wake.wait_for(lock, m_interval, due);
  }
}
