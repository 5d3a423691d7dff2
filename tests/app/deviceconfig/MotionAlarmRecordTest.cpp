// The motion alarm record's layout: the per-channel arrays end where the
// next begins and channel 63's face entry ends right before the sound
// count, the device itself reads channel 0's entries and a channel past 64
// has none, and the sound list is held to 100 entries with names read
// within their field.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>

#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"

namespace {

namespace M = MotionAlarmRecord;

TEST(MotionAlarmRecord, ArraysFollowOneAnotherAndChannelsMapToEntries) {
  EXPECT_EQ(M::humanoidRuleAt(63) + M::kHumanoidRuleBytes, M::kRuleAbilities);
  EXPECT_EQ(M::ruleAbilityAt(63) + M::kRuleAbilityBytes, M::kChannelAbilities);
  EXPECT_EQ(M::channelAbilityAt(63) + M::kChannelAbilityBytes, M::kFaceEntries);
  EXPECT_EQ(M::faceEntryAt(63) + M::kFaceEntryBytes, M::kSoundCount);
  EXPECT_EQ(M::kSounds + M::kMaxSounds * M::kSoundBytes, M::kSize);
  EXPECT_EQ(M::faceLinkageAt(2), 72864 + 2612 * 2);
  struct Case {
    int channel, index;
  } cases[] = {{-1, 0}, {0, 0}, {5, 5}, {63, 63}, {64, -1}, {1000, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(M::channelIndex(c.channel), c.index) << c.channel;
    if (c.index < 0) {
      EXPECT_EQ(M::faceEntryAt(c.index), -1);
      EXPECT_EQ(M::humanoidRuleAt(64), -1);
    }
  }
}

TEST(MotionAlarmRecord, TheSoundListIsHeldToItsRoomAndNamesToTheirField) {
  QByteArray record(M::kSize, '\0');
  auto put = [&](int at, int64_t v) { RecordBytes::writeInt(record.data(), M::kSize, at, 4, v); };
  for (int i = 0; i < M::kMaxSounds; ++i) {
    put(M::kSounds + M::kSoundBytes * i, 1000 + i);
    // Every name fills its field without a terminator.
    std::memset(record.data() + M::kSounds + M::kSoundBytes * i + M::kSoundName, 'a' + i % 26,
                M::kSoundNameBytes);
  }
  struct Case {
    int stored, listed;
  } cases[] = {{3, 3}, {100, 100}, {101, 100}, {1 << 30, 100}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) {
    put(M::kSoundCount, c.stored);
    const QVector<M::Sound> list = M::sounds(record.constData(), M::kSize);
    ASSERT_EQ(list.size(), c.listed) << c.stored;
    if (c.listed == 0) continue;
    EXPECT_EQ(list.first().id, 1000);
    EXPECT_EQ(list.last().id, 1000 + c.listed - 1);
    EXPECT_EQ(list.last().name.size(), M::kSoundNameBytes);
  }
  // A record too short for the list gives none of it.
  EXPECT_TRUE(M::sounds(record.constData(), M::kSoundCount).isEmpty());
}

}  // namespace
