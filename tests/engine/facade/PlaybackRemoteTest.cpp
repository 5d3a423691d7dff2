// Remote playback through the exports: the request each export posts to the
// playback module, the window's state, the events, and the facade's answers
// to the module's reports (next file, end, errors).
#include "PlaybackFixture.h"

namespace playbacktest {
namespace {

class PlaybackRemoteTest : public PlaybackFixture {
 protected:
  // Starts a remote playback of n device files in kWindow and waits for 403.
  void playRemote(int n) {
    const auto files = deviceFiles(n);
    ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), n, 0, 0, &ProgressLog::callback, &m_progress),
              1);
    waitForSent(BusCode::OpenSession);
    module()->clear();
    m_events.clear();
  }
};

TEST_F(PlaybackRemoteTest, PlaybackByFileAnswersItsCodes) {
  const auto files = deviceFiles(1);
  EXPECT_EQ(Kelm_Client_PlaybackByFile(kWindow, nullptr, 1, 0, 0, nullptr, nullptr), -1);
  EXPECT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), 0, 0, 0, nullptr, nullptr), -1);
  EXPECT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), -3, 0, 0, nullptr, nullptr), -1);
  // Window 300 was never registered.
  EXPECT_EQ(Kelm_Client_PlaybackByFile(300, files.data(), 1, 0, 0, nullptr, nullptr), -37);
  EXPECT_TRUE(codesSent().empty());
  EXPECT_FALSE(registry().fileSession(kWindow));
}

TEST_F(PlaybackRemoteTest, ADeviceFileOpensASessionOfTheWindowThroughTheModule) {
  const auto files = deviceFiles(3);
  ASSERT_EQ(
      Kelm_Client_PlaybackByFile(kWindow, files.data(), 3, 1050, 0, &ProgressLog::callback, &m_progress), 1);
  const ProcessMessage open = waitForSent(BusCode::OpenSession);
  EXPECT_EQ(open.word(4), kWindow);
  EXPECT_EQ(open.word(5), 0);
  EXPECT_EQ(open.word(11), 0);

  auto request = registry().fileSession(kWindow);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->windowId, kWindow);
  EXPECT_EQ(request->surface, surface(kWindow));
  EXPECT_EQ(request->deviceId, m_device);
  EXPECT_EQ(request->channel, kChannel);
  EXPECT_EQ(request->startTime, 1050);
  ASSERT_EQ(request->files.size(), 3u);
  EXPECT_STREQ(request->files[2].FilePath, "dev2");
  EXPECT_EQ(request->files[1].StartTime, 1100);
  EXPECT_EQ(request->files[0].IsLocal, 0);
  EXPECT_EQ(request->files[0].FileSize, 2048);

  int state = -1;
  EXPECT_EQ(Kelm_Client_GetPlaybackStatus(kWindow, &state), 1);
  EXPECT_EQ(state, 2);
  const auto shown = eventsOf(AppEvents::PlaybackStartedOrStopped);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (kelmtest::RecordedEvent{3, 15, m_device, kChannel, 0, 0, kWindow, 1, {}, {}}));
  // No local file was touched.
  EXPECT_TRUE(media().calls().empty());
}

TEST_F(PlaybackRemoteTest, AFinishedFileGoesOnWithTheNextAndTheLastEndsThePlayback) {
  playRemote(3);
  // The first file reaches 1000: stop (go on) and open again, in that order.
  report(3, 0, kWindow, 1000);
  waitForSent(BusCode::OpenSession);
  const auto codes = codesSent();
  ASSERT_EQ(codes, (std::vector<int>{BusCode::StopSession, BusCode::OpenSession}));
  const ProcessMessage stop = sent(BusCode::StopSession)[0];
  EXPECT_EQ(stop.word(4), kWindow);
  EXPECT_EQ(stop.word(5), 0);
  EXPECT_EQ(stop.word(7), kChannel);
  EXPECT_EQ(stop.word(11), 0);
  EXPECT_EQ(stop.word(13), kWindow);
  EXPECT_EQ(stop.word(14), m_device);
  EXPECT_EQ(registry().fileSession(kWindow)->currentIndex, 1);
  EXPECT_EQ(window(kWindow)->playState(), 2);

  // Positions below 1000 change nothing.
  report(3, 0, kWindow, 999);
  report(3, 0, kWindow, 1000);
  waitForSent(BusCode::OpenSession, 2);
  EXPECT_EQ(registry().fileSession(kWindow)->currentIndex, 2);

  // The last file's end stops the playback for good.
  report(3, 0, kWindow, 1000);
  const ProcessMessage last = waitForSent(BusCode::StopSession, 3);
  EXPECT_EQ(last.word(11), 1);
  // Each file's end reached the progress callback, as a local file's does.
  // The callback runs once the control lock is released, so after the stop.
  auto ends = [&] {
    size_t n = 0;
    for (const ProgressCall& c : m_progress.calls())
      if (c.position == -1 && c.handle == kWindow) ++n;
    return n;
  };
  EXPECT_TRUE(kelmtest::waitFor([&] { return ends() >= 3; }));
  EXPECT_EQ(ends(), 3u);
  EXPECT_TRUE(kelmtest::waitFor([&] { return window(kWindow)->playState() == 0; }));
  EXPECT_EQ(sent(BusCode::OpenSession).size(), 2u);
  ASSERT_TRUE(waitForEvent(AppEvents::PlaybackStartedOrStopped));
  EXPECT_EQ(eventsOf(AppEvents::PlaybackStartedOrStopped)[0],
            (kelmtest::RecordedEvent{3, 15, m_device, kChannel, 1, 0, kWindow, 1, {}, {}}));
}

