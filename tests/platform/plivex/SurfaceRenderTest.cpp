// What the surfaces show: colour and digital zoom at conversion time, the
// draw callback on the surface's painter, and skipped pictures counted when a
// surface cannot keep up.
#include <gtest/gtest.h>

#include <QPainter>

#include "PlayerTestSupport.h"
#include "TestPicture.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/FrameSlot.h"
#include "plivex/SoftwareSurface.h"
#include "plivex/YuvConverter.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

QImage convert(const AVFrame& picture, const plivex::RenderParams& params, QSize size = {32, 24}) {
  plivex::YuvConverter converter;
  QImage out;
  EXPECT_TRUE(converter.convert(picture, size, params, out));
  return out;
}

TEST(YuvConverterTest, ScalesStraightToTheTargetSize) {
  auto picture = testPicture();
  const QImage image = convert(*picture, {}, {40, 30});
  EXPECT_EQ(image.size(), QSize(40, 30));
  EXPECT_LT(meanOf(image, {0, 0, 15, 30}).luma(), meanOf(image, {25, 0, 15, 30}).luma());
}

TEST(YuvConverterTest, ColourAdjustmentsChangeThePicture) {
  auto picture = testPicture();
  const QImage neutral = convert(*picture, {});
  const Mean base = meanOf(neutral);
  const QRect colourHalf(20, 0, 12, 24);

  plivex::RenderParams p;
  p.color.brightness = 110;
  EXPECT_GT(meanOf(convert(*picture, p)).luma(), base.luma() + 10);
  p = {};
  p.color.brightness = 20;
  EXPECT_LT(meanOf(convert(*picture, p)).luma(), base.luma() - 10);

  p = {};
  p.color.contrast = 120;  // dark gets darker, bright brighter
  const QImage contrasted = convert(*picture, p);
  EXPECT_LT(meanOf(contrasted, {0, 0, 12, 24}).luma(), meanOf(neutral, {0, 0, 12, 24}).luma());

  p = {};
  p.color.saturation = 0;  // grey: the channels meet
  const Mean grey = meanOf(convert(*picture, p), colourHalf);
  const Mean colour = meanOf(neutral, colourHalf);
  EXPECT_LT(std::abs(grey.r - grey.b), 4.0);
  EXPECT_GT(std::abs(colour.r - colour.b), 40.0);

  p = {};
  p.color.hue = 100;  // colours turn, greys stay
  const QImage turned = convert(*picture, p);
  const Mean turnedColour = meanOf(turned, colourHalf);
  EXPECT_GT(std::abs(turnedColour.r - colour.r) + std::abs(turnedColour.b - colour.b), 30.0);
  const Mean darkBefore = meanOf(neutral, {0, 0, 12, 24});
  const Mean darkAfter = meanOf(turned, {0, 0, 12, 24});
  EXPECT_NEAR(darkAfter.r, darkBefore.r, 3.0);
}

