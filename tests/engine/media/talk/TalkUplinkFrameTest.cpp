// Uplink frames of the talk: header bytes and payload by talk format, the
// 328-byte A-law frame of one 640-byte capture block, and blocks longer than
// a frame holds.
#include <gtest/gtest.h>

#include <vector>

#include "kelmbase/G711Encoder.h"
#include "media/talk/TalkUplinkFrame.h"

namespace {

using media::buildTalkFrame;
namespace TalkFormat = media::TalkFormat;

// 320 samples (one 40 ms block) of a ramp over the whole range.
std::vector<uint8_t> captureBlock() {
  std::vector<uint8_t> block;
  for (int i = 0; i < 320; ++i) {
    const int16_t s = int16_t(-32768 + i * 205);
    block.push_back(uint8_t(s & 0xFF));
    block.push_back(uint8_t((uint16_t(s) >> 8) & 0xFF));
  }
  return block;
}

int16_t sampleAt(const std::vector<uint8_t>& pcm, size_t i) {
  return int16_t(uint16_t(pcm[2 * i]) | uint16_t(pcm[2 * i + 1]) << 8);
}

TEST(TalkUplinkFrame, EachFormatHasItsHeaderAndPayload) {
  const std::vector<uint8_t> block = captureBlock();
  struct Case {
    int format;
    std::vector<uint8_t> header;  // bytes 0-7, the length included
    size_t payload;
  };
  const Case cases[] = {
      {TalkFormat::Pcm, {0x00, 0x00, 0x01, 0xF0, 0x07, 0x02, 0x80, 0x02}, 640},
      {TalkFormat::PcmAlt, {0x00, 0x00, 0x01, 0xF0, 0x07, 0x02, 0x80, 0x02}, 640},
      {TalkFormat::Alaw, {0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02, 0x40, 0x01}, 320},
      {TalkFormat::Ulaw, {0x00, 0x00, 0x01, 0xF0, 0x0A, 0x02, 0x40, 0x01}, 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    std::vector<uint8_t> frame(media::kTalkSendBufferSize, 0xEE);
    size_t consumed = 0;
    const size_t length =
        buildTalkFrame(c.format, block.data(), block.size(), frame.data(), frame.size(), &consumed);
    ASSERT_EQ(length, c.payload + 8);
    EXPECT_EQ(consumed, block.size());
    EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), frame.begin()));
    for (size_t i = 0; i < c.payload; ++i) {
      uint8_t expected = 0;
      if (c.format == TalkFormat::Alaw)
        expected = kelmbase::encodeAlaw(sampleAt(block, i));
      else if (c.format == TalkFormat::Ulaw)
        expected = kelmbase::encodeUlaw(sampleAt(block, i));
      else
        expected = uint8_t(block[i] + 0x80);
      ASSERT_EQ(frame[8 + i], expected) << i;
    }
    EXPECT_EQ(frame[length], 0xEE) << "nothing written past the frame";
  }
}

TEST(TalkUplinkFrame, FormatsWithoutPayloadBuildNothing) {
  const std::vector<uint8_t> block = captureBlock();
  std::vector<uint8_t> frame(media::kTalkSendBufferSize);
  for (int format : {TalkFormat::None, 5, -1, 99}) {
    size_t consumed = 7;
    EXPECT_FALSE(media::talkFormatSends(format)) << format;
    EXPECT_EQ(buildTalkFrame(format, block.data(), block.size(), frame.data(), frame.size(), &consumed), 0u);
    EXPECT_EQ(consumed, 0u);
  }
}

TEST(TalkUplinkFrame, ALongBlockGoesAsSeveralFramesWithinTheBuffer) {
  // 10,000 bytes of PCM: more than one 4,096-byte frame holds in every format.
  std::vector<uint8_t> block(10000);
  for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i * 7);
  for (int format : {TalkFormat::Pcm, TalkFormat::Alaw, TalkFormat::Ulaw}) {
    SCOPED_TRACE(format);
    std::vector<uint8_t> frame(media::kTalkSendBufferSize);
    size_t used = 0, frames = 0, payload = 0;
    while (used < block.size()) {
      size_t consumed = 0;
      const size_t length = buildTalkFrame(format, block.data() + used, block.size() - used, frame.data(),
                                           frame.size(), &consumed);
      ASSERT_GT(length, 8u);
      ASSERT_LE(length, frame.size());
      ASSERT_GT(consumed, 0u);
      EXPECT_EQ(size_t(frame[6] | frame[7] << 8), length - 8);
      payload += length - 8;
      used += consumed;
      ++frames;
    }
    EXPECT_EQ(used, block.size());
    EXPECT_EQ(payload, format == TalkFormat::Pcm ? block.size() : block.size() / 2);
    EXPECT_EQ(frames, format == TalkFormat::Pcm ? 3u : 2u);
  }
}

TEST(TalkUplinkFrame, TooSmallAnOutputOrAnOddByteBuildsNothing) {
  const uint8_t one[] = {0x12};
  uint8_t frame[16];
  size_t consumed = 5;
  EXPECT_EQ(buildTalkFrame(TalkFormat::Alaw, one, 1, frame, sizeof frame, &consumed), 0u)
      << "half a sample is no payload";
  EXPECT_EQ(consumed, 0u);
  const std::vector<uint8_t> block = captureBlock();
  EXPECT_EQ(buildTalkFrame(TalkFormat::Alaw, block.data(), block.size(), frame, 8, &consumed), 0u);
  EXPECT_EQ(buildTalkFrame(TalkFormat::Alaw, nullptr, 640, frame, sizeof frame, &consumed), 0u);
}

}  // namespace