TEST_F(PlaybackRemoteTest, AnOpenTheModuleRefusesEndsTheWindowWithoutStoppingTheChannel) {
  const auto files = deviceFiles(2);
  auto stopped = [&] {
    for (const kelmtest::RecordedEvent& e : eventsOf(AppEvents::PlaybackStartedOrStopped))
      if (e.a5 == 1) return true;
    return false;
  };
  // The channel plays in another window (2), or the device refused (-1).
  for (int result : {2, -1}) {
    SCOPED_TRACE(result);
    module()->replyTo(BusCode::OpenSession, result);
    module()->clear();
    m_events.clear();
    ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), 2, 0, 0, &ProgressLog::callback, &m_progress),
              1);
    ASSERT_TRUE(kelmtest::waitFor(stopped)) << "the window says it stopped";
    EXPECT_EQ(eventsOf(AppEvents::PlaybackStartedOrStopped).back(),
              (kelmtest::RecordedEvent{3, 15, m_device, kChannel, 1, 0, kWindow, 1, {}, {}}));
    int state = -1;
    EXPECT_EQ(Kelm_Client_GetPlaybackStatus(kWindow, &state), 0);
    // Neither the refusal nor a stop of the idle window asks the module to
    // stop: the channel's session is another window's.
    EXPECT_EQ(Kelm_Client_StopPlayback(kWindow), 1);
    EXPECT_EQ(codesSent(), (std::vector<int>{BusCode::OpenSession}));
  }
  // An opened file plays on: a later report of the window still finds it playing.
  module()->replyTo(BusCode::OpenSession, 0);
  playRemote(2);
  report(9, 0, kWindow, 0);
  EXPECT_EQ(waitForSent(BusCode::StopSession).word(4), kWindow);
}

TEST_F(PlaybackRemoteTest, OnlyTheWindowsOwnEndOrErrorStopsIt) {
  playRemote(2);
  report(3, 0, kOtherWindow, 1000);  // no session of that key
  report(4, 0, 9999, 1000);          // unknown key
  report(6, 0, kWindow, 1000);       // a kind the facade does not act on
  report(3, 0, kWindow, 500);        // a position short of the end
  // The delivery thread takes the reports in order: once the stop of the
  // last one arrives, the ones before it have been handled.
  report(9, 0, kWindow, 0);
  const ProcessMessage stop = waitForSent(BusCode::StopSession);
  EXPECT_EQ(codesSent(), (std::vector<int>{BusCode::StopSession}));
  EXPECT_EQ(stop.word(11), 1);
}

TEST_F(PlaybackRemoteTest, PauseTogglesAndLeavesFrameStepping) {
  playRemote(1);
  EXPECT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_EQ(window(kWindow)->openFlag(), 2);
  EXPECT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_EQ(window(kWindow)->openFlag(), 1);
  EXPECT_TRUE(Kelm_Client_PlaybackNextFrame(kWindow));
  EXPECT_EQ(window(kWindow)->openFlag(), 4);
  EXPECT_TRUE(Kelm_Client_PlaybackPreFrame(kWindow));
  EXPECT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_EQ(window(kWindow)->openFlag(), 1);

  waitForSent(BusCode::PauseResume, 3);
  const auto pauses = sent(BusCode::PauseResume);
  struct Words {
    int pause, leaveStep;
  };
  const Words expected[] = {{1, 0}, {0, 0}, {0, 1}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pauses[i].word(4), kWindow);
    EXPECT_EQ(pauses[i].word(5), 0);
    EXPECT_EQ(pauses[i].word(7), -1);
    EXPECT_EQ(pauses[i].word(11), expected[i].pause);
    EXPECT_EQ(pauses[i].word(12), expected[i].leaveStep);
    EXPECT_EQ(pauses[i].word(13), kWindow);
  }
  const ProcessMessage next = waitForSent(BusCode::NextFrame);
  EXPECT_EQ(next.word(11), kWindow);
  EXPECT_EQ(next.word(13), kWindow);
  EXPECT_EQ(waitForSent(BusCode::PrevFrame).word(11), kWindow);
}

