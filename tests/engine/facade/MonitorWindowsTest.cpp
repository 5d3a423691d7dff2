// Exports answered from the engine's window records and the facade's
// services: window state, channel, speed, sound, picture size and colour,
// recording of a window's channel, tours, and the record-plan service's
// previews of a device that logs in.
#include "MonitorFixture.h"

namespace monitortest {
namespace {

// Puts window records, module doubles and plan slots into a known state, then checks what the
// exports answer or which requests reach the modules. The plain queries need no waiting, since
// they read records the test has just set. Tours and device notices act through modules, so those
// tests clear the recorded messages or events first and wait for a message before checking state.
// Window 10 is live from the fixture, while window 11 stays idle until a test changes it.
constexpr int kMonitor = ModuleId::Monitor;

using MonitorWindowsTest = MonitorFixture;

TEST_F(MonitorWindowsTest, WindowStateChannelSpeedAndSoundComeFromTheWindowRecords) {
  int32_t device = -1;
  int channel = -1;
  EXPECT_EQ(Kelm_Client_GetWndChannelInfo(kWindow, &device, &channel), 1);
  EXPECT_EQ(device, m_device);
  EXPECT_EQ(channel, kChannel);
  // An idle window is an answer, not an error: the result is 0 and both outputs are overwritten
  // with 0, here replacing the live values read just before.
  EXPECT_EQ(Kelm_Client_GetWndChannelInfo(11, &device, &channel), 0) << "an idle registered window";
  EXPECT_EQ(device, 0);
  EXPECT_EQ(channel, 0);
  EXPECT_EQ(Kelm_Client_GetWndChannelInfo(kWindow, nullptr, &channel), -1);
  // Window 300 has no preview record, which gives a code of its own, -37, distinct from the -1 for
  // a null output.
  EXPECT_EQ(Kelm_Client_GetWndChannelInfo(300, &device, &channel), -37);

  int state = -1;
  EXPECT_EQ(Kelm_Client_GetPlayStatus(kWindow, &state), 1);
  EXPECT_EQ(state, PlayWindowInfo::kLive);
  // Unlike the channel query, the play status gives -23 both for an idle window and for an unknown
  // one.
  EXPECT_EQ(Kelm_Client_GetPlayStatus(11, &state), -23);
  EXPECT_EQ(Kelm_Client_GetPlayStatus(300, &state), -23);

  EXPECT_TRUE(Kelm_Client_IsWindowPlaying(kWindow));
  EXPECT_FALSE(Kelm_Client_IsWindowPlaying(11));
  core()->previewWindow(11)->setWantOpen(1);
  EXPECT_TRUE(Kelm_Client_IsWindowPlaying(11)) << "a window waiting for its device";

  // Window 100 was never given a speed and reports the normal one; 300 is an error until it is
  // registered as a playback window below.
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(100), PlayWindowInfo::kNormalSpeed);
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(300), -23);
  // The last argument selects the kind: 1 makes a playback record, 0 a preview record.
  ASSERT_EQ(Kelm_Client_CreatePlayWindow(300, surface(300), 1), 0);
  core()->playbackWindow(300)->setSpeed(2048);
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(300), 2048);
  core()->playbackWindow(300)->setPlayState(PlayWindowInfo::kRemotePlayback);
  core()->playbackWindow(300)->setOpenFlag(2);
  // The result is the window's open flag, 2 here and 1 for the live window above, so a caller must
  // not test for 1 alone.
  EXPECT_EQ(Kelm_Client_GetPlayStatus(300, &state), 2);
  EXPECT_EQ(state, PlayWindowInfo::kRemotePlayback);

  // A TV-wall window is a live window beyond the playback block: its state is its preview record's.
  ASSERT_EQ(Kelm_Client_CreatePlayWindow(384, surface(384), 0), 0);
  // Registering the window does not open it, so the status stays -23 until the open flag and play
  // state are set.
  EXPECT_EQ(Kelm_Client_GetPlayStatus(384, &state), -23);
  core()->previewWindow(384)->setPlayState(PlayWindowInfo::kLive);
  core()->previewWindow(384)->setOpenFlag(1);
  EXPECT_EQ(Kelm_Client_GetPlayStatus(384, &state), 1);
  EXPECT_EQ(state, PlayWindowInfo::kLive);
  EXPECT_TRUE(Kelm_Client_IsWindowPlaying(384));

  EXPECT_FALSE(Kelm_Client_isSounding(kWindow));
  core()->previewWindow(kWindow)->setSound(true);
  core()->playbackWindow(300)->setSound(true);
  EXPECT_TRUE(Kelm_Client_isSounding(kWindow));
  EXPECT_TRUE(Kelm_Client_isSounding(300));
}

