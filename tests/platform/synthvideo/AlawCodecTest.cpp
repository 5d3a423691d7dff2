/*
 * Checks the A-law codec against fixed codes and by round trips over the 16-bit range, then uses
 * its decoder to measure the pitch and loudness of generated tones.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "synthvideo/AlawCodec.h"
#include "synthvideo/SyntheticVideo.h"

using synthvideo::AlawCodec;

TEST(AlawCodec, KnownCodesOfSilenceAndFullScale) {
  EXPECT_EQ(AlawCodec::encode(0), 0xD5);
  EXPECT_EQ(AlawCodec::encode(-1), 0x55);
  // A-law has no level for zero: silence comes back as 8 or -8, and full scale as 32256.
  EXPECT_EQ(AlawCodec::decode(0xD5), 8);
  EXPECT_EQ(AlawCodec::decode(0x55), -8);
  EXPECT_EQ(AlawCodec::decode(AlawCodec::encode(32767)), 32256);
  EXPECT_EQ(AlawCodec::decode(AlawCodec::encode(-32768)), -32256);
}

TEST(AlawCodec, RoundTripStaysWithinOneQuantisationStep) {
  for (int v = -32768; v <= 32767; v += 97) {
    int back = AlawCodec::decode(AlawCodec::encode(int16_t(v)));
    // Segment step is 1/16 of the magnitude, at least 16 near zero.
    int allowed = std::max(16, std::abs(v) / 16) + 1;
    ASSERT_LE(std::abs(back - v), allowed) << "value " << v;
    // Near zero the rounding error can be as large as the value, so the sign is compared only
    // above 64.
    if (std::abs(v) > 64) { ASSERT_EQ(back > 0, v > 0) << "value " << v; }
  }
}

// Counts sign changes of the expanded tone; a tone of f Hz changes sign 2f times a second.
TEST(AlawTone, ExpandsToASineOfTheAskedFrequency) {
  struct Case {
    int ms, hz;
  } cases[] = {{100, 1000}, {250, 440}, {1000, 50}};
  for (const auto& c : cases) {
    auto tone = synthvideo::alawTone(c.ms, c.hz);
    ASSERT_EQ(tone.size(), size_t(c.ms * 8));
    int changes = 0, peak = 0;
    int prev = AlawCodec::decode(tone[0]);
    for (size_t i = 1; i < tone.size(); ++i) {
      int s = AlawCodec::decode(tone[i]);
      if ((s > 0) != (prev > 0)) ++changes;
      peak = std::max(peak, std::abs(s));
      prev = s;
    }
    // For 440 Hz over 250 ms this is 2 * 440 * 250 / 1000 = 220 sign changes.
    int expected = 2 * c.hz * c.ms / 1000;
    EXPECT_NEAR(changes, expected, 2) << c.hz << " Hz";
    EXPECT_GT(peak, 12000) << c.hz << " Hz";
    EXPECT_LT(peak, 20000) << c.hz << " Hz";
  }
  EXPECT_TRUE(synthvideo::alawTone(0).empty());
  EXPECT_TRUE(synthvideo::alawTone(-5).empty());
}
