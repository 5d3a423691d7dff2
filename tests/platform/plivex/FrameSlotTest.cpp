// One paint of a port's slot: the frame, its colour and region and the
// overlay belong together, whatever other threads change meanwhile.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

#include "PlayerTestSupport.h"
#include "TestPicture.h"
#include "ThreadLatch.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/FrameSlot.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

constexpr int kPort = 7;

plivex::VideoFrame pictureFrame() {
  ffmpegutil::FramePtr picture = testPicture();
  plivex::VideoFrame frame;
  frame.picture = ffmpegutil::shareFrame(picture.get());
  return frame;
}

struct OverlayProbe {
  std::atomic<int> calls{0};
  std::atomic<void*> painter{nullptr};
};

void overlay(int32_t port, void* painter, void* user) {
  auto* probe = static_cast<OverlayProbe*>(user);
  if (port == kPort) probe->painter = painter;
  ++probe->calls;
}

// A surface whose drawing of the picture holds until the test releases it.
class HeldTarget : public plivex::PaintTarget {
 public:
  Result drawPicture(const plivex::PaintState& state) override {
    {
      std::lock_guard lock(m_mutex);
      m_seen = state;
    }
    m_latch.block();
    return {&m_painter, true, {}};
  }
  bool entered() { return m_latch.entered(); }
  void release() { m_latch.release(); }
  plivex::PaintState seen() {
    std::lock_guard lock(m_mutex);
    return m_seen;
  }
  QPainter* painter() { return &m_painter; }

 private:
  QImage m_image{8, 8, QImage::Format_RGB32};
  QPainter m_painter{&m_image};
  std::mutex m_mutex;
  plivex::PaintState m_seen;
  kelmtest::ThreadLatch m_latch;
};

TEST(FrameSlotPaintTest, APaintKeepsItsFrameParametersAndOverlayWhileOthersChangeThem) {
  app();
  auto slot = std::make_shared<plivex::FrameSlot>(kPort);
  const plivex::VideoFrame first = pictureFrame();
  slot->publish(first);
  plivex::RenderParams before;
  before.color.brightness = 100;
  slot->setParams(before);
  OverlayProbe oldOverlay, newOverlay;
  slot->setDrawFunction(&overlay, &oldOverlay);

  HeldTarget target;
  std::thread painting([&] { slot->paint(target); });
  ASSERT_TRUE(waitFor([&] { return target.entered(); }));

  // Meanwhile another port thread and an API thread change everything.
  slot->publish(pictureFrame());
  plivex::RenderParams after;
  after.region = {true, 0, 0, 32, 24};
  slot->setParams(after);
  auto replaced = std::async(std::launch::async, [&] { slot->setDrawFunction(&overlay, &newOverlay); });
  // The paint still uses its overlay: the replacement waits for it.
  EXPECT_EQ(replaced.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);

  target.release();
  painting.join();
  replaced.get();
  const plivex::PaintState seen = target.seen();
  EXPECT_EQ(seen.frame.picture, first.picture);
  EXPECT_TRUE(seen.fresh);
  EXPECT_TRUE(seen.overlay);
  EXPECT_EQ(seen.params.color, before.color);
  EXPECT_EQ(seen.params.region, plivex::DisplayRegion{});
  EXPECT_EQ(oldOverlay.calls.load(), 1);
  EXPECT_EQ(oldOverlay.painter.load(), static_cast<void*>(target.painter()));
  EXPECT_EQ(newOverlay.calls.load(), 0);

  // The next paint gets the newer frame, parameters and overlay, all together.
  const plivex::PaintState next = paintOnce(*slot);
  EXPECT_NE(next.frame.picture, first.picture);
  EXPECT_TRUE(next.fresh);
  EXPECT_EQ(next.params.region, after.region);
  EXPECT_EQ(newOverlay.calls.load(), 0);  // paintOnce's surface gives no painter
  EXPECT_EQ(slot->presented(), 2u);
  EXPECT_EQ(slot->skipped(), 0u);
}

