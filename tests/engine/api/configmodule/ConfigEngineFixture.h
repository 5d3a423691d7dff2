// The real engine (composition root, data centre, login and configuration
// modules, configuration facade) against one devicesim recorder that the
// test logs in through the exports. The simulator is shared by the tests of
// a suite; each test starts and stops its own engine.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "DeviceSim.h"
#include "EventRecorder.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "core/util/Pinger.h"
#include "store/CDataCenter.h"

namespace configengine {

class ConfigEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_sim = new kelmtest::DeviceSim();
    std::string error;
    kelmtest::DeviceSim::Options options;
    options.devices = 2;
    if (!s_sim->start(options, &error)) {
      s_error = error;
      delete s_sim;
      s_sim = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete s_sim;
    s_sim = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(s_sim, nullptr) << s_error;
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    m_pinger->setReachable("127.0.0.1", true);
    setPinger(m_pinger);
    Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0);
    m_started = true;
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
  }

  void TearDown() override {
    if (m_started) Kelm_Client_UnInit();
    setPinger(nullptr);
  }

  kelmtest::DeviceSim& sim() { return *s_sim; }

  // Adds simulated device n and waits for its login; its id.
  int addLoggedInDevice(int n = 1) {
    const std::string name = "Sim " + std::to_string(n);
    const int id = Kelm_Client_AddDeviceByIP("127.0.0.1", sim().devicePort(n), "admin", "", 0, name.c_str(),
                                             0, 0, 2, false);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(kelmtest::waitFor([&] { return loginState(id) == kLoggedIn; }, kelmtest::kGenerous * 3))
        << "device " << n << " did not log in";
    return id;
  }
  // Adds simulated device n without waiting for a login.
  int addDevice(int n) {
    const std::string name = "Sim " + std::to_string(n);
    return Kelm_Client_AddDeviceByIP("127.0.0.1", sim().devicePort(n), "admin", "", 0, name.c_str(), 0, 0, 2,
                                     false);
  }

  static int loginState(int id) { return CDataCenter::current()->states().loginState(id); }

  // The configuration events (category 4) of an event code and type, in order.
  std::vector<kelmtest::RecordedEvent> configEvents(int event, int device, int type) const {
    std::vector<kelmtest::RecordedEvent> out;
    for (const auto& e : m_events.events())
      if (e.category == KELM_EVENT_CONFIG && e.event == event && e.a3 == device && e.a5 == type)
        out.push_back(e);
    return out;
  }
  // Waits until there are at least n of them; the last one.
  bool waitConfigEvents(int event, int device, int type, size_t n,
                        std::chrono::milliseconds bound = kelmtest::kGenerous) {
    return kelmtest::waitFor([&] { return configEvents(event, device, type).size() >= n; }, bound);
  }

  static constexpr int kLoggedIn = 2;

  kelmtest::EventRecorder m_events;

 private:
  static inline kelmtest::DeviceSim* s_sim = nullptr;
  static inline std::string s_error;
  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  bool m_started = false;
};

}  // namespace configengine
