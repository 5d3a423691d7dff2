// Local record files through the exports: they play in the window's decode
// channel (no request to the playback module), start at the requested time,
// chain to the next file at the speed the last one had, and report progress
// once a second; the pictures, sound and zoom of a local playback window.
#include <future>
#include <limits>

#include "PlaybackFixture.h"
#include "WaitFor.h"

namespace playbacktest {
namespace {

class PlaybackLocalTest : public PlaybackFixture {
 protected:
  std::vector<Kelm_RecordInfo> localFiles(int n, int64_t first = 0, int64_t span = 400) const {
    std::vector<Kelm_RecordInfo> files;
    // File i runs from first + span * i to the start of the next: by default 0 to 400, then 400 to
    // 800. The names hold no time, so a seek has to come from these times.
    for (int i = 0; i < n; ++i)
      files.push_back(recordInfo(0, first + span * i, first + span * (i + 1),
                                 ("/rec/file" + std::to_string(i) + ".h265x").c_str()));
    return files;
  }
  void playLocal(const std::vector<Kelm_RecordInfo>& files, int64_t start = 0) {
    ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), int(files.size()), start, 0,
                                         &ProgressLog::callback, &m_progress),
              1);
  }
};

TEST_F(PlaybackLocalTest, ALocalFilePlaysInTheWindowsChannelFromTheRequestedTime) {
  // 100 s into a file from 0 to 400 s: a quarter in.
  auto files = localFiles(2);
  // The provider is handed on to the channel: it is the 8 in the open call below.
  files[0].Provider = 8;
  playLocal(files, 100);
  // The position, 100 / 400 in thousandths, is set after the open and before the play. The second
  // file is not touched while the first one plays.
  EXPECT_EQ(media().calls(),
            (std::vector<std::string>{"open 256 8 /rec/file0.h265x", "pos 256 250", "play 256 surface"}));
}

TEST_F(PlaybackLocalTest, ALocalPlaybackSetsTheWindowAndReportsItsStartWithoutTheModule) {
  playLocal(localFiles(1));
  const PlayWindowInfo* w = window(kWindow);
  // 3 is a local playback; a remote one has 2.
  EXPECT_EQ(w->playState(), 3);
  EXPECT_EQ(w->openFlag(), 1);
  EXPECT_EQ(w->deviceId(), m_device);
  EXPECT_EQ(w->playbackHandle(), kWindow);
  EXPECT_EQ(media().count("open 256 0 /rec/file0.h265x"), 1u);
  EXPECT_EQ(media().count("pos 256 250"), 0u);
  const auto shown = eventsOf(AppEvents::PlaybackStartedOrStopped);
  ASSERT_EQ(shown.size(), 1u);
  // The fifth number is 0 for a start and 1 for a stop; the eighth is 0 for local files and 1 for
  // remote ones.
  EXPECT_EQ(shown[0], (kelmtest::RecordedEvent{3, 15, m_device, kChannel, 0, 0, kWindow, 0, {}, {}}));

  EXPECT_EQ(Kelm_Client_StopPlayback(kWindow), 1);
  EXPECT_EQ(w->playState(), 0);
  const auto both = eventsOf(AppEvents::PlaybackStartedOrStopped);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1], (kelmtest::RecordedEvent{3, 15, m_device, kChannel, 1, 0, kWindow, 0, {}, {}}));
  EXPECT_EQ(media().count("stop 256"), 1u);
  // Covers the stop as well as the start: a local playback posts nothing in either.
  EXPECT_TRUE(codesSent().empty());
}

TEST_F(PlaybackLocalTest, AFileThatDoesNotOpenOrPlayLeavesTheWindowIdleWithoutAnEvent) {
  struct Case {
    bool openOk, playOk;
  };
  // First the open fails, then the open works and the play fails. The export answers 1 both times
  // (playLocal asserts it), so a program learns of the failure from the status and the missing
  // start event.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.openOk);
    media().openOk = c.openOk;
    media().playOk = c.playOk;
    playLocal(localFiles(1));
    EXPECT_EQ(window(kWindow)->playState(), 0);
    int state = -1;
    EXPECT_EQ(Kelm_Client_GetPlaybackStatus(kWindow, &state), 0);
  }
  EXPECT_TRUE(eventsOf(AppEvents::PlaybackStartedOrStopped).empty());
}

