// Starting and stopping the engine.
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include "KelmClient.h"
#include "core/CAppThread.h"
#include "core/CClientCore.h"
#include "core/CEventCallback.h"
#include "core/EngineState.h"
#include "core/LanSearchState.h"
#include "store/CDataCenter.h"

namespace {
// UnInit waits this long at most for a running LAN search.
constexpr int kLanSearchWaitSeconds = 10;
constexpr int kLanSearchPollMs = 10;

CAppThread* g_appThread = nullptr;

void waitForLanSearch() {
  QElapsedTimer timer;
  timer.start();
  while (!lanSearchIdle() && timer.elapsed() / 1000 < kLanSearchWaitSeconds)
    QThread::msleep(kLanSearchPollMs);
}
}  // namespace

KELM_API int Kelm_Client_Init(int unused, EngineEventCallback callback, void* user, int clientType) {
  (void)unused;
  QMutexLocker lock(&EngineState::lifecycleMutex());
  CClientCore::Instance();
  CEventCallback::instance().set(callback, user);
  if (!g_appThread) {
    qDebug() << "Kelm_Client_Init";
    g_appThread = new CAppThread();
  }
  CDataCenter::Instance()->setClientType(clientType);
  EngineState::setRunning(true);
  return 0;
}

KELM_API int Kelm_Client_UnInit(void) {
  QMutexLocker lock(&EngineState::lifecycleMutex());
  EngineState::setRunning(false);
  waitForLanSearch();
  if (g_appThread) {
    g_appThread->stopThread();
    delete g_appThread;  // runs the stop sequence
    g_appThread = nullptr;
  }
  // Waits for callbacks in flight: none reaches the program after this.
  CEventCallback::instance().clear();
  return 0;
}
