// The box filter that starts large reductions: exact block means, the sizes
// it gives, and what it is for (fine detail averages out instead of aliasing).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "TestPicture.h"
#include "plivex/BoxShrinker.h"
#include "plivex/YuvConverter.h"

using namespace plivextest;

namespace {

struct Factors {
  int kx, ky;
};

class BoxShrinkerPlane : public ::testing::TestWithParam<Factors> {};

// The rounded mean as the box filter defines it (a reciprocal of the area,
// so a tie may go either way, but always the same way on every path).
uint8_t roundedMean(uint32_t sum, int area) {
  const uint32_t scale = ((1u << 23) + uint32_t(area) / 2) / uint32_t(area);
  return uint8_t((sum * scale + (1u << 22)) >> 23);
}

TEST_P(BoxShrinkerPlane, EverySampleIsTheRoundedMeanOfItsBlock) {
  const auto [kx, ky] = GetParam();
  // Odd sizes and a stride wider than the line: the tail columns and rows
  // that do not fill a block are left out, nothing past the line is read
  // (the last line ends where the buffer does). Widths whose lines the
  // vector steps fill, end with a step that overlaps the one before, start
  // with a step that would read past the line, or are all plain code.
  for (const int width : {250, 97, 75, 41, 29, 26, 9}) {
    SCOPED_TRACE(width);
    const int height = 61, stride = width + 34;
    std::vector<uint8_t> src(size_t(stride) * (height - 1) + size_t(width), 0xEE);
    std::mt19937 rng(7);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) src[size_t(y) * stride + x] = uint8_t(rng());
    const int outW = width / kx, outH = height / ky, outStride = outW + 5;
    std::vector<uint8_t> dst(size_t(outStride) * outH + 1, 0x55);

    plivex::BoxShrinker shrinker;
    shrinker.shrinkPlane(src.data(), stride, width, height, kx, ky, dst.data(), outStride);
    for (int y = 0; y < outH; ++y)
      for (int x = 0; x < outW; ++x) {
        uint32_t sum = 0;
        for (int j = 0; j < ky; ++j)
          for (int i = 0; i < kx; ++i) sum += src[size_t(y * ky + j) * stride + size_t(x * kx + i)];
        ASSERT_EQ(dst[size_t(y) * outStride + x], roundedMean(sum, kx * ky)) << "at " << x << "," << y;
      }
    // Only the output samples are written.
    for (int y = 0; y < outH; ++y)
      for (int x = outW; x < outStride; ++x) ASSERT_EQ(dst[size_t(y) * outStride + x], 0x55);
  }
}

// Every block width, with blocks one line high, square, and taller than wide.
INSTANTIATE_TEST_SUITE_P(
    Factors, BoxShrinkerPlane,
    ::testing::Values(Factors{1, 1}, Factors{2, 2}, Factors{3, 3}, Factors{4, 4}, Factors{5, 5},
                      Factors{6, 6}, Factors{7, 7}, Factors{8, 8}, Factors{1, 4}, Factors{2, 1},
                      Factors{3, 1}, Factors{4, 1}, Factors{5, 1}, Factors{6, 1}, Factors{7, 1},
                      Factors{8, 1}, Factors{1, 3}, Factors{2, 3}, Factors{3, 2}, Factors{4, 3},
                      Factors{5, 3}, Factors{6, 2}, Factors{7, 2}, Factors{8, 3}, Factors{2, 8},
                      Factors{3, 8}, Factors{4, 8}, Factors{5, 8}, Factors{6, 8}, Factors{7, 8}),
    [](const auto& info) { return std::to_string(info.param.kx) + "x" + std::to_string(info.param.ky); });

TEST(BoxShrinker, ConstantAndExtremePlanesStayExact) {
  plivex::BoxShrinker shrinker;
  for (const uint8_t value : {uint8_t(0), uint8_t(16), uint8_t(128), uint8_t(235), uint8_t(255)})
    for (const int k : {2, 3, 4, 5, 6, 7, 8}) {
      const int side = 8 * k;
      std::vector<uint8_t> src(size_t(side) * side, value), dst(64, 0);
      shrinker.shrinkPlane(src.data(), side, side, side, k, k, dst.data(), 8);
      for (const uint8_t v : dst) ASSERT_EQ(v, value) << "value " << int(value) << " factor " << k;
    }
}

TEST(BoxShrinker, FactorsAreTheWholePartOfTheRatioFromTwoUp) {
  struct Case {
    int source, target, factor;
  } cases[] = {{1920, 640, 3}, {1920, 960, 2}, {1920, 961, 1}, {1920, 1920, 1}, {1920, 3840, 1},
               {1080, 270, 4}, {1920, 700, 2}, {3840, 240, 8}, {100, 0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(plivex::BoxShrinker::factorFor(c.source, c.target), c.factor) << c.source << " -> " << c.target;
}

TEST(BoxShrinker, PictureSizesAreEvenAndTooSmallPicturesAreRefused) {
  std::vector<uint8_t> y(64 * 64, 100), u(32 * 32, 128), v(32 * 32, 128);
  const uint8_t* planes[3] = {y.data(), u.data(), v.data()};
  const int strides[3] = {64, 32, 32};
  plivex::BoxShrinker shrinker;
  const AVFrame* out = shrinker.shrink420(planes, strides, 63, 45, 3, 2);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->width, 20);   // 63 / 3 = 21, down to even
  EXPECT_EQ(out->height, 22);  // 45 / 2 = 22
  EXPECT_EQ(out->data[0][0], 100);
  EXPECT_EQ(out->data[1][0], 128);
  EXPECT_EQ(shrinker.shrink420(planes, strides, 3, 64, 2, 1), nullptr);  // 2 x 2 would need 4 columns
}

// One bright line in every three: shrunk by three, every output line covers
// one bright and two dark lines, so the picture must come out an even dark
// grey. Reading only every third line would see nothing but bright lines.
TEST(BoxShrinker, FineDetailAveragesOutInsteadOfAliasing) {
  ffmpegutil::FramePtr f(av_frame_alloc());
  f->format = AV_PIX_FMT_YUV420P;
  f->width = 192;
  f->height = 108;
  ASSERT_EQ(av_frame_get_buffer(f.get(), 0), 0);
  for (int y = 0; y < f->height; ++y)
    std::fill_n(f->data[0] + y * f->linesize[0], f->width, y % 3 == 0 ? 235 : 16);
  for (int p = 1; p < 3; ++p)
    for (int y = 0; y < f->height / 2; ++y) std::fill_n(f->data[p] + y * f->linesize[p], f->width / 2, 128);
  plivex::YuvConverter converter;
  QImage out;
  ASSERT_TRUE(converter.convert(*f, QSize(64, 36), {}, out));
  // Mean luma (235 + 16 + 16) / 3 = 89 in limited range: about 85 in RGB.
  int lo = 255, hi = 0;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      lo = std::min(lo, qGreen(out.pixel(x, y)));
      hi = std::max(hi, qGreen(out.pixel(x, y)));
    }
  EXPECT_LE(hi - lo, 4);
  EXPECT_NEAR(meanOf(out).luma(), 85.0, 6.0);
}

}  // namespace
