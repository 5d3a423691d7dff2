#include "core/services/CNorvThread.h"

#include "core/services/ServicesLog.h"

CNorvThread::CNorvThread(QObject* parent) : QThread(parent) {}

CNorvThread::~CNorvThread() {
  if (isRunning()) {
    qCWarning(lcServices) << "~CNorvThread(): the owner did not end its function first; waiting for it";
    wait();
  }
  m_func = nullptr;
  qCDebug(lcServices) << "~CNorvThread()";
}

void CNorvThread::setThreadFunc(ThreadFunc func, void* user) {
  m_func = func;
  m_user = user;
}

void CNorvThread::run() {
  if (m_func) m_func(m_user);
}
