// One playback or download session against a scripted device connection and
// decode channel: what it asks of the device and the window's channel, the
// names of downloaded files, the progress it reports, the speed machine,
// and the heartbeat's stall and end detection on an injected clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "PlaybackFakes.h"
#include "WaitFor.h"

namespace playbacktest {
namespace {

using Session = CPlaybackSession;

constexpr int kDevice = 7;
constexpr int kChannel = 0;
constexpr int kWindow = 260;
constexpr int32_t kBegin = 1700000000;

class PlaybackSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    env.addDevice(kDevice, "Cam");
    session = std::make_unique<Session>(&listener, env);
  }

  // A playback of two files in window 260: ten minutes, then one minute.
  PlaybackFileRequest playback(int currentIndex = 0, int64_t startTime = 0) {
    PlaybackFileRequest r;
    r.key = kWindow;
    r.deviceId = kDevice;
    r.channel = kChannel;
    r.windowId = kWindow;
    r.surface = &m_surface;
    r.startTime = startTime;
    r.currentIndex = currentIndex;
    r.files = {fileEntry(kChannel, kBegin, kBegin + 600, 6000, "/rec/a[R].h264"),
               fileEntry(kChannel, kBegin + 600, kBegin + 660, 600, "/rec/b[M].h264")};
    return r;
  }

  PlaybackFileRequest download(LocalRecordFileEntry entry) {
    PlaybackFileRequest r;
    r.key = 0x10000;
    r.deviceId = kDevice;
    r.channel = kChannel;
    r.files = {entry};
    return r;
  }

  TimeRangeRequest timeRange(int window) {
    TimeRangeRequest r;
    r.handle = 0x10001;
    r.begin = kBegin;
    r.end = kBegin + 1000;
    r.deviceId = kDevice;
    r.channel = kChannel;
    r.windowId = window;
    r.surface = window > 0 ? &m_surface : nullptr;
    return r;
  }

  std::string folder() const { return m_dir.path().toStdString() + "/downloads"; }

  int32_t startPlayback(const PlaybackFileRequest& r) { return session->startByFile(false, r, false, 0, ""); }
  int32_t startDownload() {
    return session->startByFile(
        true, download(fileEntry(kChannel, kBegin, kBegin + 60, 100, "/rec/a[R].h264")), false, 0, folder());
  }

  // The displayed time of the window's channel that gives this position of timeRange().
  void showPosition(int perMille) {
    env.channelOf(kWindow)->setDisplayed(QDateTime::fromSecsSinceEpoch(kBegin + perMille));
  }
  // The clock moves on by seconds, and the heartbeat takes a look.
  void beat(int64_t seconds = 1) {
    env.now += seconds;
    session->HeartBeat();
  }

  QTemporaryDir m_dir;
  int m_surface = 0;
  FakeEnvironment env;
  FakeListener listener;
  std::unique_ptr<Session> session;
};

// ---- Opening ---------------------------------------------------------------

TEST_F(PlaybackSessionTest, APlaybackByFileOpensTheWindowsChannelThenTheDeviceAndAnnouncesTheWindow) {
  const int32_t handle = startPlayback(playback());
  ASSERT_GT(handle, 0);
  EXPECT_EQ(env.journal.lines(), (std::vector<std::string>{"channel 260 open 0 live 0", "channel 260 start",
                                                           "play file /rec/a[R].h264 login 77 ch 0"}));
  EXPECT_EQ(env.channelOf(kWindow)->GetPlayWnd(), &m_surface);
  ASSERT_EQ(env.events().size(), 1u);
  const RaisedEvent e = env.events()[0];
  EXPECT_EQ(std::vector<int>({e.category, e.event, e.a3, e.a4, e.a5}),
            std::vector<int>({KELM_EVENT_MEDIA, 8, kDevice, kChannel, kWindow}));
  EXPECT_EQ(session->deviceHandle(), handle);
  EXPECT_EQ(session->mode(), Session::kFilePlayback);
  EXPECT_EQ(session->fileName(), "/rec/a[R].h264");
  EXPECT_TRUE(session->heartbeatRunning());

  // The device's stream goes into the open channel.
  EXPECT_EQ(env.link.sendData(handle, std::vector<uint8_t>(40, 1)), 1);
  EXPECT_EQ(env.channelOf(kWindow)->bytesIn.load(), 40);
}

