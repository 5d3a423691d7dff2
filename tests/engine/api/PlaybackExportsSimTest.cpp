// Remote records end to end through the exports, as the program uses them:
// the record search of a device, and a playback by file in a playback window
// with its controls. The real engine (composition root, login and playback
// modules, playback facade, decode channels) against devicesim on loopback;
// the window is a software surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "RemoteRecordSimTest.h"
#include "plivex/PlivexApi.h"
#include "plivex/SoftwareSurface.h"

namespace {

using kelmtest::RecordedEvent;
using kelmtest::waitFor;

constexpr int kWindow = 256;
constexpr int kChannel = 0;
// GetPlaybackStatus: the play state of a remote playback and the run states.
constexpr int kRemotePlayback = 2;
constexpr int kIdle = 0;
constexpr int kPlaying = 1;
constexpr int kPaused = 2;
constexpr int kStepping = 4;
constexpr int kNormalSpeed = 1024;
// The a8 word of (3, 15) and (3, 16) for a remote playback; a5 of (3, 15).
constexpr int kRemote = 1;
constexpr int kStarted = 0;
constexpr int kStopped = 1;
// Events of a playback: opened and closed by the session, paused or resumed,
// started or stopped, speed changed.
constexpr int kOpened = 8;
constexpr int kClosed = 9;
constexpr int kStartedOrStopped = 15;
constexpr int kSpeedChanged = 16;
// A file played at normal speed takes its length: a generous bound.
constexpr std::chrono::milliseconds kPlayBound{60000};

class PlaybackExportsSimTest : public kelmtest::RemoteRecordSimTest {
 protected:
  void SetUp() override {
    RemoteRecordSimTest::SetUp();
    if (HasFatalFailure()) return;
    sim().clearReceived(1);
    m_device = addDevice(1, "Cam");
  }

  // Plays the record in the playback window from startTime (0: its start).
  void play(const Kelm_RecordInfo& record, int64_t startTime) {
    m_surface = openWindow(kWindow, kPlaybackWindow);
    ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, &record, 1, startTime, 0, &onProgress, this), 1);
  }

  // The window's run state; a playing window must be a remote playback.
  int status() {
    int state = 0;
    const int run = Kelm_Client_GetPlaybackStatus(kWindow, &state);
    if (run != kIdle) { EXPECT_EQ(state, kRemotePlayback); }
    return run;
  }
  // Pictures the player has handed to the window.
  static uint64_t presented() {
    PLIVEX_FrameStats stats{};
    PLIVEX_GetFrameStats(kWindow, &stats);
    return stats.presented;
  }
  std::vector<Progress> windowProgress() const {
    std::vector<Progress> out;
    for (const Progress& p : progress())
      if (p.handle == kWindow) out.push_back(p);
    return out;
  }
  // Waits for `count` more progress reports of the window; the new ones.
  std::vector<Progress> nextReports(size_t count) {
    const size_t before = windowProgress().size();
    EXPECT_TRUE(waitFor([&] { return windowProgress().size() >= before + count; }));
    const std::vector<Progress> all = windowProgress();
    return std::vector<Progress>(all.begin() + long(std::min(before, all.size())), all.end());
  }
  // The last event (3, event) once there are at least n of them.
  RecordedEvent lastMedia(int event, size_t n) {
    waitFor([&] { return events(KELM_EVENT_MEDIA, event).size() >= n; });
    const std::vector<RecordedEvent> all = events(KELM_EVENT_MEDIA, event);
    return all.size() >= n ? all.back() : RecordedEvent{};
  }
  // Waits until the device has received n playback controls; all it received.
  std::vector<std::string> controls(size_t n) {
    waitFor([&] { return sim().playbackControls(1).size() >= n; });
    return sim().playbackControls(1);
  }

  int m_device = 0;
  plivex::SoftwareSurface* m_surface = nullptr;
};

TEST_F(PlaybackExportsSimTest, AHundredAndFiftyRecordFilesGiveAHundredAndFiftyEventsAndTheEndEvent) {
  const int64_t first = catalogueMinute(4);
  const std::vector<Found> answer = search(m_device, kChannel, first, 150, 7);
  ASSERT_EQ(answer.size(), 151u);
  for (size_t i = 0; i < 150; ++i) {
    SCOPED_TRACE(i);
    const Found& f = answer[i];
    EXPECT_EQ(f.device, m_device);
    EXPECT_EQ(f.channel, kChannel);
    EXPECT_EQ(f.status, 1) << "one record";
    EXPECT_EQ(f.record.DeviceID, m_device);
    EXPECT_EQ(f.record.Channel, kChannel);
    EXPECT_EQ(f.record.Origin, 1) << "a device's file";
    EXPECT_EQ(f.record.StartTime, first + int64_t(i) * kMinute) << "one file per minute, in time order";
    EXPECT_EQ(f.record.EndTime, f.record.StartTime + kMinute);
    EXPECT_GT(f.record.FileSize, 0);
    EXPECT_NE(f.record.FileName[0], '\0');
  }
  EXPECT_EQ(answer.back().device, m_device);
  EXPECT_EQ(answer.back().status, -2) << "the search's end";

  // A second search of the same owner finds the same files again.
  EXPECT_EQ(search(m_device, kChannel, first, 2, 7).size(), 3u);
}

