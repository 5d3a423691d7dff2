// Shrinking a large picture a lot takes a cheaper path (scale in YUV, then
// convert): it must look like the plain path, colour and range included. Odd
// sizes are converted one pixel wider and one line taller than shown: every
// shown pixel must still be the picture's, the last column and line included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TestPicture.h"
#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/YuvConverter.h"

using namespace plivextest;

namespace {

constexpr int kWidth = 320, kHeight = 180;

// Four quadrants: dark grey, light grey, red-ish and blue-ish.
ffmpegutil::FramePtr quadrantPicture(AVPixelFormat format) {
  ffmpegutil::FramePtr f(av_frame_alloc());
  f->format = format;
  f->width = kWidth;
  f->height = kHeight;
  if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      f->data[0][y * f->linesize[0] + x] = y < kHeight / 2 ? (x < kWidth / 2 ? 50 : 180) : 110;
  for (int y = 0; y < kHeight / 2; ++y)
    for (int x = 0; x < kWidth / 2; ++x) {
      const bool bottom = y >= kHeight / 4, right = x >= kWidth / 4;
      f->data[1][y * f->linesize[1] + x] = !bottom ? 128 : right ? 200 : 90;
      f->data[2][y * f->linesize[2] + x] = !bottom ? 128 : right ? 90 : 200;
    }
  return f;
}

QImage convertTo(plivex::YuvConverter& converter, const AVFrame& picture, QSize size,
                 const plivex::RenderParams& params = {}) {
  QImage out;
  EXPECT_TRUE(converter.convert(picture, size, params, out));
  return out;
}

// The mean of each quadrant, inside a margin that keeps the edges out.
std::vector<Mean> quadrants(const QImage& image) {
  const int w = image.width() / 2, h = image.height() / 2, mx = w / 4, my = h / 4;
  std::vector<Mean> means;
  for (int qy = 0; qy < 2; ++qy)
    for (int qx = 0; qx < 2; ++qx)
      means.push_back(meanOf(image, {qx * w + mx, qy * h + my, w - 2 * mx, h - 2 * my}));
  return means;
}

void expectAlike(const QImage& shrunk, const QImage& reference) {
  const auto a = quadrants(shrunk), b = quadrants(reference);
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a[i].r, b[i].r, 3.0);
    EXPECT_NEAR(a[i].g, b[i].g, 3.0);
    EXPECT_NEAR(a[i].b, b[i].b, 3.0);
  }
}

TEST(ShrinkConvertTest, ShrinkingALotLooksLikeThePictureAtItsOwnSize) {
  auto picture = quadrantPicture(AV_PIX_FMT_YUV420P);
  plivex::YuvConverter converter;
  const QImage whole = convertTo(converter, *picture, {kWidth, kHeight});
  for (const QSize size : {QSize(160, 90), QSize(106, 60), QSize(64, 36)}) {
    SCOPED_TRACE(size.width());
    const QImage shrunk = convertTo(converter, *picture, size);
    ASSERT_EQ(shrunk.size(), size);
    expectAlike(shrunk, whole);
  }
}

TEST(ShrinkConvertTest, ColourAdjustmentsApplyTheSameWhenShrinkingALot) {
  auto picture = quadrantPicture(AV_PIX_FMT_YUV420P);
  plivex::RenderParams p;
  p.color.brightness = 100;
  p.color.contrast = 90;
  p.color.saturation = 30;
  p.color.hue = 90;
  plivex::YuvConverter converter;
  const QImage whole = convertTo(converter, *picture, {kWidth, kHeight}, p);
  const QImage shrunk = convertTo(converter, *picture, {80, 45}, p);
  expectAlike(shrunk, whole);
  EXPECT_GT(std::abs(meanOf(shrunk).luma() - meanOf(convertTo(converter, *picture, {80, 45})).luma()), 10.0);
}

