// A thread that runs one stored worker function once per start. Worker loops
// live inside the function; their owners end them through their own stop
// flags and wait for the thread before deleting it.
#pragma once

#include <QThread>

class CMyThread : public QThread {
 public:
  using WorkerFunction = void (*)(void* user);

  explicit CMyThread(QObject* parent = nullptr);
  // Waits for a still-running worker: a running thread is never deleted.
  ~CMyThread() override;

  // Stores the worker; call before start().
  void setCallback(WorkerFunction function, void* user);

  static void sleepMs(int ms);

 protected:
  void run() override;

 private:
  WorkerFunction m_function = nullptr;
  void* m_user = nullptr;
};
