// Removing devices while the engine logs one of them in again, through the
// exports on the real engine against devicesim: every removal goes through,
// each decided by its own device's logout, and no session stays open on the
// devices.
#include <gtest/gtest.h>

#include "EngineSimTest.h"
#include "KelmClient.h"
#include "store/CDataCenter.h"

namespace {

using kelmtest::waitFor;

// The login module's state of a login that runs.
constexpr int kAttempting = 1;
// Every answer of the slow device comes this late: its login holds the new
// session that long before it is marked logged in.
constexpr int kSlowAnswerMs = 1000;

class DeviceRemovalSimTest : public kelmtest::EngineSimTest {
 protected:
  static void SetUpTestSuite() {
    kelmtest::DeviceSim::Options options;
    options.devices = 2;
    startSimulator(options);
  }
  static void TearDownTestSuite() { stopSimulator(); }

  void TearDown() override {
    sim().delay(1, 0);
    EngineSimTest::TearDown();
  }

  // The login has its new session (the handle is stored) and is not over.
  static bool holdsNewSession(int deviceId) {
    Kelm_DeviceInfo d{};
    return Kelm_Client_GetDeviceInfo(deviceId, &d) == 1 && d.LoginHandle > 0 &&
           CDataCenter::current()->states().loginState(deviceId) == kAttempting;
  }
};

TEST_F(DeviceRemovalSimTest, DevicesRemovedWhileOneLogsInAgainAreGoneAndLoggedOutOnTheDevices) {
  const int again = addDevice(1, "Logs in again");
  const int steady = addDevice(2, "Steady");
  ASSERT_TRUE(waitFor([&] { return sim().sessions(1) == 1 && sim().sessions(2) == 1; }));

  ASSERT_TRUE(sim().delay(1, kSlowAnswerMs));
  ASSERT_TRUE(sim().drop(1));
  ASSERT_TRUE(waitFor([&] { return holdsNewSession(again); }, std::chrono::milliseconds(60000)))
      << "the login after the drop got its session";

  EXPECT_EQ(Kelm_Client_RemoveDevice(again), 0);
  EXPECT_GE(Kelm_Client_RemoveDevice(steady), 0) << "decided by its own logout, not by the other device's";
  Kelm_DeviceInfo d{};
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(again, &d), -2);
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(steady, &d), -2);
  EXPECT_TRUE(waitFor([&] { return sim().sessions(1) == 0 && sim().sessions(2) == 0; },
                      std::chrono::milliseconds(60000)))
      << "no session is left on the devices: " << sim().sessions(1) << " " << sim().sessions(2);
}

}  // namespace
