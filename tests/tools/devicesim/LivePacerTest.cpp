// The live pacing's frame times: every stream on one grid by default (all
// clients' decoders wake together), or each at a phase of its own that
// together cover the frame interval evenly.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "DeviceProfile.h"
#include "LivePacer.h"

using devicesim::LivePacer;
using std::chrono::microseconds;

namespace {

// One second is 1,000,000 microseconds, and divided by 25 frames that gives 40,000.
constexpr microseconds kInterval(40000);  // 25 fps

TEST(LivePacer, WithoutSpreadEveryStreamIsOnTheSameGrid) {
  for (int ordinal : {0, 1, 17, 129, 513})
    EXPECT_EQ(LivePacer::phaseOf(false, ordinal, kInterval).count(), 0) << ordinal;
}

TEST(LivePacer, SpreadPhasesCoverTheIntervalEvenly) {
  // The ordinals of a row are first + i * step. Main streams alone use every second ordinal, so 64
  // of them run from 0 to 126, and those of the second recorder start at 512.
  const struct {
    const char* what;
    int first;
    int step;
    int count;
  } cases[] = {
      {"64 main streams of one recorder", 0, 2, 64},
      {"32 main streams of the second recorder", 512, 2, 32},
      {"the main and sub streams of 16 channels", 0, 1, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int64_t> phases;
    for (int i = 0; i < c.count; ++i) {
      const microseconds phase = LivePacer::phaseOf(true, c.first + i * c.step, kInterval);
      ASSERT_GE(phase.count(), 0);
      ASSERT_LT(phase, kInterval);
      phases.push_back(phase.count());
    }
    std::sort(phases.begin(), phases.end());
    // A set drops equal values, so equal sizes mean that no phase occurs twice.
    EXPECT_EQ(std::set<int64_t>(phases.begin(), phases.end()).size(), phases.size())
        << "no two streams together";
    // The interval repeats, so the gap from the last phase to the first one of the next round
    // counts like any other.
    int64_t widest = phases.front() + kInterval.count() - phases.back();  // across the interval's end
    for (size_t i = 1; i < phases.size(); ++i) widest = std::max(widest, phases[i] - phases[i - 1]);
    // Evenly would be interval / count; golden-ratio steps stay within 3 times that.
    EXPECT_LE(widest, 3 * kInterval.count() / c.count);
  }
}

TEST(LivePacer, TheFirstFrameTimeIsTheNextOnTheStreamsGrid) {
  // This time lies 3456 microseconds past a multiple of the interval. With phase 0 the next frame
  // is therefore 36544 microseconds away, with phase 23456 it is 20000.
  const vornet::Clock::time_point now(microseconds(1'000'000'123'456));
  for (const microseconds phase :
       {microseconds(0), microseconds(1), microseconds(23456), microseconds(39999)}) {
    SCOPED_TRACE(phase.count());
    const vornet::Clock::time_point first = LivePacer::firstFrameTime(now, kInterval, phase);
    // The frame must be strictly later than now and at most one interval away, so no grid point is
    // skipped.
    EXPECT_GT(first, now);
    EXPECT_LE(first - now, kInterval);
    const auto sinceEpoch = std::chrono::duration_cast<microseconds>(first.time_since_epoch());
    EXPECT_EQ((sinceEpoch - phase).count() % kInterval.count(), 0);
  }
}

TEST(LivePacer, SpreadIsAnOptionOfTheCommandLine) {
  const auto parsed = [](std::vector<const char*> args) {
    args.insert(args.begin(), "devicesim");
    devicesim::SimulatorOptions options;
    std::string error;
    // A lambda that returns a value cannot use ASSERT_TRUE, which returns nothing, so a failed
    // parse is reported and the value is still handed back.
    EXPECT_TRUE(devicesim::parseOptions(int(args.size()), const_cast<char**>(args.data()), options, error))
        << error;
    return options.spreadPacing;
  };
  EXPECT_FALSE(parsed({"--devices", "1"}));
  EXPECT_TRUE(parsed({"--devices", "1", "--spread-pacing"}));
}

}  // namespace
