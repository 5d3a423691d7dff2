// The worker threads that pages start for calls that block (a device's
// answer, a file written): one object the program keeps for its whole run,
// so a worker never posts its result to a page, a dialog or a singleton
// that may be gone by then.
//
// A worker runs its work on a thread of its own; its end is posted here, and
// the done part runs on the GUI thread only while the page that asked
// (the receiver) still exists. The facade joins every worker before it goes
// (joinAll): a work may therefore use a facade pointer taken on the GUI
// thread when the worker started, but must never ask a singleton for its
// instance on the worker thread, which would build a new one during
// shut-down.
//
// Threads: instance (the first call), start, run and joinAll on the GUI
// thread; the work on its worker's thread, where it may check
// QThread::currentThread()->isInterruptionRequested() to end early.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

class QThread;

class PageWorkers : public QObject {
  Q_OBJECT

 public:
  static PageWorkers& instance();

  // Runs work on a new thread, then done (if any) on the GUI thread unless
  // receiver is gone by then or the worker was joined first. The worker's
  // number (never 0); 0, and nothing runs, without a receiver.
  quint64 start(QObject* receiver, std::function<void()> work, std::function<void()> done);
  // The same for a work with a result, which done receives.
  template <typename Work, typename Done>
  quint64 run(QObject* receiver, Work work, Done done) {
    using Result = std::invoke_result_t<Work&>;
    auto result = std::make_shared<Result>();
    return start(
        receiver, [result, work = std::move(work)]() mutable { *result = work(); },
        [result, done = std::move(done)]() mutable { done(std::move(*result)); });
  }

  // Asks every running worker to end early, waits for each and drops their
  // done parts. Workers started later run as usual.
  void joinAll();
  // The same for one worker, for a page that must see its worker end before
  // it goes on (or goes); nothing for one that ended or was joined.
  void join(quint64 worker);
  // Workers started and not yet ended or joined.
  int running() const { return int(m_workers.size()); }

 private:
  struct Worker {
    std::unique_ptr<QThread> thread;
    QPointer<QObject> receiver;
    std::function<void()> done;
  };

  PageWorkers() = default;
  ~PageWorkers() override;
  void finish(quint64 id);

  std::map<quint64, Worker> m_workers;
  quint64 m_nextId = 1;
};