TEST_F(PlaybackSessionTest, TheFirstFileStartsAtTheAskedTimeOnlyWhenThatLiesInsideIt) {
  struct Case {
    int index;
    int64_t startTime;
    std::vector<std::string> seeks;  // and the channel emptied of the pictures before the seek
  };
  const Case cases[] = {
      {0, kBegin + 150, {"seek 100 150s 0k", "channel 260 clear", "channel 260 reset stream"}},
      {0, kBegin, {}},        // at the file's start: nothing to skip
      {0, kBegin + 600, {}},  // at its end: not inside
      {1, kBegin + 610, {}},  // only the first file of a request starts late
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startTime - kBegin);
    env.journal.clear();
    ASSERT_GT(startPlayback(playback(c.index, c.startTime)), 0);
    std::vector<std::string> seen;
    for (const std::string& line : env.journal.lines())
      if (line.rfind("seek", 0) == 0 || line == "channel 260 clear" || line == "channel 260 reset stream")
        seen.push_back(line);
    EXPECT_EQ(seen, c.seeks);
    session->stop();
  }
}

TEST_F(PlaybackSessionTest, AStartPositionTheDeviceRefusesEndsTheNewPlayback) {
  env.link.refuseSeek = true;
  EXPECT_EQ(startPlayback(playback(0, kBegin + 150)), 0);
  const int32_t handle = env.link.lastHandle();
  EXPECT_FALSE(env.link.hasTransfer(handle)) << "the device playback was stopped";
  EXPECT_TRUE(env.journal.contains("channel 260 close"));
  EXPECT_TRUE(env.events().empty()) << "nothing was opened";
  EXPECT_EQ(session->deviceHandle(), 0);
}

TEST_F(PlaybackSessionTest, APlaybackThatCannotOpenLeavesNoDeviceTransferAndNoOpenChannel) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int index;
  };
  const Case cases[] = {
      {"unknown device", [&] { env.removeDevice(kDevice); }, 0},
      {"no connection", [&] { env.noConnection = true; }, 0},
      {"channel does not open", [&] { env.channelOf(kWindow)->refuseOpen = true; }, 0},
      {"channel does not start", [&] { env.channelOf(kWindow)->refuseStart = true; }, 0},
      {"index past the list", [] {}, 2},
      {"device refuses", [&] { env.link.refuseTransfers = true; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.addDevice(kDevice, "Cam");
    env.noConnection = false;
    env.link.refuseTransfers = false;
    env.channelOf(kWindow)->refuseOpen = false;
    env.channelOf(kWindow)->refuseStart = false;
    c.arrange();
    EXPECT_EQ(startPlayback(playback(c.index)), 0);
    EXPECT_EQ(session->deviceHandle(), 0);
    EXPECT_FALSE(env.channelOf(kWindow)->isOpen());
    EXPECT_FALSE(env.link.hasTransfer(env.link.lastHandle()));
    EXPECT_TRUE(env.events().empty());
  }
}

TEST_F(PlaybackSessionTest, APlaybackByTimeAnnouncesTheWindowItWasOpenedFor) {
  const int32_t handle = session->startByTime(false, timeRange(kWindow), 0, "", "");
  ASSERT_GT(handle, 0);
  EXPECT_TRUE(env.journal.contains("play time ch 0 1700000000-1700001000"));
  ASSERT_EQ(env.events().size(), 1u);
  EXPECT_EQ(env.events()[0].event, 8);
  EXPECT_EQ(env.events()[0].a5, kWindow);
  EXPECT_EQ(session->mode(), Session::kTimePlayback);
  EXPECT_EQ(session->requestKey(), 0x10001);
}

// ---- Download names --------------------------------------------------------

TEST_F(PlaybackSessionTest, DownloadedFilesAreNamedAfterTheSanitisedDeviceChannelAndLocalTime) {
  struct Case {
    std::string deviceName;
    bool picture, temporary;
    std::string name;
  };
  const Case cases[] = {
      {"Cam", false, false, "Cam_1_202435972.h265x"},
      {"Cam", true, false, "Cam_1_202435972.jpg"},
      {"Cam", true, true, "Temp.jpg"},
      {"../../etc/Cam", false, false, ".._.._etc_Cam_1_202435972.h265x"},
      {"..", false, false, "Device_1_202435972.h265x"},
      {"", false, false, "Device_1_202435972.h265x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceName + " " + c.name);
    env.addDevice(kDevice, c.deviceName);
    LocalRecordFileEntry entry = fileEntry(kChannel, kBegin, kBegin + 60, 100, "/rec/a[R].h264");
    entry.IsPicture = c.picture;
    entry.TempPicture = c.temporary;
    ASSERT_GT(session->startByFile(true, download(entry), false, 0, folder()), 0);
    EXPECT_EQ(session->path(), folder() + "/" + c.name);
    EXPECT_EQ(session->mode(), Session::kFileDownload);
    EXPECT_TRUE(env.journal.contains("download file /rec/a[R].h264 ch 0 to " + folder() + "/" + c.name));
    session->stop();
  }
  EXPECT_TRUE(QDir(QString::fromStdString(folder())).exists()) << "the folder is made when it is missing";
}

TEST_F(PlaybackSessionTest, ADownloadNeverOverwritesAFileOfTheSameSecond) {
  env.addDevice(kDevice, "Cam");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder())));
  const LocalRecordFileEntry entry = fileEntry(kChannel, kBegin, kBegin + 60, 100, "/rec/a[R].h264");
  for (const char* name : {"Cam_1_202435972.h265x", "Cam_1_202435972_1.h265x", "Cam_1_202435972_2.h265x"}) {
    ASSERT_GT(session->startByFile(true, download(entry), false, 0, folder()), 0);
    EXPECT_EQ(session->path(), folder() + "/" + name);
    session->stop();
    QFile file(QString::fromStdString(session->path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));  // what the first download wrote
  }
}

