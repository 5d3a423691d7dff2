// The playback module on its own, with a scripted device connection: the
// replies and events of each request, the busy checks between downloads of
// one device channel, the record search's notifications, and notification 7
// as the sessions' reports reach the application side.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>

#include "PlaybackFakes.h"
#include "WaitFor.h"
#include "modules/playback/CPlayBackMdl.h"

namespace playbacktest {
namespace {

constexpr int kDevice = 7;
constexpr int kChannel = 1;
constexpr int kWindow = 258;
constexpr int32_t kDownloadKey = 0x10000;
constexpr int32_t kTimeKey = 0x10001;
constexpr int32_t kBegin = 1700000000;

// The router's stand-in: keeps what the module sends it.
class CapturingRouter : public CProcessBase {
 public:
  CapturingRouter() : CProcessBase(nullptr, true) {}
  // Everything sent since the last call.
  std::vector<ProcessMessage> drain() {
    while (processOneMessage() == 0) {}
    std::lock_guard lock(m_mutex);
    return std::exchange(m_seen, {});
  }

 protected:
  int onRouteMessage(const ProcessMessage& m) override {
    std::lock_guard lock(m_mutex);
    m_seen.push_back(m);
    return 0;
  }

 private:
  std::mutex m_mutex;
  std::vector<ProcessMessage> m_seen;
};

class ModuleUnderTest : public CPlayBackMdl {
 public:
  using CPlayBackMdl::CPlayBackMdl;
  // Handles one message on the calling thread as the module's thread would.
  void handle(const ProcessMessage& m) { handleByKind(m, true); }
};

class PlayBackMdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env->addDevice(kDevice, "Cam");
    module = std::make_unique<ModuleUnderTest>(&router, std::make_unique<EnvironmentRef>(*env));

    PlaybackFileRequest play;
    play.key = kWindow;
    play.deviceId = kDevice;
    play.channel = kChannel;
    play.windowId = kWindow;
    play.surface = &m_surface;
    play.files = {fileEntry(kChannel, kBegin, kBegin + 60, 600, "/rec/one[R].h264"),
                  fileEntry(kChannel, kBegin + 60, kBegin + 120, 600, "/rec/two[M].h264")};
    env->putFileRequest(play);
    PlaybackFileRequest download = play;
    download.key = kDownloadKey;
    download.windowId = -1;
    download.surface = nullptr;
    env->putFileRequest(download);
    TimeRangeRequest time;
    time.handle = kTimeKey;
    time.begin = kBegin;
    time.end = kBegin + 600;
    time.deviceId = kDevice;
    time.channel = kChannel;
    time.windowId = 0;
    env->putTimeRequest(time);
  }

  void TearDown() override { module.reset(); }

  static ProcessMessage request(int code, std::initializer_list<std::pair<int, int32_t>> words,
                                const char* text60 = nullptr, const char* text316 = nullptr) {
    ProcessMessage m;
    m.code() = code;
    m.kind() = MessageKind::Request;
    m.source = ModuleId::Application;
    m.destination = ModuleId::Playback;
    m.seqId() = 42;
    for (auto [word, value] : words) m.word(word) = value;
    if (text60) m.body.setText1(text60);
    if (text316) m.body.setText2(text316);
    return m;
  }
  static ProcessMessage notice(int code, std::initializer_list<std::pair<int, int32_t>> words) {
    ProcessMessage m = request(code, words);
    m.kind() = MessageKind::Notification;
    return m;
  }

  // Handles the request and gives the result of its one reply (none: 99).
  int reply(const ProcessMessage& m) {
    module->handle(m);
    int result = 99;
    int replies = 0;
    for (const ProcessMessage& sent : router.drain())
      if (sent.kind() == MessageKind::Reply) {
        ++replies;
        result = sent.result();
        EXPECT_EQ(sent.code(), m.code());
        EXPECT_EQ(sent.seqId(), m.seqId());
        EXPECT_EQ(sent.destination, ModuleId::Application);
      }
    EXPECT_LE(replies, 1) << "each request is answered once";
    return result;
  }

  int open(int32_t key, int mode, const char* folder = "", const char* name = "") {
    return reply(request(BusCode::OpenSession, {{4, key}, {5, mode}}, folder, name));
  }

