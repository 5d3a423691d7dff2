// Shrinking a large picture a lot takes a cheaper path (scale in YUV, then
// convert): it must look like the plain path, colour and range included.
#include <gtest/gtest.h>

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

}  // namespace
