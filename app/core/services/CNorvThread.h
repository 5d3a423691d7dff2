// The program's generic worker thread: runs one stored plain function with
// one stored user pointer, then ends. No event loop runs.
//
// Threads: setThreadFunc before start (the owner's thread); the function runs
// on the new thread. The thread has no stop request of its own: the owner
// makes its function return (a stop flag of the owner, an atomic) and waits
// for the thread before it destroys it. Destroying a thread that still runs
// is a fault of the owner; the destructor then waits for the function rather
// than destroy a running thread.
#pragma once

#include <QThread>

class CNorvThread : public QThread {
  Q_OBJECT

 public:
  using ThreadFunc = int (*)(void* user);

  explicit CNorvThread(QObject* parent = nullptr);
  ~CNorvThread() override;

  // Takes effect at the next start.
  void setThreadFunc(ThreadFunc func, void* user);
  // Sleeps the calling thread.
  static void msleep(unsigned long ms) { QThread::msleep(ms); }

 protected:
  void run() override;

 private:
  ThreadFunc m_func = nullptr;
  void* m_user = nullptr;
};
