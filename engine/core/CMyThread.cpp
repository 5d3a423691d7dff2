/*
 * Runs the stored function on the new thread, without an event loop.
 */
#include "core/CMyThread.h"

#include "core/CoreLog.h"

CMyThread::CMyThread(QObject* parent) : QThread(parent) {}

CMyThread::~CMyThread() {
  if (isRunning()) {
    qCWarning(lcCore) << "CMyThread::~CMyThread: worker still running, waiting for it";
    // quit() does not interrupt the function, so the wait lasts until it returns; the owner's stop
    // flag must be set before.
    quit();
    wait();
  }
  m_function = nullptr;
}

void CMyThread::setCallback(WorkerFunction function, void* user) {
  m_function = function;
  m_user = user;
}

void CMyThread::sleepMs(int ms) { QThread::msleep(ms > 0 ? static_cast<unsigned long>(ms) : 0); }

void CMyThread::run() {
  if (m_function) m_function(m_user);
}