  std::string folder() const { return m_dir.path().toStdString(); }

  std::vector<RaisedEvent> transferEvents() const {
    std::vector<RaisedEvent> out;
    for (const RaisedEvent& e : env->events())
      if (e.event == 12 || e.event == 13) out.push_back(e);
    return out;
  }

  QTemporaryDir m_dir;
  int m_surface = 0;
  FakeEnvironment m_environment;
  FakeEnvironment* env = &m_environment;
  CapturingRouter router;
  std::unique_ptr<ModuleUnderTest> module;
};

// ---- Opening and stopping ----------------------------------------------------

TEST_F(PlayBackMdlTest, AnOpenForAnUnknownRequestFailsInsteadOfClaimingSuccess) {
  EXPECT_EQ(open(999, CPlaybackSession::kFilePlayback), -1);
  EXPECT_EQ(open(999, CPlaybackSession::kTimeDownload), -1);
  EXPECT_EQ(module->sessionCount(), 0u);
  EXPECT_TRUE(env->journal.lines().empty());
}

TEST_F(PlayBackMdlTest, OpenRepliesForUnknownDevicesRefusedDevicesAndOpenedPlaybacks) {
  env->removeDevice(kDevice);
  EXPECT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), CPlayBackMdl::kReplyUnknownDevice);
  env->addDevice(kDevice, "Cam");
  env->link.refuseTransfers = true;
  EXPECT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), -1);
  EXPECT_TRUE(module->hasSession(kDevice, kChannel, CPlaybackSession::kFilePlayback))
      << "a session that did not open stays, without a handle";
  env->link.refuseTransfers = false;
  EXPECT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  const int32_t handle = module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFilePlayback);
  EXPECT_GT(handle, 0);
  EXPECT_EQ(env->windowSession(kWindow), handle) << "the play window learns the device handle";
  // A second open of a playing key is refused and leaves the playback alone.
  env->journal.clear();
  EXPECT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), CPlayBackMdl::kReplyBusy);
  EXPECT_TRUE(env->journal.lines().empty());
  EXPECT_EQ(module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFilePlayback), handle);
}

TEST_F(PlayBackMdlTest, AFileDownloadAndATimeDownloadOfOneChannelRefuseEachOther) {
  ASSERT_EQ(open(kTimeKey, CPlaybackSession::kTimeDownload, folder().c_str(), "by time"), 0);
  EXPECT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), CPlayBackMdl::kReplyBusy);
  ASSERT_EQ(transferEvents().size(), 1u);
  RaisedEvent e = transferEvents()[0];
  EXPECT_EQ(std::vector<int>({e.category, e.event, e.a3, e.a4, e.a5}),
            std::vector<int>({KELM_EVENT_MEDIA, 12, kDevice, kChannel, -1}));
  EXPECT_EQ(e.text, "/rec/one[R].h264");

  // The other way round, once the time download has stopped.
  ASSERT_EQ(reply(request(BusCode::StopSession, {{4, kTimeKey}, {5, CPlaybackSession::kTimeDownload}})), 0);
  ASSERT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0);
  EXPECT_EQ(open(kTimeKey, CPlaybackSession::kTimeDownload, folder().c_str(), "by time"),
            CPlayBackMdl::kReplyBusy);
  e = transferEvents().back();
  EXPECT_EQ(std::vector<int>({e.category, e.event, e.a3, e.a4, e.a5}),
            std::vector<int>({KELM_EVENT_MEDIA, 13, kDevice, kChannel, -1}));
  EXPECT_EQ(e.text, "by time");
}

TEST_F(PlayBackMdlTest, ASecondFileDownloadWaitsForTheRunningOne) {
  ASSERT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0);
  const int32_t handle = module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFileDownload);
  // Before any progress the session is not known to run: the open passes and keeps the transfer.
  EXPECT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0);
  EXPECT_EQ(module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFileDownload), handle);
  env->link.report(handle, 100, 10);
  router.drain();
  EXPECT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), CPlayBackMdl::kReplyBusy);
  ASSERT_EQ(transferEvents().size(), 1u);
  EXPECT_EQ(transferEvents()[0].a5, -1);
}