TEST_F(PlaybackLocalTest, AFileNamedAfterItsStartSeeksByTheIndexedSpan) {
  // The file's own times say nothing about where 14:00:50 is; its name and
  // the local record index do.
  const QDateTime named(QDate(2026, 3, 5), QTime(14, 0, 0));
  // The name is read as local time, as this QDateTime is, so the test does not depend on the time
  // zone.
  const int64_t start = named.toSecsSinceEpoch();
  m_factory->spans[start] = start + 200;
  // Both times are 0, so the seek has to be worked out from the name and the index: 50 of 200
  // seconds is position 250.
  Kelm_RecordInfo file = recordInfo(0, 0, 0, "/rec/Ch4_yard/20260305140000.h265x", 2);
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, &file, 1, start + 50, 0, nullptr, nullptr), 1);
  EXPECT_EQ(media().count("pos 256 250"), 1u);

  // A start before the indexed one, or a name that is no time: no seek.
  media().clear();
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, &file, 1, start - 5, 0, nullptr, nullptr), 1);
  Kelm_RecordInfo other = recordInfo(0, 0, 0, "/rec/notatime.h265x", 2);
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, &other, 1, start + 50, 0, nullptr, nullptr), 1);
  for (const auto& call : media().calls()) EXPECT_NE(call.rfind("pos", 0), 0u) << call;
}

TEST_F(PlaybackLocalTest, TheNextFileContinuesAtTheSpeedTheLastOneHad) {
  playLocal(localFiles(3));
  ASSERT_TRUE(Kelm_Client_FastPlayback(kWindow));
  ASSERT_TRUE(Kelm_Client_FastPlayback(kWindow));
  ASSERT_EQ(Kelm_Client_GetPlaySpeed(kWindow), 4096);
  media().clear();
  m_progress.clear();

  // There is no worker in this fixture, so the test hands in the file end itself.
  playback().onFileEnd(kWindow);
  // The speed is rebuilt step by step on the newly opened file, after the play: normal is 1024, so
  // 4096 is two doublings and takes two fast calls.
  EXPECT_EQ(media().calls(), (std::vector<std::string>{"stop 256", "open 256 0 /rec/file1.h265x",
                                                       "play 256 surface", "fast 256", "fast 256"}));
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(kWindow), 4096);
  EXPECT_EQ(registry().fileSession(kWindow)->currentIndex, 1);
  EXPECT_EQ(m_progress.calls(), (std::vector<ProgressCall>{{kWindow, -1, 0, 0}}));

  // A slowed playback comes back slowed.
  ASSERT_TRUE(Kelm_Client_SlowPlayback(kWindow));
  ASSERT_TRUE(Kelm_Client_SlowPlayback(kWindow));
  ASSERT_TRUE(Kelm_Client_SlowPlayback(kWindow));
  ASSERT_EQ(Kelm_Client_GetPlaySpeed(kWindow), 512);
  playback().onFileEnd(kWindow);
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(kWindow), 512);
  EXPECT_EQ(media().count("open 256 0 /rec/file2.h265x"), 1u);

  // The last file's end stops the window.
  playback().onFileEnd(kWindow);
  EXPECT_EQ(window(kWindow)->playState(), 0);
  EXPECT_EQ(m_progress.calls().size(), 3u);
  // A late report of an idle window changes nothing.
  media().clear();
  playback().onFileEnd(kWindow);
  EXPECT_TRUE(media().calls().empty());
}