TEST_F(MonitorWindowsTest, RegisteringAWindowKeepsItsSurfaceAndIgnoresOtherKinds) {
  void* s = surface(33);
  EXPECT_EQ(Kelm_Client_CreatePlayWindow(33, s, 0), 0);
  EXPECT_EQ(core()->previewWindow(33)->hwnd(), s);
  // Kind 2 is neither preview nor playback: the call still returns 0 but leaves no record in
  // either table, so the result does not prove that a window exists.
  EXPECT_EQ(Kelm_Client_CreatePlayWindow(301, s, 2), 0);
  EXPECT_EQ(core()->previewWindow(301), nullptr);
  EXPECT_EQ(core()->playbackWindow(301), nullptr);
  EXPECT_EQ(Kelm_Client_CreatePlayWindow(-3, s, 0), 0);
  EXPECT_EQ(core()->previewWindow(-3), nullptr);
}

TEST_F(MonitorWindowsTest, IsRecordingAsksTheMonitorModuleAboutTheWindowsChannel) {
  module(kMonitor)->recordingDevice = m_device;
  module(kMonitor)->recordingChannel = kChannel;
  EXPECT_TRUE(Kelm_Client_isRecording(kWindow));
  // Same device but channel 3, while the module records channel 2: a match on the device alone
  // would wrongly give true.
  showLive(11, m_device, 3);
  EXPECT_FALSE(Kelm_Client_isRecording(11));
  EXPECT_FALSE(Kelm_Client_isRecording(300)) << "no such preview window";
}

TEST_F(MonitorWindowsTest, PictureSizeAndColourComeFromTheWindowsDecodeChannel) {
  kelmtest::FakeWindowMedia& media = *m_factory->media;
  // Ties the fake decode channel to window 10; the size and colour queries find their channel
  // through the window.
  media.channelWindow = kWindow;
  int width = 0, height = 0;
  EXPECT_FALSE(Kelm_Client_GetVideoSize(kWindow, &width, &height)) << "no picture yet";
  media.width = 1920;
  media.height = 1080;
  EXPECT_TRUE(Kelm_Client_GetVideoSize(kWindow, &width, &height));
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1080);
  EXPECT_FALSE(Kelm_Client_GetVideoSize(11, &width, &height)) << "a closed window";
  EXPECT_FALSE(Kelm_Client_GetVideoSize(300, &width, &height)) << "a playback window";

  // Filled with -1 so that values left unwritten would show up in the comparison.
  int colours[4] = {-1, -1, -1, -1};
  EXPECT_EQ(Kelm_Client_GetColorInfo(kWindow, colours), 0);
  EXPECT_EQ(std::vector<int>(colours, colours + 4), (std::vector<int>{1, 2, 3, 4}));
  media.colourKnown = false;
  EXPECT_EQ(Kelm_Client_GetColorInfo(kWindow, colours), 0);
  EXPECT_EQ(std::vector<int>(colours, colours + 4), (std::vector<int>{64, 64, 64, 64}))
      << "neutral values where the player has none";

  int a = -1, b = -1, c = -1, d = -1;
  EXPECT_FALSE(monitor().getColor(11, &a, &b, &c, &d)) << "a closed window";
  EXPECT_TRUE(monitor().getColor(300, &a, &b, &c, &d)) << "an unknown window";
  showLive(12, m_device, 1);
  // Success does not mean the outputs were filled: with no decode channel the call returns true
  // and leaves all four at -1.
  EXPECT_TRUE(monitor().getColor(12, &a, &b, &c, &d)) << "an open window without a decode channel";
  EXPECT_EQ(std::vector<int>({a, b, c, d}), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(MonitorWindowsTest, ATourStopsTheRunningOneFirstAndRaisesTheTourFlag) {
  // Start-up may already have left entries and messages, and the comparison below needs the exact
  // list.
  m_factory->journal.clear();
  clearModules();
  EXPECT_TRUE(Kelm_Client_StartTour(16, 3));
  EXPECT_EQ(Kelm_Client_IsTouring(), 1);
  EXPECT_FALSE(Kelm_Client_IsAlarmLinking());
  // The first three entries are the stop, which also resets the first window to 0 and the group to
  // -1. The new values 16 and 3 must come after it, or the reset would wipe them out.
  EXPECT_EQ(m_factory->journal.entries(),
            (std::vector<std::string>{"tour stop", "tour first 0", "tour group -1", "tour first 16",
                                      "tour group 3", "tour start"}));
  // The stop before the start closed the playing window.
  EXPECT_EQ(waitForMessage(kMonitor, 152).word(5), kWindow);
  EXPECT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kIdle);

  // Starting the tour closed window 10, so a fresh live window is needed to show that stopping a
  // tour closes windows too.
  showLive(5, m_device, 1);
  clearModules();
  m_factory->journal.clear();
  EXPECT_TRUE(Kelm_Client_StopTour());
  EXPECT_EQ(Kelm_Client_IsTouring(), 0);
  EXPECT_EQ(m_factory->journal.entries(),
            (std::vector<std::string>{"tour stop", "tour first 0", "tour group -1"}));
  EXPECT_EQ(waitForMessage(kMonitor, 152).word(5), 5);
}