TEST_F(PlayBackMdlTest, StoppingAFileDownloadReportsItStoppedOnlyWhenTheDeviceAccepted) {
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, 999}, {5, CPlaybackSession::kFileDownload}})), -1);
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, kDownloadKey}, {5, CPlaybackSession::kFileDownload}})),
            -1)
      << "no session";

  ASSERT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0);
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, kDownloadKey}, {5, CPlaybackSession::kFileDownload}})),
            0);
  ASSERT_EQ(transferEvents().size(), 1u);
  EXPECT_EQ(transferEvents()[0].a5, -2);
  EXPECT_EQ(transferEvents()[0].text, "/rec/one[R].h264");
  EXPECT_FALSE(module->hasSession(kDevice, kChannel, CPlaybackSession::kFileDownload));

  ASSERT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0);
  env->link.refuseStop = true;
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, kDownloadKey}, {5, CPlaybackSession::kFileDownload}})),
            0);
  EXPECT_EQ(transferEvents().size(), 1u) << "a stop the device refused is not reported as stopped";
  EXPECT_FALSE(module->hasSession(kDevice, kChannel, CPlaybackSession::kFileDownload));
}

TEST_F(PlayBackMdlTest, AFilePlaybackStopNamesItsDeviceAndChannelInTheRequestWords) {
  ASSERT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, kWindow}, {5, 0}, {7, kChannel + 1}, {14, kDevice}})),
            -1);
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, kWindow}, {5, 0}, {7, kChannel}, {14, kDevice}})), 0);
  EXPECT_EQ(module->sessionCount(), 0u);
  EXPECT_TRUE(transferEvents().empty());
}

TEST_F(PlayBackMdlTest, AStopEndsOnlyTheSessionOpenedForItsRequest) {
  // A second window on the channel that plays is refused; its stop must not end the first.
  constexpr int32_t kSecondWindow = kWindow + 1;
  PlaybackFileRequest second;
  ASSERT_TRUE(env->fileRequest(kWindow, second));
  second.key = kSecondWindow;
  second.windowId = kSecondWindow;
  env->putFileRequest(second);
  ASSERT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  ASSERT_EQ(open(kSecondWindow, CPlaybackSession::kFilePlayback), CPlayBackMdl::kReplyBusy);
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, kSecondWindow}, {5, 0}, {7, kChannel}, {14, kDevice}})),
            -1);
  EXPECT_TRUE(module->hasSession(kDevice, kChannel, CPlaybackSession::kFilePlayback));
  EXPECT_TRUE(env->journal.starting("stop").empty()) << "the first window's playback goes on";
  // Likewise a download's stop ends only its own download.
  PlaybackFileRequest other;
  ASSERT_TRUE(env->fileRequest(kDownloadKey, other));
  other.key = kDownloadKey + 1;
  env->putFileRequest(other);
  ASSERT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0);
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, other.key}, {5, CPlaybackSession::kFileDownload}})), -1);
  EXPECT_TRUE(module->hasSession(kDevice, kChannel, CPlaybackSession::kFileDownload));
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, kWindow}, {5, 0}, {7, kChannel}, {14, kDevice}})), 0);
}

// Skipping a window's file: the program hears position -1, the request moves
// on to the next file, what played in the window ends (the device's stream
// too), the window is idle, and the request is answered.
struct SkipSeen {
  std::vector<int> calls;  // handle and position of each call
  static void onProgress(int handle, int position, int, int, void* user) {
    auto* self = static_cast<SkipSeen*>(user);
    self->calls.push_back(handle);
    self->calls.push_back(position);
  }
};

