// The real engine with its login module against devicesim on loopback.
//
// Every part is the engine's own (composition root, data centre, login
// module, device-SDK connection) except two facades, which stand in for the
// monitor and alarm facades: they record the login module's notifications as
// the delivery thread hands them over, and the monitor stand-in answers a lost
// connection with the logout notification, as the monitor facade does once it
// has reported the device's windows lost.
#pragma once

#include <gtest/gtest.h>

#include <QMutex>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DeviceSim.h"
#include "EventRecorder.h"
#include "FakeModuleFactory.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "api/EngineComposition.h"
#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/EngineVocabulary.h"
#include "core/IFacadeSink.h"
#include "core/util/Pinger.h"
#include "device/login/CLoginDeviceMdl.h"
#include "facade/BusMessage.h"
#include "store/CDataCenter.h"

namespace logintest {

// Records the notifications handed to a facade; the monitor stand-in answers
// a lost connection (device status with a login handle) with notification 204.
class StandInFacade : public IFacadeSink {
 public:
  explicit StandInFacade(bool answersLoss) : m_answersLoss(answersLoss) {}

  void onReply(const ClientEvent&, const ClientEvent&) override {}
  void onNotify(const ClientEvent& e) override {
    {
      QMutexLocker lock(&m_mutex);
      m_events.push_back(e);
    }
    if (m_answersLoss && e.code() == BusCode::DeviceStatus && e.word(12) != 0)
      BusMessage::notification(BusCode::LogoutDevice).set(11, e.word(11)).set(12, e.word(12)).post();
  }

  std::vector<ClientEvent> events(int code) const {
    QMutexLocker lock(&m_mutex);
    std::vector<ClientEvent> out;
    for (const ClientEvent& e : m_events)
      if (e.code() == code) out.push_back(e);
    return out;
  }
  size_t count(int code, int deviceId) const {
    QMutexLocker lock(&m_mutex);
    return size_t(std::count_if(m_events.begin(), m_events.end(), [&](const ClientEvent& e) {
      return e.code() == code && e.word(11) == deviceId;
    }));
  }

 private:
  const bool m_answersLoss;
  mutable QMutex m_mutex;
  std::vector<ClientEvent> m_events;
};

// The composition root with the two stand-in facades.
class LoginTestFactory : public IEngineModuleFactory {
 public:
  StandInFacade monitor{true};
  StandInFacade alarm{false};

  void startDeviceAccess() override { root().startDeviceAccess(); }
  void sizeDecodePool(int n) override { root().sizeDecodePool(n); }
  CProcessBase* createModule(int id, CProcessBase* router) override {
    return root().createModule(id, router);
  }
  IRecordModule* createRecordModule(CProcessBase* router) override {
    return root().createRecordModule(router);
  }
  void startStores(int clientType) override { root().startStores(clientType); }
  IFacadeSink* facade(FacadeKind kind) override {
    if (kind == FacadeKind::Monitor) return &monitor;
    if (kind == FacadeKind::Alarm) return &alarm;
    return root().facade(kind);
  }
  void stopStoreWork() override { root().stopStoreWork(); }
  void releaseFacade(FacadeKind kind) override { root().releaseFacade(kind); }
  void releaseStores() override { root().releaseStores(); }
  void stopDeviceAccess() override { root().stopDeviceAccess(); }

 private:
  static EngineComposition& root() { return EngineComposition::instance(); }
};

class LoginEngineTest : public ::testing::Test {
 protected:
  // A generous bound for several login rounds on a loaded CI machine.
  static constexpr std::chrono::milliseconds kRounds{60000};

  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    m_pinger->setReachable("127.0.0.1", true);
    setPinger(m_pinger);
  }

  void TearDown() override {
    stopEngine();
    setPinger(nullptr);
  }

  static kelmtest::DeviceSim::Options simOptions(int devices) {
    kelmtest::DeviceSim::Options options;
    options.devices = devices;
    return options;
  }

  bool startSim(const kelmtest::DeviceSim::Options& options) {
    std::string error;
    const bool started = m_sim.start(options, &error);
    EXPECT_TRUE(started) << error;
    return started;
  }

  void startEngine() {
    m_factory = std::make_unique<LoginTestFactory>();
    m_scoped = std::make_unique<kelmtest::ScopedFactory>(m_factory.get());
    Kelm_Client_Init(0, &LoginEngineTest::callback, this, 0);
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
    // Devices added by a test are then logged in once, not a second time by
    // the start-up pass.
    ASSERT_NE(loginModule(), nullptr);
    ASSERT_TRUE(kelmtest::waitFor([&] { return !loginModule()->initialLoginRunning(); }));
  }

  static CLoginDeviceMdl* loginModule() {
    CClientCore* core = CClientCore::current();
    CLogicMdl* router = core ? core->existingLogicMdl() : nullptr;
    return router ? dynamic_cast<CLoginDeviceMdl*>(router->module(ModuleId::Login)) : nullptr;
  }

  void stopEngine() {
    if (!m_scoped) return;
    Kelm_Client_UnInit();
    m_scoped.reset();
    m_factory.reset();
  }

  void restartEngine() {
    stopEngine();
    m_events.clear();
    startEngine();
  }

  int addSimDevice(int device, const char* password = "", const char* name = nullptr) {
    const std::string label = name ? name : "Sim " + std::to_string(device);
    return Kelm_Client_AddDeviceByIP("127.0.0.1", m_sim.devicePort(device), "admin", password, 0,
                                     label.c_str(), 0, 0, 2, false);
  }

  // Records every event, and the arrival time of each login event.
  static int callback(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8,
                      void* user) {
    auto* self = static_cast<LoginEngineTest*>(user);
    if (category == KELM_EVENT_DEVICE && event == 3) {
      QMutexLocker lock(&self->m_timesMutex);
      self->m_loginTimes.emplace_back(a3, std::chrono::steady_clock::now());
    }
    return kelmtest::EventRecorder::callback(category, event, a3, a4, a5, pointer, a7, a8, &self->m_events);
  }

  // Arrival times of the device's login events, in order.
  std::vector<std::chrono::steady_clock::time_point> loginTimes(int deviceId) {
    QMutexLocker lock(&m_timesMutex);
    std::vector<std::chrono::steady_clock::time_point> out;
    for (const auto& [id, t] : m_loginTimes)
      if (id == deviceId) out.push_back(t);
    return out;
  }

  // The last words of every (1, 3) event of the device, in order.
  std::vector<int> loginResults(int deviceId) const {
    std::vector<int> out;
    for (const auto& e : m_events.events())
      if (e.category == KELM_EVENT_DEVICE && e.event == 3 && e.a3 == deviceId) out.push_back(e.a5);
    return out;
  }

  bool waitForLoginResults(int deviceId, size_t count,
                           std::chrono::milliseconds bound = kelmtest::kGenerous) {
    return kelmtest::waitFor([&] { return loginResults(deviceId).size() >= count; }, bound);
  }

  int loginState(int deviceId) const { return CDataCenter::current()->states().loginState(deviceId); }

  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  kelmtest::DeviceSim m_sim;
  std::unique_ptr<LoginTestFactory> m_factory;
  std::unique_ptr<kelmtest::ScopedFactory> m_scoped;
  kelmtest::EventRecorder m_events;
  QMutex m_timesMutex;
  std::vector<std::pair<int, std::chrono::steady_clock::time_point>> m_loginTimes;
};

}  // namespace logintest