TEST_F(PlaybackRemoteTest, APauseReturnsTheWindowsPicturesToNormalSpeed) {
  playRemote(1);
  ASSERT_TRUE(Kelm_Client_SlowPlayback(kWindow));
  ASSERT_TRUE(Kelm_Client_SlowPlayback(kWindow));
  media().clear();
  ASSERT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(kWindow), 1024);
  EXPECT_EQ(media().calls(), (std::vector<std::string>{"fast 256", "fast 256"}))
      << "a quarter back to normal";
  media().clear();
  ASSERT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_TRUE(media().calls().empty()) << "already at normal speed";
}

TEST_F(PlaybackRemoteTest, SpeedDoublesAndHalvesWithinItsLimits) {
  playRemote(1);
  struct Step {
    bool faster;
    bool changed;
    int speed;
  };
  // Up to eight times, down to an eighth; each limit refuses one step more.
  const Step steps[] = {{true, true, 2048},  {true, true, 4096},  {true, true, 8192},  {true, false, 8192},
                        {false, true, 4096}, {false, true, 2048}, {false, true, 1024}, {false, true, 512},
                        {false, true, 256},  {false, true, 128},  {false, false, 128}, {true, true, 256}};
  size_t fast = 0;
  size_t slow = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.speed);
    EXPECT_EQ(s.faster ? Kelm_Client_FastPlayback(kWindow) : Kelm_Client_SlowPlayback(kWindow), s.changed);
    EXPECT_EQ(Kelm_Client_GetPlaySpeed(kWindow), s.speed);
    if (!s.changed) continue;
    const ProcessMessage m =
        s.faster ? waitForSent(BusCode::PlayFaster, ++fast) : waitForSent(BusCode::PlaySlower, ++slow);
    EXPECT_EQ(m.word(4), s.speed);
    EXPECT_EQ(m.word(11), kWindow);
    EXPECT_EQ(m.word(13), kWindow);
  }
  const size_t posted = fast + slow;
  // The faster and slower decoding of the window's channel goes with them.
  EXPECT_EQ(media().count("fast 256"), fast);
  EXPECT_EQ(media().count("slow 256"), slow);
  const auto speeds = eventsOf(AppEvents::PlaybackSpeedChanged);
  ASSERT_EQ(speeds.size(), posted);
  EXPECT_EQ(speeds[0], (kelmtest::RecordedEvent{3, 16, m_device, kChannel, 2048, 0, 0, 1, {}, {}}));

  // Paused, the speed does not change; pausing returns it to normal.
  EXPECT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(kWindow), 1024);
  EXPECT_FALSE(Kelm_Client_FastPlayback(kWindow));
  EXPECT_FALSE(Kelm_Client_SlowPlayback(kWindow));
}