TEST_F(PlaybackSessionTest, ATimeDownloadKeepsTheNameTheDeviceChose) {
  ASSERT_GT(session->startByTime(true, timeRange(0), 0, folder(), "asked name"), 0);
  EXPECT_EQ(session->path(), "ch01_1700000000.h264");
  EXPECT_EQ(session->fileName(), "asked name");
  EXPECT_EQ(session->mode(), Session::kTimeDownload);
  EXPECT_TRUE(env.journal.contains("download time ch 0 1700000000-1700001000 into " + folder()));
}

// ---- Progress ---------------------------------------------------------------

// The device's transfer thread may report before the opening call has
// returned with the name: that report names the file all the same.
TEST_F(PlaybackSessionTest, ATimeDownloadsFirstReportCarriesTheDevicesNameEvenBeforeTheOpeningReturns) {
  env.link.reportWhileOpening = true;
  ASSERT_GT(session->startByTime(true, timeRange(0), 0, folder(), "asked name"), 0);
  env.link.joinReporters();
  const std::vector<Report> reports = listener.reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, IPlaybackListener::kProgress);
  EXPECT_EQ(reports[0].value, Session::kFinished * FakePlaybackConnection::kOpeningCurrent /
                                  FakePlaybackConnection::kOpeningTotal);
  EXPECT_EQ(reports[0].path, "ch01_1700000000.h264");
}

TEST_F(PlaybackSessionTest, ADownloadReportsFinishedOnceAndOnlyAtTheDevicesEndMark) {
  const int32_t handle = startDownload();
  ASSERT_GT(handle, 0);
  env.link.report(handle, 0, 50);  // no total: ignored
  env.link.report(handle, 200, 100);
  env.link.report(handle, 200, 200);  // the device's estimate reached: not finished yet
  env.link.report(handle, 200, 260);  // and passed
  env.link.report(handle, 200, Session::kPositionEnd);
  env.link.report(handle, 200, Session::kPositionEnd);
  env.link.report(handle, 200, 200);
  EXPECT_EQ(listener.values(IPlaybackListener::kProgress), (std::vector<int>{500, 999, 999, 1000}));
  EXPECT_TRUE(listener.values(IPlaybackListener::kStalled).empty());
}

