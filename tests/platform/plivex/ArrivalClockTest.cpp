// When live pictures are due under a fluency level: by their arrival, with
// the spacing of the stream's frame rate.
#include <gtest/gtest.h>

#include <vector>

#include "plivex/ArrivalClock.h"

namespace {

constexpr int64_t kInterval = 40;

struct Case {
  const char* name;
  int64_t catchUp;
  std::vector<int64_t> arrivals;  // of pictures 0, 1, 2, ...
  std::vector<int64_t> due;
};

class ArrivalClockTest : public ::testing::TestWithParam<Case> {};

TEST_P(ArrivalClockTest, PicturesAreDueByTheirArrival) {
  const Case& c = GetParam();
  ASSERT_EQ(c.arrivals.size(), c.due.size());
  plivex::ArrivalClock clock;
  for (size_t i = 0; i < c.arrivals.size(); ++i)
    EXPECT_EQ(clock.due(int64_t(i), c.arrivals[i], kInterval, c.catchUp), c.due[i]) << "picture " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, ArrivalClockTest,
    ::testing::Values(
        // A steady stream waits for nothing, whenever the first picture came.
        Case{"Steady", 0, {1000, 1040, 1080, 1120}, {1000, 1040, 1080, 1120}},
        // Slightly late pictures move the clock; none waits for an earlier one's delay.
        Case{"LateOnes", 0, {0, 45, 80, 130, 160}, {0, 45, 85, 130, 170}},
        // A burst at the start is spread at the frame rate.
        Case{"BurstAtStart", 0, {0, 0, 0, 0, 160}, {0, 40, 80, 120, 160}},
        // After a stall the held-up pictures come at once: the first is shown as
        // it comes, the others keep their spacing after it, and so does the next.
        Case{"BurstAfterStall", 0, {0, 40, 300, 300, 300, 330}, {0, 40, 300, 340, 380, 420}},
        // With a catch-up step, waiting pictures pull the clock back a little
        // each: a late picture's delay wears off, and a burst drains a little
        // faster than the frame rate.
        Case{"DelayWearsOff", 4, {0, 50, 80, 120, 160, 200, 240}, {0, 50, 86, 122, 160, 200, 240}},
        Case{"BurstWithCatchUp", 4, {0, 0, 0, 0}, {0, 36, 72, 108}},
        // A step larger than the wait ends at the arrival, never before it.
        Case{"NeverBeforeArrival", 100, {0, 0, 0, 100}, {0, 0, 0, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrivalClockRestartTest, ARestartOrANewStreamStartsAtTheNextArrival) {
  plivex::ArrivalClock clock;
  EXPECT_EQ(clock.due(0, 0, kInterval, 0), 0);
  EXPECT_EQ(clock.due(1, 0, kInterval, 0), 40);
  clock.restart();
  EXPECT_EQ(clock.due(2, 5, kInterval, 0), 5);
  EXPECT_EQ(clock.due(3, 5, kInterval, 0), 45);
  // The running number went back: a new stream, due as it comes.
  EXPECT_EQ(clock.due(0, 10, kInterval, 0), 10);
  EXPECT_EQ(clock.due(1, 10, kInterval, 0), 50);
}

}  // namespace
