// The count of pictures shown on time: from the slots' records of the
// pictures their surfaces painted, with the pictures replaced before a paint
// counted as late, and only what the measure covered.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "TestPicture.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/FrameSlot.h"
#include "plivex/PresentedTally.h"

using namespace plivextest;
using plivex::PresentedCounts;
using plivex::PresentedTally;
using plivex::PresentedTiming;

namespace {

constexpr int64_t kMs = 1'000'000;

// A picture that arrived at inputMs and was painted at paintedMs; the decode
// thread took it waitMs after its arrival and decoded it in decodeMs.
PresentedTiming picture(int64_t inputMs, int64_t paintedMs, int64_t waitMs = 1, int64_t decodeMs = 2) {
  PresentedTiming t;
  t.inputNs = inputMs * kMs;
  t.decodeStartNs = (inputMs + waitMs) * kMs;
  t.decodedNs = (inputMs + waitMs + decodeMs) * kMs;
  t.presentedNs = paintedMs * kMs;
  return t;
}

// The counts of windows, pictures and replaced pictures a measure must give.
struct Expected {
  int windows;
  uint64_t shown, onTime, skipped, together, caughtUp;
};

void expectCounts(const PresentedCounts& c, const Expected& e) {
  EXPECT_EQ(c.windows, e.windows);
  EXPECT_EQ(c.shown, e.shown);
  EXPECT_EQ(c.onTime, e.onTime);
  EXPECT_EQ(c.late, e.shown - e.onTime);
  EXPECT_EQ(c.skipped, e.skipped);
  EXPECT_EQ(c.skippedTogether, e.together);
  EXPECT_EQ(c.skippedCaughtUp, e.caughtUp);
}

TEST(PresentedTallyTest, CountsPicturesOnTimeLateAndReplacedWithTheGapsBetweenPaints) {
  // Window 0: on time, exactly at the limit (on time), late by waiting for
  // its decode thread, on time again; its records out of order, as a
  // wrapped history gives them. Window 1: one picture, late on the way to
  // the paint, and three replaced unshown: one by a picture sent with it,
  // one by a picture decoded right after it, one while no paint came.
  // Window 2: showed nothing.
  const std::vector<PresentedTally::Window> windows = {
      {{picture(120, 130), picture(0, 10), picture(40, 100), picture(160, 280, 100, 3)}, 0},
      {{picture(0, 90, 2, 4)}, 3, 1, 1},
      {{}, 0},
  };
  const PresentedCounts c = PresentedTally::count(windows, 2.0, 60);
  expectCounts(c, {2, 5, 3, 3, 1, 1});
  EXPECT_DOUBLE_EQ(c.onTimeShare(), 3.0 / 8.0);
  EXPECT_DOUBLE_EQ(c.perWindowPerSecond(), 5.0 / 2 / 2.0);
  // Latencies 10, 60, 120, 10, 90: the median and the largest.
  EXPECT_DOUBLE_EQ(c.p50Ms, 60);
  EXPECT_DOUBLE_EQ(c.maxMs, 120);
  EXPECT_DOUBLE_EQ(c.p99Ms, 120);
  // Window 0's paints at 10, 100, 130, 280: gaps 90, 30, 150.
  EXPECT_EQ(c.gaps, 3u);
  EXPECT_EQ(c.gapsOver, 2u);
  EXPECT_DOUBLE_EQ(c.longestGapMs, 150);
  // Their arrivals at 0, 40, 120, 160: gaps 40, 80, 40.
  EXPECT_EQ(c.arrivalGapsOver, 1u);
  EXPECT_DOUBLE_EQ(c.longestArrivalGapMs, 80);
  // Late: (wait 100, decode 3, to paint 17) and (wait 2, decode 4, to paint 84).
  EXPECT_DOUBLE_EQ(c.lateWaitMs, 100);
  EXPECT_DOUBLE_EQ(c.lateDecodeMs, 4);
  EXPECT_DOUBLE_EQ(c.lateToPaintMs, 84);
}

TEST(PresentedTallyTest, NothingShownGivesNoShareAndNoGaps) {
  const PresentedCounts c = PresentedTally::count({{{}, 3}}, 1.0, 60);
  expectCounts(c, {0, 0, 0, 3, 0, 0});
  EXPECT_EQ(c.onTimeShare(), 0);
  EXPECT_EQ(c.perWindowPerSecond(), 0);
  EXPECT_EQ(c.gaps, 0u);
}

// The real slots: what a surface painted during the measure, each picture
// once; a picture replaced before a paint took it; what came before the
// start left out; a slot that came later counted without a skipped count.
TEST(PresentedTallyTest, ReadsWhatTheSlotsPaintedDuringTheMeasure) {
  struct Target : plivex::PaintTarget {
    Result drawPicture(const plivex::PaintState&) override { return {nullptr, true, QSize(8, 8)}; }
  } target;
  // Far from any limit either way, so a busy machine changes nothing.
  constexpr double kLimitMs = 1000;
  constexpr int64_t kLongAgoNs = 5000 * kMs;
  auto frame = [](int64_t inputNs, int64_t decodedNs = 0) {
    ffmpegutil::FramePtr picture = testPicture();
    plivex::VideoFrame f;
    f.picture = ffmpegutil::shareFrame(picture.get());
    f.inputNs = inputNs;
    f.decodedNs = decodedNs;
    return f;
  };
  auto first = std::make_shared<plivex::FrameSlot>(1);
  auto later = std::make_shared<plivex::FrameSlot>(2);
  // A slot counts a picture replaced unshown only while a surface shows it.
  StalledSurface firstSurface, laterSurface;
  first->setSurface(&firstSurface);
  later->setSurface(&laterSurface);
  // Before the measure: painted and replaced, neither counted.
  first->publish(frame(plivex::monotonicNs()));
  first->paint(target);
  // Stamped as sent together, whatever the machine's load between the calls.
  const int64_t sent = plivex::monotonicNs();
  first->publish(frame(sent));
  first->publish(frame(sent + kMs));
  ASSERT_EQ(first->skipped(), 1u);
  ASSERT_EQ(first->skippedTogether(), 1u);

  PresentedTally tally;
  tally.start({first, nullptr});
  first->paint(target);  // the picture of before the start, painted now: shown on time
  first->paint(target);  // nothing new
  first->publish(frame(plivex::monotonicNs() - kLongAgoNs));
  first->paint(target);  // late
  const int64_t sentAgain = plivex::monotonicNs();
  first->publish(frame(sentAgain));
  first->publish(frame(sentAgain + kMs));  // replaces the one before unshown: sent with it
  first->paint(target);
  first->publish(frame(plivex::monotonicNs() - kLongAgoNs));
  first->publish(frame(plivex::monotonicNs()));  // replaces one that arrived long before it
  first->paint(target);
  // A picture that waited for its decode thread, overtaken by the next one
  // the thread finished right after it.
  const int64_t decoded = plivex::monotonicNs();
  first->publish(frame(decoded - kLongAgoNs, decoded));
  first->publish(frame(plivex::monotonicNs(), decoded + kMs));
  first->paint(target);
  later->publish(frame(plivex::monotonicNs()));
  later->publish(frame(plivex::monotonicNs()));  // replaced, but the slot was not there at the start
  later->paint(target);
  const PresentedCounts c = tally.stop({first, later, nullptr}, kLimitMs);

  expectCounts(c, {2, 6, 5, 3, 1, 1});
  EXPECT_GE(c.maxMs, double(kLongAgoNs / kMs));
  EXPECT_EQ(c.gaps, 4u);
  EXPECT_GT(c.seconds, 0);
  first->detach();
  later->detach();
}

}  // namespace