// Starts the engine with a factory that makes no tour runner, to check that the tour exports cope
// with its absence.
class MonitorWithoutRunnerTest : public MonitorFixture {
 protected:
  void SetUp() override { start(0, false); }
};

TEST_F(MonitorWithoutRunnerTest, WithoutATourRunnerNoTourStarts) {
  EXPECT_FALSE(Kelm_Client_StartTour(0, -1));
  EXPECT_EQ(Kelm_Client_IsTouring(), 0);
  // Stopping succeeds even with no runner and no tour, so callers may stop without asking first.
  EXPECT_TRUE(Kelm_Client_StopTour());
}

// Starts the engine as client type 1, the type under which these tests expect the record-plan
// service to act on device notices.
class RecordPlanClientTest : public MonitorFixture {
 protected:
  void SetUp() override { start(1, true); }
};

TEST_F(RecordPlanClientTest, ALoggedInDeviceOpensItsPlannedChannelsInTheirWindows) {
  // A slot holds its 1-based number and the stream: slot 6 with stream 1 becomes window 5 and
  // stream 1 in the request.
  m_factory->planSlots->planned[{m_device, 1}] = RecordPlanSlot{6, 1};
  m_factory->planSlots->planned[{m_device, 3}] = RecordPlanSlot{2, 0};
  m_factory->planSlots->planned[{m_device, 9}] = RecordPlanSlot{3, 0};  // beyond its channels
  Kelm_DeviceInfo values;
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(m_device, &values), 1);
  // Two analog and two digital channels make four, so channels 1 and 3 are in range and the plan
  // for 9 must be skipped.
  values.AnalogChan = 2;
  values.DigitalChan = 2;
  ASSERT_TRUE(dc()->setDeviceFields(m_device, values, DeviceField::kChannels));
  dc()->states().setLoginState(m_device, DeviceStateTable::kLoggedIn);
  clearModules();
  module(ModuleId::Login)->notifyApp([&] {
    ClientEvent e;
    e.code() = BusCode::DeviceStatus;
    e.word(11) = m_device;
    return e;
  }());
  ASSERT_TRUE(module(kMonitor)->waitForCount(2));
  const auto received = module(kMonitor)->received();
  // Exactly two requests, in channel order: a third would mean that the plan for channel 9 was
  // opened as well.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].code(), 168);
  EXPECT_EQ(received[0].word(4), 1);
  EXPECT_EQ(received[0].word(13), 5);
  EXPECT_EQ(received[0].word(5), 1);
  EXPECT_EQ(received[1].word(4), 3);
  EXPECT_EQ(received[1].word(13), 1);
  EXPECT_EQ(received[1].word(5), 0);
}

TEST_F(RecordPlanClientTest, ALostConnectionOnlyMarksTheWindowsForReopening) {
  m_events.clear();
  module(ModuleId::Login)->notifyApp([&] {
    ClientEvent e;
    e.code() = BusCode::DeviceStatus;
    e.word(11) = m_device;
    // A non-zero word 12 marks the lost connection; the login test above leaves it at 0.
    e.word(12) = 9;
    return e;
  }());
  // Waiting for this message first gives the checks below something to stand on: the notice has
  // been acted on by then, so an empty event list means something.
  EXPECT_EQ(waitForMessage(ModuleId::Login, 204).word(12), 9);
  EXPECT_TRUE(core()->previewWindow(kWindow)->reopen());
  EXPECT_EQ(m_events.size(), 0u) << "the service tells no program about it";
}

}  // namespace
}  // namespace monitortest
