// The encode tables: pixel counts that only some resolutions take from the
// video standard, the extra resolutions a main one allows (5M the device's
// alone), the codec names, and the proposed bit rate with its table choice
// and scaling.
#include <gtest/gtest.h>

#include <cstring>

#include "encode/EncodeTables.h"

namespace {

using T = EncodeTables;

TEST(EncodeTables, OnlyTheStandardDefinitionResolutionsTakeTheirPixelsFromTheStandard) {
  struct Case {
    int r;
    uint32_t pal, ntsc;
  };
  const Case cases[] = {{0, 405504, 337920},    {1, 202752, 168960},   {2, 202752, 168960},
                        {3, 101376, 84480},     {4, 25344, 21120},     {10, 534528, 445440},
                        {5, 307200, 307200},    {11, 921600, 921600},  {14, 2073600, 2073600},
                        {24, 8294400, 8294400}, {31, 4147200, 4147200}};
  for (const Case& c : cases) {
    EXPECT_EQ(T::pixels(c.r, false), c.pal) << c.r;
    EXPECT_EQ(T::pixels(c.r, true), c.ntsc) << c.r;
  }
  for (int r : {-1, 32}) {
    EXPECT_EQ(T::pixels(r, false), 0u);
    EXPECT_EQ(T::resolutionName(r), nullptr);
    EXPECT_EQ(T::extraStreamMask(r), 0u);
  }
  EXPECT_STREQ(T::resolutionName(0), "D1");
  EXPECT_STREQ(T::resolutionName(19), "1080N");
  EXPECT_STREQ(T::resolutionName(31), "4K_N");
}

TEST(EncodeTables, ExtraResolutionsAreTheDevicesMaskWithinTheTablesExceptFor5M) {
  const uint32_t everything = 0xFFFFFFFFu;
  struct Case {
    int main;
    uint32_t device, allowed;
  };
  const Case cases[] = {
      {0, everything, 91},     // D1: D1, HD1, CIF, QCIF, QVGA
      {14, everything, 2139},  // 1080P adds 720P
      {24, everything, 18505},
      {19, 1u << 10, 1u << 10},      // 1080N allows 960H
      {3, 1u << 0, 0},               // CIF never allows D1
      {18, everything, everything},  // 5M: the device's mask alone
      {18, 1u << 23, 1u << 23},
      {26, everything, 0},  // WSVGA and NHD allow none
      {27, everything, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(T::allowedExtraResolutions(c.main, c.device), c.allowed) << c.main;
  // The largest of a mask, the first index on a tie (SVCD and NHD both 230400).
  EXPECT_EQ(T::largestIn((1u << 7) | (1u << 27), false), 7);
  EXPECT_EQ(T::largestIn((1u << 0) | (1u << 3), true), 0);
  EXPECT_EQ(T::largestIn(0, false), -1);
}

TEST(EncodeTables, CodecNamesNameIndexSevenByTheH265XCapability) {
  EXPECT_STREQ(T::codecName(7, false), "H.264");
  EXPECT_STREQ(T::codecName(7, true), "H.265X");
  EXPECT_STREQ(T::codecName(8, true), "H.265");
  EXPECT_STREQ(T::codecName(0, true), "DIVX MPEG4");
  EXPECT_EQ(T::codecName(9, false), nullptr);
  EXPECT_STREQ(T::audioCodecName(0), "NONE");
  EXPECT_STREQ(T::audioCodecName(17), "AAC_44100Hz");
  EXPECT_EQ(T::audioCodecName(18), nullptr);
  EXPECT_STREQ(T::qualityName(1), "Worst");
  EXPECT_STREQ(T::qualityName(6), "Best");
  EXPECT_EQ(T::qualityName(0), nullptr);
  EXPECT_EQ(T::qualityName(7), nullptr);
}

TEST(EncodeTables, TheProposedBitRateScalesTheChosenTablesCell) {
  struct Case {
    const char* what;
    int r, q, f, g;
    bool ntsc, select1, select2;
    int compression;
    int32_t rate;
  };
  const Case cases[] = {
      {"1080P best at full PAL rate", 14, 6, 25, 2, false, false, false, 7, 8192},
      {"1080P best at 12 fps", 14, 6, 12, 2, false, false, false, 7, 4581},
      {"4K best at full NTSC rate", 24, 6, 30, 2, true, false, false, 7, 13312},
      {"table 3's 720P maximum", 11, 6, 25, 2, false, false, true, 7, 6096},
      {"table 2 before table 3", 11, 6, 25, 2, false, true, true, 7, 3072},
      {"table 2 has no 1080N", 19, 3, 25, 2, false, true, false, 7, 0},
      {"table 3 has no 4K", 24, 1, 25, 2, false, false, true, 8, 0},
      {"H.265 takes 65 per cent", 0, 1, 25, 2, false, false, false, 8, 332},
      {"H.265 4K_N", 31, 6, 25, 2, false, false, false, 8, 6656},
      {"a quality outside the table", 14, 7, 25, 2, false, false, false, 7, 0},
      {"a resolution outside the table", 32, 3, 25, 2, false, false, false, 7, 0},
      {"a frame rate of 0 keeps the interval's share", 3, 6, 0, 2, false, false, false, 7, 9 * 1024 / 59},
  };
  for (const Case& c : cases)
    EXPECT_EQ(T::proposedBitRate(c.r, c.q, c.f, c.g, c.ntsc, c.select1, c.select2, c.compression), c.rate)
        << c.what;
}

}  // namespace