TEST_F(PlaybackRemoteTest, SeekSoundZoomAndSnapshotReachTheModule) {
  playRemote(1);
  EXPECT_TRUE(Kelm_Client_SeekPlayback(kWindow, 640));
  const ProcessMessage seek = waitForSent(BusCode::Seek);
  EXPECT_EQ(seek.word(4), kWindow);
  EXPECT_EQ(seek.word(5), 0);
  EXPECT_EQ(seek.word(11), 0);
  EXPECT_EQ(seek.word(12), 640);

  EXPECT_EQ(Kelm_Client_OpenSound(kWindow), 1);
  EXPECT_TRUE(Kelm_Client_isSounding(kWindow));
  const ProcessMessage on = waitForSent(BusCode::PlaybackSoundOn);
  EXPECT_EQ(on.kind(), MessageKind::Notification);
  EXPECT_EQ(on.word(4), kChannel);
  EXPECT_EQ(on.word(5), 2);
  EXPECT_EQ(on.word(11), m_device);
  EXPECT_EQ(Kelm_Client_CloseSound(kWindow), 1);
  EXPECT_FALSE(Kelm_Client_isSounding(kWindow));
  EXPECT_EQ(waitForSent(BusCode::PlaybackSoundOff).word(11), m_device);

  EXPECT_TRUE(Kelm_Client_DisplayRegion(kWindow, 10, 20, 30, 40, 50, 60, true));
  const ProcessMessage region = waitForSent(BusCode::PlaybackRegion);
  EXPECT_EQ(region.kind(), MessageKind::Notification);
  EXPECT_EQ(region.word(4), kChannel);
  EXPECT_EQ(region.word(5), 50);
  EXPECT_EQ(region.word(6), 60);
  EXPECT_EQ(region.word(7), 1);
  EXPECT_NE(region.word(9), 0);
  EXPECT_EQ(region.word(11), m_device);
  EXPECT_EQ(region.word(12), 0);
  int corners[4];
  std::memcpy(&corners[0], region.body.payload(), 8);
  std::memcpy(&corners[2], region.body.text2(), 8);
  EXPECT_EQ(corners[0], 10);
  EXPECT_EQ(corners[1], 20);
  EXPECT_EQ(corners[2], 30);
  EXPECT_EQ(corners[3], 40);

  // The device is not of the vendor that snaps remotely: only the window's
  // decode channel takes the picture.
  EXPECT_TRUE(Kelm_Client_CaptureByWnd(kWindow, 0, "/tmp/pic.bmp"));
  EXPECT_EQ(media().count("snapshot 256 /tmp/pic.bmp"), 1u);
  EXPECT_TRUE(sent(BusCode::PlaybackSnapshot).empty());
  const auto snaps = eventsOf(AppEvents::SnapshotResult);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snaps[0].a5, kWindow);
  EXPECT_EQ(snaps[0].text, "/tmp/pic.bmp");
}

TEST_F(PlaybackRemoteTest, ADeviceOfTheSnapshotVendorAlsoSnapsOnTheDevice) {
  Kelm_DeviceInfo device;
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(m_device, &device), 1);
  device.Vendor = CPlaybackHandle::kRemoteSnapshotVendor;
  ASSERT_TRUE(CDataCenter::current()->setDeviceFields(m_device, device, DeviceField::kVendor));
  playRemote(1);
  media().snapshotOk = false;
  EXPECT_FALSE(Kelm_Client_CaptureByWnd(kWindow, 0, nullptr));
  const ProcessMessage snap = waitForSent(BusCode::PlaybackSnapshot);
  EXPECT_EQ(snap.word(11), kWindow);
  EXPECT_EQ(snap.word(7), 0);
  // The default name: the capture folder and the local time.
  EXPECT_TRUE(QByteArray(snap.body.payload()).endsWith("/20240131235959123.bmp")) << snap.body.payload();
  // A failed picture gives the event without a path.
  const auto snaps = eventsOf(AppEvents::SnapshotResult);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(snaps[0].pointer, 0);
}

TEST_F(PlaybackRemoteTest, StopAndStopAllEndEveryPlaybackWindow) {
  playRemote(1);
  const auto files = deviceFiles(1);
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kOtherWindow, files.data(), 1, 0, 0, nullptr, nullptr), 1);
  waitForSent(BusCode::OpenSession);
  EXPECT_EQ(Kelm_Client_StopPlayback(kWindow), 1);
  EXPECT_EQ(window(kWindow)->playState(), 0);
  EXPECT_EQ(window(kOtherWindow)->playState(), 2);
  EXPECT_EQ(Kelm_Client_StopAllPlayback(), 1);
  EXPECT_EQ(window(kOtherWindow)->playState(), 0);
  waitForSent(BusCode::StopSession, 2);
  const auto stops = sent(BusCode::StopSession);
  EXPECT_EQ(stops[0].word(4), kWindow);
  EXPECT_EQ(stops[1].word(4), kOtherWindow);
  // Stopping an idle window again sends nothing.
  EXPECT_EQ(Kelm_Client_StopPlayback(kWindow), 1);
  EXPECT_EQ(Kelm_Client_StopAllPlayback(), 1);
  Kelm_Client_SeekPlayback(kOtherWindow, 1);  // idle: nothing either
  EXPECT_EQ(sent(BusCode::StopSession).size(), 2u);
}

TEST_F(PlaybackRemoteTest, StatusOfAnUnknownWindowLeavesTheOutputAlone) {
  int state = 77;
  EXPECT_EQ(Kelm_Client_GetPlaybackStatus(300, &state), 0);
  EXPECT_EQ(state, 77);
  EXPECT_EQ(Kelm_Client_GetPlaybackStatus(kWindow, &state), 0);
  EXPECT_EQ(state, 0);
  // Control of an idle window does nothing and says so as the facade does.
  EXPECT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_FALSE(Kelm_Client_FastPlayback(kWindow));
  EXPECT_TRUE(codesSent().empty());
}

}  // namespace
}  // namespace playbacktest