TEST_F(PlaybackSessionTest, ATruncatedDownloadIsReportedStalledNeverFinished) {
  const int32_t handle = startDownload();
  ASSERT_GT(handle, 0);
  env.link.report(handle, 200, 120);
  // The connection ended before the end mark: the library's failure report.
  env.link.report(handle, -11307, -2);
  EXPECT_EQ(listener.values(IPlaybackListener::kProgress), (std::vector<int>{600}));
  EXPECT_EQ(listener.values(IPlaybackListener::kStalled), (std::vector<int>{0}));
  // Until the facade stops it, it stays stalled, and it never finishes.
  beat(Session::kStallSeconds);
  EXPECT_EQ(listener.values(IPlaybackListener::kStalled).size(), 2u);
  for (int v : listener.values(IPlaybackListener::kProgress)) EXPECT_LT(v, Session::kFinished);
}

TEST_F(PlaybackSessionTest, ADownloadThatSendsNothingForTenSecondsIsStalledEveryTenSeconds) {
  const int32_t handle = startDownload();
  ASSERT_GT(handle, 0);
  beat(Session::kStallSeconds - 1);
  EXPECT_TRUE(listener.values(IPlaybackListener::kStalled).empty());
  // The worker notices it too, on its own: the injected clock is all it needs.
  env.now += 1;
  ASSERT_TRUE(kelmtest::waitFor([&] { return listener.values(IPlaybackListener::kStalled).size() == 1; }));
  // Progress puts the stall off again by ten seconds.
  env.link.report(handle, 200, 20);
  beat(Session::kStallSeconds - 1);
  EXPECT_EQ(listener.values(IPlaybackListener::kStalled).size(), 1u);
  beat(1);
  EXPECT_EQ(listener.values(IPlaybackListener::kStalled).size(), 2u);
  // A finished download is never stalled.
  env.link.report(handle, 200, Session::kPositionEnd);
  beat(10 * Session::kStallSeconds);
  EXPECT_EQ(listener.values(IPlaybackListener::kStalled).size(), 2u);
}

TEST_F(PlaybackSessionTest, ATimeDownloadThatNeverSendsAPositionIsStalledToo) {
  ASSERT_GT(session->startByTime(true, timeRange(0), 0, folder(), ""), 0);
  beat(Session::kStallSeconds);
  EXPECT_EQ(listener.values(IPlaybackListener::kStalled), (std::vector<int>{0}));
}

TEST_F(PlaybackSessionTest, APlaybackReportsTheDevicesPositionAndItsEndOncePerOpening) {
  const PlaybackFileRequest r = playback();
  const int32_t handle = startPlayback(r);
  ASSERT_GT(handle, 0);
  env.link.report(handle, 600, 300);
  env.link.report(handle, 600, 600);
  env.link.report(handle, 600, Session::kPositionEnd);
  env.link.report(handle, 600, Session::kPositionEnd);
  EXPECT_EQ(listener.values(IPlaybackListener::kPosition), (std::vector<int>{500, 999, 1000}));
  // A seek away from the end lets the next end count again.
  ASSERT_TRUE(session->seekByFile(100, r, false));
  env.link.report(handle, 600, Session::kPositionEnd);
  EXPECT_EQ(listener.values(IPlaybackListener::kPosition).back(), 1000);
  EXPECT_EQ(listener.values(IPlaybackListener::kPosition).size(), 4u);
}

TEST_F(PlaybackSessionTest, ATimePlaybackStuckAboveNinetyPercentEndsAfterThirtySecondsNotCountingPauses) {
  ASSERT_GT(session->startByTime(false, timeRange(kWindow), 0, "", ""), 0);
  showPosition(400);
  beat();
  showPosition(950);
  beat();
  beat(Session::kEndAfterSeconds);  // exactly 30 seconds unchanged: not yet
  // Paused time does not count.
  ASSERT_TRUE(session->togglePause());
  for (int i = 0; i < 5; ++i) beat(10);
  ASSERT_TRUE(session->togglePause());
  beat();
  EXPECT_EQ(listener.values(IPlaybackListener::kPosition), (std::vector<int>{400, 950, 950, 950}));
  beat(Session::kEndAfterSeconds);
  beat();
  beat();
  const std::vector<int> values = listener.values(IPlaybackListener::kPosition);
  EXPECT_EQ(std::count(values.begin(), values.end(), 1000), 1) << ::testing::PrintToString(values);
  EXPECT_EQ(values[4], 1000);
}