// A surface converts every picture at its size: the scalers are made once
// per shape, whatever swscale keeps of the flags (it adds its own for odd
// widths), not once per picture.
TEST(YuvConverterTest, ScalersAreMadeOncePerShape) {
  auto picture = testPicture();
  const struct {
    QSize size;
    const char* what;
  } cases[] = {{{64, 48}, "own size"},          {{63, 48}, "odd width"},         {{40, 31}, "odd height"},
               {{41, 29}, "both odd"},          {{21, 15}, "shrunk a lot, odd"}, {{101, 77}, "enlarged, odd"},
               {{32, 24}, "shrunk a lot, even"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plivex::YuvConverter converter;
    QImage first, again;
    ASSERT_TRUE(converter.convert(*picture, c.size, {}, first));
    const int made = converter.contextsMade();
    EXPECT_GE(made, 1);
    for (int round = 0; round < 4; ++round) ASSERT_TRUE(converter.convert(*picture, c.size, {}, again));
    EXPECT_EQ(converter.contextsMade(), made);
    EXPECT_EQ(again, first);

    // A colour change keeps the scalers and still shows.
    plivex::RenderParams brighter;
    brighter.color.brightness = 110;
    ASSERT_TRUE(converter.convert(*picture, c.size, brighter, again));
    EXPECT_EQ(converter.contextsMade(), made);
    EXPECT_GT(meanOf(again).luma(), meanOf(first).luma() + 10);
  }

  // Another size makes new ones, and the first size afterwards too.
  plivex::YuvConverter converter;
  QImage out;
  ASSERT_TRUE(converter.convert(*picture, {63, 48}, {}, out));
  const int made = converter.contextsMade();
  ASSERT_TRUE(converter.convert(*picture, {40, 30}, {}, out));
  EXPECT_GT(converter.contextsMade(), made);
  EXPECT_EQ(out.size(), QSize(40, 30));
}

// Shared conversions never write an image somebody still holds (a surface
// showing it, a frame waiting), and reuse one nobody does.
TEST(YuvConverterTest, SharedImagesAreWrittenOnlyOnceNobodyHoldsThem) {
  auto picture = testPicture();
  plivex::YuvConverter converter;
  const QSize size(32, 24);
  auto first = converter.convertShared(*picture, size, {});
  ASSERT_TRUE(first);
  const uchar* firstBits = first->constBits();
  const QImage before = first->copy();
  plivex::RenderParams bright;
  bright.color.brightness = 120;
  auto second = converter.convertShared(*picture, size, bright);
  ASSERT_TRUE(second);
  EXPECT_NE(second->constBits(), firstBits);
  EXPECT_EQ(*first, before) << "still held: untouched";
  const QImage copy = *second;  // a copy of the image holds its pixels too
  second.reset();
  auto third = converter.convertShared(*picture, size, {});
  EXPECT_NE(third->constBits(), copy.constBits());
  EXPECT_GT(meanOf(copy).luma(), meanOf(*third).luma() + 10) << "the copy kept its bright pixels";
  first.reset();
  third.reset();
  auto reused = converter.convertShared(*picture, size, {});
  EXPECT_TRUE(reused->constBits() == firstBits || reused->constBits() != copy.constBits());
  EXPECT_EQ(*reused, before);
  picture->format = AV_PIX_FMT_NONE;
  EXPECT_FALSE(converter.convertShared(*picture, size, {}));
}

TEST(YuvConverterTest, DisplayRegionShowsOnlyThatPartOfThePicture) {
  auto picture = testPicture();
  plivex::RenderParams p;
  p.region = {true, 0, 0, 32, 48};  // the dark half fills the image
  const Mean left = meanOf(convert(*picture, p));
  p.region = {true, 33, 0, 64, 48};  // odd origin: aligned to the chroma grid
  const Mean right = meanOf(convert(*picture, p));
  EXPECT_LT(left.luma() + 50, right.luma());
  // An empty or inverted region shows the whole picture.
  p.region = {true, 10, 10, 10, 10};
  EXPECT_EQ(convert(*picture, p), convert(*picture, {}));
}

class SurfaceTest : public ::testing::Test {
 protected:
  static constexpr int kPort = 20;
  void SetUp() override {
    app();
    m_path = writeStreamFile("surface.h264", framehead::VideoCodec::H264, false);
    m_surface.resize(160, 120);
    m_surface.show();
    ASSERT_EQ(PLIVEX_OpenFile(kPort, m_path.c_str()), 1);
    ASSERT_EQ(PLIVEX_SetPlayPos(kPort, 0.5f), 1);
    ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&m_surface)), 1);
    ASSERT_EQ(PLIVEX_Pause(kPort, 1), 1);
    ASSERT_EQ(PLIVEX_SetPlayPos(kPort, 0.5f), 1);
    ASSERT_TRUE(waitFor([&] { return statsOf(kPort).presented > 0 && m_surface.convertedCount() > 0; }));
  }
  void TearDown() override { releasePort(kPort); }

  // The next image the surface converts after `change`.
  template <typename F>
  QImage imageAfter(F change) {
    const uint64_t before = m_surface.convertedCount();
    change();
    EXPECT_TRUE(waitFor([&] { return m_surface.convertedCount() > before; }));
    return m_surface.lastImage();
  }

  QApplication& m_app = app();  // before the widget
  std::string m_path;
  plivex::SoftwareSurface m_surface;
};

