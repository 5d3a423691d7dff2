// The composition root sizes the decode channel pool when the engine starts,
// and a channel's state reaches the engine's events as notification 14.
#include <gtest/gtest.h>

#include <ctime>

#include "api/EngineComposition.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "core/ProcessMessage.h"
#include "media/CDecodeChannelPool.h"

namespace {

TEST(DecodePoolWiringTest, ThePoolIsSizedAndChannelStatesBecomeEngineEvents) {
  CClientCore* core = CClientCore::Instance();
  EngineComposition::instance().sizeDecodePool(512);
  media::CDecodeChannelPool* pool = media::CDecodeChannelPool::Instance();
  EXPECT_EQ(pool->channelCount(), 512);
  EXPECT_NE(pool->channel(490), nullptr);
  std::time_t now = 100000;
  pool->setClock([&] { return now; });

  media::CDecodeChannelPool::channelStateCallBack(7, 3, pool);
  ClientEvent event;
  ASSERT_EQ(core->takeFirstEvent(event), 0);
  EXPECT_EQ(event.code(), BusCode::ChannelState);
  EXPECT_EQ(event.kind(), MessageKind::Notification);
  EXPECT_EQ(event.word(4), 7);
  EXPECT_EQ(event.word(11), 3);
  for (int w = 2; w < ClientEvent::kWords; ++w)
    if (w != 4 && w != 11) { EXPECT_EQ(event.word(w), 0) << "word " << w; }

  // The same state again within ten seconds is no news; after them it is.
  now += 5;
  media::CDecodeChannelPool::channelStateCallBack(7, 3, pool);
  EXPECT_LT(core->takeFirstEvent(event), 0);
  now += 6;
  media::CDecodeChannelPool::channelStateCallBack(7, 3, pool);
  EXPECT_EQ(core->takeFirstEvent(event), 0);

  // Without an engine core the state goes nowhere (and nothing breaks).
  CClientCore::UnInstance();
  media::CDecodeChannelPool::channelStateCallBack(8, 1, pool);
  pool->setClock([] { return std::time(nullptr); });
}

}  // namespace