TEST_F(PlaybackExportsSimTest, APlaybackByFileShowsPicturesWithPositionsRisingToItsEnd) {
  const Kelm_RecordInfo record = recordAt(m_device, kChannel, catalogueMinute(3));
  // From fifty seconds in: the last ten seconds of the file play.
  play(record, record.StartTime + 50);
  EXPECT_EQ(status(), kPlaying);
  ASSERT_TRUE(showsPictures(kWindow)) << "pictures in the window's surface";
  ASSERT_TRUE(waitFor([&] { return !media(kOpened).empty(); }));
  const Media opened = media(kOpened)[0];
  EXPECT_EQ(std::vector<int>({opened.a3, opened.a4, opened.a5}),
            std::vector<int>({m_device, kChannel, kWindow}));

  // The end: the session closes, the window goes idle and says so.
  ASSERT_TRUE(waitFor([&] { return !media(kClosed).empty(); }, kPlayBound)) << "the playback reaches its end";
  ASSERT_TRUE(waitFor([&] { return events(KELM_EVENT_MEDIA, kStartedOrStopped).size() == 2; }));
  const std::vector<RecordedEvent> startStop = events(KELM_EVENT_MEDIA, kStartedOrStopped);
  EXPECT_EQ(startStop[0], (RecordedEvent{3, 15, m_device, kChannel, kStarted, 0, kWindow, kRemote, {}, {}}));
  EXPECT_EQ(startStop[1], (RecordedEvent{3, 15, m_device, kChannel, kStopped, 0, kWindow, kRemote, {}, {}}));
  EXPECT_EQ(status(), kIdle);
  EXPECT_TRUE(waitFor([&] { return sim().streams(1) == 0; })) << "the device's playback ended";

  // About one position a second, from fifty of sixty seconds on, rising to
  // the end, and then the end itself (-1).
  std::vector<Progress> reports = windowProgress();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().position, -1) << "the end reaches the progress callback, and nothing after it";
  reports.pop_back();
  ASSERT_GE(reports.size(), 5u);
  std::vector<int> values;
  for (const Progress& p : reports) {
    values.push_back(p.position);
    EXPECT_GE(p.time, record.StartTime + 50);
    EXPECT_LE(p.time, record.EndTime);
  }
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << ::testing::PrintToString(values);
  EXPECT_GE(values.front(), 800) << ::testing::PrintToString(values);
  EXPECT_GE(values.back(), 900) << "positions reach the end: " << ::testing::PrintToString(values);
  EXPECT_LE(values.back(), 1000);
}

