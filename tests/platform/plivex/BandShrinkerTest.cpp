// The box filter run on the rows the decoder finishes: it must give exactly
// what filtering the finished picture gives, and give nothing whenever it
// cannot be sure the rows it saw are that picture's (a gap, rows again,
// another buffer, a damaged picture), so the converter filters it itself.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ffmpegutil/FfmpegObjects.h"
#include "plivex/BandShrinker.h"
#include "plivex/BoxShrinker.h"
#include "plivex/Packet.h"
#include "plivex/VideoDecoder.h"
#include "plivex/YuvConverter.h"
#include "synthvideo/SyntheticVideo.h"

namespace {

ffmpegutil::FramePtr noisePicture(int width, int height, unsigned variant) {
  ffmpegutil::FramePtr f(av_frame_alloc());
  f->format = AV_PIX_FMT_YUV420P;
  f->width = width;
  f->height = height;
  if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
  std::mt19937 rng(variant);
  for (int i = 0; i < 3; ++i) {
    const int w = i ? (width + 1) / 2 : width, h = i ? (height + 1) / 2 : height;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) f->data[i][ptrdiff_t(y) * f->linesize[i] + x] = uint8_t(rng());
  }
  return f;
}

// The first stage of the converter for the whole picture, as a reference.
struct Reference {
  plivex::BoxShrinker shrinker;
  const AVFrame* of(const AVFrame& picture, int kx, int ky) {
    const uint8_t* planes[3] = {picture.data[0], picture.data[1], picture.data[2]};
    const int strides[3] = {picture.linesize[0], picture.linesize[1], picture.linesize[2]};
    return shrinker.shrink420(planes, strides, picture.width, picture.height, kx, ky);
  }
};

void expectSamePlanes(const AVFrame& a, const AVFrame& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  for (int i = 0; i < 3; ++i) {
    const int w = i ? a.width / 2 : a.width, h = i ? a.height / 2 : a.height;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(a.data[i][ptrdiff_t(y) * a.linesize[i] + x], b.data[i][ptrdiff_t(y) * b.linesize[i] + x])
            << "plane " << i << " at " << x << "," << y;
  }
}

// Feeds rows [0, height) as bands: the first `first` rows, then `step` rows
// at a time (what a decoder whose deblocking lags a few rows behind gives).
void feedBands(plivex::BandShrinker& bands, const AVFrame& picture, int first, int step) {
  int y = 0;
  for (int rows = first; y < picture.height; rows = step) {
    const int h = std::min(rows, picture.height - y);
    bands.addBand(picture, picture.width, picture.height, y, h);
    y += h;
  }
}

struct BandCase {
  const char* name;
  int width, height;
  QSize target;
  int first, step;  // band heights
};

class BandShrink : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandShrink, RowsShrunkAsTheyComeEqualTheFinishedPictureShrunk) {
  const BandCase c = GetParam();
  const auto picture = noisePicture(c.width, c.height, 11);
  ASSERT_TRUE(picture);
  const int kx = plivex::BoxShrinker::factorFor(c.width, c.target.width());
  const int ky = plivex::BoxShrinker::factorFor(c.height, c.target.height());
  plivex::BandShrinker bands;
  // Twice on one shrinker: a second picture starts from nothing.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    bands.begin(c.target.width(), c.target.height());
    feedBands(bands, *picture, c.first, c.step);
    const AVFrame* shrunk = bands.result(*picture, kx, ky);
    ASSERT_NE(shrunk, nullptr);
    Reference reference;
    expectSamePlanes(*shrunk, *reference.of(*picture, kx, ky));
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BandShrink,
                         ::testing::Values(BandCase{"Hd4x4", 1920, 1080, QSize(480, 270), 12, 16},
                                           BandCase{"Pal2x3", 704, 576, QSize(240, 192), 12, 16},
                                           BandCase{"OneBand", 704, 576, QSize(240, 192), 576, 576},
                                           BandCase{"RowByRow", 352, 288, QSize(88, 72), 1, 1},
                                           BandCase{"OddSizes3x3", 351, 287, QSize(100, 90), 7, 5},
                                           BandCase{"Wide8x2", 800, 200, QSize(100, 90), 3, 13},
                                           // The program's cells: every factor from three to seven.
                                           BandCase{"PalCell3x3", 704, 576, QSize(198, 162), 12, 16},
                                           BandCase{"HdCell3x3", 1920, 1080, QSize(636, 339), 12, 16},
                                           BandCase{"HdCell5x5", 1920, 1080, QSize(381, 211), 12, 16},
                                           BandCase{"HdCell6x6", 1920, 1080, QSize(317, 176), 12, 16},
                                           BandCase{"HdCell7x7", 1920, 1080, QSize(262, 147), 12, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// What makes the rows seen not that picture's, each alone.
struct Refusal {
  const char* name;
  void (*feed)(plivex::BandShrinker& bands, const AVFrame& picture, const AVFrame& other);
  void (*spoil)(AVFrame& picture);  // the picture as it leaves the decoder
};

void feedAll(plivex::BandShrinker& b, const AVFrame& p, const AVFrame&) { feedBands(b, p, 12, 16); }

const Refusal kRefusals[] = {
    {"RowsMissingInTheMiddle",
     [](plivex::BandShrinker& b, const AVFrame& p, const AVFrame&) {
       b.addBand(p, p.width, p.height, 0, 32);
       b.addBand(p, p.width, p.height, 48, p.height - 48);
     },
     nullptr},
    {"RowsAgain",
     [](plivex::BandShrinker& b, const AVFrame& p, const AVFrame&) {
       b.addBand(p, p.width, p.height, 0, 32);
       b.addBand(p, p.width, p.height, 16, p.height - 16);
     },
     nullptr},
    {"LastRowsMissing",
     [](plivex::BandShrinker& b, const AVFrame& p, const AVFrame&) {
       b.addBand(p, p.width, p.height, 0, p.height - 4);
     },
     nullptr},
    {"OneFieldsBand",
     [](plivex::BandShrinker& b, const AVFrame& p, const AVFrame&) {
       b.addBand(p, p.width, p.height, 0, 0);
       b.addBand(p, p.width, p.height, 0, p.height);
     },
     nullptr},
    {"AnotherPicturesRows",
     [](plivex::BandShrinker& b, const AVFrame& p, const AVFrame& other) {
       b.addBand(p, p.width, p.height, 0, 32);
       b.addBand(other, p.width, p.height, 32, p.height - 32);
     },
     nullptr},
    {"OnlyAnotherPicture",
     [](plivex::BandShrinker& b, const AVFrame&, const AVFrame& other) { feedBands(b, other, 12, 16); },
     nullptr},
    {"AnotherShownSize",
     [](plivex::BandShrinker& b, const AVFrame& p, const AVFrame&) {
       b.addBand(p, p.width, p.height - 8, 0, p.height - 8);
     },
     nullptr},
    {"ConcealedErrors", feedAll,
     [](AVFrame& p) { p.decode_error_flags = FF_DECODE_ERROR_CONCEALMENT_ACTIVE; }},
    {"Corrupt", feedAll, [](AVFrame& p) { p.flags |= AV_FRAME_FLAG_CORRUPT; }},
};

TEST(BandShrinker, NothingWhenTheRowsSeenMayNotBeThePictures) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.name);
    const auto picture = noisePicture(704, 576, 3), other = noisePicture(704, 576, 4);
    plivex::BandShrinker bands;
    bands.begin(240, 192);
    r.feed(bands, *picture, *other);
    if (r.spoil) r.spoil(*picture);
    EXPECT_EQ(bands.result(*picture, 2, 3), nullptr);
  }
}

