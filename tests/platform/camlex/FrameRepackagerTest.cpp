// The frame repackager on packets made here: FFmpeg's parser, which reads
// the picture size from each key frame, gets its input with the zeroed
// padding FFmpeg reads past the end of every buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RepackagerSource.h"
#include "SmallStream.h"
#include "ffmpegutil/PaddedBuffer.h"
#include "framehead/PrivateFrameHeader.h"

namespace {

using camlex::FrameRepackager;
using ffmpegutil::PaddedBuffer;

// Checks the padded buffer by itself and then the repackager that feeds FFmpeg's parser from one.
// Small encoded streams are wrapped in packets and passed through repackage() in order, and the
// output is compared byte by byte with the private header's length plus the original payload. The
// order matters, since a repackager carries state from one packet to the next: the picture size
// and any unit waiting for its picture.
bool paddingIsZero(const PaddedBuffer& b) {
  return std::all_of(b.padding(), b.padding() + PaddedBuffer::kPadding, [](uint8_t x) { return x == 0; });
}

TEST(PaddedBuffer, ContentIsFollowedByZeroedPaddingWhateverCameBefore) {
  PaddedBuffer b;
  EXPECT_EQ(b.size(), 0u);
  EXPECT_TRUE(paddingIsZero(b));
  const std::vector<uint8_t> longer(300, 0xAB), shorter(10, 0xCD);
  b.assign(longer.data(), longer.size());
  EXPECT_EQ(b.size(), longer.size());
  EXPECT_TRUE(std::equal(longer.begin(), longer.end(), b.data()));
  EXPECT_TRUE(paddingIsZero(b));
  // The bytes after a shorter content held the longer one's.
  b.assign(shorter.data(), shorter.size());
  EXPECT_EQ(b.size(), shorter.size());
  EXPECT_TRUE(std::equal(shorter.begin(), shorter.end(), b.data()));
  EXPECT_TRUE(paddingIsZero(b));
  // Empty content from a null pointer is allowed, and the padding then begins where the content
  // would have.
  b.assign(nullptr, 0);
  EXPECT_TRUE(paddingIsZero(b));
}

TEST(FrameRepackager, KeyFramesReachTheParserPaddedAndGiveThePictureSize) {
  for (const auto codec : {framehead::VideoCodec::H264, framehead::VideoCodec::H265}) {
    SCOPED_TRACE(int(codec));
    synthvideo::StreamFormat profile = kelmtest::smallStreamProfile(codec, "repackager");
    profile.frames = 3;
    profile.gop = 2;
    const std::vector<synthvideo::Frame> frames = synthvideo::encode(profile);
    ASSERT_EQ(frames.size(), 3u);
    // Three frames in groups of two put key frames at 0 and 2 with a delta frame between, so both
    // header sizes and a second key frame are covered.
    ASSERT_TRUE(frames[0].key && frames[2].key);

    const AVCodecID id = codec == framehead::VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
    // The source has no parameter sets as extradata, so the picture size has to come out of the
    // key frames themselves.
    ffmpegutil::FormatContextPtr source = camlextest::repackagerSource(id, {}, false);
    ASSERT_TRUE(source);
    FrameRepackager repackager;
    repackager.reset(source.get(), 0, -1, camlex::StreamHints{});
    for (size_t i = 0; i < frames.size(); ++i) {
      const std::vector<uint8_t>& payload = frames[i].payload;
      // The stream's clock runs at 90000 ticks a second, so steps of 3600 set the pictures 40 ms
      // apart.
      auto packet =
          camlextest::repackagerPacket(0, payload.data(), payload.size(), int64_t(i) * 3600, frames[i].key);
      ASSERT_TRUE(packet);
      std::vector<uint8_t> out;
      CamlexFrameInfo info{};
      ASSERT_TRUE(repackager.repackage(*packet, out, info)) << i;
      const size_t header = frames[i].key ? framehead::kKeyHeaderSize : framehead::kShortHeaderSize;
      ASSERT_EQ(out.size(), header + payload.size()) << i;
      EXPECT_TRUE(std::equal(payload.begin(), payload.end(), out.begin() + long(header))) << i;
      // Holds for the delta frame too, which reports the size learnt from the key frame before it.
      EXPECT_EQ(info.width, profile.width) << i;
      EXPECT_EQ(info.height, profile.height) << i;
      // The parser's input is compared for key frames only, as those are what it is given.
      if (!frames[i].key) continue;
      const PaddedBuffer& parsed = repackager.parserInput();
      ASSERT_EQ(parsed.size(), payload.size()) << i;
      EXPECT_TRUE(std::equal(payload.begin(), payload.end(), parsed.data())) << i;
      EXPECT_TRUE(paddingIsZero(parsed)) << i;
    }
  }
}

// A sender may put an access unit delimiter (or SEI) in a packet of its
// own: that packet gives no frame, and its unit goes in front of the next
// picture, so a decoder is never handed an access unit without one.
TEST(FrameRepackager, APacketWithoutAPictureGoesBeforeTheNextPicture) {
  synthvideo::StreamFormat profile = kelmtest::smallStreamProfile(framehead::VideoCodec::H264, "delimiter");
  profile.frames = 2;
  // Two frames in one group: a key frame, then the delta frame that will follow the delimiter.
  profile.gop = 2;
  const std::vector<synthvideo::Frame> frames = synthvideo::encode(profile);
  ASSERT_EQ(frames.size(), 2u);
  ffmpegutil::FormatContextPtr source = camlextest::repackagerSource(AV_CODEC_ID_H264, {}, false);
  ASSERT_TRUE(source);
  FrameRepackager repackager;
  repackager.reset(source.get(), 0, -1, camlex::StreamHints{});
  std::vector<uint8_t> out;
  CamlexFrameInfo info{};
  auto key = camlextest::repackagerPacket(0, frames[0].payload.data(), frames[0].payload.size(), 0, true);
  ASSERT_TRUE(repackager.repackage(*key, out, info));

  // A start code, then a unit whose header has 9 in its low five bits, the H.264 type of an access
  // unit delimiter.
  const std::vector<uint8_t> delimiter{0, 0, 0, 1, 0x09, 0xF0};
  // Carries the same time stamp as the picture that follows, since both belong to one access unit.
  auto alone = camlextest::repackagerPacket(0, delimiter.data(), delimiter.size(), 3600, false);
  EXPECT_FALSE(repackager.repackage(*alone, out, info));

  const std::vector<uint8_t>& payload = frames[1].payload;
  auto next = camlextest::repackagerPacket(0, payload.data(), payload.size(), 3600, false);
  ASSERT_TRUE(repackager.repackage(*next, out, info));
  std::vector<uint8_t> expected = delimiter;
  expected.insert(expected.end(), payload.begin(), payload.end());
  // One short header covers both parts: the six delimiter bytes count as payload, in front of the
  // picture's own bytes.
  ASSERT_EQ(out.size(), framehead::kShortHeaderSize + expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + long(framehead::kShortHeaderSize)));
}

}  // namespace
