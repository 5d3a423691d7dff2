// A running engine on a fresh data root whose live-view facade is the real
// CMonitorHandle over scripted module doubles, with a logged-in user, one
// device and preview window 10 showing channel 2 of it (session 7, a surface
// of its own). Events reach a recorder.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "MonitorFakes.h"
#include "WaitFor.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "core/util/Pinger.h"
#include "store/CDataCenter.h"

namespace monitortest {

class MonitorFixture : public ::testing::Test {
 protected:
  static constexpr int kWindow = 10;
  static constexpr int kChannel = 2;
  static constexpr int kSession = 7;
  static constexpr int kStream = 1;

  void SetUp() override { start(0, true); }
  void TearDown() override { stop(); }

  void start(int clientType, bool withRunner, bool engineFacade = false) {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    setPinger(m_pinger);
    m_factory = std::make_unique<kelmtest::MonitorFactory>(withRunner, m_makeRunner);
    if (engineFacade) m_factory->useEngineFacade();
    m_scoped = std::make_unique<kelmtest::ScopedFactory>(m_factory.get());
    m_events.copyTexts = true;
    Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, clientType);
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(dc()->waitForLoad(20000));
    m_device = addDevice("front door", "127.0.0.21");
    ASSERT_GT(m_device, 0);
    // A new device is bound to the first idle window; start from idle windows.
    for (int id = 0; id < CClientCore::kPreviewWindows; ++id) core()->previewWindow(id)->reset();
    ASSERT_EQ(Kelm_Client_CreatePlayWindow(kWindow, surface(kWindow), 0), 0);
    showLive(kWindow, m_device, kChannel, kSession);
    for (int id : {1, 2, 4, 7}) ASSERT_NE(module(id), nullptr);
  }

  void stop() {
    Kelm_Client_UnInit();
    m_scoped.reset();
    m_factory.reset();
    setPinger(nullptr);
  }

  int addDevice(const char* name, const char* address) {
    return Kelm_Client_AddDeviceByIP(address, 34567, "admin", "pw", 0, name, 0, 4, 0, true);
  }

  // A distinct fake surface per window (never dereferenced).
  static void* surface(int window) { return reinterpret_cast<void*>(intptr_t(0x10000 + window * 16)); }

  static CClientCore* core() { return CClientCore::current(); }
  static CDataCenter* dc() { return CDataCenter::current(); }
  kelmtest::ScriptedModule* module(int id) { return m_factory->scripted(id); }
  CMonitorHandle& monitor() { return m_factory->monitor(); }

  // Makes a window show a device channel live, as an open result would.
  static void showLive(int window, int device, int channel, int session = 0) {
    PlayWindowInfo* w = core()->previewWindow(window);
    ASSERT_NE(w, nullptr);
    w->setDeviceId(device);
    w->setChannel(channel);
    w->setStreamType(kStream);
    w->setOpenFlag(1);
    w->setPlayState(PlayWindowInfo::kLive);
    w->setWantOpen(1);
    w->setSessionId(session);
  }

  void setLoggedIn(int device, int handle) {
    Kelm_DeviceInfo values;
    ASSERT_EQ(Kelm_Client_GetDeviceInfo(device, &values), 1);
    values.LoginHandle = handle;
    ASSERT_TRUE(dc()->setDeviceFields(device, values, DeviceField::kLoginHandle));
  }

  void clearModules() {
    for (int id : {1, 2, 4, 7}) module(id)->clear();
  }

  // The first message with this code that module id received, after waiting
  // for it.
  ProcessMessage waitForMessage(int id, int code) {
    ProcessMessage found;
    const bool seen = kelmtest::waitFor([&] {
      for (const auto& m : module(id)->received())
        if (m.code() == code) {
          found = m;
          return true;
        }
      return false;
    });
    EXPECT_TRUE(seen) << "module " << id << " never received " << code;
    return found;
  }

  std::vector<int> codesOf(int id) const {
    std::vector<int> codes;
    for (const auto& m : m_factory->scripted(id)->received()) codes.push_back(m.code());
    return codes;
  }

  bool waitForEvents(size_t n) {
    return kelmtest::waitFor([&] { return m_events.size() >= n; });
  }

  // The events recorded so far, without the device-edit and start-up ones.
  std::vector<kelmtest::RecordedEvent> events() const { return m_events.events(); }

  // Notifications from a module to the application, as the module would send.
  void notify(int fromModule, int code, std::initializer_list<std::pair<int, int>> words,
              const char* text1 = nullptr, const char* text2 = nullptr) {
    ClientEvent e;
    e.code() = code;
    for (const auto& [n, v] : words) e.word(n) = v;
    if (text1) e.setText1(text1);
    if (text2) e.setText2(text2);
    module(fromModule)->notifyApp(e);
  }

  // Set before start(): the facade's tour runner is made with it.
  kelmtest::MonitorFactory::RunnerMaker m_makeRunner;
  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  std::unique_ptr<kelmtest::MonitorFactory> m_factory;
  std::unique_ptr<kelmtest::ScopedFactory> m_scoped;
  kelmtest::EventRecorder m_events;
  int m_device = 0;
};

}  // namespace monitortest
