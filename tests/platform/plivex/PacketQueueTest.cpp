// The bounded queue between input and decoding.
#include <gtest/gtest.h>

#include "plivex/PacketQueue.h"

using plivex::Packet;
using plivex::PacketQueue;

namespace {

Packet video(bool key, size_t bytes, int64_t tag) {
  Packet p;
  p.kind = key ? framehead::FrameKind::KeyFrame : framehead::FrameKind::DeltaFrame;
  p.payload.assign(bytes, 0);
  p.index = tag;
  return p;
}

std::vector<int64_t> drain(PacketQueue& q) {
  std::vector<int64_t> out;
  Packet p;
  while (q.pop(p, std::chrono::steady_clock::now())) out.push_back(p.index);
  return out;
}

TEST(PacketQueueTest, LiveDropsWholeOldGroupsAndKeepsTheNewest) {
  PacketQueue q(10 * 1064);  // ten 1000-byte packets with their overhead
  q.setLive(true);
  // Two groups of five; a third group's key frame needs room.
  for (int i = 0; i < 10; ++i) q.push(video(i % 5 == 0, 1000, i));
  q.push(video(true, 1000, 10));
  EXPECT_EQ(q.dropped(), 5u);  // the whole first group, not just its key frame
  EXPECT_EQ(drain(q), (std::vector<int64_t>{5, 6, 7, 8, 9, 10}));
}

TEST(PacketQueueTest, LiveDiscardsDeltasUntilAKeyFrameAfterAClear) {
  PacketQueue q(1 << 20);
  q.setLive(true);
  q.clear();
  q.push(video(false, 10, 1));
  q.push(video(true, 10, 2));
  q.push(video(false, 10, 3));
  EXPECT_EQ(q.dropped(), 1u);
  EXPECT_EQ(drain(q), (std::vector<int64_t>{2, 3}));
}

// The decode thread is woken for a pause just before it takes a packet, and
// input arrives meanwhile: its next pop still comes back empty, so it sees
// the pause before it decodes anything more.
TEST(PacketQueueTest, AnInterruptOutlivesLaterInputAndEndsOnePop) {
  PacketQueue q(1 << 20);
  q.setLive(true);
  q.interrupt();
  q.push(video(true, 10, 1));
  Packet p;
  EXPECT_FALSE(q.pop(p, std::chrono::steady_clock::now()));
  ASSERT_TRUE(q.pop(p, std::chrono::steady_clock::now()));
  EXPECT_EQ(p.index, 1);
}

TEST(PacketQueueTest, PlaybackWaitsForRoomInsteadOfDropping) {
  PacketQueue q(2 * 1064);
  q.setLive(false);
  q.push(video(true, 1000, 0));
  q.push(video(false, 1000, 1));
  EXPECT_FALSE(q.waitForRoom(1000, std::chrono::milliseconds(0)));
  Packet p;
  ASSERT_TRUE(q.pop(p, std::chrono::steady_clock::now()));
  EXPECT_TRUE(q.waitForRoom(1000, std::chrono::milliseconds(0)));
  EXPECT_EQ(q.dropped(), 0u);
  q.close();
  EXPECT_EQ(q.push(video(true, 1, 2)), PacketQueue::PushResult::Closed);
}

}  // namespace