TEST_F(PlayBackMdlTest, SkippingAFileEndsWhatPlaysInTheWindowAndMovesTheRequestOn) {
  SkipSeen seen;
  PlaybackFileRequest play;
  ASSERT_TRUE(env->fileRequest(kWindow, play));
  play.callback = &SkipSeen::onProgress;
  play.user = &seen;
  env->putFileRequest(play);
  ASSERT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  const int32_t handle = module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFilePlayback);

  // A window that plays no files (idle, live, a time range) is refused and left alone.
  env->journal.clear();
  EXPECT_EQ(reply(request(BusCode::SkipFile, {{4, kWindow}})), -1);
  EXPECT_TRUE(env->journal.lines().empty());
  EXPECT_TRUE(seen.calls.empty());
  EXPECT_EQ(env->currentIndex(kWindow), 0);

  env->setFilePlaybackWindow(kWindow, PlaybackWindow{kWindow, true, kDevice, kChannel});
  EXPECT_EQ(reply(request(BusCode::SkipFile, {{4, kWindow}})), 0);
  EXPECT_EQ(seen.calls, (std::vector<int>{kWindow, CPlayBackMdl::kSkippedPosition}));
  EXPECT_EQ(env->currentIndex(kWindow), 1);
  EXPECT_TRUE(env->journal.contains("stop play " + std::to_string(handle)));
  EXPECT_FALSE(module->hasSession(kDevice, kChannel, CPlaybackSession::kFilePlayback));
  // The session's own stop ends the channel's stream first; the skip then closes what it plays.
  auto lastChannelCalls = [&](int window) {
    const std::string channel = "channel " + std::to_string(window) + " ";
    std::vector<std::string> calls = env->journal.starting(channel);
    for (std::string& c : calls) c.erase(0, channel.size());
    return std::vector<std::string>(calls.end() - std::min<long>(3, long(calls.size())), calls.end());
  };
  const std::vector<std::string> closing{"sound off", "stop", "close file"};
  EXPECT_EQ(lastChannelCalls(kWindow), closing);
  EXPECT_EQ(env->resetWindows(), std::vector<int>{kWindow});

  // A local playback has no device stream to end; another window's session stays.
  constexpr int kLocalWindow = kWindow + 1;
  PlaybackFileRequest local = play;
  local.key = kLocalWindow;
  local.windowId = kLocalWindow;
  env->putFileRequest(local);
  ASSERT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  env->journal.clear();
  env->setFilePlaybackWindow(kLocalWindow, PlaybackWindow{kLocalWindow, false, kDevice, kChannel});
  EXPECT_EQ(reply(request(BusCode::SkipFile, {{4, kLocalWindow}})), 0);
  EXPECT_EQ(env->currentIndex(kLocalWindow), 1);
  EXPECT_EQ(lastChannelCalls(kLocalWindow), closing);
  EXPECT_TRUE(env->journal.starting("stop play").empty());
  EXPECT_TRUE(module->hasSession(kDevice, kChannel, CPlaybackSession::kFilePlayback));
}

TEST_F(PlayBackMdlTest, StoppingATimeDownloadReportsItWithTheProgramsName) {
  ASSERT_EQ(open(kTimeKey, CPlaybackSession::kTimeDownload, folder().c_str(), "evening"), 0);
  EXPECT_EQ(reply(request(BusCode::StopSession, {{4, kTimeKey}, {5, CPlaybackSession::kTimeDownload}})), 0);
  ASSERT_EQ(transferEvents().size(), 1u);
  const RaisedEvent e = transferEvents()[0];
  EXPECT_EQ(std::vector<int>({e.event, e.a3, e.a4, e.a5}), std::vector<int>({13, kDevice, kChannel, -2}));
  EXPECT_EQ(e.text, "evening");
  EXPECT_EQ(module->sessionCount(), 0u);
}