TEST(FrameSlotPaintTest, RenderingOffHandsOutNoPictureAndKeepsTheNewestForLater) {
  auto slot = std::make_shared<plivex::FrameSlot>(kPort);
  plivex::RenderParams off;
  off.renderEnabled = false;
  slot->setParams(off);
  slot->publish(pictureFrame());
  const plivex::PaintState dark = paintOnce(*slot);
  EXPECT_FALSE(dark.frame);
  EXPECT_FALSE(dark.params.renderEnabled);
  EXPECT_EQ(slot->presented(), 0u);

  slot->setParams({});
  const plivex::PaintState shown = paintOnce(*slot);
  EXPECT_TRUE(shown.frame);
  EXPECT_TRUE(shown.fresh);
  EXPECT_FALSE(shown.overlay);
  EXPECT_EQ(slot->presented(), 1u);
}

// With rendering off a surface that has painted one of the stream's pictures
// keeps it (a page shown again paints before its windows' rendering is back
// on); one that has painted none of the present stream has nothing to keep.
TEST(FrameSlotPaintTest, RenderingOffHoldsOnlyAPictureOfThePresentStream) {
  plivex::RenderParams off;
  off.renderEnabled = false;
  const auto shownThenOff = [&] {
    auto slot = std::make_shared<plivex::FrameSlot>(kPort);
    slot->publish(pictureFrame());
    EXPECT_FALSE(paintOnce(*slot).hold) << "rendering on: the frame itself";
    slot->setParams(off);
    return slot;
  };
  {
    auto slot = shownThenOff();
    slot->publish(pictureFrame());  // decoding goes on while the page is hidden
    const plivex::PaintState held = paintOnce(*slot);
    EXPECT_TRUE(held.hold);
    EXPECT_FALSE(held.frame) << "nothing new is converted";
    EXPECT_FALSE(held.fresh);
    EXPECT_TRUE(paintOnce(*slot).hold) << "until rendering comes back";
    slot->setParams({});
    const plivex::PaintState back = paintOnce(*slot);
    EXPECT_FALSE(back.hold);
    EXPECT_TRUE(back.frame);
    EXPECT_TRUE(back.fresh) << "the picture decoded meanwhile";
  }
  {
    auto slot = std::make_shared<plivex::FrameSlot>(kPort);
    slot->publish(pictureFrame());
    slot->setParams(off);
    EXPECT_FALSE(paintOnce(*slot).hold) << "never painted";
  }
  {
    auto slot = shownThenOff();
    slot->clearFrames();
    slot->publish(pictureFrame());
    EXPECT_FALSE(paintOnce(*slot).hold) << "the stream shown before was forgotten";
  }
  {
    auto slot = shownThenOff();
    slot->detach();
    EXPECT_FALSE(paintOnce(*slot).hold) << "the stream ended";
  }
  {
    auto slot = shownThenOff();
    StalledSurface other;
    slot->setSurface(&other);
    EXPECT_FALSE(paintOnce(*slot).hold) << "on another surface, which painted none";
  }
  {
    auto slot = shownThenOff();
    auto image = std::make_shared<QImage>(8, 8, QImage::Format_RGBA8888);
    slot->presentImage(image);
    const plivex::PaintState other = paintOnce(*slot);
    EXPECT_FALSE(other.hold) << "another renderer's picture shows instead";
    EXPECT_EQ(other.image, image);
  }
}

// A presented picture keeps where it spent its time on the way; a repaint
// of the same picture, a paint that did not show it and a picture without
// an input time add nothing.
TEST(FrameSlotPaintTest, PresentedPicturesKeepTheirStages) {
  struct Target : plivex::PaintTarget {
    bool show = true;
    Result drawPicture(const plivex::PaintState&) override { return {nullptr, show, QSize(8, 8)}; }
  } target;
  auto slot = std::make_shared<plivex::FrameSlot>(kPort);
  auto stamped = [](bool key, int64_t inputNs) {
    ffmpegutil::FramePtr picture = testPicture();
    picture->key_frame = key ? 1 : 0;
    plivex::VideoFrame frame;
    frame.picture = ffmpegutil::shareFrame(picture.get());
    frame.inputNs = inputNs;
    frame.decodeStartNs = inputNs + 10;
    frame.decodedNs = inputNs + 30;
    return frame;
  };
  slot->publish(stamped(true, 1000));
  slot->paint(target);
  slot->paint(target);  // nothing new
  slot->publish(stamped(false, 2000));
  slot->paint(target);
  target.show = false;
  slot->publish(stamped(false, 3000));
  slot->paint(target);
  target.show = true;
  slot->publish(stamped(false, 0));
  slot->paint(target);

  const std::vector<plivex::PresentedTiming> timings = slot->timings();
  ASSERT_EQ(timings.size(), 2u);
  EXPECT_TRUE(timings[0].key);
  EXPECT_FALSE(timings[1].key);
  for (size_t i = 0; i < timings.size(); ++i) {
    const int64_t input = int64_t(i + 1) * 1000;
    EXPECT_EQ(timings[i].inputNs, input);
    EXPECT_EQ(timings[i].decodeStartNs, input + 10);
    EXPECT_EQ(timings[i].decodedNs, input + 30);
    EXPECT_GT(timings[i].presentedNs, input + 30);
  }
  EXPECT_EQ(slot->latencies(), (std::vector<int64_t>{timings[0].latency(), timings[1].latency()}));
  slot->resetCounters();
  EXPECT_TRUE(slot->timings().empty());
}

}  // namespace

