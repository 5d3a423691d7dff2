// The channel pool: bounds and identity of its channels, the capture
// channel 490, released channels replaced, the state reports and the
// vendor tests of the talk and capture services.
#include <gtest/gtest.h>

#include <vector>

#include "media/CDecodeChannelPool.h"

namespace {

using media::CDecodeChannelPool;

TEST(ChannelPoolTest, CountIsBoundedBy512) {
  CDecodeChannelPool pool;
  EXPECT_FALSE(pool.setChannelCount(513));
  EXPECT_EQ(pool.channelCount(), 0);
  EXPECT_TRUE(pool.setChannelCount(512));
  EXPECT_EQ(pool.channelCount(), 512);
}

TEST(ChannelPoolTest, IndexesOutsideTheCountGiveNoChannel) {
  CDecodeChannelPool pool;
  EXPECT_EQ(pool.channel(0), nullptr) << "no channel before the count is set";
  ASSERT_TRUE(pool.setChannelCount(512));
  struct Case {
    int index;
    bool present;
  };
  for (const Case c : std::vector<Case>{{-1, false},
                                        {0, true},
                                        {489, true},
                                        {490, true},
                                        {491, true},
                                        {511, true},
                                        {512, false},
                                        {100000, false}}) {
    SCOPED_TRACE(c.index);
    media::CDecodeChannel* ch = pool.channel(c.index);
    EXPECT_EQ(ch != nullptr, c.present);
    if (ch) { EXPECT_EQ(ch->GetPort(), c.index) << "a channel's port is its index"; }
  }
}

TEST(ChannelPoolTest, ChannelsKeepTheirIdentityUntilReleased) {
  CDecodeChannelPool pool;
  ASSERT_TRUE(pool.setChannelCount(512));
  media::CDecodeChannel* first = pool.channel(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pool.channel(7), first);
  EXPECT_NE(pool.channel(8), first);

  pool.releaseChannel(7);
  media::CDecodeChannel* second = pool.channel(7);
  ASSERT_NE(second, nullptr);
  second->SetVendor(9);
  EXPECT_EQ(pool.channel(7)->vendor(), 9);
  pool.releaseChannel(7);
  EXPECT_EQ(pool.channel(7)->vendor(), 0) << "a released channel is replaced by a fresh one";

  media::CDecodeChannel* extra = pool.channel(490);
  extra->SetVendor(8);
  pool.releaseChannel(490);
  EXPECT_EQ(pool.channel(490), extra) << "the capture channel is not a slot and is never released";
  EXPECT_EQ(pool.channel(490)->vendor(), 8);
}

TEST(ChannelPoolTest, ASmallerCountLimitsTheSlotsButKeeps490) {
  CDecodeChannelPool pool;
  ASSERT_TRUE(pool.setChannelCount(64));
  EXPECT_NE(pool.channel(63), nullptr);
  EXPECT_EQ(pool.channel(64), nullptr);
  EXPECT_NE(pool.channel(490), nullptr);
}

TEST(ChannelPoolTest, TheSingletonIsOne) {
  EXPECT_EQ(CDecodeChannelPool::Instance(), CDecodeChannelPool::Instance());
}

TEST(ChannelPoolTest, RepeatedStatesWithinTenSecondsAreReportedOnce) {
  CDecodeChannelPool pool;
  std::time_t now = 1000;
  std::vector<std::pair<int, int>> reports;
  pool.setClock([&] { return now; });
  pool.setStateSink([&](int index, int value) { reports.emplace_back(index, value); });

  CDecodeChannelPool::channelStateCallBack(3, 1, &pool);
  now += 5;
  CDecodeChannelPool::channelStateCallBack(3, 1, &pool);
  EXPECT_EQ(reports.size(), 1u) << "same value 5 s later";
  now += 6;
  CDecodeChannelPool::channelStateCallBack(3, 1, &pool);
  EXPECT_EQ(reports.size(), 2u) << "11 s after the first report";
  CDecodeChannelPool::channelStateCallBack(3, 2, &pool);
  CDecodeChannelPool::channelStateCallBack(4, 2, &pool);
  EXPECT_EQ(reports.size(), 4u) << "a new value or another channel is reported at once";
  CDecodeChannelPool::channelStateCallBack(512, 2, &pool);
  CDecodeChannelPool::channelStateCallBack(-1, 2, &pool);
  EXPECT_EQ(reports.size(), 4u) << "indexes outside the ports are ignored";
}

TEST(ChannelPoolTest, ServicesRefuseVendorsOutsideTheirSets) {
  CDecodeChannelPool pool;
  constexpr int kPort = 499;
  EXPECT_FALSE(pool.openTalkPlayback(kPort, 3));
  EXPECT_FALSE(pool.closeTalkPlayback(kPort, 3));
  const uint8_t block[4] = {};
  EXPECT_FALSE(pool.inputDeviceAudio(kPort, 5, block, sizeof(block)));
  EXPECT_FALSE(pool.startAudioCapture(nullptr, 16, 8000, 640, 0, nullptr, 1));
  EXPECT_FALSE(pool.stopAudioCapture(1));
  EXPECT_FALSE(pool.convertToAvi(nullptr, "x.avi", 0, nullptr, nullptr));
}

TEST(ChannelPoolTest, FlagsAndSpareValue) {
  CDecodeChannelPool pool;
  int port = -1;
  EXPECT_EQ(pool.firstFlaggedPort(&port), 0);
  EXPECT_EQ(port, 0);
  for (int i = 0; i < 64; ++i) pool.setPortFlag(i, 0);
  EXPECT_EQ(pool.firstFlaggedPort(&port), -1);
  pool.setPortFlag(17, 1);
  EXPECT_EQ(pool.firstFlaggedPort(&port), 0);
  EXPECT_EQ(port, 17);
  EXPECT_EQ(pool.setPortFlag(64, 1), -1);
}

}  // namespace