TEST(ShrinkConvertTest, FullAndLimitedRangePicturesInTurnKeepTheirOwnRange) {
  // Same size and layout: only the range tells them apart, so one converter
  // must not keep the first picture's range for the second.
  auto limited = quadrantPicture(AV_PIX_FMT_YUV420P);
  auto full = quadrantPicture(AV_PIX_FMT_YUVJ420P);
  for (const QSize size : {QSize(kWidth, kHeight), QSize(64, 36)}) {
    SCOPED_TRACE(size.width());
    plivex::YuvConverter fresh;
    const QImage fullAlone = convertTo(fresh, *full, size);
    plivex::YuvConverter converter;
    const QImage limitedFirst = convertTo(converter, *limited, size);
    const QImage fullAfter = convertTo(converter, *full, size);
    EXPECT_EQ(fullAfter, fullAlone);
    // Luma 50 is darker read as limited range (stretched from 16) than as full range.
    EXPECT_GT(quadrants(fullAfter)[0].luma(), quadrants(limitedFirst)[0].luma() + 5);
  }
}

// Linear ramps (luma left to right, Cb top to bottom, Cr right to left):
// whatever filter shrinks them, an output pixel keeps the value at its
// centre, so each pixel can be checked against the ramps themselves.
struct Ramps {
  int width, height;
  bool fullRange;
  double luma(double x) const { return 30.0 + 180.0 * x / (width - 1); }
  double cb(double y) const { return 70.0 + 120.0 * y / ((height + 1) / 2 - 1); }
  double cr(double x) const { return 190.0 - 120.0 * x / ((width + 1) / 2 - 1); }
};

ffmpegutil::FramePtr rampPicture(const Ramps& r) {
  ffmpegutil::FramePtr f(av_frame_alloc());
  f->format = r.fullRange ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  f->width = r.width;
  f->height = r.height;
  if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) f->data[0][y * f->linesize[0] + x] = uint8_t(std::lround(r.luma(x)));
  for (int y = 0; y < (r.height + 1) / 2; ++y)
    for (int x = 0; x < (r.width + 1) / 2; ++x) {
      f->data[1][y * f->linesize[1] + x] = uint8_t(std::lround(r.cb(y)));
      f->data[2][y * f->linesize[2] + x] = uint8_t(std::lround(r.cr(x)));
    }
  return f;
}

// The colour of output pixel (x, y) of a `size` picture of the ramps: each
// plane read at the pixel's centre (chroma at the centre of the pair of
// pixels one chroma sample covers), converted with BT.601.
QRgb expectedPixel(const Ramps& r, QSize size, int x, int y) {
  auto at = [](int i, int in, int out) { return std::clamp((i + 0.5) * in / out - 0.5, 0.0, in - 1.0); };
  const int cw = (r.width + 1) / 2, ch = (r.height + 1) / 2;
  const int ow = (size.width() + 1) / 2, oh = (size.height() + 1) / 2;
  const double luma = r.luma(at(x, r.width, size.width()));
  const double u = r.cb(at(y / 2, ch, oh)) - 128, v = r.cr(at(x / 2, cw, ow)) - 128;
  const double yy = r.fullRange ? luma : (luma - 16) * 255.0 / 219.0;
  const double k = r.fullRange ? 1.0 : 255.0 / 224.0;
  auto byte = [](double c) { return int(std::clamp(std::lround(c), 0L, 255L)); };
  return qRgb(byte(yy + k * 1.402 * v), byte(yy - k * (0.344136 * u + 0.714136 * v)),
              byte(yy + k * 1.772 * u));
}

struct SizeCase {
  Ramps ramps;
  QSize size;
};

class OddSizeConvert : public ::testing::TestWithParam<SizeCase> {};

TEST_P(OddSizeConvert, EveryShownPixelIsThePictureAtItsPlace) {
  const SizeCase c = GetParam();
  auto picture = rampPicture(c.ramps);
  ASSERT_TRUE(picture);
  plivex::YuvConverter converter;
  // Twice into the same converter: the second conversion reuses its buffers.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const QImage image = convertTo(converter, *picture, c.size);
    ASSERT_EQ(image.size(), c.size);
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < c.size.height(); ++y)
      for (int x = 0; x < c.size.width(); ++x) {
        const QRgb got = image.pixel(x, y), want = expectedPixel(c.ramps, c.size, x, y);
        const int d = std::max({std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                                std::abs(qBlue(got) - qBlue(want))});
        if (d > worst) {
          worst = d;
          wx = x;
          wy = y;
        }
      }
    // Filters, rounding and the chroma's sharing of pixel pairs stay within a few steps.
    EXPECT_LE(worst, 8) << "at " << wx << "," << wy;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, OddSizeConvert,
    ::testing::Values(SizeCase{{320, 180, false}, {161, 91}}, SizeCase{{320, 180, false}, {160, 91}},
                      SizeCase{{320, 180, false}, {161, 90}}, SizeCase{{320, 180, false}, {160, 90}},
                      SizeCase{{320, 180, true}, {107, 61}}, SizeCase{{704, 576, false}, {351, 287}},
                      SizeCase{{704, 576, false}, {87, 71}}, SizeCase{{320, 180, false}, {319, 179}},
                      SizeCase{{321, 181, false}, {161, 91}}),
    [](const auto& info) {
      const SizeCase& c = info.param;
      return std::to_string(c.ramps.width) + "x" + std::to_string(c.ramps.height) + "to" +
             std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()) +
             (c.ramps.fullRange ? "full" : "");
    });