namespace {

// A software surface's side of a paint: converted pictures wanted at 32x24;
// while `defer` is set it keeps its last picture whenever it may.
struct AheadTarget : plivex::PaintTarget {
  static constexpr QSize kSize{32, 24};
  bool defer = false;
  plivex::PaintState seen;
  Result drawPicture(const plivex::PaintState& state) override {
    seen = state;
    Result result;
    result.size = kSize;
    result.convertsAhead = true;
    result.shown = bool(state.frame);
    result.deferred = defer && state.mayDefer && !state.frame.shownAs(kSize, state.params);
    return result;
  }
};

// A slot shown on a surface that is told of frames; the tests paint it.
class FrameSlotConvertAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    slot->setSurface(&surface);
  }
  void TearDown() override { slot->setSurface(nullptr); }

  std::shared_ptr<plivex::FrameSlot> slot = std::make_shared<plivex::FrameSlot>(kPort);
  StalledSurface surface;
  AheadTarget target;
};

}  // namespace

// Once a surface that draws converted pictures has painted, each frame is
// converted as it is published, at that paint's size and with the port's
// colour; a surface that did not take the last frame (hidden, or behind)
// gets the next unconverted, so nothing is converted for nobody.
TEST_F(FrameSlotConvertAheadTest, FramesComeConvertedForASurfaceThatTakesThem) {
  slot->publish(pictureFrame());
  EXPECT_FALSE(slot->latest().shown) << "before the surface's first paint";
  slot->paint(target);

  slot->publish(pictureFrame());
  const plivex::VideoFrame converted = slot->latest();
  ASSERT_TRUE(converted.shown);
  EXPECT_EQ(converted.shown->size(), AheadTarget::kSize);
  EXPECT_TRUE(converted.shownAs(AheadTarget::kSize, {}));
  slot->paint(target);
  EXPECT_TRUE(target.seen.frame.shownAs(AheadTarget::kSize, {}));

  plivex::RenderParams bright;
  bright.color.brightness = 100;
  slot->setParams(bright);
  slot->publish(pictureFrame());
  EXPECT_TRUE(slot->latest().shownAs(AheadTarget::kSize, bright));
  EXPECT_FALSE(slot->latest().shownAs(AheadTarget::kSize, {}));

  slot->publish(pictureFrame());  // the one before was never taken
  EXPECT_FALSE(slot->latest().shown);
  plivex::RenderParams off = bright;
  off.renderEnabled = false;
  slot->setParams(off);
  slot->paint(target);
  slot->publish(pictureFrame());
  EXPECT_FALSE(slot->latest().shown) << "rendering off";
}