TEST_F(PlayBackMdlTest, AStopAfterTheDevicesRemovalStillEndsItsSessionAndChannel) {
  constexpr int32_t kTimePlayKey = kTimeKey + 1;
  TimeRangeRequest timePlay;
  ASSERT_TRUE(env->timeRequest(kTimeKey, timePlay));
  timePlay.handle = kTimePlayKey;
  timePlay.windowId = kWindow;
  env->putTimeRequest(timePlay);
  struct Case {
    const char* name;
    int32_t key;
    int mode;
    const char* deviceStop;  // what the device is asked to stop
    bool window;             // whether a decode channel plays it
  };
  const Case cases[] = {
      {"file playback", kWindow, CPlaybackSession::kFilePlayback, "stop play", true},
      {"time playback", kTimePlayKey, CPlaybackSession::kTimePlayback, "stop play", true},
      {"file download", kDownloadKey, CPlaybackSession::kFileDownload, "stop download", false},
      {"time download", kTimeKey, CPlaybackSession::kTimeDownload, "stop download", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env->addDevice(kDevice, "Cam");
    ASSERT_EQ(c.window ? open(c.key, c.mode) : open(c.key, c.mode, folder().c_str(), "name"), 0);
    env->removeDevice(kDevice);
    env->journal.clear();
    EXPECT_EQ(reply(request(BusCode::StopSession, {{4, c.key}, {5, c.mode}, {7, kChannel}, {14, kDevice}})),
              0);
    EXPECT_EQ(module->sessionCount(), 0u) << "the session and its heartbeat are gone";
    EXPECT_EQ(env->journal.starting(c.deviceStop).size(), 1u) << "the device stops sending";
    if (c.window) { EXPECT_TRUE(env->journal.contains("channel " + std::to_string(kWindow) + " close")); }
  }
}

// ---- Control -----------------------------------------------------------------

TEST_F(PlayBackMdlTest, ControlRepliesTellDoneRefusedAndUnknown) {
  const ProcessMessage pause = request(BusCode::PauseResume, {{4, kWindow}, {5, 0}});
  const ProcessMessage seek = request(BusCode::Seek, {{4, kWindow}, {5, 0}, {12, 500}});
  const ProcessMessage faster = request(408, {{11, kWindow}, {5, 0}});
  const ProcessMessage next = request(410, {{11, kWindow}, {5, 0}});
  for (const ProcessMessage* m : {&pause, &seek, &faster, &next}) EXPECT_EQ(reply(*m), -1) << m->code();
  EXPECT_EQ(reply(request(408, {{11, 999}, {5, 0}})), -1);

  ASSERT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  EXPECT_EQ(reply(seek), 0);
  EXPECT_EQ(reply(faster), 0);
  EXPECT_EQ(reply(faster), 0);
  EXPECT_EQ(reply(faster), 0);
  EXPECT_EQ(reply(faster), CPlayBackMdl::kReplyRefused) << "eight times is the limit";
  EXPECT_EQ(reply(request(409, {{11, kWindow}, {5, 0}})), 0);
  EXPECT_EQ(reply(pause), 0);
  EXPECT_EQ(reply(next), 0);
  EXPECT_EQ(reply(request(411, {{11, kWindow}, {5, 0}})), 0);
  env->link.refuseControl = true;
  EXPECT_EQ(reply(pause), CPlayBackMdl::kReplyRefused);
  EXPECT_EQ(reply(request(BusCode::PlaybackEcho, {})), 0);
  EXPECT_EQ(reply(request(499, {})), -1) << "a code without a handler";
}

TEST_F(PlayBackMdlTest, SoundAndZoomNotificationsReachTheSessionOfDeviceChannelAndMode) {
  ASSERT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  env->addSurface(5, &m_surface);
  env->journal.clear();
  module->handle(notice(413, {{4, kChannel}, {11, kDevice}, {12, 0}}));
  module->handle(notice(413, {{4, kChannel + 1}, {11, kDevice}, {12, 0}}));  // no such session
  module->handle(notice(414, {{4, kChannel}, {11, kDevice}, {12, 0}}));
  ProcessMessage zoom =
      notice(412, {{4, kChannel}, {5, 11}, {6, 12}, {7, 1}, {9, 5}, {11, kDevice}, {12, 0}});
  const int32_t first[2] = {100, 200}, second[2] = {300, 400};
  std::memcpy(zoom.body.payload(), first, sizeof first);
  std::memcpy(zoom.body.text2(), second, sizeof second);
  module->handle(zoom);
  EXPECT_EQ(env->journal.lines(), (std::vector<std::string>{"channel 258 sound on", "channel 258 sound off",
                                                            "channel 258 region 100,200,300,400 11,12 1"}));
  EXPECT_EQ(env->channelOf(kWindow)->GetPlayWnd(), &m_surface);
  EXPECT_TRUE(router.drain().empty()) << "notifications get no reply";
}

// ---- Reports -------------------------------------------------------------------

TEST_F(PlayBackMdlTest, SessionReportsReachTheApplicationAsNotificationSeven) {
  ASSERT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0);
  const int32_t handle = module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFileDownload);
  env->link.report(handle, 100, 40);
  env->link.report(handle, 100, CPlaybackSession::kPositionEnd);
  const std::vector<ProcessMessage> sent = router.drain();
  ASSERT_EQ(sent.size(), 2u);
  for (const ProcessMessage& m : sent) {
    EXPECT_EQ(m.code(), BusCode::PlaybackProgress);
    EXPECT_EQ(m.kind(), MessageKind::Notification);
    EXPECT_EQ(m.source, ModuleId::Playback);
    EXPECT_EQ(m.destination, ModuleId::Application);
    EXPECT_EQ(m.word(4), IPlaybackListener::kProgress);
    EXPECT_EQ(m.word(5), CPlaybackSession::kFileDownload);
    EXPECT_EQ(m.word(6), kChannel);
    EXPECT_EQ(m.word(11), kDownloadKey);
    EXPECT_EQ(m.word(13), kDevice);
    EXPECT_STREQ(m.body.payload(), "/rec/one[R].h264");
    EXPECT_EQ(std::string(m.body.text2()),
              folder() + "/Cam_2_" +
                  QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)).toString("yyyyMdhms").toStdString() +
                  ".h265x");
  }
  EXPECT_EQ(sent[0].word(12), 400);
  EXPECT_EQ(sent[1].word(12), 1000);
}

