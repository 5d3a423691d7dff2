// The talk and microphone exports reach the decode-channel pool's player
// ports; arguments the player cannot take are refused before they get there.
// With the player's fake microphone and output, the program's custom alarm
// voice records through the capture and plays back on its talk port.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "EventRecorder.h"
#include "FakeModuleFactory.h"
#include "KelmClient.h"
#include "TalkAudioFakes.h"
#include "WaitFor.h"

namespace {

int countingCallback(short*, int, void* user) {
  ++*static_cast<int*>(user);
  return 0;
}

class AudioExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0);
  }
  void TearDown() override { Kelm_Client_UnInit(); }

  QTemporaryDir m_home;
  kelmtest::FakeModuleFactory m_factory;
  kelmtest::ScopedFactory m_scoped{&m_factory};
  kelmtest::EventRecorder m_events;
};

TEST_F(AudioExportsTest, MicrophoneCaptureNeedsACallbackAndAPlayerVendor) {
  int calls = 0;
  EXPECT_FALSE(Kelm_CLient_OpenAudioRecord(nullptr, 16, 8000, 640, nullptr, &calls, 0));
  EXPECT_FALSE(Kelm_CLient_OpenAudioRecord(&countingCallback, 16, 8000, 640, nullptr, &calls, 1))
      << "the ONVIF vendor has no capture";
  EXPECT_FALSE(Kelm_CLient_CloseAudioRecord(1));
  EXPECT_EQ(calls, 0);
}

TEST_F(AudioExportsTest, TalkPortsOutsideThePlayerAreRefused) {
  EXPECT_FALSE(Kelm_Client_OpenTalk(-1, true));
  EXPECT_FALSE(Kelm_Client_OpenTalk(intptr_t(1) << 40, true));
  EXPECT_FALSE(Kelm_Client_OpenTalk(100000, true));
  const char frame[16] = {};
  EXPECT_EQ(Kelm_CLient_InputAudioData(100000, frame, sizeof frame), 0);
  EXPECT_EQ(Kelm_CLient_InputAudioData(3, nullptr, 16), 0);
  EXPECT_EQ(Kelm_CLient_InputAudioData(3, frame, 0), 0);
  EXPECT_EQ(Kelm_CLient_InputAudioData(3, frame, sizeof frame), 0) << "a port with no open stream";
}

TEST(AudioExportsOutsideEngineTest, NothingIsDoneBeforeTheEngineRuns) {
  int calls = 0;
  EXPECT_FALSE(Kelm_CLient_OpenAudioRecord(&countingCallback, 16, 8000, 640, nullptr, &calls, 0));
  EXPECT_FALSE(Kelm_CLient_CloseAudioRecord(0));
  EXPECT_FALSE(Kelm_Client_OpenTalk(3, true));
  const char frame[4] = {};
  EXPECT_EQ(Kelm_CLient_InputAudioData(3, frame, 4), 0);
}

}  // namespace

namespace {
TEST_F(AudioExportsTest, ATalkPortOpensTakesDataAndCloses) {
  if (!Kelm_Client_OpenTalk(3, true)) GTEST_SKIP() << "the player cannot play sound here (no audio output)";
  const char frame[16] = {};
  EXPECT_EQ(Kelm_CLient_InputAudioData(3, frame, sizeof frame), 1);
  EXPECT_TRUE(Kelm_Client_OpenTalk(3, false));
  EXPECT_EQ(Kelm_CLient_InputAudioData(3, frame, sizeof frame), 0) << "closed again";
}
}  // namespace

namespace {

struct Captured {
  std::mutex mutex;
  std::vector<short> samples;
};

int keepSamples(short* pcm, int bytes, void* user) {
  auto* c = static_cast<Captured*>(user);
  std::lock_guard lock(c->mutex);
  c->samples.insert(c->samples.end(), pcm, pcm + bytes / 2);
  return 0;
}

TEST_F(AudioExportsTest, TheCustomVoiceRecordsThroughTheCaptureAndPlaysOnItsTalkPort) {
  kelmtest::TalkAudioFakes audio;
  Captured captured;
  // The voice dialog's capture: 16-bit mono at 8000 Hz in 320-byte blocks.
  ASSERT_TRUE(Kelm_CLient_OpenAudioRecord(&keepSamples, 16, 8000, 320, nullptr, &captured, 0));
  ASSERT_TRUE(audio.capturing());
  const std::vector<uint8_t> block = kelmtest::pcmBlock();
  ASSERT_TRUE(audio.pushBlock(block));
  ASSERT_TRUE(kelmtest::waitFor([&] {
    std::lock_guard lock(captured.mutex);
    return captured.samples.size() >= block.size() / 2;
  }));
  {
    std::lock_guard lock(captured.mutex);
    ASSERT_EQ(captured.samples.size(), block.size() / 2);
    for (size_t i = 0; i < captured.samples.size(); ++i)
      ASSERT_EQ(uint16_t(captured.samples[i]), uint16_t(block[2 * i] | block[2 * i + 1] << 8)) << i;
  }
  ASSERT_TRUE(Kelm_CLient_CloseAudioRecord(0));
  EXPECT_FALSE(audio.pushBlock(block)) << "no capture after the close";

  // Its test play: 160 A-law bytes of the loudest positive code behind the
  // audio head, on port 499.
  constexpr int kTalkPort = 499;
  ASSERT_TRUE(Kelm_Client_OpenTalk(kTalkPort, true));
  std::vector<char> frame = {0x00, 0x00, 0x01, char(0xFA), 0x0E, 0x02, char(0xA0), 0x00};
  frame.resize(8 + 160, char(0xAA));
  EXPECT_EQ(Kelm_CLient_InputAudioData(kTalkPort, frame.data(), int(frame.size())), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return audio.playedSamples() >= 160; }));
  const std::vector<int16_t> played = audio.played();
  EXPECT_GT(*std::max_element(played.begin(), played.end()), 30000);
  EXPECT_TRUE(Kelm_Client_OpenTalk(kTalkPort, false));
}

}  // namespace
