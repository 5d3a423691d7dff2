// The device-control session on devicesim: reboot, log clearing and time
// sync; the IP-channel talk check; talk with its uplink frames, the device's
// audio on the talk port, and every way an open or a close can fail.
#include <QString>
#include <cstring>

#include "DevControlSimFixture.h"
#include "WaitFor.h"
#include "device/ISocketInterFace.h"
#include "modules/devctrl/CDevControlSession.h"
#include "modules/devctrl/TalkLink.h"
#include "plivex/PlivexApi.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace devctrltest {
namespace {

using kelmtest::waitFor;

// Hex of the header of an uplink frame of one 640-byte block, by format.
constexpr char kAlawFrameStart[] = "000001fa0e024001";
constexpr char kUlawFrameStart[] = "000001f00a024001";
constexpr char kPcmFrameStart[] = "000001f007028002";

class DevControlSessionTest : public DevControlSimTest {
 protected:
  std::unique_ptr<CDevControlSession> session(int32_t device) {
    return std::make_unique<CDevControlSession>(QString::number(device), device, context());
  }
  // Sends one capture block and waits until the device has it.
  bool sendBlockAndWait(int device) {
    const int before = talkPackets(device);
    if (!audio.pushBlock(pcmBlock())) return false;
    return waitFor([&] { return talkPackets(device) == before + 1; });
  }
  void setTalkFlags(int device, const std::string& json) {
    ASSERT_TRUE(
        sim().ok("ability " + std::to_string(device) + " ChannelSystemFunction@SupportIPCTalk " + json));
  }
};

TEST_F(DevControlSessionTest, RebootClearLogAndTimeSyncReachTheDevice) {
  auto s = session(kRecorder);
  EXPECT_TRUE(s->syncDeviceTime());
  EXPECT_TRUE(s->clearDeviceLog());
  EXPECT_TRUE(s->rebootDevice());
  const Json::Value got = received(kRecorder);
  EXPECT_EQ(got["times"].size(), 1u);
  ASSERT_EQ(got["controls"].size(), 2u);
  EXPECT_EQ(got["controls"][0].asInt(), KESTO_CONTROL_CLEAR_LOG);
  EXPECT_EQ(got["controls"][1].asInt(), KESTO_CONTROL_REBOOT);
}

TEST_F(DevControlSessionTest, AnUnknownOrLoggedOutDeviceIsNeitherRebootedNorClearedNorSet) {
  auto unknown = session(kUnknownDevice);
  EXPECT_FALSE(unknown->rebootDevice());
  EXPECT_FALSE(unknown->clearDeviceLog());
  EXPECT_FALSE(unknown->syncDeviceTime());

  directory.devices[kRecorder].LoginHandle = 0;
  auto loggedOut = session(kRecorder);
  EXPECT_FALSE(loggedOut->rebootDevice());
  EXPECT_FALSE(loggedOut->clearDeviceLog());
  EXPECT_FALSE(loggedOut->syncDeviceTime());

  // A vendor word without a connection.
  directory.devices[kCamera].Vendor = 4;
  auto noConnection = session(kCamera);
  EXPECT_FALSE(noConnection->rebootDevice());
  EXPECT_FALSE(noConnection->clearDeviceLog());
  EXPECT_FALSE(noConnection->syncDeviceTime());

  for (int device : {kRecorder, kCamera}) {
    EXPECT_EQ(received(device)["controls"].size(), 0u) << device;
    EXPECT_EQ(received(device)["times"].size(), 0u) << device;
  }
}

TEST_F(DevControlSessionTest, TheIpChannelCheckReadsTheDevicesFlagsPerChannel) {
  auto s = session(kRecorder);
  setTalkFlags(kRecorder, "[1, 0, true, 2, false, 1]");
  EXPECT_TRUE(s->isIpcTalkSupported(0));
  EXPECT_FALSE(s->isIpcTalkSupported(1));
  EXPECT_TRUE(s->isIpcTalkSupported(2));
  EXPECT_FALSE(s->isIpcTalkSupported(3)) << "only 1 or true marks a channel";
  EXPECT_FALSE(s->isIpcTalkSupported(4));
  EXPECT_TRUE(s->isIpcTalkSupported(5));
  EXPECT_FALSE(s->isIpcTalkSupported(6)) << "past the list";
  EXPECT_FALSE(s->isIpcTalkSupported(-1));

  // The device's capability record says it has no IP-channel talk at all.
  SdkSystemFunction functions{};
  uint32_t size = 0;
  ISocketInterFace* connection = GetSocketInterFace(0, 0);
  const int32_t login = directory.devices[kRecorder].LoginHandle;
  ASSERT_GT(connection->GetDevConfig(login, 0, KESTO_CMD_SYSTEM_FUNCTION, -1, &functions, sizeof functions,
                                     &size, false),
            0);
  functions.flags[KESTO_SF_IPC_TALK] = 0;
  ASSERT_GT(
      connection->SetDevConfig(login, 0, KESTO_CMD_SYSTEM_FUNCTION, -1, &functions, sizeof functions, false),
      0);
  EXPECT_FALSE(s->isIpcTalkSupported(0));

  // Not logged in, or an unknown device.
  directory.states[kRecorder] = 1;
  EXPECT_FALSE(s->isIpcTalkSupported(0));
  EXPECT_FALSE(session(kUnknownDevice)->isIpcTalkSupported(0));
}

TEST_F(DevControlSessionTest, TalkSendsG711FramesAndPlaysTheDevicesAudioOnTheTalkPort) {
  auto s = session(kRecorder);
  EXPECT_EQ(s->talkFormat(), 2) << "A-law unless asked otherwise";
  ASSERT_TRUE(s->openTalk(-1));
  EXPECT_NE(s->voiceHandle(), 0);
  EXPECT_TRUE(audio.capturing());
  const Json::Value talks = received(kRecorder)["talks"];
  ASSERT_EQ(talks.size(), 1u);
  EXPECT_EQ(talks[0]["channel"].asInt(), -1) << "the device's own voice session";

  ASSERT_TRUE(sendBlockAndWait(kRecorder));
  const std::string packet = lastTalkPacket(kRecorder);
  EXPECT_EQ(packet.size(), 2u * 328) << "8-byte header and 320 codes";
  EXPECT_EQ(packet.substr(0, 16), kAlawFrameStart);
  // The device answers each frame with audio of its own, played on port 499.
  ASSERT_TRUE(waitFor([&] { return audio.playedSamples() > 0; }));

  ASSERT_TRUE(s->closeTalk());
  EXPECT_EQ(s->voiceHandle(), 0);
  EXPECT_FALSE(audio.capturing());
  EXPECT_FALSE(audio.pushBlock(pcmBlock())) << "no capture after the close";
  // The talk port is free again.
  ASSERT_EQ(PLIVEX_OpenStream(s->talkPort(), nullptr, 0, 1024000), 1);
  PLIVEX_CloseStream(s->talkPort());
  // A session talks again after a close.
  ASSERT_TRUE(s->openTalk(-1));
  ASSERT_TRUE(s->closeTalk());
}

TEST_F(DevControlSessionTest, EachTalkFormatFramesItsOwnEncoding) {
  struct Case {
    int format;
    const char* start;
    size_t bytes;
  };
  for (const Case& c :
       {Case{4, kUlawFrameStart, 328}, Case{0, kPcmFrameStart, 648}, Case{1, kPcmFrameStart, 648}}) {
    SCOPED_TRACE(c.format);
    auto s = session(kRecorder);
    s->setTalkFormat(c.format);
    ASSERT_TRUE(s->openTalk(-1));
    ASSERT_TRUE(sendBlockAndWait(kRecorder));
    const std::string packet = lastTalkPacket(kRecorder);
    EXPECT_EQ(packet.size(), 2 * c.bytes);
    EXPECT_EQ(packet.substr(0, 16), c.start);
    ASSERT_TRUE(s->closeTalk());
  }
  // Format 3 sends nothing, though the talk runs.
  auto silent = session(kRecorder);
  silent->setTalkFormat(3);
  ASSERT_TRUE(silent->openTalk(-1));
  const int before = talkPackets(kRecorder);
  ASSERT_TRUE(audio.pushBlock(pcmBlock()));
  ASSERT_TRUE(silent->closeTalk());
  EXPECT_EQ(talkPackets(kRecorder), before);
}

TEST_F(DevControlSessionTest, TheChannelAndDeviceTypeChooseTheVoiceSession) {
  // An IP channel of the recorder: the channel's voice session.
  auto recorder = session(kRecorder);
  ASSERT_TRUE(recorder->openTalk(2));
  ASSERT_TRUE(recorder->closeTalk());
  // Any channel of a camera (device type 2): the device's own.
  auto camera = session(kCamera);
  ASSERT_TRUE(camera->openTalk(0));
  ASSERT_TRUE(camera->closeTalk());
  EXPECT_EQ(received(kRecorder)["talks"][0]["channel"].asInt(), 2);
  EXPECT_EQ(received(kCamera)["talks"][0]["channel"].asInt(), -1);
  // A channel below -1 opens nothing.
  EXPECT_FALSE(recorder->openTalk(-2));
  EXPECT_FALSE(audio.capturing());
  EXPECT_EQ(received(kRecorder)["talks"].size(), 1u);
}

TEST_F(DevControlSessionTest, AFailedOpenLeavesNothingRunning) {
  auto s = session(kRecorder);
  // The microphone cannot start.
  audio.refuseCapture(true);
  EXPECT_FALSE(s->openTalk(-1));
  audio.refuseCapture(false);

  // The talk port is taken: the capture is stopped again.
  ASSERT_EQ(PLIVEX_OpenStream(s->talkPort(), nullptr, 0, 1024000), 1);
  EXPECT_FALSE(s->openTalk(-1));
  EXPECT_FALSE(audio.capturing());
  PLIVEX_CloseStream(s->talkPort());

  // The device refuses the voice session: port and capture are closed again.
  ASSERT_TRUE(sim().fail(kRecorder, KESTO_ERR_NOT_SUPPORTED, "talkstart"));
  EXPECT_FALSE(s->openTalk(-1));
  EXPECT_EQ(s->voiceHandle(), 0);
  EXPECT_FALSE(audio.capturing());
  ASSERT_EQ(PLIVEX_OpenStream(s->talkPort(), nullptr, 0, 1024000), 1);
  PLIVEX_CloseStream(s->talkPort());

  // Not logged in, an unknown device, or no connection for the vendor.
  directory.states[kRecorder] = 3;
  EXPECT_FALSE(s->openTalk(-1));
  directory.states[kRecorder] = ConfigDeviceDirectory::kLoggedIn;
  directory.devices[kRecorder].Vendor = 4;
  EXPECT_FALSE(s->openTalk(-1));
  EXPECT_FALSE(session(kUnknownDevice)->openTalk(-1));
  EXPECT_FALSE(audio.capturing());
  EXPECT_EQ(received(kRecorder)["talks"].size(), 0u);
}

TEST_F(DevControlSessionTest, ASecondOpenIsRefusedAndKeepsTheRunningTalk) {
  auto s = session(kRecorder);
  ASSERT_TRUE(s->openTalk(-1));
  const int32_t voice = s->voiceHandle();
  EXPECT_FALSE(s->openTalk(-1));
  EXPECT_EQ(s->voiceHandle(), voice);
  ASSERT_TRUE(sendBlockAndWait(kRecorder));
  ASSERT_TRUE(s->closeTalk());
}

TEST_F(DevControlSessionTest, ACloseWhoseCaptureStopFailsStillEndsThePlaybackAndTheVoiceSession) {
  auto s = session(kRecorder);
  ASSERT_TRUE(s->openTalk(-1));
  // The capture ends behind the session's back: its stop fails.
  ASSERT_EQ(PLIVEX_StopAudioCapture(), 1);
  EXPECT_FALSE(s->closeTalk()) << "the refused part is reported";
  EXPECT_EQ(s->voiceHandle(), 0) << "the device's voice session ended all the same";
  EXPECT_FALSE(s->talking());
  ASSERT_EQ(PLIVEX_OpenStream(s->talkPort(), nullptr, 0, 1024000), 1) << "the talk port is free";
  PLIVEX_CloseStream(s->talkPort());
  EXPECT_TRUE(s->closeTalk()) << "nothing is left to close";
}

TEST_F(DevControlSessionTest, AnIdleCloseStopsNothingItDidNotStart) {
  // Someone else's capture (the program's microphone export) runs.
  auto callback = [](const uint8_t*, int32_t, void*) {};
  ASSERT_EQ(PLIVEX_StartAudioCapture(callback, 16, 8000, 640, nullptr), 1);
  auto s = session(kRecorder);
  EXPECT_TRUE(s->closeTalk());
  EXPECT_TRUE(audio.capturing());
  s.reset();
  EXPECT_TRUE(audio.capturing()) << "nor does the end of an idle session";
  ASSERT_EQ(PLIVEX_StopAudioCapture(), 1);
}

TEST_F(DevControlSessionTest, AudioOfAnotherVoiceSessionOrAfterTheSessionIsGoneIsNotPlayed) {
  auto s = session(kRecorder);
  ASSERT_TRUE(s->openTalk(-1));
  const int32_t voice = s->voiceHandle();
  void* token = s->talkToken();
  // Stop the device answering, then feed the receive callback by hand.
  ASSERT_TRUE(s->closeTalk());
  ASSERT_TRUE(s->openTalk(-1));
  const int32_t current = s->voiceHandle();
  const size_t before = audio.playedSamples();
  // Frames of 160 A-law codes: 0x55 (-8) from the other session, 0xAA
  // (32256) from this one.
  auto frameOf = [](uint8_t code) {
    std::vector<uint8_t> frame{0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02, 160, 0};
    frame.resize(8 + 160, code);
    return frame;
  };
  const std::vector<uint8_t> other = frameOf(0x55), frame = frameOf(0xAA);
  TalkLink::onDeviceAudio(voice == current ? current + 1 : voice, other.data(), uint32_t(other.size()), 0,
                          token);
  TalkLink::onDeviceAudio(current, frame.data(), uint32_t(frame.size()), 0, token);
  ASSERT_TRUE(waitFor([&] { return audio.playedSamples() >= before + 160; }));
  const std::vector<int16_t> played = audio.played();
  ASSERT_EQ(played.size(), before + 160);
  for (size_t i = before; i < played.size(); ++i) ASSERT_EQ(played[i], 32256) << i;
  ASSERT_TRUE(s->closeTalk());
  s.reset();
  // A late call for a session that is gone finds nothing.
  const size_t after = audio.playedSamples();
  TalkLink::onDeviceAudio(current, frame.data(), uint32_t(frame.size()), 0, token);
  TalkLink::onCapturedBlock(pcmBlock().data(), 640, token);
  EXPECT_EQ(audio.playedSamples(), after);
}

}  // namespace
}  // namespace devctrltest
