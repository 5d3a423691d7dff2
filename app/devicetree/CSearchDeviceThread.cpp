#include "CSearchDeviceThread.h"

#include <QCoreApplication>
#include <QPointer>

#include "CModelManager.h"
#include "DeviceTreeLog.h"
#include "core/facade/CGlobalLogic.h"

namespace {
QPointer<CSearchDeviceThread> g_shared;  // GUI thread only
}  // namespace

CSearchDeviceThread::CSearchDeviceThread(QObject* parent) : QThread(parent) {
  // A new search empties the search list first (queued: the list is the GUI
  // thread's). Without models yet, startSearch makes and connects them.
  if (CModelManager* models = CModelManager::current())
    connect(this, &CSearchDeviceThread::searchStarted, models, &CModelManager::onStartSearchDevice);
}

CSearchDeviceThread* CSearchDeviceThread::shared() {
  if (!g_shared) g_shared = new CSearchDeviceThread(QCoreApplication::instance());
  return g_shared;
}

int CSearchDeviceThread::startSearch(int timeoutMs, int mode) {
  if (isRunning()) {
    qCInfo(lcDeviceTree) << "CSearchDeviceThread: a LAN search is under way; no second one";
    return 1;
  }
  // The model manager may have been made anew since this thread was.
  connect(this, &CSearchDeviceThread::searchStarted, CModelManager::Instance(),
          &CModelManager::onStartSearchDevice, Qt::UniqueConnection);
  exit(0);
  m_timeoutMs = timeoutMs;
  m_tag = mode;
  start(QThread::InheritPriority);
  return 1;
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
