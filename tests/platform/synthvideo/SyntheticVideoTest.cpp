/*
 * Encodes synthetic pictures, decodes them again and checks size, key-frame spacing and visible
 * content, then tests how encoded frames, audio and times are packed into the private stream
 * format. The round trip runs per codec and size and looks at both the encoded bytes and the
 * decoded luma. The packing tests read the result back with the header parser from framehead, so
 * writer and parser are checked against each other. Unusable formats must give an empty result and
 * an error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AnnexBDecoder.h"
#include "framehead/PrivateFrameHeader.h"
#include "synthvideo/SyntheticVideo.h"

namespace {

using framehead::VideoCodec;
using synthvideo::Frame;
using synthvideo::StreamFormat;

struct DecodedPicture {
  int width = 0, height = 0;
  // Rows are packed without padding, so sample (x, y) is at y * width + x.
  std::vector<uint8_t> luma;  // width x height
};

bool startsWithStartCode(const std::vector<uint8_t>& p) {
  // Accepts both forms of the Annex-B start code, 00 00 01 and 00 00 00 01.
  return p.size() > 4 && p[0] == 0 && p[1] == 0 && (p[2] == 1 || (p[2] == 0 && p[3] == 1));
}

// NAL unit types in an Annex-B buffer.
std::vector<int> nalTypes(const std::vector<uint8_t>& p, VideoCodec codec) {
  std::vector<int> types;
  for (size_t i = 0; i + 3 < p.size(); ++i) {
    if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
      uint8_t b = p[i + 3];
      // H.264 keeps the type in the low five bits of the first byte, so 0x67 gives 7. H.265 keeps
      // it in the six bits above the lowest one, so 0x42 gives 33.
      types.push_back(codec == VideoCodec::H265 ? (b >> 1) & 0x3F : b & 0x1F);
      // Together with the loop's own step this continues at the byte after the start code. A
      // four-byte start code is found one position later, at its last three bytes, and so counts
      // once.
      i += 2;
    }
  }
  return types;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

struct RoundTripCase {
  VideoCodec codec;
  int width, height, frames, gop;
  synthvideo::Content content = synthvideo::Content::TestPattern;
};

// Share of 8x8 luma blocks in the lower half whose samples spread over more
// than a few steps: texture and noise, as in footage, rather than flat bars.
double texturedShare(const DecodedPicture& p) {
  int textured = 0, blocks = 0;
  // Only whole blocks count; a strip narrower than 8 samples at the right or bottom edge is left
  // out. A 352x288 picture gives 18 rows of 44 blocks.
  for (int by = p.height / 2; by + 8 <= p.height; by += 8)
    for (int bx = 0; bx + 8 <= p.width; bx += 8) {
      uint8_t lo = 255, hi = 0;
      for (int y = by; y < by + 8; ++y)
        for (int x = bx; x < bx + 8; ++x) {
          lo = std::min(lo, p.luma[size_t(y) * size_t(p.width) + size_t(x)]);
          hi = std::max(hi, p.luma[size_t(y) * size_t(p.width) + size_t(x)]);
        }
      textured += hi - lo > 6;
      ++blocks;
    }
  // A picture too small for a single block yields 0 instead of a division by zero.
  return blocks ? double(textured) / blocks : 0.0;
}

class SyntheticVideoRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SyntheticVideoRoundTrip, EncodesDecodablePicturesWithFixedKeyFrameInterval) {
  const auto c = GetParam();
  StreamFormat profile;
  profile.codec = c.codec;
  profile.width = c.width;
  profile.height = c.height;
  profile.frames = c.frames;
  profile.gop = c.gop;
  profile.label = "DEV1 CH3";
  profile.content = c.content;
  std::string error;
  const std::vector<Frame> frames = synthvideo::encode(profile, &error);
  ASSERT_EQ(frames.size(), size_t(c.frames)) << error;

  // NAL unit types of the sequence and picture parameter sets: 33 and 34 in H.265, 7 and 8 in
  // H.264.
  const int sps = c.codec == VideoCodec::H265 ? 33 : 7;
  const int pps = c.codec == VideoCodec::H265 ? 34 : 8;
  for (size_t i = 0; i < frames.size(); ++i) {
    const bool shouldBeKey = i % size_t(c.gop) == 0;
    EXPECT_EQ(frames[i].key, shouldBeKey) << "frame " << i;
    ASSERT_TRUE(startsWithStartCode(frames[i].payload)) << "frame " << i;
    auto types = nalTypes(frames[i].payload, c.codec);
    // Every key frame has to carry both parameter sets, so that decoding can start at any of them
    // and not just at the first.
    EXPECT_EQ(contains(types, sps) && contains(types, pps), shouldBeKey) << "parameter sets in frame " << i;
  }

  kelmtest::AnnexBDecoder decoder(c.codec);
  ASSERT_TRUE(decoder.valid());
  std::vector<DecodedPicture> pictures;
  decoder.setPictureSink([&](const AVFrame& frame) {
    DecodedPicture p;
    p.width = frame.width;
    p.height = frame.height;
    p.luma.resize(size_t(p.width) * size_t(p.height));
    // Copied row by row because a decoder's line size may be larger than the picture width; one
    // block copy would take the padding along and shift each following row.
    for (int y = 0; y < p.height; ++y)
      std::copy_n(frame.data[0] + y * frame.linesize[0], p.width,
                  p.luma.data() + size_t(y) * size_t(p.width));
    pictures.push_back(std::move(p));
  });
  for (const auto& f : frames) ASSERT_TRUE(decoder.feed(f.payload));
  // A decoder may hold pictures back until it is told that the input has ended, so the count is
  // right only after the flush.
  ASSERT_TRUE(decoder.flush());
  ASSERT_EQ(pictures.size(), size_t(c.frames));
  for (const auto& p : pictures) {
    EXPECT_EQ(p.width, c.width);
    // H.264 codes whole 16x16 macroblocks, and 1080 is not a multiple of 16. The stream must
    // therefore carry cropping, or the picture would come back 1088 lines high.
    EXPECT_EQ(p.height, c.height);
  }
  // The clock box in the top-left corner: dark background with bright text.
  const auto& first = pictures.front();
  int dark = 0, bright = 0;
  // Scans the top eighth and left sixth of the picture, 58 by 36 samples at 352x288. The
  // thresholds leave room for coding loss, as exact black and white do not survive compression.
  for (int y = 0; y < c.height / 8; ++y)
    for (int x = 0; x < c.width / 6; ++x) {
      uint8_t v = first.luma[size_t(y) * first.width + x];
      dark += v < 40;
      bright += v > 200;
    }
  EXPECT_GT(dark, 100);
  EXPECT_GT(bright, 100);
  // The picture moves.
  EXPECT_NE(pictures.front().luma, pictures.back().luma);
  // The two limits lie far apart on purpose of the check: footage-like content must be textured
  // nearly everywhere, the test pattern in less than half of its blocks, so mixing up the two
  // contents fails either way.
  if (c.content == synthvideo::Content::CameraScene)
    EXPECT_GT(texturedShare(pictures.back()), 0.9);
  else
    EXPECT_LT(texturedShare(pictures.back()), 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SyntheticVideoRoundTrip,
    ::testing::Values(RoundTripCase{VideoCodec::H264, 704, 576, 50, 25},
                      RoundTripCase{VideoCodec::H265, 704, 576, 50, 25},
                      RoundTripCase{VideoCodec::H264, 1920, 1080, 30, 10},
                      RoundTripCase{VideoCodec::H265, 1920, 1080, 30, 10},
                      RoundTripCase{VideoCodec::H264, 352, 288, 10, 5, synthvideo::Content::CameraScene},
                      RoundTripCase{VideoCodec::H265, 352, 288, 10, 5, synthvideo::Content::CameraScene}),
    [](const auto& info) {
      const auto& c = info.param;
      return std::string(c.codec == VideoCodec::H265 ? "H265_" : "H264_") + std::to_string(c.width) + "x" +
             std::to_string(c.height) + (c.content == synthvideo::Content::CameraScene ? "_camera" : "");
    });

TEST(SyntheticVideo, RefusesUnusableSpecsWithAMessage) {
  struct Case {
    const char* what;
    StreamFormat profile;
  };
  // Starts each case from the same small format and changes a single field, so a refusal can be
  // put down to that field.
  auto with = [](auto change) {
    StreamFormat s;
    s.width = 64;
    s.height = 48;
    s.frames = 2;
    change(s);
    return s;
  };
  Case cases[] = {
      {"odd width", with([](StreamFormat& s) { s.width = 65; })},
      {"zero height", with([](StreamFormat& s) { s.height = 0; })},
      {"too wide", with([](StreamFormat& s) { s.width = 8192; })},
      {"zero fps", with([](StreamFormat& s) { s.fps = 0; })},
      {"fps beyond header", with([](StreamFormat& s) { s.fps = 60; })},
      {"no frames", with([](StreamFormat& s) { s.frames = 0; })},
      {"no gop", with([](StreamFormat& s) { s.gop = 0; })},
      {"unknown codec", with([](StreamFormat& s) { s.codec = VideoCodec::Unknown; })},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_TRUE(synthvideo::encode(c.profile, &error).empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(synthvideo::makePrivateStream(c.profile, true, {}).empty()) << c.what;
  }
}

TEST(SyntheticVideo, WrapVideoWritesKeyAndDeltaHeaders) {
  StreamFormat profile;
  profile.codec = VideoCodec::H264;
  profile.width = 1920;
  profile.height = 1080;
  profile.fps = 25;
  const framehead::FrameTime t{2026, 12, 16, 21, 5, 42};
  Frame key{true, {0, 0, 0, 1, 0x67, 1, 2, 3}};
  auto wrapped = synthvideo::wrapVideo(key, profile, t);
  ASSERT_EQ(wrapped.size(), 16u + key.payload.size());
  // The frame kind, then codec 2 for H.264, 0x19 for 25 frames a second, and the size in units of
  // 8: 0xF0 is 240 * 8 = 1920 and 0x87 is 135 * 8 = 1080.
  EXPECT_EQ(std::vector<uint8_t>(wrapped.begin() + 3, wrapped.begin() + 8),
            (std::vector<uint8_t>{0xFC, 0x02, 0x19, 0xF0, 0x87}));
  framehead::FrameHeader h;
  ASSERT_TRUE(framehead::parseHeader(wrapped.data(), wrapped.size(), h));
  EXPECT_EQ(h.kind, framehead::FrameKind::KeyFrame);
  EXPECT_EQ(h.codec, VideoCodec::H264);
  EXPECT_EQ(h.frameRate, 25u);
  EXPECT_EQ(h.width, 1920u);
  EXPECT_EQ(h.height, 1080u);
  EXPECT_EQ(h.packedTime, framehead::packFrameTime(t));
  EXPECT_EQ(h.payloadLength, key.payload.size());
  EXPECT_TRUE(std::equal(key.payload.begin(), key.payload.end(), wrapped.begin() + 16));

  profile.codec = VideoCodec::H265;
  profile.width = 704;
  profile.height = 576;
  // 24 is the 16-byte header plus the 8 payload bytes. The wrapped vector is a temporary that
  // lives until the end of this statement, long enough for the parser to fill h.
  ASSERT_TRUE(framehead::parseHeader(synthvideo::wrapVideo(key, profile, t).data(), 24, h));
  EXPECT_EQ(h.codec, VideoCodec::H265);
  EXPECT_EQ(h.width, 704u);
  EXPECT_EQ(h.height, 576u);

  Frame delta{false, std::vector<uint8_t>(300, 0xAB)};
  auto d = synthvideo::wrapVideo(delta, profile, t);
  ASSERT_EQ(d.size(), 8u + 300u);
  ASSERT_TRUE(framehead::parseHeader(d.data(), d.size(), h));
  EXPECT_EQ(h.kind, framehead::FrameKind::DeltaFrame);
  EXPECT_EQ(h.headerSize, 8u);
  EXPECT_EQ(h.payloadLength, 300u);
}

TEST(SyntheticVideo, WrapAudioSplitsWhatOneHeaderCannotDescribe) {
  std::vector<uint8_t> alaw(70000, 0xD5);
  auto wrapped = synthvideo::wrapAudio(alaw);
  // One header describes at most 65535 bytes, so 70000 become 65535 + 4465 with two headers of 8
  // bytes each.
  ASSERT_EQ(wrapped.size(), 70000u + 16u);
  framehead::FrameHeader h;
  ASSERT_TRUE(framehead::parseHeader(wrapped.data(), wrapped.size(), h));
  EXPECT_EQ(h.kind, framehead::FrameKind::Audio);
  EXPECT_EQ(h.audioCodec, framehead::kAudioCodecAlaw);
  EXPECT_EQ(h.payloadLength, 65535u);
  // The second header starts right behind the first frame, at 8 + 65535 = 65543.
  ASSERT_TRUE(framehead::parseHeader(wrapped.data() + 8 + 65535, wrapped.size() - 8 - 65535, h));
  EXPECT_EQ(h.payloadLength, 70000u - 65535u);
  // No audio gives no bytes at all, not a header with length 0.
  EXPECT_TRUE(synthvideo::wrapAudio({}).empty());
}

TEST(SyntheticVideo, AddSecondsCarriesAcrossTheCalendar) {
  auto t = synthvideo::addSeconds({2026, 12, 31, 23, 59, 59}, 2);
  EXPECT_EQ(framehead::packFrameTime(t), framehead::packFrameTime({2027, 1, 1, 0, 0, 1}));
  // 2028 is a leap year, so an hour after 23:00 on 28 February is midnight on the 29th, not 1
  // March.
  t = synthvideo::addSeconds({2028, 2, 28, 23, 0, 0}, 3600);
  EXPECT_EQ(framehead::packFrameTime(t), framehead::packFrameTime({2028, 2, 29, 0, 0, 0}));
}

// A whole stream file: video frames in order with their times, one audio frame per video frame.
TEST(SyntheticVideo, PrivateStreamInterleavesAudioAndCountsTimeFromStart) {
  StreamFormat profile;
  profile.width = 176;
  profile.height = 144;
  profile.fps = 25;
  profile.frames = 60;
  profile.gop = 25;
  const framehead::FrameTime start{2026, 12, 31, 23, 59, 59};
  auto stream = synthvideo::makePrivateStream(profile, true, start);
  ASSERT_FALSE(stream.empty());

  int video = 0, audio = 0, keys = 0;
  size_t audioBytes = 0;
  bool lastWasVideo = false;
  std::vector<uint32_t> keyTimes;
  // Walks from header to header using the lengths found. A wrong length or a stray byte between
  // frames lands the next parse off a header and fails there.
  for (size_t pos = 0; pos < stream.size();) {
    framehead::FrameHeader h;
    ASSERT_TRUE(framehead::parseHeader(stream.data() + pos, stream.size() - pos, h)) << "at " << pos;
    ASSERT_LE(pos + h.headerSize + h.payloadLength, stream.size());
    if (h.kind == framehead::FrameKind::Audio) {
      // The flag alone would miss two video frames in a row. With the equal counts checked below,
      // it proves strict alternation.
      EXPECT_TRUE(lastWasVideo) << "audio follows its video frame";
      ++audio;
      audioBytes += h.payloadLength;
      lastWasVideo = false;
    } else {
      ++video;
      if (h.kind == framehead::FrameKind::KeyFrame) {
        ++keys;
        keyTimes.push_back(h.packedTime);
      }
      lastWasVideo = true;
    }
    pos += h.headerSize + h.payloadLength;
  }
  EXPECT_EQ(video, 60);
  EXPECT_EQ(audio, 60);
  // With a key frame every 25 pictures, 60 pictures have them at 0, 25 and 50.
  EXPECT_EQ(keys, 3);
  // 8000 samples a second at 25 pictures a second are 320 bytes per picture, 19200 in all.
  EXPECT_EQ(audioBytes, size_t(60 * 8000 / 25));
  ASSERT_EQ(keyTimes.size(), 3u);
  EXPECT_EQ(keyTimes[0], framehead::packFrameTime(start));
  // Picture 25 is exactly one second after the start, which carries the time over into the new
  // year.
  EXPECT_EQ(keyTimes[1], framehead::packFrameTime({2027, 1, 1, 0, 0, 0}));
  EXPECT_EQ(keyTimes[2], framehead::packFrameTime({2027, 1, 1, 0, 0, 1}));

  auto silent = synthvideo::makePrivateStream(profile, false, start);
  EXPECT_LT(silent.size(), stream.size());
}

}  // namespace
