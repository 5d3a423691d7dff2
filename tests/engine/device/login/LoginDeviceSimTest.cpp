// The login module on the real engine against devicesim: stored devices log
// in at start, a lost connection is reported and logged in again once the
// device is back, refused logins are given up at once, other failures are
// retried from the delayed queue, and device alarms reach the application
// side as alarm notifications.
#include <QDateTime>
#include <cstdlib>

#include "LoginEngineFixture.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoRecords.h"

namespace logintest {
namespace {

using namespace std::chrono_literals;

// Engine codes of the login results these tests provoke.
constexpr int kLoggedIn = 1;
constexpr int kWrongPassword = -7;
constexpr int kTimeOut = -4;
// The login state of a device the operator logged out.
constexpr int kLoggedOutByUser = 4;
// The alarm type the connection derives from the SDK's motion event.
constexpr int kMotionAlarmType = 2;
// The SDK tries each login this often before it reports the failure.
constexpr int kSdkTries = 2;

TEST_F(LoginEngineTest, AStoredDeviceLogsInAtStartAndReportsIt) {
  ASSERT_TRUE(startSim(simOptions(2)));
  startEngine();
  const int first = addSimDevice(1);
  const int second = addSimDevice(2);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  // Adding a device logs it in.
  ASSERT_TRUE(waitForLoginResults(first, 1));
  ASSERT_TRUE(waitForLoginResults(second, 1));

  restartEngine();
  for (int id : {first, second}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(waitForLoginResults(id, 1));
    EXPECT_EQ(loginResults(id), std::vector<int>{kLoggedIn});
    EXPECT_EQ(loginState(id), 2);
    Kelm_DeviceInfo d{};
    ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &d), 1);
    EXPECT_GT(d.LoginHandle, 0);
    EXPECT_EQ(d.LoginResult, kLoggedIn);
    EXPECT_EQ(d.AnalogChan, 4) << "the counts the device reports";
    OemDeviceStatusInfo status{};
    ASSERT_TRUE(CDataCenter::current()->oemStatus(id, &status));
    EXPECT_STREQ(status.Version, "V5.00.R02.SIM") << "the version reaches the store's own status block";
  }
  bool exact = false;
  for (const auto& e : m_events.events())
    exact = exact || (e == kelmtest::RecordedEvent{KELM_EVENT_DEVICE, 3, first, 0, 1, 0, 0, 0, {}, {}});
  EXPECT_TRUE(exact) << "event (1, 3, id, 0, 1)";
  EXPECT_TRUE(kelmtest::waitFor([&] { return m_sim.sessions(1) == 1 && m_sim.sessions(2) == 1; }))
      << "one session per device: the earlier engine's logins ended with it";
}

TEST_F(LoginEngineTest, ALostDeviceIsReportedAndLoggedInAgainWhenItIsBack) {
  ASSERT_TRUE(startSim(simOptions(1)));
  startEngine();
  const int id = addSimDevice(1);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitForLoginResults(id, 1));
  Kelm_DeviceInfo before{};
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &before), 1);

  ASSERT_TRUE(m_sim.offline(1, true));
  // The loss reaches the monitor facade as a device status with the lost handle.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    for (const ClientEvent& e : m_factory->monitor.events(BusCode::DeviceStatus))
      if (e.word(11) == id && e.word(12) == before.LoginHandle) return true;
    return false;
  }));
  // The relogin attempts fail while the device is away; none is given up.
  ASSERT_TRUE(waitForLoginResults(id, 3, kRounds)) << ::testing::PrintToString(loginResults(id));
  for (size_t i = 1; i < loginResults(id).size(); ++i) EXPECT_LT(loginResults(id)[i], 0) << i;
  EXPECT_NE(loginState(id), 2);

  ASSERT_TRUE(m_sim.offline(1, false));
  ASSERT_TRUE(kelmtest::waitFor([&] { return loginResults(id).back() == kLoggedIn; }, kRounds));
  EXPECT_EQ(loginState(id), 2);
  EXPECT_TRUE(kelmtest::waitFor([&] { return m_sim.sessions(1) == 1; }));
  Kelm_DeviceInfo after{};
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(id, &after), 1);
  EXPECT_GT(after.LoginHandle, 0);
}

TEST_F(LoginEngineTest, AWrongPasswordIsReportedOnceAndNotTriedAgain) {
  kelmtest::DeviceSim::Options options = simOptions(2);
  options.extraArgs = {"--user", "admin:right-one"};
  ASSERT_TRUE(startSim(options));
  startEngine();
  const int refused = addSimDevice(1, "wrong-one");
  ASSERT_GT(refused, 0);
  ASSERT_TRUE(waitForLoginResults(refused, 1));
  EXPECT_EQ(loginResults(refused), std::vector<int>{kWrongPassword});
  EXPECT_EQ(loginState(refused), 1);

  // A second device fails one attempt with a time-out (the SDK tries each
  // login twice) and is retried from the
  // delayed queue: had the refused device been queued again, it would have
  // been tried before that retry.
  ASSERT_TRUE(m_sim.fail(2, KESTO_ERR_TIMEOUT, "login", kSdkTries));
  const int retried = addSimDevice(2, "right-one");
  ASSERT_GT(retried, 0);
  ASSERT_TRUE(waitForLoginResults(retried, 2, kRounds)) << ::testing::PrintToString(loginResults(retried));
  EXPECT_EQ(loginResults(retried), (std::vector<int>{kTimeOut, kLoggedIn}));
  EXPECT_EQ(loginResults(refused).size(), 1u) << "the refused device was tried again";
  EXPECT_EQ(m_sim.received(1)["logins"].size(), 1u) << "the device saw more than one login";
}

