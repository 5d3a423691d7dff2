/*
 * Feeds hand-built byte blocks to a PtzCache and reads presets, tour points and tour states back.
 * Everything is filed under a channel string, so "1:0" and "10:0" must stay apart although one
 * looks like the other. Within a channel, presets are unique by number, while a tour may hold the
 * same preset more than once, in the order of adding.
 */
#include <gtest/gtest.h>

#include "store/PtzCache.h"

namespace {
PtzCache::Entry entry(uint8_t preset, uint8_t tag) {
  PtzCache::Entry e{};
  e[PtzCache::kPresetByte] = preset;
  e[10] = tag;
  return e;
}

// Byte 0 holds the tour number and the preset entry follows from byte 1, so the tag at entry byte
// 10 sits at block byte 11.
std::array<uint8_t, PtzCache::kTourBlockSize> tourBlock(uint8_t tour, uint8_t preset, uint8_t tag) {
  std::array<uint8_t, PtzCache::kTourBlockSize> b{};
  b[0] = tour;
  const auto e = entry(preset, tag);
  std::copy(e.begin(), e.end(), b.begin() + 1);
  return b;
}
}  // namespace

TEST(PtzCacheTest, PresetsAreKeptPerChannelAndReplacedByNumber) {
  PtzCache cache;
  cache.addPtzPreset("1:0", entry(3, 1).data());
  cache.addPtzPreset("1:0", entry(4, 1).data());
  cache.addPtzPreset("1:0", entry(3, 2).data());
  cache.addPtzPreset("10:0", entry(3, 9).data());
  ASSERT_EQ(cache.presets("1:0").size(), 2u);
  PtzCache::Entry found{};
  ASSERT_TRUE(cache.findPtzPreset("1:0", 3, &found));
  EXPECT_EQ(found[10], 2) << "same number overwrites";
  EXPECT_FALSE(cache.findPtzPreset("1:0", 5, nullptr));
  cache.removePtzPreset("1:0", entry(3, 0).data());
  EXPECT_FALSE(cache.findPtzPreset("1:0", 3, nullptr));
  EXPECT_TRUE(cache.findPtzPreset("10:0", 3, nullptr));
}

TEST(PtzCacheTest, TourPointsByNumberOrPosition) {
  PtzCache cache;
  cache.addTourPoint("2:1", tourBlock(1, 7, 1).data());
  cache.addTourPoint("2:1", tourBlock(1, 8, 2).data());
  cache.addTourPoint("2:1", tourBlock(1, 7, 3).data());
  cache.addTourPoint("2:1", tourBlock(2, 7, 4).data());
  ASSERT_EQ(cache.tourPoints("2:1", 1).size(), 3u);

  cache.removeTourPoint("2:1", tourBlock(1, 7, 0).data(), -1);
  auto points = cache.tourPoints("2:1", 1);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0][10], 2) << "the first point with that preset went";
  // Positions count from zero: the tour now holds presets 8 and 7, and position 1 takes the 7. The
  // block's preset is 0 here, since a position of 0 or more decides alone.
  cache.removeTourPoint("2:1", tourBlock(1, 0, 0).data(), 1);
  ASSERT_EQ(cache.tourPoints("2:1", 1).size(), 1u);
  cache.removeTourPoint("2:1", tourBlock(1, 0, 0).data(), 5);
  EXPECT_EQ(cache.tourPoints("2:1", 1).size(), 1u) << "a position past the end changes nothing";

  // Preset 7 is left only in tour 2, which becomes empty; tour 1 keeps its preset 8.
  cache.removePresetFromTours("2:1", entry(7, 0).data());
  EXPECT_TRUE(cache.tourPoints("2:1", 2).empty());
  EXPECT_EQ(cache.tourPoints("2:1", 1).size(), 1u);
  cache.clearTour("2:1", 1);
  EXPECT_TRUE(cache.tourPoints("2:1", 1).empty());
}

TEST(PtzCacheTest, TourStates) {
  PtzCache cache;
  PtzCache::TourState s{};
  EXPECT_EQ(cache.ptzTourState("1:0", &s), -1);
  EXPECT_EQ(cache.setPtzTourState("1:0", {1, 2, 3, 4}), 0);
  EXPECT_EQ(cache.ptzTourState("1:0", &s), 0);
  EXPECT_EQ(s, (PtzCache::TourState{1, 2, 3, 4}));
  cache.clear();
  EXPECT_EQ(cache.ptzTourState("1:0", &s), -1);
}