// A repaint without a new picture (a hover over the window, a title change)
// shows the picture converted last; a new size shows that picture scaled
// until it is converted once more, off the GUI thread.
TEST_F(SurfaceTest, ARepaintWithoutANewPictureConvertsNothingAndAResizeConvertsOnceElsewhere) {
  const QImage shown = m_surface.lastImage();
  const uint64_t before = m_surface.convertedCount();
  const uint64_t here = m_surface.convertedHere();
  // The paused seek's picture may still come after the one the set-up waited
  // for (the pause and the seek reach the decode thread whenever it runs):
  // each picture the port presents from now on is converted once, and only
  // those and the resize may add conversions.
  const uint64_t presented = statsOf(kPort).presented;
  const auto added = [&](uint64_t extra) {
    return m_surface.convertedCount() == before + (statsOf(kPort).presented - presented) + extra;
  };
  for (int i = 0; i < 3; ++i) m_surface.repaint();
  EXPECT_TRUE(waitFor([&] { return added(0); })) << m_surface.convertedCount() - before;
  const QImage grabbed = m_surface.grab().toImage().convertToFormat(shown.format());
  EXPECT_EQ(grabbed.copy(0, 0, shown.width(), shown.height()), shown);  // the picture, not an empty surface

  const uint64_t presentedAtResize = statsOf(kPort).presented;
  m_surface.resize(200, 150);
  m_surface.repaint();
  const QImage scaled = m_surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NEAR(meanOf(scaled).luma(), meanOf(shown).luma(), 4.0) << "the last picture, scaled, not black";
  ASSERT_TRUE(waitFor([&] { return m_surface.lastImage().size() == QSize(200, 150); }));
  for (int i = 0; i < 3; ++i) m_surface.repaint();
  // The resize converts the last picture once more, unless a picture that
  // came after it was converted at the new size first: then that one served it.
  EXPECT_TRUE(waitFor([&] { return added(1) || (statsOf(kPort).presented > presentedAtResize && added(0)); }))
      << m_surface.convertedCount() - before;
  EXPECT_EQ(m_surface.convertedHere(), here) << "converted off the GUI thread";
}

TEST_F(SurfaceTest, ColourAndRegionApplyWhenThePortChangesThem) {
  const QImage neutral = m_surface.lastImage();
  const QImage bright = imageAfter([] { PLIVEX_SetColor(kPort, 0, 120, 64, 64, 64); });
  EXPECT_GT(meanOf(bright).luma(), meanOf(neutral).luma() + 10);
  int32_t b, c, s, h;
  ASSERT_EQ(PLIVEX_GetColor(kPort, 0, &b, &c, &s, &h), 1);
  EXPECT_EQ(b, 120);
  EXPECT_EQ(PLIVEX_SetColor(kPort, 0, 200, 64, 64, 64), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_PARAMETER);

  const PLIVEX_Rect quarter{0, 0, 160, 120};
  const QImage zoomed = imageAfter([&] {
    PLIVEX_SetColor(kPort, 0, 64, 64, 64, 64);
    PLIVEX_SetDisplayRegion(kPort, 0, &quarter, nullptr, 1);
  });
  EXPECT_NE(zoomed, neutral);
  const QImage whole = imageAfter([] { PLIVEX_SetDisplayRegion(kPort, 0, nullptr, nullptr, 0); });
  EXPECT_EQ(whole, neutral);
  EXPECT_EQ(PLIVEX_SetDisplayRegion(kPort, 0, nullptr, nullptr, 1), 0);
}

TEST_F(SurfaceTest, DrawCallbackPaintsOverThePicture) {
  struct Seen {
    std::atomic<int> calls{0};
    std::atomic<bool> painter{false};
  } seen;
  auto draw = [](int32_t port, void* painter, void* user) {
    auto* s = static_cast<Seen*>(user);
    if (port == kPort && painter) {
      s->painter = true;
      static_cast<QPainter*>(painter)->fillRect(0, 0, 10, 10, Qt::red);
    }
    ++s->calls;
  };
  ASSERT_EQ(PLIVEX_RigisterDrawFun(kPort, draw, &seen), 1);
  m_surface.update();
  ASSERT_TRUE(waitFor([&] { return seen.calls.load() > 0; }));
  EXPECT_TRUE(seen.painter);
  const QImage grabbed = m_surface.grab().toImage();
  EXPECT_EQ(QColor(grabbed.pixel(5, 5)), QColor(Qt::red));
  EXPECT_NE(QColor(grabbed.pixel(80, 60)), QColor(Qt::red));
}

TEST(SkippedFramesTest, ASurfaceThatCannotKeepUpSeesTheNewestAndSkipsAreCounted) {
  constexpr int kPort = 21;
  app();
  StalledSurface surface;
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  const uint64_t frames = uint64_t(smallSpec().frames);
  // Every picture but the newest was replaced before the surface took it.
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).skipped == frames - 1; })) << statsOf(kPort).skipped;
  PLIVEX_FrameStats s = statsOf(kPort);
  EXPECT_EQ(s.decoded, frames);
  EXPECT_EQ(s.presented, 0u);
  EXPECT_EQ(PLIVEX_GetSkippedFrames(kPort), frames - 1);
  // The surface finally paints: it gets the newest picture, once.
  ASSERT_TRUE(surface.slot());
  const plivex::PaintState newest = paintOnce(*surface.slot());
  EXPECT_TRUE(newest.fresh);
  EXPECT_TRUE(newest.frame);
  EXPECT_FALSE(paintOnce(*surface.slot()).fresh);
  EXPECT_EQ(statsOf(kPort).presented, 1u);
  releasePort(kPort);
}