TEST_F(PlayBackMdlTest, ProgressSetsTheTransferStateThatTheBusyCheckReads) {
  // Through the listener directly: the table of the state it sets.
  ASSERT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0);
  const int32_t handle = module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFileDownload);
  env->link.report(handle, 100, 10);
  router.drain();
  EXPECT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), CPlayBackMdl::kReplyBusy)
      << "state 4: running";
  env->link.report(handle, 100, CPlaybackSession::kPositionEnd);
  router.drain();
  EXPECT_EQ(open(kDownloadKey, CPlaybackSession::kFileDownload, folder().c_str()), 0)
      << "state 5: finished, the next open goes on";
}

TEST_F(PlayBackMdlTest, APlaybackPositionCarriesOnlyTheValue) {
  ASSERT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  const int32_t handle = module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFilePlayback);
  env->link.report(handle, 60, 15);
  const std::vector<ProcessMessage> sent = router.drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].word(4), IPlaybackListener::kPosition);
  EXPECT_EQ(sent[0].word(5), CPlaybackSession::kFilePlayback);
  EXPECT_EQ(sent[0].word(11), kWindow);
  EXPECT_EQ(sent[0].word(12), 250);
  EXPECT_EQ(sent[0].word(13), 0);
  EXPECT_STREQ(sent[0].body.payload(), "");
}

TEST_F(PlayBackMdlTest, TheModuleEndsEveryTransferWhenItGoes) {
  ASSERT_EQ(open(kWindow, CPlaybackSession::kFilePlayback), 0);
  ASSERT_EQ(open(kTimeKey, CPlaybackSession::kTimeDownload, folder().c_str(), ""), 0);
  const int32_t play = module->sessionHandle(kDevice, kChannel, CPlaybackSession::kFilePlayback);
  const int32_t download = module->sessionHandle(kDevice, kChannel, CPlaybackSession::kTimeDownload);
  ASSERT_TRUE(env->link.hasTransfer(play));
  ASSERT_TRUE(env->link.hasTransfer(download));
  module.reset();
  // No callback of the device can reach a destroyed session.
  EXPECT_FALSE(env->link.hasTransfer(play));
  EXPECT_FALSE(env->link.hasTransfer(download));
  EXPECT_FALSE(env->channelOf(kWindow)->isOpen());
}

// ---- Record search ---------------------------------------------------------------

RecordFileItem item(int channel, int type, const char* name, int minute) {
  RecordFileItem i;
  std::memset(&i, 0, sizeof i);
  i.channel = channel;
  i.size = 1000 + minute;
  i.recordType = type;
  std::strncpy(i.fileName, name, sizeof i.fileName - 1);
  i.begin = DeviceDateTime{2024, 3, 5, 2, 9, minute, 0, 0};  // a Tuesday, 09:<minute>
  i.end = DeviceDateTime{2024, 3, 5, 2, 9, minute + 1, 0, 0};
  return i;
}

