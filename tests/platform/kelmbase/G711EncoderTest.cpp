// The G.711 encoders: the fixed edge values, the sign rule of
// the A-law encoder, agreement with the textbook encoders, and FFmpeg's own
// G.711 decoders bringing every code back within one quantisation step of
// its input over the whole 16-bit range.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ffmpegutil/FfmpegObjects.h"
#include "kelmbase/G711Encoder.h"

namespace {

constexpr int kMin = -32768;
constexpr int kMax = 32767;

// The textbook A-law encoder on the 13-bit value (s >> 3), negative values
// mapped to -v - 1.
uint8_t referenceAlaw(int16_t sample) {
  static const int kSegmentEnds[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
  int value = sample >> 3;
  uint8_t mask = 0xD5;
  if (value < 0) {
    mask = 0x55;
    value = -value - 1;
  }
  int segment = 0;
  while (segment < 8 && value > kSegmentEnds[segment]) ++segment;
  if (segment >= 8) return uint8_t(0x7F ^ mask);
  int code = segment << 4;
  code |= segment < 2 ? (value >> 1) & 0x0F : (value >> segment) & 0x0F;
  return uint8_t(code ^ mask);
}

// The textbook 16-bit mu-law encoder (bias 132, clip 32635).
uint8_t referenceUlaw(int16_t sample) {
  int value = sample;
  int sign = 0;
  if (value < 0) {
    value = value == kMin ? kMax : -value;
    sign = 0x80;
  }
  if (value > 32635) value = 32635;
  value += 132;
  int exponent = 7;
  for (int mask = 0x4000; (value & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
  const int mantissa = (value >> (exponent + 3)) & 0x0F;
  return uint8_t(~(sign | (exponent << 4) | mantissa));
}

// Quantisation step of a code, in 16-bit units.
int alawStep(uint8_t code) {
  const int segment = ((code ^ 0x55) >> 4) & 7;
  return segment < 2 ? 16 : 16 << (segment - 1);
}
int ulawStep(uint8_t code) { return 8 << ((uint8_t(~code) >> 4) & 7); }

// Decodes G.711 codes with FFmpeg's decoder of the codec.
std::vector<int16_t> ffmpegDecode(AVCodecID id, const std::vector<uint8_t>& codes) {
  const AVCodec* codec = avcodec_find_decoder(id);
  if (!codec) {
    ADD_FAILURE() << "no decoder";
    return {};
  }
  ffmpegutil::CodecContextPtr context(avcodec_alloc_context3(codec));
  context->sample_rate = 8000;
  av_channel_layout_default(&context->ch_layout, 1);
  if (avcodec_open2(context.get(), codec, nullptr) < 0) {
    ADD_FAILURE() << "decoder does not open";
    return {};
  }
  ffmpegutil::PacketPtr packet(av_packet_alloc());
  ffmpegutil::FramePtr frame(av_frame_alloc());
  if (av_new_packet(packet.get(), int(codes.size())) < 0) return {};
  std::copy(codes.begin(), codes.end(), packet->data);
  std::vector<int16_t> out;
  EXPECT_EQ(avcodec_send_packet(context.get(), packet.get()), 0);
  avcodec_send_packet(context.get(), nullptr);
  while (avcodec_receive_frame(context.get(), frame.get()) == 0) {
    EXPECT_EQ(frame->format, AV_SAMPLE_FMT_S16);
    const auto* samples = reinterpret_cast<const int16_t*>(frame->data[0]);
    out.insert(out.end(), samples, samples + frame->nb_samples);
    av_frame_unref(frame.get());
  }
  return out;
}

TEST(G711Encoder, EdgeValues) {
  struct Case {
    int16_t sample;
    uint8_t alaw;
    uint8_t ulaw;
  };
  // The first four rows are the fixed edge values; the rest come from the
  // textbook encoders (A-law: -16 and -1024 are magnitude codes, see below).
  const Case cases[] = {
      {0, 0xD5, 0xFF},      {-1, 0x55, 0x7F},    {32767, 0xAA, 0x80}, {-32768, 0x2A, 0x00},
      {-32767, 0x2A, 0x00}, {1, 0xD5, 0xFF},     {3, 0xD5, 0xFF},     {-3, 0x55, 0x7F},
      {4, 0xD5, 0xFE},      {-4, 0x55, 0x7E},    {15, 0xD5, 0xFD},    {16, 0xD4, 0xFD},
      {-16, 0x54, 0x7D},    {-17, 0x54, 0x7D},   {32635, 0xAA, 0x80}, {-32635, 0x2A, 0x00},
      {1024, 0xE5, 0xCD},   {-1024, 0x65, 0x4D}, {8000, 0x8A, 0xA0},  {-8000, 0x0A, 0x20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    EXPECT_EQ(kelmbase::encodeAlaw(c.sample), c.alaw);
    EXPECT_EQ(kelmbase::encodeUlaw(c.sample), c.ulaw);
  }
}

TEST(G711Encoder, AlawCodesOfOppositeSamplesDifferOnlyInTheSignBit) {
  for (int s = 1; s <= kMax; ++s)
    ASSERT_EQ(kelmbase::encodeAlaw(int16_t(s)) ^ kelmbase::encodeAlaw(int16_t(-s)), 0x80) << s;
}

TEST(G711Encoder, AlawIsTheTextbookCodeExceptForNegativeMultiplesOfSixteen) {
  for (int s = kMin; s <= kMax; ++s) {
    const uint8_t ours = kelmbase::encodeAlaw(int16_t(s));
    if (s < 0 && s % 16 == 0 && s != kMin) {
      // The magnitude's own code: one step nearer zero than the textbook's.
      ASSERT_EQ(ours, kelmbase::encodeAlaw(int16_t(-s)) & 0x7F) << s;
    } else {
      ASSERT_EQ(ours, referenceAlaw(int16_t(s))) << s;
    }
  }
}

TEST(G711Encoder, UlawIsTheTextbookCode) {
  for (int s = kMin; s <= kMax; ++s)
    ASSERT_EQ(kelmbase::encodeUlaw(int16_t(s)), referenceUlaw(int16_t(s))) << s;
}

TEST(G711Encoder, FfmpegDecodesEveryCodeWithinOneStepOfItsSample) {
  std::vector<uint8_t> pcm;
  for (int s = kMin; s <= kMax; ++s) {
    pcm.push_back(uint8_t(s & 0xFF));
    pcm.push_back(uint8_t((s >> 8) & 0xFF));
  }
  const size_t count = pcm.size() / 2;
  struct Codec {
    const char* name;
    AVCodecID id;
    int (*encode)(const uint8_t*, uint8_t*, size_t, size_t*);
    int (*step)(uint8_t);
  };
  for (const Codec& codec : {Codec{"A-law", AV_CODEC_ID_PCM_ALAW, &kelmbase::encodeAlawBlock, &alawStep},
                             Codec{"mu-law", AV_CODEC_ID_PCM_MULAW, &kelmbase::encodeUlawBlock, &ulawStep}}) {
    SCOPED_TRACE(codec.name);
    std::vector<uint8_t> codes(count);
    size_t written = 0;
    ASSERT_EQ(codec.encode(pcm.data(), codes.data(), pcm.size(), &written), 1);
    ASSERT_EQ(written, count);
    const std::vector<int16_t> decoded = ffmpegDecode(codec.id, codes);
    ASSERT_EQ(decoded.size(), count);
    for (size_t i = 0; i < count; ++i) {
      const int sample = kMin + int(i);
      ASSERT_LE(std::abs(decoded[i] - sample), codec.step(codes[i]))
          << "sample " << sample << " code " << int(codes[i]) << " decoded " << decoded[i];
    }
  }
}

TEST(G711Encoder, BlocksIgnoreATrailingOddByteAndReadUnalignedSamples) {
  // Two samples (1000, -1000) after one byte of offset, then a stray byte.
  const uint8_t bytes[] = {0x55, 0xE8, 0x03, 0x18, 0xFC, 0x77};
  uint8_t out[3] = {0, 0, 0xEE};
  size_t written = 99;
  EXPECT_EQ(kelmbase::encodeAlawBlock(bytes + 1, out, 5, &written), 1);
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(out[0], kelmbase::encodeAlaw(1000));
  EXPECT_EQ(out[1], kelmbase::encodeAlaw(-1000));
  EXPECT_EQ(out[2], 0xEE) << "nothing written past length / 2";
  EXPECT_EQ(kelmbase::encodeUlawBlock(bytes + 1, out, 5, &written), 1);
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(out[0], kelmbase::encodeUlaw(1000));
  EXPECT_EQ(out[1], kelmbase::encodeUlaw(-1000));
  EXPECT_EQ(out[2], 0xEE);
}

}  // namespace