TEST_F(PlaybackSessionTest, ATimePlaybackReportsOncePerSecondFromTheDisplayedTime) {
  ASSERT_GT(session->startByTime(false, timeRange(kWindow), 0, "", ""), 0);
  env.channelOf(kWindow)->setDisplayed(QDateTime::fromSecsSinceEpoch(kBegin - 10));
  beat();
  session->HeartBeat();  // the same second again: nothing
  env.channelOf(kWindow)->setDisplayed(QDateTime::fromSecsSinceEpoch(kBegin + 250));
  beat();
  env.channelOf(kWindow)->setDisplayed(QDateTime::fromSecsSinceEpoch(kBegin + 2000));
  beat();
  EXPECT_EQ(listener.values(IPlaybackListener::kPosition), (std::vector<int>{0, 250, 1000}));
}

// ---- Control -----------------------------------------------------------------

TEST_F(PlaybackSessionTest, TheSpeedMachineStepsThreeLevelsEachWayAndRefusesBeyond) {
  ASSERT_GT(startPlayback(playback()), 0);
  struct Step {
    int change;
    int state, level;
    const char* call;  // the device call, "" for none
    bool result;
  };
  const Step steps[] = {
      {Session::kStepUp, Session::kSpeedFaster, 1, "fast 1", true},
      {Session::kStepUp, Session::kSpeedFaster, 2, "fast 2", true},
      {Session::kStepUp, Session::kSpeedFaster, 3, "fast 3", true},
      {Session::kStepUp, Session::kSpeedFaster, 3, "", false},
      {Session::kStepDown, Session::kSpeedFaster, 2, "fast 2", true},
      {Session::kStepDown, Session::kSpeedFaster, 1, "fast 1", true},
      {Session::kStepDown, Session::kSpeedNormal, 0, "fast 0", true},
      {Session::kStepDown, Session::kSpeedSlower, 1, "slow 1", true},
      {Session::kStepDown, Session::kSpeedSlower, 2, "slow 2", true},
      {Session::kStepDown, Session::kSpeedSlower, 3, "slow 3", true},
      {Session::kStepDown, Session::kSpeedSlower, 3, "", false},
      {Session::kStepUp, Session::kSpeedSlower, 2, "slow 2", true},
      {Session::kToNormal, Session::kSpeedNormal, 0, "fast 0", true},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    env.journal.clear();
    EXPECT_EQ(session->changeSpeed(s.change), s.result);
    EXPECT_EQ(session->speedState(), s.state);
    EXPECT_EQ(session->speedLevel(), s.level);
    const std::vector<std::string> calls =
        *s.call ? std::vector<std::string>{s.call} : std::vector<std::string>{};
    EXPECT_EQ(env.journal.lines(), calls);
  }
}

TEST_F(PlaybackSessionTest, PauseTogglesTheDeviceAndTheChannelAndReturnsToNormalSpeed) {
  const int32_t handle = startPlayback(playback());
  ASSERT_GT(handle, 0);
  ASSERT_TRUE(session->changeSpeed(Session::kStepUp));
  env.journal.clear();
  EXPECT_TRUE(session->togglePause());
  EXPECT_TRUE(session->paused());
  EXPECT_EQ(session->speedState(), Session::kSpeedNormal);
  EXPECT_EQ(env.journal.lines(),
            (std::vector<std::string>{"pause " + std::to_string(handle), "channel 260 pause 1", "fast 0"}));
  env.journal.clear();
  EXPECT_TRUE(session->togglePause());
  EXPECT_FALSE(session->paused());
  EXPECT_EQ(env.journal.lines(),
            (std::vector<std::string>{"resume " + std::to_string(handle), "channel 260 pause 0"}));
  // A device that refuses leaves the pause as it was and the channel alone.
  env.link.refuseControl = true;
  env.journal.clear();
  EXPECT_FALSE(session->togglePause());
  EXPECT_FALSE(session->paused());
  EXPECT_TRUE(env.journal.starting("channel").empty());
}

