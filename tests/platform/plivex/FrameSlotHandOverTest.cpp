// The hand-over from the publishing threads to the paint: a paint never waits
// for the slot's lock (a lower-priority decode or pool thread may hold it
// while it has no core), never shows an older picture after a newer one, and
// the newest picture is never lost.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "PlayerTestSupport.h"
#include "TestPicture.h"
#include "ThreadLatch.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/FrameSlot.h"
#include "plivex/IVideoSurface.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

constexpr int kPort = 3;
// Far beyond any paint; a paint that waits for the lock is still waiting then.
constexpr auto kBound = std::chrono::seconds(20);

plivex::VideoFrame frameAt(int64_t inputNs) {
  static const ffmpegutil::FramePtr picture = testPicture();
  plivex::VideoFrame frame;
  frame.picture = ffmpegutil::shareFrame(picture.get());
  frame.inputNs = inputNs;
  return frame;
}

// A surface that, once armed, holds in its next repaint request, which a
// change of the port's parameters makes inside the slot's lock, until the
// test lets it go.
class HoldingSurface : public plivex::IVideoSurface {
 public:
  ~HoldingSurface() override { disconnectFromPlayer(); }
  void attachSlot(std::shared_ptr<plivex::FrameSlot>) override {}
  void detachSlot(const plivex::FrameSlot*) override {}
  void frameReady() override {
    if (armed.exchange(false)) latch.block();
  }
  std::atomic<bool> armed{false};
  kelmtest::ThreadLatch latch;
};

class QuietSurface : public plivex::IVideoSurface {
 public:
  ~QuietSurface() override { disconnectFromPlayer(); }
  void attachSlot(std::shared_ptr<plivex::FrameSlot>) override {}
  void detachSlot(const plivex::FrameSlot*) override {}
  void frameReady() override { ++ready; }
  std::atomic<int> ready{0};
};

struct Recorder : plivex::PaintTarget {
  std::vector<plivex::PaintState> seen;
  Result drawPicture(const plivex::PaintState& state) override {
    seen.push_back(state);
    Result result;
    result.shown = bool(state.frame) || state.hold;
    result.size = {64, 48};
    return result;
  }
};

// The slot's lock held by another thread for as long as the fixture wants.
class FrameSlotBusyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    slot->setSurface(&holding);
    slot->publish(frameAt(1));
  }
  void TearDown() override {
    holding.latch.release();
    if (mover.valid()) mover.get();
  }
  void holdTheLock() {
    holding.armed = true;
    plivex::RenderParams brighter;
    brighter.color.brightness = 90;
    mover = std::async(std::launch::async, [this, brighter] { slot->setParams(brighter); });
    ASSERT_TRUE(waitFor([&] { return holding.latch.entered(); }));
  }
  void releaseTheLock() {
    holding.latch.release();
    ASSERT_EQ(mover.wait_for(kBound), std::future_status::ready);
    mover.get();
  }
  // A paint on a thread of its own, so that a paint that waits fails the
  // test instead of hanging it.
  bool paintWithin(Recorder& target) {
    auto painting = std::async(std::launch::async, [&] { return slot->paint(target); });
    if (painting.wait_for(kBound) != std::future_status::ready) {
      ADD_FAILURE() << "the paint waited for the slot's lock";
      holding.latch.release();
    }
    return painting.get();
  }

  std::shared_ptr<plivex::FrameSlot> slot = std::make_shared<plivex::FrameSlot>(kPort);
  HoldingSurface holding;
  std::future<void> mover;
};

TEST_F(FrameSlotBusyTest, APaintOnABusySlotKeepsTheLastPictureAndTheNextTakesTheNewest) {
  Recorder first;
  ASSERT_TRUE(paintWithin(first));
  ASSERT_EQ(first.seen.size(), 1u);
  EXPECT_EQ(first.seen[0].frame.inputNs, 1);

  holdTheLock();
  Recorder busy;
  EXPECT_FALSE(paintWithin(busy)) << "a paint on a busy slot asks to paint again";
  ASSERT_EQ(busy.seen.size(), 1u);
  EXPECT_FALSE(busy.seen[0].frame) << "no frame is handed out without the lock";
  EXPECT_TRUE(busy.seen[0].hold) << "the surface keeps what it shows";
  EXPECT_FALSE(busy.seen[0].fresh);
  releaseTheLock();

  slot->publish(frameAt(2));
  Recorder next;
  EXPECT_TRUE(paintWithin(next));
  ASSERT_EQ(next.seen.size(), 1u);
  EXPECT_EQ(next.seen[0].frame.inputNs, 2);
  EXPECT_TRUE(next.seen[0].fresh);
  EXPECT_EQ(slot->presented(), 2u);
}

