// The gate between the exports and Kelm_Client_UnInit: an export holds the
// engine for its whole run, UnInit refuses new exports, waits for those
// inside while the engine's threads still serve them, then stops; nothing is
// created again after the stop. Run under ASan, a use of a freed service
// fails the test.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "FakeModuleFactory.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/CWriteLogThread.h"
#include "core/EngineState.h"
#include "store/CDataCenter.h"

using kelmtest::FakeModuleFactory;
using kelmtest::ScopedFactory;

namespace {

// Code of a module notification that the delivery thread reports to the
// program as a PTZ result (category 3, event 20).
constexpr int kPtzResultNotification = 31;
constexpr int kPtzResultCategory = 3;
constexpr int kPtzResultEvent = 20;

// The program's side: what a test wants the callback to do on the delivery
// thread, and what it saw.
struct Program {
  std::atomic<int> ptzResults{0};
  std::atomic<bool> callExportFromCallback{false};
  std::atomic<bool> stopFromCallback{false};
  std::atomic<int> exportAnswer{1000};
  std::atomic<int> stopAnswer{1000};

  static int callback(int category, int event, int, int, int, intptr_t, intptr_t, int, void* user) {
    auto* self = static_cast<Program*>(user);
    if (category != kPtzResultCategory || event != kPtzResultEvent) return 0;
    if (self->callExportFromCallback) {
      Kelm_DeviceGroupInfo groups[2];
      int count = 2;
      self->exportAnswer = Kelm_Client_GetGroupList(groups, &count);
    }
    if (self->stopFromCallback) self->stopAnswer = Kelm_Client_UnInit();
    ++self->ptzResults;
    return 0;
  }
};

class ExportGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
  }
  void TearDown() override {
    Kelm_Client_UnInit();
    qunsetenv("NORVDESK_HOME");
  }

  int init() { return Kelm_Client_Init(0, &Program::callback, &m_program, 0); }

  // A module reports to the program through the router and the delivery thread.
  static void reportFromModule() {
    ClientEvent e;
    e.code() = kPtzResultNotification;
    e.kind() = MessageKind::Notification;
    CClientCore::current()->logicMdl()->pushMessage(
        ProcessMessage(e, ModuleId::Monitor, ModuleId::Application));
  }

  QTemporaryDir m_home;
  FakeModuleFactory m_factory;
  ScopedFactory m_scope{&m_factory};
  Program m_program;
};

// One round of exports that reach the data centre, its stores, the core, the
// router and the error-log writer.
void callExports() {
  Kelm_DeviceGroupInfo groups[4];
  int count = 4;
  Kelm_Client_GetGroupList(groups, &count);
  Kelm_DeviceInfo device;
  Kelm_Client_GetDeviceInfo(1, &device);
  int none = 0;
  Kelm_Client_GetLocalDeviceList(0, &device, &none);  // invalid: writes an error-log line
  Kelm_Client_CheckUserExist("admin");
  Kelm_UserInfo user;
  Kelm_Client_GetFirstUser(&user);
  Kelm_Client_GetLoginedUser(&user);
  Kelm_Client_EnableAutoModDeviceIP(true);
  Kelm_Client_GetUserPower(1);
}

}  // namespace

TEST_F(ExportGateTest, ExportsRacingInitAndUnInitNeverUseAFreedEngine) {
  std::atomic<bool> stop{false};
  std::atomic<long> rounds{0};
  std::vector<std::thread> callers;
  for (int i = 0; i < 6; ++i)
    callers.emplace_back([&] {
      while (!stop) {
        callExports();
        ++rounds;
      }
    });
  for (int cycle = 0; cycle < 25; ++cycle) {
    ASSERT_EQ(init(), 0);
    const long before = rounds.load();
    // Let the callers into the running engine before it stops again.
    ASSERT_TRUE(kelmtest::waitFor([&] { return rounds.load() > before + 6; }));
    ASSERT_EQ(Kelm_Client_UnInit(), 0);
  }
  stop = true;
  for (auto& t : callers) t.join();
  // Exports that ran after the last stop created nothing again.
  EXPECT_EQ(CDataCenter::current(), nullptr);
  EXPECT_EQ(CClientCore::current(), nullptr);
  EXPECT_EQ(CWriteLogThread::current(), nullptr);
}