TEST_F(PlaybackLocalTest, PauseStepAndSeekWorkOnTheChannel) {
  playLocal(localFiles(1));
  media().clear();
  EXPECT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  // The flag is 1 while playing and 2 while paused. Stepping a local file also leaves 2, where a
  // remote one shows 4.
  EXPECT_EQ(window(kWindow)->openFlag(), 2);
  EXPECT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_EQ(window(kWindow)->openFlag(), 1);
  EXPECT_TRUE(Kelm_Client_PlaybackNextFrame(kWindow));
  EXPECT_EQ(window(kWindow)->openFlag(), 2);
  EXPECT_TRUE(Kelm_Client_PlaybackPreFrame(kWindow));
  EXPECT_TRUE(Kelm_Client_SeekPlayback(kWindow, 750));
  EXPECT_TRUE(Kelm_Client_SeekPlayback(kWindow, 5000));  // past the end: the end
  EXPECT_EQ(media().calls(), (std::vector<std::string>{"pause 256 1", "pause 256 0", "step 256 next",
                                                       "step 256 prev", "pos 256 750", "pos 256 1000"}));
  const auto paused = eventsOf(AppEvents::PlaybackPaused);
  // Only the two pause calls raise this event; the steps and seeks add none. Its fifth number is 1
  // for paused and 0 for resumed.
  ASSERT_EQ(paused.size(), 2u);
  EXPECT_EQ(paused[0], (kelmtest::RecordedEvent{3, 14, m_device, kChannel, 1, 0, 0, 0, {}, {}}));
  EXPECT_EQ(paused[1].a5, 0);
  // A failed step leaves the run state.
  ASSERT_TRUE(Kelm_Client_PasuePlayback(kWindow));  // paused -> playing
  media().stepOk = false;
  // The export still answers true when the channel could not step, so the flag is what shows it:
  // still 1, not paused.
  EXPECT_TRUE(Kelm_Client_PlaybackNextFrame(kWindow));
  EXPECT_EQ(window(kWindow)->openFlag(), 1);
  EXPECT_TRUE(codesSent().empty());
}

TEST_F(PlaybackLocalTest, APauseReturnsTheChannelToNormalSpeed) {
  playLocal(localFiles(1));
  ASSERT_TRUE(Kelm_Client_FastPlayback(kWindow));
  ASSERT_TRUE(Kelm_Client_FastPlayback(kWindow));
  ASSERT_TRUE(Kelm_Client_FastPlayback(kWindow));
  media().clear();
  ASSERT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  // Three doublings gave 8192, so three halvings bring back 1024, and they come before the pause.
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(kWindow), 1024);
  EXPECT_EQ(media().calls(), (std::vector<std::string>{"slow 256", "slow 256", "slow 256", "pause 256 1"}))
      << "eight times back to normal, then the pause";
}

TEST_F(PlaybackLocalTest, SoundPictureAndZoomOfALocalWindow) {
  playLocal(localFiles(1));
  media().clear();
  EXPECT_EQ(Kelm_Client_OpenSound(kWindow), 1);
  EXPECT_TRUE(Kelm_Client_isSounding(kWindow));
  EXPECT_EQ(Kelm_Client_CloseSound(kWindow), 1);
  EXPECT_FALSE(Kelm_Client_isSounding(kWindow));
  int width = 0;
  int height = 0;
  EXPECT_TRUE(Kelm_Client_GetVideoSize(kWindow, &width, &height));
  EXPECT_EQ(width, 352);
  EXPECT_EQ(height, 288);
  EXPECT_TRUE(Kelm_Client_DisplayRegion(kWindow, 1, 2, 3, 4, 5, 6, true));
  EXPECT_EQ(media().calls(),
            (std::vector<std::string>{"sound 256 on", "sound 256 off", "region 256 surface 1 2 3 4 5 6 on"}));
  // A paused window's sound stays as it is.
  ASSERT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  // The answer is 1 although nothing was switched on, so isSounding is the one to ask.
  EXPECT_EQ(Kelm_Client_OpenSound(kWindow), 1);
  EXPECT_FALSE(Kelm_Client_isSounding(kWindow));
  // Windows without a playback, or without a channel, answer false.
  EXPECT_FALSE(Kelm_Client_GetVideoSize(kOtherWindow, &width, &height));
  // Window 300 was not registered, so it has no channel; 257 above has one but plays nothing.
  EXPECT_FALSE(Kelm_Client_DisplayRegion(300, 1, 2, 3, 4, 5, 6, true));
  EXPECT_FALSE(Kelm_Client_CaptureByWnd(300, 0, "/tmp/x.bmp"));
  EXPECT_TRUE(codesSent().empty());
}

