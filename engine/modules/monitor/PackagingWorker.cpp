#include "modules/monitor/PackagingWorker.h"

PackagingWorker::PackagingWorker(std::function<void()> pass, std::chrono::milliseconds interval)
    : m_pass(std::move(pass)), m_interval(interval) {}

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

void PackagingWorker::run() {
  while (!m_stop.load()) {
    m_pass();
    std::unique_lock lock(m_wakeMutex);
    m_wake.wait_for(lock, m_interval, [this] { return m_stop.load(); });
  }
}