TEST(ShrinkConvertTest, TinyWindowsShowAFlatPictureFlat) {
  // Windows a few pixels wide or high, odd and even: the extra column and
  // line of an odd size stay inside the buffers, and no pixel shown comes
  // from outside the picture.
  const struct {
    int width, height;
    QSize size;
  } cases[] = {{14, 10, {3, 3}}, {14, 10, {1, 1}}, {6, 6, {5, 5}},
               {20, 20, {3, 7}}, {64, 48, {2, 1}}, {64, 48, {33, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " +
                 std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
    ffmpegutil::FramePtr f(av_frame_alloc());
    f->format = AV_PIX_FMT_YUV420P;
    f->width = c.width;
    f->height = c.height;
    ASSERT_GE(av_frame_get_buffer(f.get(), 0), 0);
    for (int y = 0; y < c.height; ++y) std::fill_n(f->data[0] + y * f->linesize[0], c.width, uint8_t(120));
    for (int y = 0; y < (c.height + 1) / 2; ++y) {
      std::fill_n(f->data[1] + y * f->linesize[1], (c.width + 1) / 2, uint8_t(90));
      std::fill_n(f->data[2] + y * f->linesize[2], (c.width + 1) / 2, uint8_t(170));
    }
    plivex::YuvConverter converter;
    const QImage image = convertTo(converter, *f, c.size);
    ASSERT_EQ(image.size(), c.size);
    // BT.601 of Y 120, Cb 90, Cr 170, limited range.
    const double yy = (120 - 16) * 255.0 / 219.0, k = 255.0 / 224.0, u = 90 - 128, v = 170 - 128;
    const QRgb want =
        qRgb(int(std::lround(yy + k * 1.402 * v)), int(std::lround(yy - k * (0.344136 * u + 0.714136 * v))),
             int(std::lround(yy + k * 1.772 * u)));
    for (int y = 0; y < c.size.height(); ++y)
      for (int x = 0; x < c.size.width(); ++x) {
        const QRgb got = image.pixel(x, y);
        ASSERT_NEAR(qRed(got), qRed(want), 3) << "at " << x << "," << y;
        ASSERT_NEAR(qGreen(got), qGreen(want), 3) << "at " << x << "," << y;
        ASSERT_NEAR(qBlue(got), qBlue(want), 3) << "at " << x << "," << y;
      }
  }
}

TEST(ShrinkConvertTest, SizeChangesMidStreamConvertAsAFreshConverterDoes) {
  // Pictures and window sizes change while a port plays: odd and even,
  // larger and smaller, each must come out as from a converter that never
  // saw the others (no column, line or table left from an earlier size).
  auto small = rampPicture({320, 180, false}), large = rampPicture({704, 576, false});
  ASSERT_TRUE(small && large);
  const struct Step {
    const AVFrame* picture;
    QSize size;
  } steps[] = {{small.get(), {161, 91}}, {small.get(), {162, 92}},  {large.get(), {351, 287}},
               {small.get(), {97, 55}},  {large.get(), {352, 288}}, {small.get(), {161, 91}}};
  plivex::YuvConverter converter;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.size.width()) + "x" + std::to_string(step.size.height()));
    plivex::YuvConverter fresh;
    const QImage expected = convertTo(fresh, *step.picture, step.size);
    const std::shared_ptr<const QImage> shared = converter.convertShared(*step.picture, step.size, {});
    ASSERT_TRUE(shared);
    EXPECT_EQ(*shared, expected);
    EXPECT_EQ(convertTo(converter, *step.picture, step.size), expected);
  }
}

}  // namespace