TEST_F(PlaybackLocalTest, ProgressReportsPositionAndTimeOrMinusOneWhenIdle) {
  playLocal(localFiles(1));
  const int64_t t = 0x1'2345'6789;
  // 0.4567 becomes 456: the fraction of a thousandth is dropped, not rounded.
  media().setTime(kWindow, t, 0.4567f);
  playback().reportProgress();
  // Marks the window idle without stopping it, so its callback is still there to get the -1.
  window(kWindow)->setOpenFlag(0);
  playback().reportProgress();
  EXPECT_EQ(m_progress.calls(),
            (std::vector<ProgressCall>{{kWindow, 456, 0x23456789, 0x1}, {kWindow, -1, 0, 0}}));
}

// A program whose progress callback waits for a thread that is inside a
// playback export (a stop from its GUI thread, say).
struct CallbackThatWaitsForAnExport {
  std::atomic<bool> exportReturned{false};
  std::atomic<int> positions{0};
  int window = 0;
  static void callback(int, int position, int, int, void* user) {
    auto* self = static_cast<CallbackThatWaitsForAnExport*>(user);
    if (position < 0) return;
    ++self->positions;
    // launch::async forces a second thread. A deferred task would not have started by the wait
    // below, and the export has to run while this callback is still inside the engine.
    std::future<int> stop =
        std::async(std::launch::async, [w = self->window] { return Kelm_Client_StopPlayback(w); });
    // exportReturned turns true only when the stop came back within the wait and answered 1.
    if (stop.wait_for(kelmtest::kGenerous) == std::future_status::ready)
      self->exportReturned = stop.get() == 1;
  }
};

TEST_F(PlaybackLocalTest, AProgressCallbackMayWaitForAPlaybackExportOnAnotherThread) {
  CallbackThatWaitsForAnExport program;
  program.window = kWindow;
  auto files = localFiles(1);
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), 1, 0, 0,
                                       &CallbackThatWaitsForAnExport::callback, &program),
            1);
  media().setTime(kWindow, 100, 0.25f);
  // The callback has run by the time this returns. A lock that the facade held around the
  // callback, and that StopPlayback needs too, would keep the export from returning.
  playback().reportProgress();
  EXPECT_EQ(program.positions.load(), 1);
  EXPECT_TRUE(program.exportReturned) << "the export waited for the callback that waited for it";
  EXPECT_EQ(window(kWindow)->playState(), 0) << "the stop took effect";
}

TEST_F(PlaybackLocalTest, ASingleTimedFileStopsWhenItsEndTimeIsShown) {
  Kelm_RecordInfo file = recordInfo(0, 5000, 5060, "/rec/20260305140000.h265x", 2);
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, &file, 1, 0, 0, &ProgressLog::callback, &m_progress), 1);
  // One second short of the end time, at position 900, the file plays on; at 5060 it stops
  // although the position, 950, is not at the end. The shown time decides, not the position.
  media().setTime(kWindow, 5059, 0.9f);
  playback().reportProgress();
  EXPECT_EQ(window(kWindow)->playState(), 3);
  media().setTime(kWindow, 5060, 0.95f);
  playback().reportProgress();
  EXPECT_EQ(window(kWindow)->playState(), 0);
}

class PlaybackProgressTest : public PlaybackFixture {};