TEST_F(PlaybackExportsSimTest, PauseStepsResumeSpeedAndSeekTakeEffect) {
  const Kelm_RecordInfo record = recordAt(m_device, kChannel, catalogueMinute(3));
  play(record, 0);
  ASSERT_TRUE(showsPictures(kWindow));
  ASSERT_FALSE(nextReports(1).empty());

  // Faster twice, slower three times: the window's speed, the events and the
  // device's levels follow each step.
  size_t changes = 0;
  for (auto [faster, speed] :
       {std::pair{true, 2048}, {true, 4096}, {false, 2048}, {false, 1024}, {false, 512}}) {
    EXPECT_TRUE(faster ? Kelm_Client_FastPlayback(kWindow) : Kelm_Client_SlowPlayback(kWindow));
    EXPECT_EQ(Kelm_Client_GetPlaySpeed(kWindow), speed);
    EXPECT_EQ(lastMedia(kSpeedChanged, ++changes),
              (RecordedEvent{3, 16, m_device, kChannel, speed, 0, 0, kRemote, {}, {}}));
  }
  const std::vector<std::string> levels = {"fast 1", "fast 2", "fast 1", "fast 0", "slow 1"};
  EXPECT_EQ(controls(levels.size()), levels);

  // Pause: the window says so, the device pauses and returns to normal
  // speed, and the pictures and positions stand still.
  ASSERT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_EQ(status(), kPaused);
  EXPECT_EQ(Kelm_Client_GetPlaySpeed(kWindow), kNormalSpeed) << "a pause returns to normal speed";
  const std::vector<std::string> pausedAt = controls(levels.size() + 2);
  EXPECT_EQ(std::vector<std::string>(pausedAt.begin() + long(levels.size()), pausedAt.end()),
            (std::vector<std::string>{"pause 0", "fast 0"}));
  EXPECT_FALSE(Kelm_Client_FastPlayback(kWindow)) << "no speed change while paused";
  nextReports(1);  // one report may still be under way
  const uint64_t still = presented();
  const std::vector<Progress> paused = nextReports(2);
  ASSERT_EQ(paused.size(), 2u);
  EXPECT_EQ(paused[0].time, paused[1].time) << "the position stands";
  EXPECT_EQ(presented(), still) << "no picture while paused";

  // Single steps: each shows exactly one more picture.
  for (int step = 1; step <= 2; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(Kelm_Client_PlaybackNextFrame(kWindow));
    EXPECT_EQ(status(), kStepping);
    ASSERT_TRUE(waitFor([&] { return presented() > still + uint64_t(step - 1); }))
        << "a step shows a picture";
    nextReports(1);
    EXPECT_EQ(presented(), still + uint64_t(step)) << "exactly one";
  }

  // Pausing again leaves the steps: playing on at normal speed, positions move.
  ASSERT_TRUE(Kelm_Client_PasuePlayback(kWindow));
  EXPECT_EQ(status(), kPlaying);
  EXPECT_EQ(controls(levels.size() + 3).back(), "resume 0");
  EXPECT_EQ(PLIVEX_GetSpeed(kWindow), 0) << "the window's pictures run at the speed it reports";
  const int64_t stood = windowProgress().back().time;
  ASSERT_TRUE(waitFor([&] { return windowProgress().back().time > stood; })) << "positions move on";
  ASSERT_LT(windowProgress().back().position, 450);

  // Seek past the middle: the device is asked for the second, the positions jump there.
  ASSERT_TRUE(Kelm_Client_SeekPlayback(kWindow, 500));
  ASSERT_TRUE(waitFor([&] { return windowProgress().back().position >= 500; }))
      << ::testing::PrintToString(positions(kWindow));
  EXPECT_EQ(sim().playbackControls(1).back(), "seek 30");

  // Stop: the device's playback ends and the window goes idle.
  EXPECT_EQ(Kelm_Client_StopPlayback(kWindow), 1);
  EXPECT_EQ(status(), kIdle);
  ASSERT_TRUE(waitFor([&] { return !media(kClosed).empty(); }));
  EXPECT_TRUE(waitFor([&] { return sim().streams(1) == 0; }));
  EXPECT_EQ(lastMedia(kStartedOrStopped, 2),
            (RecordedEvent{3, 15, m_device, kChannel, kStopped, 0, kWindow, kRemote, {}, {}}));
}

TEST_F(PlaybackExportsSimTest, ASecondWindowOnAChannelThatPlaysIsRefusedAndLeavesTheFirstPlaying) {
  constexpr int kSecond = kWindow + 1;
  const Kelm_RecordInfo record = recordAt(m_device, kChannel, catalogueMinute(3));
  play(record, 0);
  ASSERT_TRUE(showsPictures(kWindow));
  openWindow(kSecond, kPlaybackWindow);
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kSecond, &record, 1, 0, 0, &onProgress, this), 1);

  // The device channel plays in the first window: the second ends at once.
  int state = 0;
  EXPECT_TRUE(waitFor([&] { return Kelm_Client_GetPlaybackStatus(kSecond, &state) == kIdle; }))
      << "the refused window does not stay playing";
  auto stopsOf = [&](int window) {
    size_t n = 0;
    for (const RecordedEvent& e : events(KELM_EVENT_MEDIA, kStartedOrStopped))
      if (e.a7 == window && e.a5 == kStopped) ++n;
    return n;
  };
  EXPECT_TRUE(waitFor([&] { return stopsOf(kSecond) == 1; })) << "and says so";

  // Stopping it leaves the first window's playback alone.
  EXPECT_EQ(Kelm_Client_StopPlayback(kSecond), 1);
  EXPECT_EQ(status(), kPlaying);
  EXPECT_TRUE(showsPictures(kWindow));
  EXPECT_EQ(sim().streams(1), 1);
  EXPECT_EQ(stopsOf(kWindow), 0u);
  EXPECT_TRUE(media(kClosed).empty());
}

}  // namespace
