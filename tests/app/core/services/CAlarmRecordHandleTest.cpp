// Alarm-triggered recording.
#include <QCoreApplication>
#include <cstring>

#include "ServicesFakes.h"
#include "WaitFor.h"
#include "core/services/CAlarmRecord.h"
#include "core/services/CAlarmRecordHandle.h"
#include "gtest/gtest.h"

using servicestest::FakeAlarmRecording;

namespace {
// A tick of a few milliseconds stands in for the second.
constexpr int kTickMs = 5;

// Status 0 starts every type but external input (1), which starts with 1.
Kelm_LogInfo alarm(int type, int device, int channel, int status = 0) {
  Kelm_LogInfo a;
  std::memset(&a, 0, sizeof a);
  a.LogType = 1;
  a.SubLogType = type;
  a.DeviceID = device;
  a.ChannelID = channel;
  a.Status = status;
  return a;
}

class AlarmRecordTest : public ::testing::Test {
 protected:
  char m_name[8] = "test";
  char* m_argv[1] = {m_name};
  int m_argc = 1;
  QCoreApplication m_app{m_argc, m_argv};
  FakeAlarmRecording control;
};
}  // namespace

TEST_F(AlarmRecordTest, OnlyRecordingAlarmTypesWithRecordingOnStartARecording) {
  control.recordTime = {{0, 5}, {1, 5}, {2, 5}, {4, 5}};
  CAlarmRecordHandle handle(control, kTickMs);
  for (int type : {0, 4, 3, 10, 11, -1}) handle.onAlarmInfo(alarm(type, 1, 0));
  EXPECT_TRUE(control.calls.isEmpty()) << "video loss, other types and types without recording do nothing";
  handle.onAlarmInfo(alarm(2, 1, 0));
  ASSERT_EQ(control.calls.size(), 1);
  EXPECT_TRUE(control.calls[0].start);
  EXPECT_EQ(control.calls[0].seconds, 5);
  EXPECT_EQ(control.calls[0].number, CAlarmRecordHandle::kFirstRecordNumber);
}

TEST_F(AlarmRecordTest, ARunningRecordingIsNotExtendedAndStopsAfterItsTicks) {
  control.recordTime = {{2, 3}, {8, 9}};
  CAlarmRecordHandle handle(control, kTickMs);
  handle.onAlarmInfo(alarm(2, 1, 0));
  handle.onAlarmInfo(alarm(8, 1, 0));
  ASSERT_EQ(control.calls.size(), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return control.calls.size() == 2; }));
  EXPECT_FALSE(control.calls[1].start);
  EXPECT_EQ(control.calls[1].type, 2);
  EXPECT_EQ(control.calls[1].number, control.calls[0].number);
  EXPECT_FALSE(handle.record(1, 0)->isRunning());
}

TEST_F(AlarmRecordTest, IdleRecordsAreReusedAndBusyOnesGetANewNumber) {
  control.recordTime = {{2, 1000}};
  CAlarmRecordHandle handle(control, kTickMs);
  handle.onAlarmInfo(alarm(2, 1, 0));
  handle.onAlarmInfo(alarm(2, 1, 1));
  ASSERT_EQ(control.calls.size(), 2);
  EXPECT_EQ(control.calls[1].number, CAlarmRecordHandle::kFirstRecordNumber + 1);
  EXPECT_EQ(handle.recordCount(), 2u);

  FakeAlarmRecording quick;
  quick.recordTime = {{2, 0}};
  CAlarmRecordHandle reuse(quick, kTickMs);
  reuse.onAlarmInfo(alarm(2, 1, 0));
  ASSERT_TRUE(kelmtest::waitFor([&] { return quick.calls.size() == 2; }));
  reuse.onAlarmInfo(alarm(2, 5, 3));
  ASSERT_EQ(quick.calls.size(), 3);
  EXPECT_EQ(quick.calls[2].device, 5);
  EXPECT_EQ(quick.calls[2].number, CAlarmRecordHandle::kFirstRecordNumber);
  EXPECT_EQ(reuse.recordCount(), 1u);
}

TEST_F(AlarmRecordTest, AlarmEndsAndSwitchedOffLinkagesRecordNothing) {
  control.recordTime = {{1, 5}, {2, 5}, {8, 5}};
  control.disabled = {8};
  CAlarmRecordHandle handle(control, kTickMs);
  handle.onAlarmInfo(alarm(2, 1, 0, 1));  // motion end
  handle.onAlarmInfo(alarm(1, 1, 0, 0));  // input end
  handle.onAlarmInfo(alarm(8, 1, 0, 0));  // human start, linkage off
  EXPECT_TRUE(control.calls.isEmpty());
  handle.onAlarmInfo(alarm(1, 1, 0, 1));  // input start
  ASSERT_EQ(control.calls.size(), 1);
  EXPECT_EQ(control.calls[0].type, 1);
}

TEST_F(AlarmRecordTest, AThirtyThirdRecordingAtOnceIsRefused) {
  control.recordTime = {{2, 1000}};
  CAlarmRecordHandle handle(control, kTickMs);
  for (int channel = 0; channel < 33; ++channel) handle.onAlarmInfo(alarm(2, 1, channel));
  ASSERT_EQ(control.calls.size(), 32);
  EXPECT_EQ(control.calls.last().number, KELM_WND_ALARM_RECORD_LAST);
  EXPECT_EQ(handle.recordCount(), 32u);
  EXPECT_EQ(handle.record(1, 32), nullptr);
}