TEST_F(PlaybackProgressTest, ARemotePlaybackOfSeveralFilesReportsAgainstTheFileThatPlays) {
  const auto files = deviceFiles(3);  // 1000-1100, 1100-1200, 1200-1300
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), 3, 0, 0, &ProgressLog::callback, &m_progress),
            1);
  // The fake gives position 0, so 500 has to come from the times: 50 of the 100 seconds of the
  // first file.
  media().setTime(kWindow, 1050, 0);
  playback().reportProgress();
  // The second file plays: 1150 is half of it (against the first file it
  // would be past the end).
  registry().updateFileSession(kWindow, [](PlaybackFileRequest& r) { r.currentIndex = 1; });
  media().setTime(kWindow, 1150, 0);
  playback().reportProgress();
  // Before the file's start nothing is reported.
  media().setTime(kWindow, 900, 0);
  playback().reportProgress();
  EXPECT_EQ(m_progress.calls(),
            (std::vector<ProgressCall>{{kWindow, 500, 1050, 0}, {kWindow, 500, 1150, 0}}));
}

TEST_F(PlaybackProgressTest, AFileWithoutASpanNeitherDividesByZeroNorGoesPastTheEnd) {
  auto files = deviceFiles(1);
  // The span is now 0 and would be the divisor. The position expected for it is 1000, the end.
  files[0].EndTime = files[0].StartTime;
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), 1, 0, 0, &ProgressLog::callback, &m_progress),
            1);
  media().setTime(kWindow, files[0].StartTime, 0);
  playback().reportProgress();
  // A local player that reports nonsense positions is kept within 0..1000.
  auto local = recordInfo(0, 0, 0, "/rec/a.h265x");
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kOtherWindow, &local, 1, 0, 0, &ProgressLog::callback, &m_progress),
            1);
  // NaN compares false with both bounds, so plain range checks would let it through to the
  // conversion to int.
  media().setTime(kOtherWindow, 7, std::numeric_limits<float>::quiet_NaN());
  playback().reportProgress();
  media().setTime(kOtherWindow, 7, 3.0f);
  playback().reportProgress();
  const auto calls = m_progress.calls();
  // The first round had one playing window, the two later ones had both: 1 + 2 + 2 calls.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0], (ProgressCall{kWindow, 1000, int(files[0].StartTime), 0}));
  for (const auto& c : calls) {
    EXPECT_GE(c.position, 0);
    EXPECT_LE(c.position, 1000);
  }
}

// The facade's own worker: file ends reported on the player's thread are
// handled on it, and it reports progress every second.
class PlaybackWorkerTest : public PlaybackFixture {
 protected:
  // true gives the facade its worker; the test does not call onFileEnd or reportProgress.
  PlaybackWorkerTest() : PlaybackFixture(true) {}
};

TEST_F(PlaybackWorkerTest, TheWorkerHandlesFileEndsAndReportsProgress) {
  std::vector<Kelm_RecordInfo> files;
  for (int i = 0; i < 2; ++i) files.push_back(recordInfo(0, 0, 10, ("/rec/w" + std::to_string(i)).c_str()));
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, files.data(), 2, 0, 0, &ProgressLog::callback, &m_progress),
            1);
  media().setTime(kWindow, 3, 0.25f);
  // The worker reports in its own time, so the test looks through the log until 0.25 has come in
  // as 250.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    for (const auto& c : m_progress.calls())
      if (c.position == 250) return true;
    return false;
  }));
  media().endFile(kWindow);
  EXPECT_TRUE(kelmtest::waitFor([&] { return media().count("open 256 0 /rec/w1") == 1; }));
  // The wait for w1 above matters: an end sent earlier could be taken for the first file's. w1 is
  // the last file, so its end stops the window.
  media().endFile(kWindow);
  EXPECT_TRUE(kelmtest::waitFor([&] { return window(kWindow)->playState() == 0; }));
}

}  // namespace
}  // namespace playbacktest