TEST(SkippedFramesTest, RenderingOffConvertsNothing) {
  constexpr int kPort = 22;
  app();
  plivex::SoftwareSurface surface;
  surface.resize(64, 48);
  surface.show();
  const int32_t off = 0;
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &off), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).decoded == uint64_t(smallSpec().frames); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(surface.convertedCount(), 0u);
  EXPECT_EQ(statsOf(kPort).skipped, 0u);
  const int32_t on = 1;
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &on), 1);
  ASSERT_TRUE(waitFor([&] { return surface.convertedCount() > 0; }));
  releasePort(kPort);
  const int32_t restore = 1;
  PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &restore);
}

// Another renderer (the fisheye thread) draws the window while the port's
// own rendering is off: its picture shows at the surface's size, the size
// of the last paint is known to it, and rendering on again forgets it.
TEST(SkippedFramesTest, AnotherRenderersPictureShowsWhileRenderingIsOff) {
  constexpr int kPort = 25;
  app();
  plivex::SoftwareSurface surface;
  surface.resize(64, 48);
  int32_t width = 0, height = 0;
  EXPECT_EQ(PLIVEX_GetWindowSize(kPort, &width, &height), 0) << "no paint yet";
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  surface.show();
  ASSERT_TRUE(waitFor([&] { return PLIVEX_GetWindowSize(kPort, &width, &height) == 1; }));
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);

  // A 16 x 12 red picture with rubbish after each row.
  constexpr int kWidth = 16, kHeight = 12, kStride = kWidth * 4 + 8;
  std::vector<uint8_t> rgba(size_t(kStride) * kHeight, 0x77);
  for (int row = 0; row < kHeight; ++row)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* px = &rgba[size_t(row * kStride + x * 4)];
      px[0] = 255, px[1] = 0, px[2] = 0, px[3] = 255;
    }
  // Shown only while someone else draws the window.
  ASSERT_EQ(PLIVEX_PresentImage(kPort, rgba.data(), kWidth, kHeight, kStride), 1);
  EXPECT_NE(surface.grab().toImage().pixel(32, 24), qRgb(255, 0, 0));
  const int32_t off = 0, on = 1;
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &off), 1);
  ASSERT_EQ(PLIVEX_PresentImage(kPort, rgba.data(), kWidth, kHeight, kStride), 1);
  const QImage shown = surface.grab().toImage();
  EXPECT_EQ(shown.size(), QSize(64, 48));
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(63, 47), qRgb(255, 0, 0)) << "scaled to the whole window";

  struct Bad {
    const char* why;
    const uint8_t* data;
    int32_t width, height, stride;
  };
  const Bad bad[] = {{"no data", nullptr, kWidth, kHeight, kStride},
                     {"no width", rgba.data(), 0, kHeight, kStride},
                     {"too high", rgba.data(), kWidth, 8193, kStride},
                     {"rows overlap", rgba.data(), kWidth, kHeight, kWidth * 4 - 1}};
  for (const Bad& b : bad) {
    EXPECT_EQ(PLIVEX_PresentImage(kPort, b.data, b.width, b.height, b.stride), 0) << b.why;
    EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_PARAMETER) << b.why;
  }

  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &on), 1);
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &off), 1);
  EXPECT_NE(surface.grab().toImage().pixel(32, 24), qRgb(255, 0, 0)) << "forgotten when rendering came back";
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &on), 1);

  // The port moves to another window that has not painted yet: the size
  // is not the window's it left, nor once the port has stopped.
  plivex::SoftwareSurface other;
  other.resize(32, 24);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&other)), 1);
  EXPECT_EQ(PLIVEX_GetWindowSize(kPort, &width, &height), 0);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  surface.update();
  ASSERT_TRUE(waitFor([&] { return PLIVEX_GetWindowSize(kPort, &width, &height) == 1; }));
  releasePort(kPort);
  EXPECT_EQ(PLIVEX_GetWindowSize(kPort, &width, &height), 0);
}

