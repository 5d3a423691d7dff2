// Starting and stopping the engine.
#include <QElapsedTimer>
#include <QThread>
#include <chrono>

#include "KelmClient.h"
#include "api/ApiLog.h"
#include "api/EngineComposition.h"
#include "core/CAppThread.h"
#include "core/CClientCore.h"
#include "core/EngineState.h"
#include "core/EventCallback.h"
#include "core/IEngineModuleFactory.h"
#include "core/LanSearchState.h"

namespace {
// UnInit waits this long at most for a running LAN search.
constexpr int kLanSearchWaitSeconds = 10;
constexpr int kLanSearchPollMs = 10;
// How often UnInit reports exports that keep it waiting. It goes on waiting:
// stopping under them would free what they use, and every blocking export
// has a deadline of its own.
constexpr std::chrono::seconds kExportWaitReport{5};
// Init and UnInit answer 0 when done, and the generic failure where they
// cannot work (see below).
constexpr int kLifecycleDone = 0;
constexpr int kRefused = KELM_ERR_FAILED;

// Guarded by EngineState::lifecycleMutex().
CAppThread* g_appThread = nullptr;

void waitForLanSearch() {
  QElapsedTimer timer;
  timer.start();
  while (!lanSearchIdle() && timer.elapsed() / 1000 < kLanSearchWaitSeconds)
    QThread::msleep(kLanSearchPollMs);
}

// Init and UnInit from inside an export or the program's callback would wait
// for the very call they run in (the stop waits for exports and for the
// engine's threads, the start for a stop in progress): refused instead.
bool calledFromInsideTheEngine(const char* what) {
  if (!EngineState::isInsideExport() && !EventCallback::instance().isCallingOnThisThread()) return false;
  qCWarning(lcApi) << what << "called from inside an export or the engine's callback: refused";
  return true;
}
}  // namespace

KELM_API int Kelm_Client_Init(int unused, EngineEventCallback callback, void* user, int clientType) {
  (void)unused;
  if (calledFromInsideTheEngine("Kelm_Client_Init")) return kRefused;
  std::lock_guard lock(EngineState::lifecycleMutex());
  setDefaultEngineModuleFactory(&EngineComposition::instance());
  CClientCore::Instance();
  EventCallback::instance().set(callback, user);
  if (!g_appThread) {
    qCDebug(lcApi) << "Kelm_Client_Init";
    g_appThread = new CAppThread();
  }
  engineModuleFactory()->startStores(clientType);
  EngineState::open();
  return kLifecycleDone;
}

KELM_API int Kelm_Client_UnInit(void) {
  if (calledFromInsideTheEngine("Kelm_Client_UnInit")) return kRefused;
  std::lock_guard lock(EngineState::lifecycleMutex());
  // No new export gets in; those inside finish while the engine still runs
  // under them (their answers come from the threads stopped below).
  EngineState::close();
  waitForLanSearch();
  while (!EngineState::waitForExports(kExportWaitReport))
    qCWarning(lcApi) << "Kelm_Client_UnInit: exports still running, waiting for them to return";
  if (g_appThread) {
    g_appThread->stopThread();
    delete g_appThread;  // runs the stop sequence
    g_appThread = nullptr;
  }
  // Waits for callbacks in flight: none reaches the program after this.
  EventCallback::instance().clear();
  return kLifecycleDone;
}