TEST_F(PlayBackMdlTest, ASearchAsksTheDeviceAndReportsEveryFileThenTheEnd) {
  EXPECT_EQ(reply(request(BusCode::QueryRecords, {{11, CPlayBackMdl::kNoSearchDevice}})),
            CPlayBackMdl::kReplyNoSearch);
  EXPECT_EQ(reply(request(BusCode::QueryRecords, {{11, 99}})), -1) << "unknown device";
  env->addDevice(8, "Off", 0);
  EXPECT_EQ(reply(request(BusCode::QueryRecords, {{11, 8}})), -1) << "not logged in";
  EXPECT_TRUE(env->journal.lines().empty());

  EXPECT_EQ(reply(request(BusCode::QueryRecords, {{4, kChannel},
                                                  {5, 1},
                                                  {6, 9},
                                                  {7, 3},
                                                  {8, 55},
                                                  {11, kDevice},
                                                  {13, kBegin},
                                                  {14, kBegin + 3600}})),
            99)
      << "a started search answers through notifications only";
  const RecordQuery q = env->link.lastQuery();
  EXPECT_EQ(q.pictureFlag, 1);
  EXPECT_EQ(q.loginHandle, FakeEnvironment::kLogin);
  EXPECT_EQ(q.deviceId, kDevice);
  EXPECT_EQ(q.channel, kChannel);
  EXPECT_EQ(q.begin, kBegin);
  EXPECT_EQ(q.end, kBegin + 3600);
  EXPECT_EQ(q.nRecordType, 9);
  EXPECT_EQ(q.pageCapacity, 512);
  int32_t last = 0;
  std::memcpy(&last, reinterpret_cast<const char*>(&q) + sizeof q - sizeof last, sizeof last);
  EXPECT_EQ(last, 55);

  env->link.deliver({item(kChannel, 3, "a[R].h264", 0), item(kChannel, 2, "b[M].h264", 1)}, 2);
  env->link.deliver({}, -2);
  const std::vector<ProcessMessage> sent = router.drain();
  ASSERT_EQ(sent.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent[i].code(), BusCode::RecordSearchResult);
    EXPECT_EQ(sent[i].kind(), MessageKind::Notification);
    EXPECT_EQ(sent[i].result(), 1);
    EXPECT_EQ(sent[i].word(11), kDevice);
    EXPECT_EQ(sent[i].word(12), kChannel);
    Kelm_RecordInfo r;
    std::memcpy(&r, sent[i].body.payload(), sizeof r);
    EXPECT_EQ(r.DeviceID, kDevice);
    EXPECT_EQ(r.Channel, kChannel);
    EXPECT_EQ(r.Origin, 1);
    EXPECT_EQ(r.RecordType, i == 0 ? 3 : 2);
    EXPECT_EQ(r.FileSize, 1000 + int(i));
    EXPECT_STREQ(r.FileName, i == 0 ? "a[R].h264" : "b[M].h264");
    const QDateTime start(QDate(2024, 3, 5), QTime(9, int(i), 0));
    EXPECT_EQ(r.StartTime, start.toSecsSinceEpoch()) << "the device's date and time, read as local time";
    EXPECT_EQ(r.EndTime, start.addSecs(60).toSecsSinceEpoch());
  }
  EXPECT_EQ(sent[2].result(), -2) << "the end mark";
  EXPECT_EQ(sent[2].word(12), 0);
}

TEST_F(PlayBackMdlTest, SearchAnswersWithoutFilesCarryTheirStatus) {
  struct Case {
    int32_t count;
    int status;
  };
  for (const Case c : {Case{0, -1}, Case{-1, -1}, Case{-2, -2}, Case{-7, -7}}) {
    SCOPED_TRACE(c.count);
    ASSERT_EQ(reply(request(BusCode::QueryRecords, {{4, kChannel}, {11, kDevice}})), 99);
    RecordFileItem empty;
    std::memset(&empty, 0, sizeof empty);
    empty.channel = kChannel;
    env->link.deliver({empty}, c.count);
    const std::vector<ProcessMessage> sent = router.drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].result(), c.status);
    EXPECT_EQ(sent[0].word(12), kChannel) << "the channel of the answer";
  }
}

}  // namespace
}  // namespace playbacktest