TEST_F(LoginEngineTest, ATransientFailureIsRetriedAboutOnceASecond) {
  ASSERT_TRUE(startSim(simOptions(1)));
  ASSERT_TRUE(m_sim.fail(1, KESTO_ERR_TIMEOUT, "login", 2 * kSdkTries));  // two attempts
  startEngine();
  const int id = addSimDevice(1);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitForLoginResults(id, 3, kRounds)) << ::testing::PrintToString(loginResults(id));
  EXPECT_EQ(loginResults(id), (std::vector<int>{kTimeOut, kTimeOut, kLoggedIn}));
  const auto times = loginTimes(id);
  ASSERT_EQ(times.size(), 3u);
  // Each retry waits the delayed queue's second (and the pause after the
  // attempt before it); a little slack for the clock's grain.
  for (size_t i = 1; i < times.size(); ++i)
    EXPECT_GE(times[i] - times[i - 1], 1000ms) << "retry " << i << " came too early";
  EXPECT_EQ(loginState(id), 2);
}

// A login the program asks for (after the operator's logout, or once a
// device whose defaults were restored restarts) that fails for want of an
// answer is tried again as a lost device's is, until the device answers.
TEST_F(LoginEngineTest, AnAskedLoginThatGetsNoAnswerIsTriedAgainUntilTheDeviceAnswers) {
  ASSERT_TRUE(startSim(simOptions(1)));
  startEngine();
  const int id = addSimDevice(1);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitForLoginResults(id, 1));
  ASSERT_EQ(loginResults(id).back(), kLoggedIn);
  constexpr int kUserLogout = -1;
  ASSERT_EQ(BusMessage::notification(BusCode::LogoutDevice).set(11, id).set(12, kUserLogout).post(), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return loginState(id) != 2 && m_sim.sessions(1) == 0; }));

  ASSERT_TRUE(m_sim.fail(1, KESTO_ERR_TIMEOUT, "login", 2 * kSdkTries));  // two attempts
  ASSERT_EQ(BusMessage::request(BusCode::LoginDevice).set(11, id).post(), 0);
  ASSERT_TRUE(waitForLoginResults(id, 4, kRounds)) << ::testing::PrintToString(loginResults(id));
  EXPECT_EQ(loginResults(id), (std::vector<int>{kLoggedIn, kTimeOut, kTimeOut, kLoggedIn}));
  EXPECT_EQ(loginState(id), 2);

  // The operator's logout while it is being tried again ends the retries.
  ASSERT_EQ(BusMessage::notification(BusCode::LogoutDevice).set(11, id).set(12, kUserLogout).post(), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return loginState(id) == kLoggedOutByUser; }));
  ASSERT_TRUE(m_sim.fail(1, KESTO_ERR_TIMEOUT, "login", 1000));
  ASSERT_EQ(BusMessage::request(BusCode::LoginDevice).set(11, id).post(), 0);
  ASSERT_TRUE(waitForLoginResults(id, 6, kRounds)) << "tried again";
  ASSERT_EQ(BusMessage::notification(BusCode::LogoutDevice).set(11, id).set(12, kUserLogout).post(), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return loginState(id) == kLoggedOutByUser; }))
      << "state " << loginState(id);
  EXPECT_FALSE(loginModule()->reloginQueued(id));
}

TEST_F(LoginEngineTest, DeviceAlarmsReachTheAlarmFacadeWithTypeChannelStatusAndTime) {
  ASSERT_TRUE(startSim(simOptions(1)));
  startEngine();
  const int id = addSimDevice(1);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(waitForLoginResults(id, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.received(1)["alarmSubscriptions"].asInt() >= 1; }))
      << "the login subscribes to the device's alarms";

  const qint64 pushedAt = QDateTime::currentSecsSinceEpoch();
  ASSERT_GE(m_sim.pushAlarm(1, 2, KESTO_ALARM_MOTION, 1), 1);
  ASSERT_GE(m_sim.pushAlarm(1, 3, KESTO_ALARM_MOTION, 0), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_factory->alarm.events(BusCode::DeviceAlarm).size() >= 2; }));
  const std::vector<ClientEvent> alarms = m_factory->alarm.events(BusCode::DeviceAlarm);
  ASSERT_EQ(alarms.size(), 2u);
  EXPECT_EQ(alarms[0].word(11), id);
  EXPECT_EQ(alarms[0].word(4), 2);
  EXPECT_EQ(alarms[0].word(5), kMotionAlarmType);
  EXPECT_EQ(alarms[0].word(6), 1);
  EXPECT_EQ(alarms[1].word(4), 3) << "alarms are posted in the order they came";
  EXPECT_EQ(alarms[1].word(6), 0);
  // The device's local time becomes seconds since 1970 in UTC: the same
  // clock here, so within a few seconds of the push.
  EXPECT_LE(std::llabs(alarms[0].word(12) - pushedAt), 5) << alarms[0].word(12) << " vs " << pushedAt;
}

}  // namespace
}  // namespace logintest
