// A running engine on a fresh data root with recording module doubles and
// the real facades: exports go in, requests come out at the doubles, and a
// double's notification travels back over the router and the delivery
// thread to the program's recorded events.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "EventRecorder.h"
#include "FacadeFactory.h"
#include "FakeLanDeviceAccess.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "core/util/Pinger.h"
#include "facade/CConfigureHandle.h"
#include "store/CDataCenter.h"

namespace facadetest {

class FacadeFixture : public ::testing::Test {
 protected:
  explicit FacadeFixture(bool withMonitor = false) : m_factory(withMonitor) {}

  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    setPinger(m_pinger);
    m_scoped = std::make_unique<kelmtest::ScopedFactory>(&m_factory);
    ASSERT_EQ(Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0), 0);
    // After Init: the composition root's start installs the real connections.
    m_lan = std::make_shared<kelmtest::FakeLanDeviceAccess>();
    CConfigureHandle::setDeviceAccess(m_lan);
  }

  void TearDown() override {
    Kelm_Client_UnInit();
    CConfigureHandle::setDeviceAccess(nullptr);
    m_scoped.reset();
    setPinger(nullptr);
  }

  // Logs the default administrator in and waits for the load it starts.
  void loginAdmin() {
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
  }

  kelmtest::RecordingModule* module(int id) { return m_factory.module(id); }

  // Waits for the n-th message (from 1) at a module and returns it.
  ProcessMessage waitForMessage(int moduleId, size_t n) {
    kelmtest::RecordingModule* m = module(moduleId);
    EXPECT_TRUE(m);
    if (!m) return {};
    EXPECT_TRUE(kelmtest::waitFor([&] { return m->received().size() >= n; })) << "module " << moduleId;
    const auto got = m->received();
    return got.size() >= n ? got[n - 1] : ProcessMessage{};
  }
  size_t messageCount(int moduleId) { return module(moduleId)->received().size(); }

  // Posts a notification from a module to the application side, the way a
  // module answers.
  void notifyFrom(int moduleId, ClientEvent e) {
    e.kind() = MessageKind::Notification;
    ProcessMessage m(e, moduleId, ModuleId::Application);
    module(moduleId)->postMessage(m);
  }

  bool waitForEvents(size_t n) {
    return kelmtest::waitFor([&] { return m_events.size() >= n; });
  }

  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  kelmtest::FacadeFactory m_factory;
  std::unique_ptr<kelmtest::ScopedFactory> m_scoped;
  kelmtest::EventRecorder m_events;
  std::shared_ptr<kelmtest::FakeLanDeviceAccess> m_lan;
};

}  // namespace facadetest