TEST(BandShrinker, NothingForOtherFactorsFormatsOrTargetsOrAfterANewBegin) {
  const auto picture = noisePicture(704, 576, 5);
  plivex::BandShrinker bands;
  bands.begin(240, 192);
  feedAll(bands, *picture, *picture);
  ASSERT_NE(bands.result(*picture, 2, 3), nullptr);
  EXPECT_EQ(bands.result(*picture, 2, 2), nullptr);  // the converter shrinks by other factors
  bands.begin(240, 192);                             // the next packet: its own picture only
  EXPECT_EQ(bands.result(*picture, 2, 3), nullptr);

  for (const QSize target : {QSize(), QSize(500, 400)}) {  // no surface; no box filter at that size
    SCOPED_TRACE(target.width());
    bands.begin(target.width(), target.height());
    feedAll(bands, *picture, *picture);
    EXPECT_EQ(bands.result(*picture, 1, 1), nullptr);
  }

  ffmpegutil::FramePtr packed(av_frame_alloc());
  packed->format = AV_PIX_FMT_YUV422P;
  packed->width = 704;
  packed->height = 576;
  ASSERT_GE(av_frame_get_buffer(packed.get(), 0), 0);
  bands.begin(240, 192);
  feedAll(bands, *packed, *packed);
  EXPECT_EQ(bands.result(*packed, 2, 3), nullptr);
}

// Through the decoder: every picture of an H.264 stream comes as bands, and
// the converter that takes them shows the very pixels it shows without them;
// a codec that tells no bands is converted the plain way. 360 lines are not
// a whole number of macroblocks: the decoder's buffer is taller than shown.
TEST(BandShrinker, DecodedPicturesConvertAsWithoutBands) {
  struct Stream {
    framehead::VideoCodec codec;
    bool bands;
  };
  for (const Stream s :
       {Stream{framehead::VideoCodec::H264, true}, Stream{framehead::VideoCodec::H265, false}}) {
    SCOPED_TRACE(int(s.codec));
    synthvideo::StreamFormat format;
    format.codec = s.codec;
    format.width = 640;
    format.height = 360;
    format.frames = 6;
    format.gop = 3;
    format.content = synthvideo::Content::CameraScene;
    std::string error;
    const auto frames = synthvideo::encode(format, &error);
    ASSERT_FALSE(frames.empty()) << error;

    const QSize target(160, 90);  // 4 x 4
    plivex::BandShrinker bands;
    plivex::VideoDecoder decoder;
    int bandCalls = 0;
    decoder.setBandSink([&](const AVFrame& picture, int width, int height, int y, int rows) {
      ++bandCalls;
      bands.addBand(picture, width, height, y, rows);
    });
    plivex::YuvConverter withBands, without;
    int pictures = 0, fromBands = 0;
    for (const auto& f : frames) {
      plivex::Packet packet;
      packet.kind = f.key ? framehead::FrameKind::KeyFrame : framehead::FrameKind::DeltaFrame;
      packet.codec = s.codec;
      packet.width = unsigned(format.width);
      packet.height = unsigned(format.height);
      packet.payload = f.payload;
      bands.begin(target.width(), target.height());
      ASSERT_TRUE(decoder.decode(packet, 0, [&](AVFrame* picture, int64_t) {
        ++pictures;
        if (bands.result(*picture, 4, 4)) ++fromBands;
        const auto a = withBands.convertShared(*picture, target, {}, &bands);
        const auto b = without.convertShared(*picture, target, {});
        ASSERT_TRUE(a && b);
        ASSERT_EQ(*a, *b);
      }));
    }
    EXPECT_EQ(pictures, int(frames.size()));
    if (s.bands) {
      EXPECT_EQ(fromBands, pictures);
      EXPECT_GT(bandCalls, pictures);
    } else {
      EXPECT_EQ(fromBands, 0);
    }
  }
}

}  // namespace
