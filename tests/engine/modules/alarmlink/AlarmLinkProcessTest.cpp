// The alarm-link poller with fake video, logins and service: the url and
// window count from the settings, one login per device shared by its
// windows, switching and closing windows, retries, and a stop that ends an
// hour-long wait and logs every device out.
#include <gtest/gtest.h>

#include <QFile>

#include "AlarmLinkFakes.h"
#include "WaitFor.h"
#include "modules/alarmlink/CAlarmLinkProcess.h"

namespace alarmtest {
namespace {

using namespace std::chrono_literals;
using kelmtest::waitFor;

class AlarmLinkProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    writeConfig(2);
  }
  void writeConfig(int windows) {
    QFile f(m_dir.filePath("config.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[AlarmGlobal]\nAlarmID=77\nAlarmAddress=http://127.0.0.1:9/\nAlarmSet=3\n"
                           "AlarmWndNum=%1\n")
                .arg(windows)
                .toUtf8());
  }
  std::unique_ptr<CAlarmLinkProcess> make(std::chrono::milliseconds poll = 1ms) {
    return std::make_unique<CAlarmLinkProcess>(nullptr, fakeServices(r, m_dir, poll));
  }
  // Waits until the poller has fetched n more times (and so applied the
  // answer before).
  bool pollsMore(int n) {
    const int target = r->fetched() + n;
    return waitFor([&] { return r->fetched() >= target; });
  }

  std::shared_ptr<Recorded> r = std::make_shared<Recorded>();
  QTemporaryDir m_dir;
};

TEST_F(AlarmLinkProcessTest, PollsTheServiceAtTheConfiguredAddressForTheConfiguredWindows) {
  writeConfig(100);
  auto poller = make();
  poller->start();
  ASSERT_TRUE(pollsMore(2));
  EXPECT_TRUE(poller->polled());
  EXPECT_EQ(poller->windowCount(), CAlarmLinkProcess::kMaxWindows) << "64 windows at most";
  {
    std::lock_guard lock(r->mutex);
    EXPECT_EQ(r->urls[0], "http://127.0.0.1:9/alarm/norvMnt/77/3");
  }
  poller->stop();
  EXPECT_TRUE(r->all().empty()) << "no answer: nothing done";
}

TEST_F(AlarmLinkProcessTest, WindowsOfOneDeviceShareItsLoginAndOpenTheirChannels) {
  r->answer(std::vector<AlarmRecord>{showRecord("10.0.0.5", 4000, 1), showRecord("10.0.0.5", 4000, 3, 1)});
  auto poller = make();
  poller->start();
  ASSERT_TRUE(waitFor([&] { return r->count("open") == 2; }));
  ASSERT_TRUE(pollsMore(2));
  poller->stop();
  const auto calls = r->all();
  EXPECT_EQ(r->count("login"), 1u) << "one login per device";
  EXPECT_EQ(calls[0], "close 0 0") << "a window's old video goes first";
  EXPECT_EQ(calls[1], "layout 2");
  EXPECT_EQ(calls[2], "login 10.0.0.5:4000 admin");
  EXPECT_EQ(calls[3], "open 0 0 100 0") << "window 0, channel 1 counted from 0, the login, main stream";
  EXPECT_EQ(calls[6], "open 1 2 100 1");
  EXPECT_EQ(r->count("open"), 2u) << "the same records again change nothing";
  // The stop closed both windows and logged the device out once.
  EXPECT_EQ(calls.back(), "logout 100");
  EXPECT_EQ(r->count("logout"), 1u);
  EXPECT_EQ(r->count("close 100 0"), 1u);
  EXPECT_EQ(r->count("close 100 1"), 1u);
}

TEST_F(AlarmLinkProcessTest, ARecordToCloseClosesItsWindowAndASwitchReopens) {
  r->answer(std::vector<AlarmRecord>{showRecord("10.0.0.5", 4000, 1)});
  AlarmRecord close;
  close.state = AlarmRecord::kClose;
  r->answer(std::vector<AlarmRecord>{close});
  r->answer(std::vector<AlarmRecord>{showRecord("10.0.0.6", 4000, 2)});
  auto poller = make();
  poller->start();
  ASSERT_TRUE(waitFor([&] { return r->count("login 10.0.0.6") == 1 && r->count("open") == 2; }));
  poller->stop();
  EXPECT_EQ(r->count("closeWindow 0"), 1u);
  EXPECT_EQ(r->count("close 100 0"), 1u) << "closed with its login";
  EXPECT_EQ(r->count("open 0 1 101 0"), 1u);
}

TEST_F(AlarmLinkProcessTest, AnOpenIsTriedThreeTimesAndAFailedLoginAgainAtTheNextPoll) {
  r->answer(std::vector<AlarmRecord>{showRecord("10.0.0.5", 4000, 1)});
  r->failOpens = 5;
  r->refuseLogin = true;
  auto poller = make();
  poller->start();
  ASSERT_TRUE(waitFor([&] { return r->count("login") >= 2; }));
  EXPECT_EQ(r->count("open"), 0u);
  {
    std::lock_guard lock(r->mutex);
    r->refuseLogin = false;
  }
  // 3 failing tries in one poll, 2 failing and a good one in the next.
  ASSERT_TRUE(waitFor([&] { return r->count("open") == 6; }));
  ASSERT_TRUE(pollsMore(2));
  poller->stop();
  EXPECT_EQ(r->count("open"), 6u);
  EXPECT_EQ(poller->windowLogin(0), 0) << "forgotten at the stop";
}

TEST_F(AlarmLinkProcessTest, StopEndsAnHourLongWaitAndALogoutForgetsTheHandle) {
  r->answer(std::vector<AlarmRecord>{showRecord("10.0.0.5", 4000, 1)});
  auto poller = make(std::chrono::hours(1));
  poller->start();
  ASSERT_TRUE(waitFor([&] { return r->count("open") == 1; }));
  EXPECT_EQ(poller->windowLogin(0), 100);
  poller->onLogout(100);
  EXPECT_EQ(poller->windowLogin(0), 0);
  EXPECT_EQ(poller->loginCount(), 0u);
  poller->stop();
  EXPECT_FALSE(poller->isRunning());
  EXPECT_EQ(r->count("logout 100"), 1u) << "logged out by onLogout, not again at the stop";
}

}  // namespace
}  // namespace alarmtest
