// The alarm window driver with fake video and logins: the window count from
// the settings, a record shown, switched and closed, and a stop that logs
// the device out.
#include <gtest/gtest.h>

#include <QFile>

#include "AlarmLinkFakes.h"
#include "WaitFor.h"
#include "modules/alarmlink/CVideoDealProcess.h"

namespace alarmtest {
namespace {

using namespace std::chrono_literals;
using kelmtest::waitFor;

class VideoDealProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    writeConfig(4);
  }
  void writeConfig(int windows) {
    QFile f(m_dir.filePath("config.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[AlarmGlobal]\nAlarmWndNum=%1\n").arg(windows).toUtf8());
  }
  std::shared_ptr<Recorded> r = std::make_shared<Recorded>();
  QTemporaryDir m_dir;
};

TEST_F(VideoDealProcessTest, AChangedWindowCountIsReportedOnce) {
  CVideoDealProcess driver(nullptr, fakeServices(r, m_dir, 1ms));
  driver.start();
  ASSERT_TRUE(waitFor([&] { return driver.polled(); }));
  EXPECT_EQ(r->count("layout"), 0u) << "4 is the count it starts with";
  writeConfig(9);
  ASSERT_TRUE(waitFor([&] { return driver.windowCount() == 9; }));
  driver.stop();
  EXPECT_EQ(r->count("layout 9"), 2u) << "the change, and the close at the stop";
}

TEST_F(VideoDealProcessTest, TheRecordIsShownSwitchedAndClosed) {
  CVideoDealProcess driver(nullptr, fakeServices(r, m_dir, 1ms));
  AlarmRecord record = showRecord("10.0.0.5", 4000, 2, 1);
  record.window = 7;
  driver.setRecord(record);
  driver.start();
  ASSERT_TRUE(waitFor([&] { return r->count("open") == 1; }));
  EXPECT_EQ(r->count("open 7 1 100 1"), 1u);
  EXPECT_EQ(driver.login(), 100);

  record.channel = 3;
  driver.setRecord(record);
  ASSERT_TRUE(waitFor([&] { return r->count("open") == 2; }));
  EXPECT_EQ(r->count("logout 100"), 1u) << "the old login goes before the new one";
  EXPECT_EQ(r->count("open 7 2 101 1"), 1u);

  record.state = AlarmRecord::kClose;
  driver.setRecord(record);
  ASSERT_TRUE(waitFor([&] { return r->count("closeWindow 7") == 1 && driver.login() == 0; }));
  EXPECT_EQ(r->count("logout 101"), 1u);
  const size_t layouts = r->count("layout");
  // Nothing more to close: no event every second.
  const int polls = driver.pollCount();
  ASSERT_TRUE(waitFor([&] { return driver.pollCount() >= polls + 2; }));
  driver.stop();
  EXPECT_EQ(r->count("closeWindow"), 1u);
  EXPECT_EQ(r->count("layout"), layouts + 1) << "only the stop's";
}

TEST_F(VideoDealProcessTest, StopEndsAnHourLongWaitAndLogsTheDeviceOut) {
  CVideoDealProcess driver(nullptr, fakeServices(r, m_dir, std::chrono::hours(1)));
  AlarmRecord record = showRecord("10.0.0.5", 4000, 1);
  record.window = 3;
  driver.setRecord(record);
  driver.start();
  ASSERT_TRUE(waitFor([&] { return r->count("open") == 1; }));
  driver.stop();
  EXPECT_FALSE(driver.isRunning());
  EXPECT_EQ(r->count("close 100 3"), 2u) << "before the open, and at the stop";
  EXPECT_EQ(r->count("logout 100"), 1u);
  EXPECT_EQ(driver.login(), 0);
}

}  // namespace
}  // namespace alarmtest
