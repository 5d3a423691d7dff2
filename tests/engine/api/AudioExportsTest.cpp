// The talk and microphone exports reach the decode-channel pool's player
// ports; arguments the player cannot take are refused before they get there.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>

#include "EventRecorder.h"
#include "FakeModuleFactory.h"
#include "KelmClient.h"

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
