#include "CSearchDeviceThread.h"

#include "CModelManager.h"
#include "DeviceTreeLog.h"
#include "core/facade/CGlobalLogic.h"

CSearchDeviceThread::CSearchDeviceThread(QObject* parent) : QThread(parent) {
  // A new search empties the search list first (queued: the list is the GUI thread's).
  connect(this, &CSearchDeviceThread::searchStarted, CModelManager::Instance(),
          &CModelManager::onStartSearchDevice);
}

CSearchDeviceThread::~CSearchDeviceThread() {
  if (!join()) {
    // Destroying a running thread would crash; the search still holds the
    // engine, so waiting on is the only safe choice.
    qCWarning(lcDeviceTree) << "CSearchDeviceThread: the search outlived its time-out; waiting for it";
    wait();
  }
}

bool CSearchDeviceThread::join() { return wait(QDeadlineTimer(m_timeoutMs.load() + kJoinSlackMs)); }

void CSearchDeviceThread::run() {
  emit searchStateChanged(true);
  emit searchStarted();
  CGlobalLogic::Instance()->searchDevice(m_timeoutMs.load(), m_flag.load(), m_tag.load());
  emit searchStateChanged(false);
  emit searchEnded();
}
