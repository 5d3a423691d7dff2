// The cache's packed form of a channel's alarm settings gives back exactly
// the record it was made from: every word, and every byte of the sound-file
// fields, also bytes after a terminator and a field with no terminator.
#include <gtest/gtest.h>

#include <cstring>

#include "store/PackedChannelAlarms.h"

namespace {
ChannelAlarmSettings patterned(unsigned char fill) {
  ChannelAlarmSettings c;
  std::memset(&c, fill, sizeof c);
  c.DevID = 7;
  c.Channel = 63;
  return c;
}

void expectSameBytes(const ChannelAlarmSettings& a, const ChannelAlarmSettings& b) {
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t)
    EXPECT_EQ(std::memcmp(&a.Settings[t], &b.Settings[t], sizeof a.Settings[t]), 0) << "type " << t;
}
}  // namespace

TEST(PackedChannelAlarms, GivesBackEveryByteOfTheRecord) {
  ChannelAlarmSettings empty;
  std::memset(&empty, 0, sizeof empty);

  ChannelAlarmSettings mixed = patterned(0);
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    AlarmTypeSetting& a = mixed.Settings[t];
    a.Type = t;
    a.Reserved = -1 - t;
    a.Padding = uint8_t(0xA0 + t);
    a.PTZParam = 1000 * t;
  }
  std::strcpy(mixed.Settings[1].SoundFile, "/snd/a.wav");
  // Bytes after the terminator, and a field filled to its last byte.
  std::strcpy(mixed.Settings[2].SoundFile, "x");
  mixed.Settings[2].SoundFile[10] = 'y';
  std::memset(mixed.Settings[3].SoundFile, 'z', sizeof mixed.Settings[3].SoundFile);
  mixed.Settings[4].SoundFile[sizeof mixed.Settings[4].SoundFile - 1] = 'q';

  const ChannelAlarmSettings cases[] = {empty, patterned(0x5A), patterned(0xFF), mixed};
  for (const ChannelAlarmSettings& c : cases) {
    SCOPED_TRACE(int(reinterpret_cast<const unsigned char*>(&c)[sizeof c - 1]));
    expectSameBytes(PackedChannelAlarms(c).unpack(), c);
  }
}
