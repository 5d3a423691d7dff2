#include "FacadeFixture.h"

#include <thread>

namespace facadetest {

QCoreApplication* testApplication() {
  static int argc = 1;
  static char name[] = "facade_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return &app;
}

void FacadeTest::SetUp() {
  testApplication();
  fakeEngine().reset();
  FacadeServices services;
  services.engine = fakeEngineApi();
  services.notice = &m_notice;
  services.logs = &m_logs;
  services.settings = &m_settings;
  services.runTime = &m_runTime;
  services.channels = &m_channels;
  services.sounds = &m_sounds;
  m_logic = std::make_unique<CGlobalLogic>(services);
  m_signals = std::make_unique<SignalLog>(m_logic.get());
  fakeEngine().takeCalls();
}

void FacadeTest::TearDown() {
  m_signals.reset();
  m_logic.reset();
}

void FacadeTest::fire(int category, int event, int a, int b, int c, intptr_t d, intptr_t e, int f) {
  EngineEventCallback callback = nullptr;
  void* user = nullptr;
  {
    std::lock_guard lock(fakeEngine().mutex);
    callback = fakeEngine().callback;
    user = fakeEngine().user;
  }
  ASSERT_TRUE(callback) << "the facade registered no callback";
  std::thread engine([&] { callback(category, event, a, b, c, d, e, f, user); });
  engine.join();
  settle();
}

void FacadeTest::settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

std::vector<int> FacadeTest::logSubTypes() const {
  std::vector<int> types;
  for (const Kelm_LogInfo& entry : m_logs.entries()) types.push_back(entry.SubLogType);
  return types;
}

}  // namespace facadetest