// A paint that keeps its last picture leaves its frame fresh and uncounted;
// a pool thread converts the frame and the surface is told. Until a paint
// shows a converted picture every frame published is converted, taken or
// not; a picture that cannot be converted is not deferred again.
TEST_F(FrameSlotConvertAheadTest, ADeferredPaintGetsItsFrameConvertedElsewhere) {
  slot->publish(pictureFrame());
  slot->paint(target);
  ASSERT_EQ(slot->presented(), 1u);
  plivex::RenderParams off;
  off.renderEnabled = false;
  slot->setParams(off);
  slot->publish(pictureFrame());  // decoded while the page is hidden: not converted
  slot->setParams({});

  target.defer = true;
  const int notified = surface.notified.load();
  slot->paint(target);
  EXPECT_TRUE(target.seen.mayDefer);
  EXPECT_TRUE(target.seen.fresh);
  EXPECT_EQ(slot->presented(), 1u) << "kept the last picture: nothing presented";
  ASSERT_TRUE(waitFor([&] { return bool(slot->latest().shown); })) << "converted on a pool thread";
  EXPECT_GT(surface.notified.load(), notified);
  slot->paint(target);
  EXPECT_TRUE(target.seen.fresh);
  EXPECT_TRUE(target.seen.frame.shownAs(AheadTarget::kSize, {}));
  EXPECT_EQ(slot->presented(), 2u);
  EXPECT_EQ(slot->skipped(), 0u);

  // Deferred, then replaced before anything showed it: skipped, and the
  // newer frame converted though the deferred one was never taken.
  slot->setParams(off);
  slot->publish(pictureFrame());
  slot->setParams({});
  slot->paint(target);
  slot->publish(pictureFrame());
  EXPECT_TRUE(slot->latest().shown);
  EXPECT_EQ(slot->skipped(), 1u);
  slot->paint(target);
  EXPECT_EQ(slot->presented(), 3u);

  // A picture no converter takes: deferred once, then the surface's own.
  ffmpegutil::FramePtr broken = testPicture();
  broken->format = AV_PIX_FMT_NONE;
  plivex::VideoFrame bad;
  bad.picture = ffmpegutil::shareFrame(broken.get());
  slot->setParams(off);
  slot->publish(bad);
  slot->setParams({});
  slot->paint(target);
  EXPECT_TRUE(target.seen.mayDefer);
  ASSERT_TRUE(waitFor([&] {
    slot->paint(target);
    return !target.seen.mayDefer;
  })) << "the pool's conversion failed: no more deferring";
}

// A paint that keeps its last picture asks for one conversion of its frame;
// the paints that come while that conversion runs keep their last picture
// too and wait for it, asking for no second conversion of the same frame.
TEST_F(FrameSlotConvertAheadTest, PaintsWhileADeferredFrameIsConvertedAskForNoSecondConversion) {
  // Large pictures: each conversion lasts long enough for many paints.
  const auto largeFrame = [] {
    ffmpegutil::FramePtr picture(av_frame_alloc());
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = 1920;
    picture->height = 1080;
    EXPECT_GE(av_frame_get_buffer(picture.get(), 0), 0);
    for (int plane = 0; plane < 3; ++plane)
      std::memset(picture->data[plane], plane == 0 ? 90 : 128,
                  size_t(picture->linesize[plane]) * size_t(plane == 0 ? 1080 : 540));
    plivex::VideoFrame frame;
    frame.picture = ffmpegutil::shareFrame(picture.get());
    return frame;
  };
  constexpr int kRounds = 20;
  constexpr auto kBound = std::chrono::seconds(20);
  slot->publish(largeFrame());
  slot->paint(target);
  target.defer = true;
  plivex::RenderParams off;
  off.renderEnabled = false;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    slot->setParams(off);
    slot->publish(largeFrame());  // decoded while the page is hidden: not converted
    slot->setParams({});
    const uint64_t asked = slot->conversionsAsked();
    // The surface repaints as fast as it can until the picture is there.
    const auto end = std::chrono::steady_clock::now() + kBound;
    bool converted = false;
    while (!converted && std::chrono::steady_clock::now() < end) {
      slot->paint(target);
      converted = target.seen.frame.shownAs(AheadTarget::kSize, {});
    }
    ASSERT_TRUE(converted);
    EXPECT_EQ(slot->conversionsAsked(), asked + 1);
  }
}

// Ports outlive their streams: once a stream ends, none of the images its
// frames were converted into is kept for the next one.
TEST_F(FrameSlotConvertAheadTest, AnEndedStreamLeavesNoConvertedImageBehind) {
  std::vector<std::weak_ptr<const QImage>> made;
  slot->publish(pictureFrame());
  slot->paint(target);
  for (int i = 0; i < 4; ++i) {
    slot->publish(pictureFrame());
    ASSERT_TRUE(slot->latest().shown);
    made.push_back(slot->latest().shown);
    slot->paint(target);
  }
  target.seen = {};
  slot->detach();
  for (const auto& image : made) EXPECT_TRUE(image.expired());
}