TEST_F(FrameSlotBusyTest, ABusySlotHasAnotherRenderersPictureDrawnAgain) {
  plivex::RenderParams off;
  off.renderEnabled = false;
  slot->setParams(off);
  auto dewarped = std::make_shared<const QImage>(16, 12, QImage::Format_RGB32);
  slot->presentImage(dewarped);
  Recorder first;
  ASSERT_TRUE(paintWithin(first));
  ASSERT_EQ(first.seen.size(), 1u);
  EXPECT_EQ(first.seen[0].image, dewarped);

  holdTheLock();
  Recorder busy;
  EXPECT_FALSE(paintWithin(busy));
  ASSERT_EQ(busy.seen.size(), 1u);
  EXPECT_EQ(busy.seen[0].image, dewarped) << "the window keeps that picture, not black";
  EXPECT_FALSE(busy.seen[0].hold);
  EXPECT_FALSE(busy.seen[0].fresh);
  releaseTheLock();
}

TEST_F(FrameSlotBusyTest, APaintThatEndsOnABusySlotIsRecordedByTheNext) {
  // The first paint's drawing outlasts the moment the lock is taken.
  struct Held : Recorder {
    std::function<void()> whileDrawing;
    Result drawPicture(const plivex::PaintState& state) override {
      if (whileDrawing) whileDrawing();
      return Recorder::drawPicture(state);
    }
  } target;
  target.whileDrawing = [this] { holdTheLock(); };
  EXPECT_FALSE(paintWithin(target)) << "what the paint showed is not recorded yet";
  ASSERT_EQ(target.seen.size(), 1u);
  EXPECT_EQ(target.seen[0].frame.inputNs, 1);
  EXPECT_EQ(slot->presented(), 0u);
  releaseTheLock();

  Recorder next;
  EXPECT_TRUE(paintWithin(next));
  EXPECT_EQ(slot->presented(), 1u) << "the picture is counted once";
  EXPECT_EQ(slot->paintSize(), QSize(64, 48));
  ASSERT_EQ(next.seen.size(), 1u);
  EXPECT_FALSE(next.seen[0].fresh) << "nothing new since";
}

// A decode thread publishing as fast as it can against a paint as fast as it
// can: pictures only go forward, and the last one published is the one shown.
TEST(FrameSlotHandOverTest, PicturesOnlyGoForwardAndTheNewestIsShown) {
  auto slot = std::make_shared<plivex::FrameSlot>(kPort);
  QuietSurface surface;
  slot->setSurface(&surface);
  constexpr int64_t kFrames = 20000;
  std::atomic<bool> done{false};
  std::thread decoder([&] {
    for (int64_t i = 1; i <= kFrames; ++i) slot->publish(frameAt(i));
    done = true;
  });
  Recorder target;
  int64_t last = 0;
  bool backwards = false;
  const auto deadline = std::chrono::steady_clock::now() + kBound;
  while (!done && std::chrono::steady_clock::now() < deadline) {
    target.seen.clear();
    slot->paint(target);
    for (const plivex::PaintState& state : target.seen) {
      if (!state.frame) continue;
      backwards = backwards || state.frame.inputNs < last;
      last = state.frame.inputNs;
    }
  }
  decoder.join();
  EXPECT_FALSE(backwards);
  // Nothing holds the slot now: the next paint takes the newest.
  target.seen.clear();
  EXPECT_TRUE(slot->paint(target));
  ASSERT_EQ(target.seen.size(), 1u);
  EXPECT_EQ(target.seen[0].frame.inputNs, kFrames);
  EXPECT_LE(slot->presented() + slot->skipped(), uint64_t(kFrames));
  slot->detach();
}

}  // namespace
