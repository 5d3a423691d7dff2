// Sound of a port through a fake output, and microphone capture through a
// fake source.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "plivex/AlawDecoder.h"
#include "plivex/AudioDevices.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    m_audio = std::make_shared<RecordedAudio>();
    plivex::setAudioOutputFactory([audio = m_audio](int rate) -> std::unique_ptr<plivex::IAudioOutput> {
      EXPECT_EQ(rate, 8000);
      ++audio->outputs;
      return std::make_unique<FakeAudioOutput>(audio);
    });
    plivex::setAudioCaptureFactory([] { return std::make_unique<FakeAudioCapture>(); });
  }
  void TearDown() override {
    plivex::setAudioOutputFactory({});
    plivex::setAudioCaptureFactory({});
  }
  std::shared_ptr<RecordedAudio> m_audio;
};

TEST(AlawTest, ExpandsLikeG711) {
  struct Case {
    uint8_t code;
    int16_t pcm;
  };
  for (const Case c : {Case{0xD5, 8}, Case{0x55, -8}, Case{0xAA, 32256}, Case{0x2A, -32256}, Case{0x80, 5504},
                       Case{0x00, -5504}})
    EXPECT_EQ(plivex::AlawDecoder::expand(c.code), c.pcm) << int(c.code);
}

TEST_F(AudioTest, SoundOnPlaysTheStreamsAudioAsPcm) {
  constexpr int kPort = 30;
  const auto& stream = privateStream(framehead::VideoCodec::H264, true);
  // Every A-law byte of the stream, in order.
  std::vector<int16_t> expected;
  for (size_t at = 0; at + framehead::kShortHeaderSize <= stream.size();) {
    framehead::FrameHeader h;
    ASSERT_TRUE(framehead::parseHeader(stream.data() + at, stream.size() - at, h));
    if (h.kind == framehead::FrameKind::Audio)
      for (uint32_t i = 0; i < h.payloadLength; ++i)
        expected.push_back(plivex::AlawDecoder::expand(stream[at + h.headerSize + i]));
    at += h.headerSize + h.payloadLength;
  }
  ASSERT_FALSE(expected.empty());

  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_EQ(PLIVEX_PlaySound(kPort), 1);
  ASSERT_EQ(PLIVEX_SetVolume(kPort, 0x8000), 1);
  EXPECT_EQ(PLIVEX_GetVolume(kPort), 0x8000);
  ASSERT_TRUE(feed(kPort, stream, 3000));
  ASSERT_TRUE(waitFor([&] { return m_audio->sampleCount() == expected.size(); }));
  {
    std::lock_guard lock(m_audio->mutex);
    EXPECT_EQ(m_audio->samples, expected);
  }
  // Sound off: nothing more arrives.
  ASSERT_EQ(PLIVEX_StopSoundShare(kPort), 1);
  ASSERT_TRUE(feed(kPort, stream, 3000));
  ASSERT_TRUE(waitFor([&] { return statsOf(kPort).decoded == uint64_t(2 * smallSpec().frames); }));
  EXPECT_EQ(m_audio->sampleCount(), expected.size());
  releasePort(kPort);
}

TEST_F(AudioTest, LongAudioFramesAreExpandedInPiecesWithinTheBuffer) {
  constexpr int kPort = 31;
  const std::vector<uint8_t> tone = synthvideo::alawTone(500);  // 4000 bytes in one frame
  std::vector<uint8_t> frame(framehead::kShortHeaderSize);
  framehead::writeAudioHeader(frame.data(), uint32_t(tone.size()));
  frame.insert(frame.end(), tone.begin(), tone.end());

  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 0, 1024000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);  // talk: no window
  ASSERT_EQ(PLIVEX_PlaySound(kPort), 1);
  ASSERT_EQ(PLIVEX_InputData(kPort, frame.data(), uint32_t(frame.size())), 1);
  ASSERT_TRUE(waitFor([&] { return m_audio->sampleCount() == tone.size(); }));
  releasePort(kPort);
  std::lock_guard lock(m_audio->mutex);
  ASSERT_EQ(m_audio->writes.size(), 4u);
  for (size_t n : m_audio->writes) EXPECT_LE(n, plivex::AlawDecoder::kPcmSamples);
  for (size_t i = 0; i < tone.size(); ++i)
    ASSERT_EQ(m_audio->samples[i], plivex::AlawDecoder::expand(tone[i])) << i;
}

TEST_F(AudioTest, StopSoundSilencesEveryPort) {
  ASSERT_EQ(PLIVEX_PlaySound(32), 1);
  ASSERT_EQ(PLIVEX_PlaySound(33), 1);
  EXPECT_EQ(m_audio->outputs.load(), 2);
  ASSERT_EQ(PLIVEX_StopSound(), 1);
  // A second sound-on makes a fresh output: the old ones are gone.
  ASSERT_EQ(PLIVEX_PlaySound(32), 1);
  EXPECT_EQ(m_audio->outputs.load(), 3);
  PLIVEX_StopSound();
}

TEST_F(AudioTest, CaptureDeliversBlocksOfTheAskedLength) {
  struct Blocks {
    std::mutex mutex;
    std::vector<int32_t> lengths;
  } blocks;
  auto callback = [](const uint8_t*, int32_t length, void* user) {
    auto* b = static_cast<Blocks*>(user);
    std::lock_guard lock(b->mutex);
    b->lengths.push_back(length);
  };
  ASSERT_EQ(PLIVEX_StartAudioCapture(callback, 16, 8000, 640, &blocks), 1);
  EXPECT_EQ(PLIVEX_StartAudioCapture(callback, 16, 8000, 640, &blocks), 0);  // one at a time
  EXPECT_EQ(FakeAudioCapture::lastFormat().blockBytes, 640);
  FakeAudioCapture::push(std::vector<uint8_t>(1000, 1));
  FakeAudioCapture::push(std::vector<uint8_t>(1000, 1));
  ASSERT_EQ(PLIVEX_StopAudioCapture(), 1);
  FakeAudioCapture::push(std::vector<uint8_t>(1000, 1));  // after stop: nothing
  {
    std::lock_guard lock(blocks.mutex);
    EXPECT_EQ(blocks.lengths, (std::vector<int32_t>{640, 640, 640}));
  }
  EXPECT_EQ(PLIVEX_StopAudioCapture(), 0);
  EXPECT_EQ(PLIVEX_StartAudioCapture(nullptr, 16, 8000, 640, nullptr), 0);
  EXPECT_EQ(PLIVEX_StartAudioCapture(callback, 12, 8000, 640, &blocks), 0);
  EXPECT_EQ(PLIVEX_GetLastError(PLIVEX_GLOBAL_PORT), PLIVEX_ERR_AUDIO);
}

}  // namespace