TEST_F(ExportGateTest, ExportsOutsideTheRunningEngineFailAndCreateNothing) {
  Kelm_DeviceGroupInfo groups[2];
  int count = 2;
  EXPECT_EQ(Kelm_Client_GetGroupList(groups, &count), -1);
  ASSERT_EQ(init(), 0);
  EXPECT_GE(Kelm_Client_GetGroupList(groups, &count), 0);
  ASSERT_EQ(Kelm_Client_UnInit(), 0);
  count = 2;
  EXPECT_EQ(Kelm_Client_GetGroupList(groups, &count), -1);
  EXPECT_EQ(Kelm_Client_EnableAutoModDeviceIP(true), 0);
  EXPECT_FALSE(Kelm_Client_CheckUserExist("admin"));
  EXPECT_EQ(CDataCenter::current(), nullptr);
  EXPECT_EQ(CClientCore::current(), nullptr);
}

TEST_F(ExportGateTest, StopWaitsForAnExportThatWaitsForTheDeliveryThread) {
  // An export in progress waits for an answer that the delivery thread
  // brings; meanwhile the program's callback calls another export on the
  // delivery thread. The stop must neither deadlock nor free the engine
  // under the waiting export, and the callback's export is refused at once.
  ASSERT_EQ(init(), 0);
  m_program.callExportFromCallback = true;
  std::promise<void> inside;
  std::atomic<bool> answered{false};
  std::thread exportCall([&] {
    EngineState::Pass pass;  // what every export holds for its whole run
    inside.set_value();
    ASSERT_TRUE(pass);
    ASSERT_TRUE(kelmtest::waitFor([] { return !EngineState::isRunning(); })) << "the stop began";
    reportFromModule();
    answered = kelmtest::waitFor([&] { return m_program.ptzResults.load() == 1; });
  });
  inside.get_future().wait();
  auto stopped = std::async(std::launch::async, [] { return Kelm_Client_UnInit(); });
  exportCall.join();
  EXPECT_TRUE(answered.load()) << "the delivery thread served the export while the stop waited";
  EXPECT_EQ(m_program.exportAnswer.load(), -1) << "an export called during the stop is refused";
  EXPECT_EQ(stopped.get(), 0);
  EXPECT_EQ(CClientCore::current(), nullptr);
  EXPECT_EQ(CDataCenter::current(), nullptr);
}

TEST_F(ExportGateTest, StopFromInsideTheCallbackIsRefusedInsteadOfDeadlocking) {
  ASSERT_EQ(init(), 0);
  m_program.stopFromCallback = true;
  reportFromModule();
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_program.ptzResults.load() == 1; }));
  EXPECT_EQ(m_program.stopAnswer.load(), -1);
  EXPECT_TRUE(EngineState::isRunning());
  m_program.stopFromCallback = false;
  EXPECT_EQ(Kelm_Client_UnInit(), 0);
  EXPECT_FALSE(EngineState::isRunning());
}

TEST_F(ExportGateTest, StopFromInsideAnExportIsRefusedInsteadOfWaitingForItself) {
  // The program's callback may run on the thread of an export in progress
  // (events that an export reports at once); a stop there would wait for
  // that very export.
  ASSERT_EQ(init(), 0);
  {
    EngineState::Pass pass;
    ASSERT_TRUE(pass);
    EXPECT_EQ(Kelm_Client_UnInit(), -1);
    EXPECT_EQ(Kelm_Client_Init(0, &Program::callback, &m_program, 0), -1);
    EXPECT_TRUE(EngineState::isRunning());
  }
  EXPECT_EQ(Kelm_Client_UnInit(), 0);
}
