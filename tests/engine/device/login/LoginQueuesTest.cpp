// The relogin queues' rules and the alarm queue's bounds.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cstring>
#include <vector>

#include "device/login/ReloginQueues.h"
#include "device/login/SdkAlarmQueue.h"

namespace {

std::vector<int> drain(ReloginQueues& q, std::vector<ReloginQueues::From>* from = nullptr) {
  std::vector<int> ids;
  int id = 0;
  for (ReloginQueues::From f; (f = q.take(&id)) != ReloginQueues::From::Nothing;) {
    ids.push_back(id);
    if (from) from->push_back(f);
  }
  return ids;
}

TEST(ReloginQueuesTest, ADeviceIsQueuedOnceAtTheEndOfItsLastQueue) {
  ReloginQueues q;
  q.queueNow(7);
  q.queueNow(8);
  q.queueLater(7);
  q.queueNow(7);
  EXPECT_EQ(q.immediate(), (std::vector<int>{8, 7}));
  EXPECT_TRUE(q.delayed().empty());
  q.queueLater(8);
  EXPECT_EQ(q.immediate(), std::vector<int>{7});
  EXPECT_EQ(q.delayed(), std::vector<int>{8});
  q.remove(8);
  EXPECT_TRUE(q.delayed().empty());
}

TEST(ReloginQueuesTest, EveryImmediateDeviceComesBeforeAnyDelayedOne) {
  ReloginQueues q;
  q.queueLater(1);
  q.queueNow(2);
  q.queueLater(3);
  q.queueNow(4);
  std::vector<ReloginQueues::From> from;
  EXPECT_EQ(drain(q, &from), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(from,
            (std::vector<ReloginQueues::From>{ReloginQueues::From::Immediate, ReloginQueues::From::Immediate,
                                              ReloginQueues::From::Delayed, ReloginQueues::From::Delayed}));
  EXPECT_FALSE(q.waitForWork(0));
  q.queueLater(5);
  EXPECT_TRUE(q.waitForWork(0));
}

TEST(SdkAlarmQueueTest, AnEntryKeepsAtMostItsOwnSize) {
  SdkAlarmQueue q;
  std::vector<uint8_t> big(4096, 0xAB);
  q.push(3, 11, 2, big.data(), uint32_t(big.size()));
  q.push(4, 12, 1, nullptr, 100);
  SdkAlarmMessage e;
  ASSERT_TRUE(q.take(&e));
  EXPECT_EQ(e.deviceId, 3);
  EXPECT_EQ(e.loginHandle, 11);
  EXPECT_EQ(e.alarmType, 2);
  EXPECT_EQ(e.length, int32_t(SdkAlarmMessage::kDataSize));
  EXPECT_EQ(e.data[SdkAlarmMessage::kDataSize - 1], 0xAB);
  ASSERT_TRUE(q.take(&e));
  EXPECT_EQ(e.deviceId, 4);
  EXPECT_EQ(e.length, 0) << "no data, nothing kept";
  EXPECT_FALSE(q.take(&e));
}

// Devices feed the queue: a flood beyond its bound is dropped and counted,
// and what was queued before stays, in order.
TEST(SdkAlarmQueueTest, AFloodStopsAtTheBoundAndCountsItsDrops) {
  SdkAlarmQueue q;
  constexpr size_t kOver = 25;
  for (size_t i = 0; i < SdkAlarmQueue::kMaxEntries + kOver; ++i) q.push(int32_t(i), 1, 2, nullptr, 0);
  EXPECT_EQ(q.size(), SdkAlarmQueue::kMaxEntries);
  EXPECT_EQ(q.dropped(), kOver);
  SdkAlarmMessage e;
  ASSERT_TRUE(q.take(&e));
  EXPECT_EQ(e.deviceId, 0) << "the oldest first";
  q.push(-1, 1, 2, nullptr, 0);
  EXPECT_EQ(q.size(), SdkAlarmQueue::kMaxEntries) << "a taken entry makes room";
  EXPECT_EQ(q.dropped(), kOver);
}

SdkAlarmMessage alarmData(std::vector<int32_t> words) {
  SdkAlarmMessage m;
  std::memcpy(m.data, words.data(), words.size() * sizeof(int32_t));
  m.length = int32_t(words.size() * sizeof(int32_t));
  return m;
}

TEST(SdkAlarmQueueTest, TheAlarmsLocalTimeBecomesUtcSeconds) {
  // channel, event, status, year, month, day, weekday, hour, minute, second, spare
  SdkAlarmFields f;
  ASSERT_TRUE(SdkAlarmFields::read(alarmData({5, 4, 1, 2024, 3, 5, 2, 10, 20, 30, 0}), &f));
  EXPECT_EQ(f.channel, 5);
  EXPECT_EQ(f.status, 1);
  const QDateTime local(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::LocalTime);
  EXPECT_EQ(f.utcSeconds(), local.toSecsSinceEpoch());
}

TEST(SdkAlarmQueueTest, ShortOrUndatedAlarmsAreRecognised) {
  SdkAlarmFields f;
  EXPECT_FALSE(SdkAlarmFields::read(alarmData({1, 4, 1, 2024, 3}), &f)) << "too short to hold the time";
  const std::vector<std::vector<int32_t>> undated = {
      {0, 4, 1, 2024, 13, 5, 0, 10, 20, 30},  // month 13
      {0, 4, 1, 2024, 2, 30, 0, 10, 20, 30},  // 30 February
      {0, 4, 1, 2024, 3, 5, 0, 24, 0, 0},     // hour 24
      {0, 4, 1, 0, 0, 0, 0, 0, 0, 0},         // no date at all
  };
  for (const auto& words : undated) {
    ASSERT_TRUE(SdkAlarmFields::read(alarmData(words), &f));
    EXPECT_EQ(f.utcSeconds(), -1) << words[3] << "-" << words[4] << "-" << words[5] << " " << words[7];
  }
}

}  // namespace
