// The reader on real encoded streams with audio, as devices and recordings
// produce them.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "SmallStream.h"
#include "platform/strymo/PrivateStreamBuilder.h"
#include "synthvideo/SyntheticVideo.h"

using namespace streamtest;
using framehead::VideoCodec;

// libx265's encoder keeps some allocations past its close; the synthetic
// H.265 streams of these tests come from it. Read by LeakSanitizer only.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265\n"; }

namespace {

// Both the encoding and the checks take their format from here, so the expected size, rate and key
// interval are those the stream was made with.
synthvideo::StreamFormat specFor(VideoCodec codec) { return kelmtest::smallStreamProfile(codec, "READER"); }

// Encoding is slow next to splitting: once per codec for the whole program.
const Bytes& streamFor(VideoCodec codec) {
  // An empty result is cached as well, so a failed encoding is not tried again and every block
  // size of that codec is skipped. References into a std::map survive later insertions, which
  // keeps the returned reference valid.
  static std::map<VideoCodec, Bytes> cache;
  auto it = cache.find(codec);
  if (it == cache.end())
    it = cache.emplace(codec, synthvideo::makePrivateStream(specFor(codec), true, {2026, 12, 16, 23, 59, 58}))
             .first;
  return it->second;
}

class SynthSplit : public ::testing::TestWithParam<std::tuple<VideoCodec, size_t>> {};

TEST_P(SynthSplit, VideoAndAudioFramesComeOutExactly) {
  const auto [codec, chunk] = GetParam();
  const Bytes& stream = streamFor(codec);
  if (stream.empty()) GTEST_SKIP() << "encoder unavailable";
  const auto profile = specFor(codec);

  auto got = splitAll(stream, chunk);
  // One audio frame follows each picture, so even indexes are video and odd ones audio; index 6,
  // for example, is picture 3.
  ASSERT_EQ(got.size(), size_t(2 * profile.frames));
  Bytes joined;
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& f = got[i].info;
    append(joined, got[i].data);
    EXPECT_EQ(f.complete, 1);
    EXPECT_EQ(f.skippedBytes, 0u);
    EXPECT_EQ(f.length, got[i].data.size());
    if (i % 2 == 0) {
      const int picture = int(i / 2);
      EXPECT_EQ(f.kind, STRYMO_KIND_VIDEO);
      EXPECT_EQ(f.keyFlag, picture % profile.gop == 0 ? 0 : 1);
      EXPECT_EQ(f.codec, int(codec));
      EXPECT_EQ(f.width, unsigned(profile.width));
      EXPECT_EQ(f.height, unsigned(profile.height));
      EXPECT_EQ(f.frameRate, unsigned(profile.fps));
      EXPECT_EQ(f.headerSize, f.keyFlag == 0 ? 16u : 8u);
    } else {
      EXPECT_EQ(f.kind, STRYMO_KIND_AUDIO);
      // An 8-byte header plus one A-law byte per sample for the duration of a picture: at 25
      // pictures a second that is 8 + 320 = 328.
      EXPECT_EQ(f.length, 8u + 8000u / unsigned(profile.fps));
      EXPECT_EQ(f.audioBits, 16);
      EXPECT_EQ(f.audioRate, 8000);
    }
  }
  // Joined again, the frames must give the input byte for byte, so nothing was lost, added or
  // reordered.
  EXPECT_EQ(joined, stream);
}

INSTANTIATE_TEST_SUITE_P(Streams, SynthSplit,
                         ::testing::Combine(::testing::Values(VideoCodec::H264, VideoCodec::H265),
                                            ::testing::Values(size_t(1), size_t(13), size_t(4096),
                                                              size_t(65536), size_t(0))),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here, giving
                           // names such as H264_chunk4096; chunk0 is the whole stream.
                           return std::string(std::get<0>(info.param) == VideoCodec::H264 ? "H264" : "H265") +
                                  "_chunk" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
