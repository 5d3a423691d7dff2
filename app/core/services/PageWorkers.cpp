#include "core/services/PageWorkers.h"

#include <QThread>

#include "core/services/ServicesLog.h"

PageWorkers& PageWorkers::instance() {
  static PageWorkers workers;
  return workers;
}

PageWorkers::~PageWorkers() { joinAll(); }

quint64 PageWorkers::start(QObject* receiver, std::function<void()> work, std::function<void()> done) {
  if (!receiver || !work) return 0;
  const quint64 id = m_nextId++;
  Worker& worker = m_workers[id];
  worker.thread.reset(QThread::create(std::move(work)));
  worker.thread->setObjectName(QStringLiteral("PageWorker"));
  worker.receiver = receiver;
  worker.done = std::move(done);
  // Queued to this object's thread: the end is handled on the GUI thread,
  // after the thread's function returned.
  connect(
      worker.thread.get(), &QThread::finished, this, [this, id] { finish(id); }, Qt::QueuedConnection);
  worker.thread->start();
  return id;
}

void PageWorkers::finish(quint64 id) {
  const auto found = m_workers.find(id);
  if (found == m_workers.end()) return;  // joined meanwhile: its end was already handled
  Worker worker = std::move(found->second);
  m_workers.erase(found);
  worker.thread->wait();
  if (worker.receiver && worker.done) worker.done();
}

void PageWorkers::joinAll() {
  if (m_workers.empty()) return;
  qCDebug(lcServices) << "PageWorkers::joinAll:" << m_workers.size() << "running";
  for (auto& [id, worker] : m_workers) worker.thread->requestInterruption();
  // Their done parts would reach pages that may be going: they are dropped.
  std::map<quint64, Worker> joined;
  joined.swap(m_workers);
  for (auto& [id, worker] : joined) worker.thread->wait();
}

void PageWorkers::join(quint64 worker) {
  const auto found = m_workers.find(worker);
  if (found == m_workers.end()) return;
  Worker joined = std::move(found->second);
  m_workers.erase(found);
  joined.thread->requestInterruption();
  joined.thread->wait();
}