// A page hidden and shown again: its windows' rendering was turned off while
// hidden and is turned back on only a moment after the page shows. A window
// painted in that moment shows the picture it showed before, converting
// nothing, not black; one whose stream was stopped meanwhile shows empty.
TEST(SkippedFramesTest, AWindowShownBeforeItsRenderingIsBackKeepsItsPicture) {
  constexpr int kPort = 26;
  app();
  QWidget page;
  page.resize(64, 48);
  plivex::SoftwareSurface surface(&page);
  surface.resize(64, 48);
  page.show();
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&surface)), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  // Every picture taken or replaced: the last one has been painted.
  const uint64_t frames = uint64_t(smallSpec().frames);
  ASSERT_TRUE(waitFor([&] {
    QCoreApplication::processEvents();
    const PLIVEX_FrameStats stats = statsOf(kPort);
    return stats.decoded == frames && stats.presented + stats.skipped == frames;
  }));
  const QImage last = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_GT(meanOf(last).luma(), 8.0) << "a picture, not black";

  const int32_t off = 0, on = 1;
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &off), 1);
  page.hide();
  QCoreApplication::processEvents();
  page.show();
  const uint64_t converted = surface.convertedCount();
  const QImage held = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(held == last) << "the picture shown before the page was hidden";
  EXPECT_EQ(surface.convertedCount(), converted) << "rendering is off: nothing converted";
  surface.resize(80, 60);
  const QImage resized = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(resized.size(), QSize(80, 60));
  EXPECT_NEAR(meanOf(resized).luma(), meanOf(last).luma(), 4.0) << "scaled, not black";
  EXPECT_EQ(surface.convertedCount(), converted);

  // The delayed resume: the window gets its picture at its new size,
  // converted off the GUI thread.
  const uint64_t here = surface.convertedHere();
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &on), 1);
  EXPECT_TRUE(waitFor([&] {
    QCoreApplication::processEvents();
    return surface.convertedCount() > converted;
  }));
  EXPECT_EQ(surface.lastImage().size(), QSize(80, 60));
  EXPECT_EQ(surface.convertedHere(), here);

  // Paused, hidden, and its stream stopped before the page comes back.
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &off), 1);
  page.hide();
  releasePort(kPort);
  page.show();
  const QImage ended = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(ended.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_LT(meanOf(ended).luma(), 1.0) << "a window whose stream ended keeps no picture";
  PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &on);
}

}  // namespace

namespace {

// A window reused for another port and then closed: the first port goes on
// decoding and must never reach the closed window.
TEST(SurfaceLifetimeTest, AWindowReusedAndClosedIsNeverCalledAgain) {
  constexpr int kFirst = 23, kSecond = 24;
  app();
  const auto& stream = privateStream(framehead::VideoCodec::H264, false);
  const uint64_t frames = uint64_t(smallSpec().frames);
  auto* window = new plivex::SoftwareSurface;
  window->resize(64, 48);
  window->show();
  ASSERT_EQ(PLIVEX_OpenStream(kFirst, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_OpenStream(kSecond, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kFirst, static_cast<plivex::IVideoSurface*>(window)), 1);
  ASSERT_TRUE(feed(kFirst, stream, 65536));
  ASSERT_TRUE(waitFor([&] { return statsOf(kFirst).decoded == frames; }));

  ASSERT_EQ(PLIVEX_Play(kSecond, static_cast<plivex::IVideoSurface*>(window)), 1);
  ASSERT_TRUE(feed(kSecond, stream, 65536));
  ASSERT_TRUE(waitFor([&] { return statsOf(kSecond).presented > 0; }));
  delete window;

  ASSERT_TRUE(feed(kFirst, stream, 65536));
  ASSERT_TRUE(feed(kSecond, stream, 65536));
  ASSERT_TRUE(waitFor(
      [&] { return statsOf(kFirst).decoded == 2 * frames && statsOf(kSecond).decoded == 2 * frames; }));
  QCoreApplication::processEvents();
  releasePort(kFirst);
  releasePort(kSecond);
}

// A port moved to another window leaves the first one: only the new window
// takes its pictures.
TEST(SurfaceLifetimeTest, APortMovedToAnotherWindowLeavesTheFirst) {
  constexpr int kPort = 25;
  app();
  StalledSurface first, second;
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&first)), 1);
  ASSERT_TRUE(first.slot());
  ASSERT_EQ(PLIVEX_Play(kPort, static_cast<plivex::IVideoSurface*>(&second)), 1);
  EXPECT_FALSE(first.slot());
  ASSERT_TRUE(second.slot());
  const int before = first.notified.load();
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).decoded == uint64_t(smallSpec().frames); }));
  EXPECT_EQ(first.notified.load(), before);
  EXPECT_GT(second.notified.load(), 0);
  releasePort(kPort);
}

}  // namespace
