#include "FacadeOnEngine.h"

#include <QCoreApplication>

namespace facadetest {

QCoreApplication* engineTestApplication() {
  static int argc = 1;
  static char name[] = "facade_engine_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return &app;
}

void FacadeOnEngine::SetUp() {
  engineTestApplication();
  ASSERT_TRUE(m_home.isValid());
  qputenv("NORVDESK_HOME", m_home.path().toUtf8());
  startFacade();
}

void FacadeOnEngine::TearDown() {
  stopFacade();
  qunsetenv("NORVDESK_HOME");
}

void FacadeOnEngine::restart() {
  stopFacade();
  startFacade();
}

int FacadeOnEngine::loginEntries() const {
  int count = 0;
  for (const Kelm_LogInfo& e : m_logs.entries()) {
    if (e.LogType == 0 && e.SubLogType == 1) ++count;
  }
  return count;
}

void FacadeOnEngine::startFacade() {
  FacadeServices services;  // the real engine's exports
  services.notice = &m_notice;
  services.logs = &m_logs;
  services.settings = &m_settings;
  services.runTime = &m_runTime;
  services.dataRoot = m_home.path();
  m_logic = std::make_unique<CGlobalLogic>(services);
  m_signals = std::make_unique<SignalLog>(m_logic.get());
}

void FacadeOnEngine::stopFacade() {
  // The engine's threads emit the facade's signals straight into the
  // recorder (a device logging in again, say): it goes only once they stop.
  m_logic.reset();  // stops the engine; no callback after this
  m_signals.reset();
}

}  // namespace facadetest
