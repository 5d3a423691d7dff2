/*
 * Builds private-format streams in memory, feeds them to the reader and compares what comes back
 * with a table of expected frames. One table serves as both input and expectation: its frames are
 * joined into the stream and later checked one by one for bytes and metadata. The parameterized
 * tests repeat this over many block sizes, because the result must not depend on where a block
 * ends. The other tests cover oversized and damaged input, the limit on held bytes, reset and bad
 * arguments, some of them by driving a reader handle directly.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/strymo/PrivateStreamBuilder.h"

using namespace streamtest;
using framehead::FrameKind;
using framehead::VideoCodec;

namespace {

struct Expected {
  Bytes data;
  int kind;
  // Inverted from what the name suggests: 0 marks a key frame, 1 everything else, audio and extra
  // data included.
  int keyFlag;
  // Codec of the latest key frame, 2 for H.264 and 5 for H.265. It is compared for video frames
  // only, so the values in audio and extra rows have no effect.
  int codec;
};

// Key H.264 frame, delta frames, A-law audio, an extra-data packet, then an
// H.265 key frame and its delta: every frame kind the reader knows.
std::vector<Expected> mixedStream() {
  const uint32_t t = framehead::packFrameTime({2026, 12, 16, 21, 5, 7});
  std::vector<Expected> e;
  // A delta frame ahead of any key frame: it must still be handed out, but with the codec unknown,
  // since a short header does not name one.
  e.push_back(
      {shortFrame(FrameKind::DeltaFrame, fillerPayload(40, 1)), STRYMO_KIND_VIDEO, 1, STRYMO_CODEC_UNKNOWN});
  e.push_back({keyFrame(VideoCodec::H264, 25, 704, 576, t, fillerPayload(3000, 2)), STRYMO_KIND_VIDEO, 0, 2});
  e.push_back({audioFrame(fillerPayload(320, 3)), STRYMO_KIND_AUDIO, 1, 2});
  e.push_back({shortFrame(FrameKind::Extra, fillerPayload(20, 4)), STRYMO_KIND_OTHER, 1, 2});
  e.push_back({shortFrame(FrameKind::DeltaFrame, fillerPayload(1200, 5)), STRYMO_KIND_VIDEO, 1, 2});
  // A frame without payload is just its 8-byte header and must still count as a complete frame.
  e.push_back({shortFrame(FrameKind::DeltaFrame, Bytes{}), STRYMO_KIND_VIDEO, 1, 2});
  e.push_back({audioFrame(fillerPayload(1, 6)), STRYMO_KIND_AUDIO, 1, 2});
  // The 70000-byte payload needs a length of more than 16 bits and is larger than the biggest
  // fixed block, 65536, so this frame always spans several puts unless the stream is fed whole.
  e.push_back(
      {keyFrame(VideoCodec::H265, 30, 3840, 2160, t, fillerPayload(70000, 7)), STRYMO_KIND_VIDEO, 0, 5});
  e.push_back({shortFrame(FrameKind::DeltaFrame, fillerPayload(999, 8)), STRYMO_KIND_VIDEO, 1, 5});
  return e;
}

Bytes concat(const std::vector<Expected>& frames) {
  Bytes s;
  for (const auto& f : frames) append(s, f.data);
  return s;
}

void expectFrames(const std::vector<SplitFrame>& got, const std::vector<Expected>& want) {
  // A failed ASSERT leaves only this helper, not the calling test. Callers that index into the
  // result afterwards therefore have to check the size again themselves.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].data, want[i].data);
    EXPECT_EQ(got[i].info.length, want[i].data.size());
    EXPECT_EQ(got[i].info.complete, 1);
    EXPECT_EQ(got[i].info.kind, want[i].kind);
    EXPECT_EQ(got[i].info.keyFlag, want[i].keyFlag);
    if (want[i].kind == STRYMO_KIND_VIDEO) { EXPECT_EQ(got[i].info.codec, want[i].codec); }
    if (want[i].kind == STRYMO_KIND_AUDIO) {
      EXPECT_EQ(got[i].info.audioBits, 16);
      EXPECT_EQ(got[i].info.audioRate, 8000);
      EXPECT_EQ(got[i].info.audioCodec, 0x0E);
    }
  }
}

class ReaderChunks : public ::testing::TestWithParam<size_t> {};

TEST_P(ReaderChunks, SplitsIntoExactlyTheWrittenFrames) {
  auto want = mixedStream();
  auto got = splitAll(concat(want), GetParam());
  expectFrames(got, want);
  ASSERT_EQ(got.size(), want.size());
  // Key-frame details travel with the frames that follow.
  EXPECT_EQ(got[1].info.width, 704u);
  EXPECT_EQ(got[1].info.height, 576u);
  EXPECT_EQ(got[1].info.frameRate, 25u);
  // Frame 4 is a delta frame whose short header holds no picture size; 704 comes from the key
  // frame at index 1. Frame 7 is the H.265 key frame, which replaces those values.
  EXPECT_EQ(got[4].info.width, 704u);
  EXPECT_EQ(got[7].info.width, 3840u);
  EXPECT_EQ(got[7].info.height, 2160u);
  EXPECT_EQ(got[7].info.frameRate, 30u);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].info.sequence, i);
}

TEST_P(ReaderChunks, SkipsGarbageBetweenFrames) {
  auto want = mixedStream();
  std::mt19937 rng(1234);
  Bytes stream;
  std::vector<size_t> garbageBefore;
  for (size_t i = 0; i < want.size(); ++i) {
    // Length 20 to 319. The 12 stray bytes go to the front and two zeros to the end, so anything
    // under 14 bytes would make them overlap. The fixed seed keeps the random part the same on
    // every run.
    Bytes junk(20 + rng() % 300);
    for (auto& b : junk) b = uint8_t(rng());
    // Stray start codes: without a frame kind, with a frame kind and an absurd
    // length, and one that the frame's own start code follows.
    const uint8_t stray[] = {0, 0, 1, 0x65, 0, 0, 1, 0xFD, 0xFF, 0xFF, 0xFF, 0x7F};
    std::copy(std::begin(stray), std::end(stray), junk.begin());
    // With these zeros the frame begins as 00 00 00 00 01, so the reader has to settle on the last
    // two zeros before the 01; taking the first two would misplace the frame by two bytes.
    junk[junk.size() - 2] = 0;
    junk[junk.size() - 1] = 0;
    append(stream, junk);
    append(stream, want[i].data);
    garbageBefore.push_back(junk.size());
  }
  append(stream, Bytes{0x00, 0x00, 0x01, 0xFA, 0x0E});  // a cut frame at the very end is never handed out
  auto got = splitAll(stream, GetParam());
  expectFrames(got, want);
  ASSERT_EQ(got.size(), want.size());
  // The count belongs to the frame that follows the garbage and covers only the bytes dropped
  // since the previous frame; it is not a running total.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].info.skippedBytes, garbageBefore[i]) << i;
}

// The sizes sit around the two header lengths, 8 and 16, so that headers get cut at different
// places. 0 makes splitAll feed the whole stream in one block.
INSTANTIATE_TEST_SUITE_P(ChunkSizes, ReaderChunks,
                         ::testing::Values(size_t(1), size_t(2), size_t(3), size_t(7), size_t(8), size_t(15),
                                           size_t(16), size_t(17), size_t(333), size_t(4096), size_t(65536),
                                           size_t(0)));

TEST(Reader, FrameLargerThanTheBufferIsReportedIncompleteAndSkipped) {
  const int buffer = STRYMO_MIN_BUFFER;
  const uint32_t t = framehead::packFrameTime({2026, 1, 2, 3, 4, 5});
  // Header and payload together are 16 + buffer + 5000 bytes, so the frame can never fit. The
  // filler holds no start code, so nothing inside it can pass for a frame.
  Bytes big = keyFrame(VideoCodec::H264, 25, 1920, 1080, t, fillerPayload(size_t(buffer) + 5000, 9));
  Bytes after = shortFrame(FrameKind::DeltaFrame, fillerPayload(500, 10));
  Bytes key = keyFrame(VideoCodec::H264, 25, 1920, 1080, t, fillerPayload(900, 11));
  Bytes stream = big;
  append(stream, after);
  append(stream, key);
  for (size_t chunk : {size_t(1000), size_t(0)}) {
    SCOPED_TRACE(chunk);
    auto got = splitAll(stream, chunk, buffer);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].info.complete, 0);
    EXPECT_EQ(got[0].info.keyFlag, 0);
    EXPECT_EQ(got[0].data, Bytes(big.begin(), big.begin() + 16));
    EXPECT_EQ(got[1].data, after);
    EXPECT_EQ(got[1].info.complete, 1);
    // Only the 16 header bytes of the big frame were handed out. Its payload, buffer + 5000 bytes,
    // shows up as skipped bytes of the next frame, so the input stays fully accounted for.
    EXPECT_EQ(got[1].info.skippedBytes, big.size() - 16);
    EXPECT_EQ(got[2].data, key);
  }
}

// Position decides here: the same eight bytes inside garbage are skipped silently, while directly
// after a good frame they are reported as an incomplete frame of 8 bytes. The good frame is 38
// bytes long, so blocks of 5 also cut the bad header.
TEST(Reader, HeaderRightAfterAFrameWithAnAbsurdLengthIsReportedIncomplete) {
  Bytes good = shortFrame(FrameKind::DeltaFrame, fillerPayload(30, 1));
  Bytes stream = good;
  append(stream, Bytes{0x00, 0x00, 0x01, 0xFD, 0xFF, 0xFF, 0xFF, 0x7F});
  append(stream, good);
  auto got = splitAll(stream, 5);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].data, good);
  EXPECT_EQ(got[1].info.complete, 0);
  EXPECT_EQ(got[1].info.length, 8u);
  EXPECT_EQ(got[2].data, good);
  EXPECT_EQ(got[2].info.complete, 1);
}

TEST(Reader, HoldsAtMostTwiceItsBufferAndTakesTheRestAfterDraining) {
  const int buffer = STRYMO_MIN_BUFFER;
  Bytes stream;
  std::vector<Expected> want;
  // 40 frames of 20008 bytes make 800320 bytes. The total has to stay above twice
  // STRYMO_MIN_BUFFER, or the put below would take everything and never meet the limit.
  for (int i = 0; i < 40; ++i) {
    Bytes f = shortFrame(FrameKind::DeltaFrame, fillerPayload(20000, uint8_t(i)));
    want.push_back({f, STRYMO_KIND_VIDEO, 1, STRYMO_CODEC_UNKNOWN});
    append(stream, f);
  }
  STRYMO_HANDLE r = STRYMO_CreateWithBuffer(0, buffer);
  ASSERT_NE(r, nullptr);
  int took = STRYMO_PutData(r, stream.data(), int(stream.size()));
  EXPECT_EQ(took, 2 * buffer);
  // A full reader answers 0, not -1: the caller keeps the bytes and offers them again after taking
  // frames out, as splitAll does.
  EXPECT_EQ(STRYMO_PutData(r, stream.data() + took, 100), 0);
  STRYMO_Destroy(r);
  expectFrames(splitAll(stream, 0, buffer), want);
}

TEST(Reader, ResetForgetsBytesAndCodec) {
  const uint32_t t = framehead::packFrameTime({2026, 1, 2, 3, 4, 5});
  Bytes key = keyFrame(VideoCodec::H265, 25, 640, 480, t, fillerPayload(100, 1));
  Bytes delta = shortFrame(FrameKind::DeltaFrame, fillerPayload(50, 2));
  STRYMO_HANDLE r = STRYMO_Create(0);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(STRYMO_PutData(r, key.data(), int(key.size())), int(key.size()));
  ASSERT_NE(STRYMO_NextFrame(r), nullptr);
  // Leaves 20 of the 58 bytes waiting as an unfinished frame. Had the reset kept them, the full
  // delta frame put afterwards would not come out cleanly.
  ASSERT_EQ(STRYMO_PutData(r, delta.data(), 20), 20);
  EXPECT_EQ(STRYMO_NextFrame(r), nullptr);
  STRYMO_Reset(r);
  ASSERT_EQ(STRYMO_PutData(r, delta.data(), int(delta.size())), int(delta.size()));
  const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(r);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->length, delta.size());
  EXPECT_EQ(f->codec, STRYMO_CODEC_UNKNOWN);
  // The key frame was number 0, so numbering goes on across a reset while the codec is forgotten.
  EXPECT_EQ(f->sequence, 1u);
  STRYMO_Destroy(r);
}

// Damaged streams (bytes flipped, cut out, inserted) fed in random blocks: every
// frame handed out is a well-formed frame of the input, never more bytes than
// were put, and the reader never reads outside its store (the sanitizers watch).
TEST(Reader, DamagedStreamsGiveOnlyWellFormedFrames) {
  const int buffer = STRYMO_MIN_BUFFER;
  const Bytes clean = concat(mixedStream());
  for (uint32_t salt = 1; salt <= 40; ++salt) {
    SCOPED_TRACE(salt);
    std::mt19937 rng(salt);
    Bytes s = clean;
    for (int edit = 0; edit < 12; ++edit) {
      // The clean stream is over 75000 bytes and twelve edits remove at most 768, so the size
      // never reaches zero here.
      size_t at = rng() % s.size();
      switch (rng() % 3) {
        case 0: s[at] = uint8_t(rng()); break;
        case 1:
          s.erase(s.begin() + long(at), s.begin() + long(std::min(s.size(), at + 1 + rng() % 64)));
          break;
        default: {
          Bytes junk(1 + rng() % 64);
          // About a quarter of the bytes are forced to zero, which makes accidental start codes
          // far more likely than plain random bytes would.
          for (auto& b : junk) b = uint8_t(rng() % 4 == 0 ? 0 : rng());
          s.insert(s.begin() + long(at), junk.begin(), junk.end());
        }
      }
    }
    STRYMO_HANDLE r = STRYMO_CreateWithBuffer(0, buffer);
    ASSERT_NE(r, nullptr);
    uint64_t handedOut = 0;
    uint32_t expectedSequence = 0;
    size_t pos = 0;
    while (pos < s.size()) {
      int took = STRYMO_PutData(r, s.data() + pos, int(std::min<size_t>(1 + rng() % 5000, s.size() - pos)));
      // All frames are drained after every put, so there must be room again. A result of 0 would
      // also keep this loop from ever ending.
      ASSERT_GT(took, 0);
      pos += size_t(took);
      while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(r)) {
        ASSERT_GE(f->length, 8u);
        ASSERT_LE(f->length, uint32_t(buffer));
        ASSERT_EQ(f->data[0], 0);
        ASSERT_EQ(f->data[1], 0);
        ASSERT_EQ(f->data[2], 1);
        EXPECT_EQ(f->sequence, expectedSequence++);
        if (f->complete)
          EXPECT_EQ(f->length, f->headerSize + f->payloadLength);
        else
          EXPECT_EQ(f->length, f->headerSize);
        handedOut += f->length + f->skippedBytes;
      }
    }
    // Counting frames and skipped bytes together shows that no input byte is used twice. Bytes
    // after the last frame are in neither count, hence at most and not equal.
    EXPECT_LE(handedOut, s.size());
    STRYMO_Destroy(r);
  }
}

TEST(Reader, RefusesBadArguments) {
  EXPECT_EQ(STRYMO_Create(1), nullptr);
  EXPECT_EQ(STRYMO_CreateWithBuffer(7, 1024000), nullptr);
  EXPECT_EQ(STRYMO_PutData(nullptr, "x", 1), -1);
  EXPECT_EQ(STRYMO_NextFrame(nullptr), nullptr);
  STRYMO_Destroy(nullptr);
  STRYMO_Reset(nullptr);
  STRYMO_HANDLE r = STRYMO_CreateWithBuffer(0, 10);  // clamped up to the minimum
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(STRYMO_PutData(r, nullptr, 5), -1);
  EXPECT_EQ(STRYMO_PutData(r, "abc", -1), -1);
  // A null pointer is an error only together with a nonzero length; putting nothing is valid and
  // takes 0 bytes.
  EXPECT_EQ(STRYMO_PutData(r, nullptr, 0), 0);
  EXPECT_EQ(STRYMO_NextFrame(r), nullptr);
  STRYMO_Destroy(r);
}

}  // namespace
