// Alarm and notice messages pushed by devicesim through the message callback.
#include <cstring>
#include <iterator>
#include <utility>

#include "SdkTestBase.h"

namespace {

using KestoAlarm = SdkTestBase;

// Each test logs in to the simulated device, has it push a message and checks what the callback
// recorded. Messages arrive asynchronously, so the tests poll with waitUntil before they read
// messages(). This one follows a single alarm through all its fields.
TEST_F(KestoAlarm, SubscribedLoginReceivesTheAlarmRecord) {
  int32_t h = login();
  ASSERT_GT(h, 0);
  ASSERT_EQ(KESTO_SubscribeAlarm(h), 1);
  // The push waits until the device itself counts the subscription.
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["alarmSubscriptions"].asInt() == 1; }));
  EXPECT_EQ(sim.pushAlarm(1, 2, KESTO_ALARM_MOTION, 1), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return messages().size() == 1; }));
  auto m = messages()[0];
  EXPECT_EQ(m.login, h);
  EXPECT_EQ(m.kind, KESTO_MSG_ALARM);
  // The size must match before the copy below, which reads a whole SdkAlarmInfo from the message
  // bytes.
  ASSERT_EQ(m.data.size(), sizeof(SdkAlarmInfo));
  SdkAlarmInfo info;
  std::memcpy(&info, m.data.data(), sizeof(info));
  EXPECT_EQ(info.channel, 2);
  EXPECT_EQ(info.event, KESTO_ALARM_MOTION);
  EXPECT_EQ(info.status, 1);
  // The record carries a changing date, so only plausible ranges are checked.
  EXPECT_GE(info.year, 2024);
  EXPECT_TRUE(info.month >= 1 && info.month <= 12);
  EXPECT_TRUE(info.day >= 1 && info.day <= 31);
}

TEST_F(KestoAlarm, AlarmsArriveInOrder) {
  int32_t h = login();
  ASSERT_EQ(KESTO_SubscribeAlarm(h), 1);
  // Five different events, so a swapped, lost or repeated record shows up as a mismatch at its
  // index.
  const int events[] = {KESTO_ALARM_VIDEO_LOSS, KESTO_ALARM_BLIND, KESTO_ALARM_DISK_FULL, KESTO_ALARM_HUMAN,
                        7};
  for (int e : events) ASSERT_EQ(sim.pushAlarm(1, 0, e), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return messages().size() == 5; }));
  auto all = messages();
  for (size_t i = 0; i < all.size(); ++i) {
    SdkAlarmInfo info;
    std::memcpy(&info, all[i].data.data(), sizeof(info));
    EXPECT_EQ(info.event, events[i]);
  }
}

TEST_F(KestoAlarm, OnlySubscribedLoginsHearAlarms) {
  int32_t a = login();
  int32_t b = login();
  ASSERT_EQ(KESTO_SubscribeAlarm(a), 1);
  // pushAlarm gives 1 here although two logins are open, and 0 once the only subscriber has left.
  EXPECT_EQ(sim.pushAlarm(1, 1, KESTO_ALARM_LOCAL_INPUT), 1);
  ASSERT_EQ(KESTO_UnsubscribeAlarm(a), 1);
  EXPECT_EQ(sim.pushAlarm(1, 1, KESTO_ALARM_LOCAL_INPUT), 0);
  // Two logins and two pushes still leave one message, the one for a.
  ASSERT_TRUE(kelmtest::waitUntil([&] { return messages().size() == 1; }));
  EXPECT_EQ(messages()[0].login, a);
  (void)b;
}

// An alarm pushed without a status starts, in the statuses the program reads
// (an external input starts with 1, every other kind with 0 and ends with
// 1), and a storm's rounds start and end each kind the same way.
TEST_F(KestoAlarm, AlarmsStartAndEndWithTheStatusesOfTheirKind) {
  int32_t h = login();
  ASSERT_EQ(KESTO_SubscribeAlarm(h), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["alarmSubscriptions"].asInt() == 1; }));
  // Gives the event and status of message i as a pair, to compare directly with the tables below.
  const auto statusOf = [&](size_t i) {
    SdkAlarmInfo info;
    std::memcpy(&info, messages()[i].data.data(), sizeof(info));
    return std::make_pair(info.event, info.status);
  };
  const std::pair<int, int> starts[] = {{KESTO_ALARM_LOCAL_INPUT, 1}, {KESTO_ALARM_NET_INPUT, 1},
                                        {KESTO_ALARM_MANUAL, 1},      {KESTO_ALARM_MOTION, 0},
                                        {KESTO_ALARM_VIDEO_LOSS, 0},  {KESTO_ALARM_HUMAN, 0}};
  // No status is passed, so the one that arrives is the device's own choice for that kind.
  for (const auto& [event, status] : starts) ASSERT_EQ(sim.pushAlarm(1, 0, event), 1) << event;
  ASSERT_TRUE(kelmtest::waitUntil([&] { return messages().size() == std::size(starts); }));
  for (size_t i = 0; i < std::size(starts); ++i) EXPECT_EQ(statusOf(i), starts[i]) << i;

  // Two rounds of two kinds make the 4 alarms in the answer.
  ASSERT_EQ(sim.command("storm 1 200 pairs=2 4,1 0"), "OK 4");
  const size_t before = std::size(starts);
  // The six earlier messages stay in the list, so the wait is for 6 + 4 = 10 and the storm's
  // records begin at index 6.
  ASSERT_TRUE(kelmtest::waitUntil([&] { return messages().size() == before + 4; }));
  // The first round starts both kinds and the second ends them: motion goes from 0 to 1, the local
  // input from 1 to 0.
  const std::pair<int, int> storm[] = {{KESTO_ALARM_MOTION, 0},
                                       {KESTO_ALARM_LOCAL_INPUT, 1},
                                       {KESTO_ALARM_MOTION, 1},
                                       {KESTO_ALARM_LOCAL_INPUT, 0}};
  for (size_t i = 0; i < std::size(storm); ++i) EXPECT_EQ(statusOf(before + i), storm[i]) << i;
}

TEST_F(KestoAlarm, NoticesArriveAsText) {
  int32_t h = login();
  ASSERT_GT(h, 0);
  // Notices need no alarm subscription, so the test waits for the device to count the session
  // instead.
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.sessions(1) == 1; }));
  ASSERT_TRUE(sim.pushNotice(1, "disk replaced"));
  ASSERT_TRUE(kelmtest::waitUntil([&] { return messages().size() == 1; }));
  auto m = messages()[0];
  EXPECT_EQ(m.kind, KESTO_MSG_NOTICE);
  // The comparison reads a C string, so the message data must include the terminating zero.
  EXPECT_STREQ(m.data.data(), "disk replaced");
}

}  // namespace