TEST_F(PlaybackSessionTest, SingleFramesHoldTheDeviceOnceAndStepTheChannel) {
  const int32_t handle = startPlayback(playback());
  ASSERT_GT(handle, 0);
  env.journal.clear();
  EXPECT_TRUE(session->stepForward());
  EXPECT_TRUE(session->stepForward());
  EXPECT_TRUE(session->stepBackward());
  EXPECT_TRUE(session->paused());
  EXPECT_EQ(env.journal.lines(),
            (std::vector<std::string>{"pause " + std::to_string(handle), "channel 260 next",
                                      "channel 260 next", "channel 260 prev"}));
  // Leaving the steps is a pause toggle: device and picture go on.
  env.journal.clear();
  EXPECT_TRUE(session->togglePause());
  EXPECT_EQ(env.journal.lines(),
            (std::vector<std::string>{"resume " + std::to_string(handle), "channel 260 pause 0"}));
}

TEST_F(PlaybackSessionTest, ASeekGoesToThePositionInTheFileThatIsPlaying) {
  PlaybackFileRequest r = playback();
  const int32_t handle = startPlayback(r);
  ASSERT_GT(handle, 0);
  env.journal.clear();
  ASSERT_TRUE(session->seekByFile(500, r, false));
  // The seek first: what the channel holds after it is all that is left of the old position.
  EXPECT_EQ(env.journal.lines(), (std::vector<std::string>{"seek " + std::to_string(handle) + " 300s 3000k",
                                                           "channel 260 clear", "channel 260 reset stream"}));
  // The second file plays now (the facade moved the request on): its own length counts.
  r.currentIndex = 1;
  env.journal.clear();
  ASSERT_TRUE(session->seekByFile(500, r, false));
  EXPECT_EQ(env.journal.starting("seek"),
            (std::vector<std::string>{"seek " + std::to_string(handle) + " 30s 300k"}));
  env.link.refuseSeek = true;
  env.journal.clear();
  EXPECT_FALSE(session->seekByFile(500, r, false));
  EXPECT_TRUE(env.journal.starting("channel").empty()) << "a refused seek leaves the pictures playing";
}

TEST_F(PlaybackSessionTest, StoppingAPlaybackEndsDeviceAndPictureAndAnnouncesTheClose) {
  const int32_t handle = startPlayback(playback());
  ASSERT_GT(handle, 0);
  env.journal.clear();
  EXPECT_TRUE(session->stop());
  EXPECT_EQ(env.journal.lines(), (std::vector<std::string>{"stop play " + std::to_string(handle),
                                                           "channel 260 region 0,0,0,0 0,0 0",
                                                           "channel 260 stop", "channel 260 close"}));
  ASSERT_EQ(env.events().size(), 2u);
  EXPECT_EQ(env.events()[1].event, 9);
  EXPECT_EQ(env.events()[1].a5, kWindow);
  EXPECT_EQ(session->deviceHandle(), 0);
  EXPECT_FALSE(session->heartbeatRunning());
  EXPECT_TRUE(session->stop()) << "nothing open: true";
}

TEST_F(PlaybackSessionTest, ATransferEndsWithItsSessionEvenWhenTheDeviceRecordWentFirst) {
  const int32_t handle = startDownload();
  ASSERT_GT(handle, 0);
  env.removeDevice(kDevice);
  session.reset();
  EXPECT_FALSE(env.link.hasTransfer(handle)) << "no callback may reach the destroyed session";
}

TEST_F(PlaybackSessionTest, SoundAndZoomNeedTheOpenChannel) {
  EXPECT_FALSE(session->soundOn());
  ASSERT_GT(startPlayback(playback()), 0);
  env.journal.clear();
  EXPECT_TRUE(session->soundOn());
  EXPECT_TRUE(session->soundOff());
  session->setDisplayRegion(&m_surface, 1, 2, 3, 4, 5, 6, 1);
  EXPECT_EQ(env.journal.lines(), (std::vector<std::string>{"channel 260 sound on", "channel 260 sound off",
                                                           "channel 260 region 1,2,3,4 5,6 1"}));
}

}  // namespace
}  // namespace playbacktest
