// The recording requests of the monitor module over a map of sessions on
// real decode channels: replies, notices, files and the packaging worker's
// splits on an injected clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "InFolder.h"
#include "MediaTestSupport.h"
#include "core/EngineVocabulary.h"
#include "media/CDecodeSoftChannel.h"
#include "modules/monitor/RecordClock.h"
#include "modules/monitor/RecordRequests.h"
#include "store/CRecordPlanSettings.h"

namespace {

using framehead::VideoCodec;
using Kind = RecordActivityKind;

constexpr int kDevice = 7;
constexpr int kChannel = 1;
constexpr int kWindow = 4;
// Ports are handed out upwards from here, one for each window a test uses.
constexpr int kFirstPort = 40;
const QDateTime kStart(QDate(2024, 5, 12), QTime(10, 0, 0));  // a Sunday

// Only the video connection is faked. The recorder is the real one and works on a real decode
// channel, so the recordings in these tests write real files.
class FakeSession : public IRecordSession {
 public:
  FakeSession(int device, int channel, int window, media::CDecodeChannel* decode,
              const Kelm_DeviceInfo& record)
      : m_device(device), m_channel(channel), m_window(window), m_decode(decode), m_record(record) {}
  SessionRecorder& recorder() override { return m_recorder; }
  SessionRecorder::Target recordTarget() override {
    SessionRecorder::Target t;
    t.channel = m_decode;
    t.device = m_record;
    // The handle follows m_open, so the recorder sees a play handle of 1 for an open session and 0
    // for a closed one.
    t.realPlayHandle = m_open ? 1 : 0;
    t.deviceId = m_device;
    t.channelNo = m_channel;
    t.window = m_window;
    return t;
  }
  int deviceId() const override { return m_device; }
  int channel() const override { return m_channel; }
  int window() const override { return m_window; }
  void setWindow(int w) override { m_window = w; }
  bool isOpen() const override { return m_open; }
  bool openHidden(int window) override {
    hiddenOpens.push_back(window);
    m_open = true;
    return true;
  }
  void closeVideo() override { m_open = false; }

  // Open by default, for the live sessions a test puts in place itself. The fixture's factory sets
  // it to false, so a session made by the code under test has to be opened first.
  bool m_open = true;
  std::vector<int> hiddenOpens;

 private:
  int m_device, m_channel, m_window;
  media::CDecodeChannel* m_decode;
  Kelm_DeviceInfo m_record;
  SessionRecorder m_recorder{{}, [](int, int, int, int, int) {}};
};

// Keeps the sessions in a map keyed by device, channel and a third number, which is 0 for a live
// session and the hidden window's number for a device alarm. Everything posted is kept in order.
class FakeHost : public IRecordSessionHost {
 public:
  using Key = std::tuple<int, int, int>;
  // Returns a plain pointer whose ownership passes to the map entry in createSession.
  std::function<FakeSession*(int device, int channel, int window)> make;

  Lock lockSessions() override { return Lock(m_mutex); }
  IRecordSession* findSession(const Lock&, int d, int c, int third) override { return find(d, c, third); }
  // Takes no lock, so the tests can look up a session on their own thread. The pointer is valid
  // only until that entry is replaced or destroyed.
  IRecordSession* find(int d, int c, int third) {
    auto it = sessions.find({d, c, third});
    return it == sessions.end() ? nullptr : it->second.get();
  }
  IRecordSession* createSession(const Lock&, int d, int c, int window, int third) override {
    auto& slot = sessions[{d, c, third}];
    // A session already held under the same key is deleted here, and pointers to it become
    // invalid.
    slot.reset(make(d, c, window));
    return slot.get();
  }
  void destroySession(const Lock&, int d, int c, int third) override { sessions.erase({d, c, third}); }
  void forEachSession(const Lock&, const std::function<void(IRecordSession&)>& visit) override {
    for (auto& [key, s] : sessions) visit(*s);
  }
  // Has a mutex of its own, apart from the session lock, so a message can be posted while the
  // sessions are locked.
  void post(ProcessMessage& m) override {
    QMutexLocker lock(&m_postMutex);
    posted.push_back(m);
  }
  std::vector<ProcessMessage> postedCopy() {
    QMutexLocker lock(&m_postMutex);
    return posted;
  }
  std::vector<ProcessMessage> notices() {
    std::vector<ProcessMessage> out;
    for (const auto& m : postedCopy())
      if (m.code() == BusCode::RecordFileNotice) out.push_back(m);
    return out;
  }
  std::vector<ProcessMessage> replies() {
    std::vector<ProcessMessage> out;
    for (const auto& m : postedCopy())
      if (m.kind() == MessageKind::Reply) out.push_back(m);
    return out;
  }

  std::map<Key, std::unique_ptr<FakeSession>> sessions;
  std::vector<ProcessMessage> posted;

 private:
  std::mutex m_mutex;
  QMutex m_postMutex;
};

// Builds a request as the program would send it. In these tests word 11 is the device and word 4
// the channel. Word 5 is a window or an alarm type, word 6 a hidden window, and words 12 and 13
// are times. The text, when given, is the record folder.
ProcessMessage request(int code, std::initializer_list<std::pair<int, int>> words,
                       const char* text = nullptr) {
  ClientEvent e;
  e.code() = code;
  e.kind() = MessageKind::Request;
  e.seqId() = 99;
  for (const auto& [n, v] : words) e.word(n) = v;
  if (text) e.setText1(text);
  return ProcessMessage(e, ModuleId::Application, ModuleId::Monitor);
}

// Drives the request handlers directly on the test's thread, with a clock that moves only through
// advance() and packaging passes that the test calls. The results are read back from the host's
// messages, the recorders and the files on disk.
class RecordRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mediatest::app();
    ASSERT_TRUE(m_dir.isValid());
    std::memset(&m_record, 0, sizeof m_record);
    m_record.ID = kDevice;
    // With channel 1 this name makes the folder "Ch2_yard" that the tests look for.
    std::strcpy(m_record.Name, "yard");
    m_clock = kStart;
    RecordClock::set([this] {
      QMutexLocker lock(&m_clockMutex);
      return m_clock;
    });
    CRecordPlanSettings::Instance()->reset();
    m_host.make = [this](int d, int c, int w) {
      auto* s = new FakeSession(d, c, w, channelFor(w), m_record);
      s->m_open = false;
      return s;
    };
  }
  void TearDown() override {
    // The order matters: the recordings refer to the host and its sessions, and the sessions point
    // to the decode channels, so each goes before what it uses. The channels can only be stopped
    // and closed last.
    m_recording.reset();
    m_host.sessions.clear();
    // The player keeps a port's recording past the port's close: ports are
    // shared by the tests of this program.
    for (auto& [window, channel] : m_channels) {
      channel->StopPlayerRecord(0);
      channel->close(0);
    }
    // The clock is global and its function refers to this fixture, so it must be taken out before
    // the fixture is destroyed.
    RecordClock::set({});
    CRecordPlanSettings::Instance()->reset();
  }

  void start(int clientType, std::optional<Kelm_RecordPlanTime> plan = std::nullopt) {
    RecordRequests::Services s;
    s.clientType = [clientType] { return clientType; };
    s.alarmRecordFolder = [this] {
      return m_alarmFolder.isNull() ? m_dir.path() + "/AlarmRecord" : m_alarmFolder;
    };
    s.settingsFolder = [this] { return m_settingsFolder; };
    // The same plan is given for each device and channel. Without one, the recordings are told
    // that the channel has no plan.
    s.planTime = [plan](int, int) { return plan; };
    s.freeMb = [this](const QString&) { return m_freeMb.load(); };
    s.reloadServiceSettings = [] {};
    s.appEvent = [this](AppEvent e, int d, int c, int w) { m_appEvents.emplace_back(e.event, d, c, w); };
    // Both waits are set to zero so that a handler called on the test's thread returns without a
    // pause.
    s.hiddenOpenSettle = std::chrono::milliseconds(0);
    s.emptyDiskListWait = std::chrono::milliseconds(0);
    s.packInterval = std::chrono::hours(1);  // the test runs the passes itself
    m_recording = std::make_unique<RecordRequests>(m_host, s);
  }

  media::CDecodeChannel* channelFor(int window) {
    // The lookup adds the entry before the port is computed, so the size already counts it: the
    // first window gets port 41, the next 42. A window keeps its channel for the whole test.
    auto& c = m_channels[window];
    if (!c) {
      c = std::make_unique<media::CDecodeSoftChannel>(kFirstPort + int(m_channels.size()));
      EXPECT_TRUE(c->open(0, 0, 1));
    }
    return c.get();
  }
  // A live session of the channel in a window.
  FakeSession& liveSession(int window = kWindow) {
    // The key's third number is 0 whichever window is asked for, so a second call replaces the
    // first session instead of adding one.
    auto* s = new FakeSession(kDevice, kChannel, window, channelFor(window), m_record);
    m_host.sessions[{kDevice, kChannel, 0}].reset(s);
    return *s;
  }
  // Puts one sample stream into the window's decode channel. It goes by window and not by session,
  // so a hidden window needs its own call.
  void feed(int window = kWindow) {
    media::CDecodeChannel* c = channelFor(window);
    for (const auto& frame : mediatest::framesOf(mediatest::privateStream(VideoCodec::H264)))
      c->InputData(0, frame.data(), uint32_t(frame.size()), 0, 0, 0, 0);
  }
  void advance(int seconds) {
    QMutexLocker lock(&m_clockMutex);
    m_clock = m_clock.addSecs(seconds);
  }
  // The handlers take the session-map lock themselves.
  int handle(const ProcessMessage& m) { return m_recording->onRequest(m); }
  QString base() const { return m_dir.path() + "/rec"; }
  QString folderOfChannel(const QString& folder) const { return folder + "/Ch2_yard"; }
  // Local disks with room for the plan starts.
  void disksWithRoom() {
    // The reserve is 5000 MB and the free space set below is 9000, which leaves 4000, well above
    // the 1024 a disk needs. The disk itself need not exist, because the free space comes from
    // m_freeMb.
    CRecordPlanSettings::Instance()->saveLocal(m_dir.path() + "/config.ini",
                                               CRecordPlanSettings::toRecord(5000, 30, false, {"/disk/"}));
    m_freeMb = 9000;
  }

  QTemporaryDir m_dir;
  Kelm_DeviceInfo m_record;
  QMutex m_clockMutex;
  QDateTime m_clock;
  // Starts at 0, so no disk has room until a test says so.
  std::atomic<int64_t> m_freeMb{0};
  std::map<int, std::unique_ptr<media::CDecodeSoftChannel>> m_channels;
  FakeHost m_host;
  std::unique_ptr<RecordRequests> m_recording;
  std::vector<std::tuple<int, int, int, int>> m_appEvents;  // category 1: event, device, channel, window
  // The alarm-record folder (null: the test folder's "AlarmRecord") and the
  // settings folder the recordings are given.
  QString m_alarmFolder;
  QString m_settingsFolder;
};

// Hidden entries count too, so a stray dot file also makes the folder non-empty.
bool isEmptyFolder(const QString& folder) {
  return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST_F(RecordRequestsTest, AManualRecordingIsSplitEveryThreeMinutesIntoTheSameFolder) {
  start(0);
  EXPECT_EQ(handle(request(BusCode::StartManualRecord, {{11, kDevice}, {4, kChannel}}, "/x")), -1)
      << "no live session";
  FakeSession& s = liveSession();
  EXPECT_EQ(handle(request(BusCode::StartManualRecord, {{11, kDevice}, {4, kChannel}},
                           base().toUtf8().constData())),
            0);
  ASSERT_EQ(m_host.replies().size(), 1u);
  EXPECT_EQ(m_host.replies()[0].result(), 0);
  EXPECT_EQ(handle(request(BusCode::StartManualRecord, {{11, kDevice}, {4, kChannel}},
                           base().toUtf8().constData())),
            -1)
      << "it records already";
  // Copied before the split, which gives the activity a new file name.
  const QString first = s.recorder().activity(Kind::Manual).fileName;
  feed();

  advance(179);
  m_recording->packRecordFiles();
  EXPECT_TRUE(m_host.notices().empty()) << "not yet three minutes";
  // 179 seconds leave the file alone and the 180th splits it, so the limit itself is enough.
  advance(1);
  m_recording->packRecordFiles();
  ASSERT_EQ(m_host.notices().size(), 1u);
  const ProcessMessage n = m_host.notices()[0];
  EXPECT_EQ(n.word(5), RecordFileNotice::kSplitOrAlarm);
  EXPECT_EQ(n.word(7), RecordFileNotice::kManual);
  EXPECT_EQ(n.word(11), kDevice);
  EXPECT_EQ(n.word(4), kChannel);
  EXPECT_EQ(n.word(6), kWindow);
  EXPECT_EQ(n.word(13) - n.word(12), 180);
  EXPECT_EQ(QString(n.body.payload()), "Ch2_yard/" + first) << "the file with the folder it was written in";
  EXPECT_EQ(QString(n.body.text2()), base());
  // The size shows that the frames fed above were written to the file, beyond its mere creation.
  EXPECT_GT(QFileInfo(folderOfChannel(base()) + "/" + first).size(), 3000);
  const QString second = s.recorder().activity(Kind::Manual).fileName;
  EXPECT_NE(second, first);
  EXPECT_TRUE(s.recorder().running(Kind::Manual));

  EXPECT_EQ(handle(request(BusCode::StopManualRecord, {{11, kDevice}, {4, kChannel}})), 0);
  ASSERT_EQ(m_host.notices().size(), 2u);
  EXPECT_EQ(m_host.notices()[1].word(5), RecordFileNotice::kEnded);
  EXPECT_EQ(QString(m_host.notices()[1].body.payload()), "Ch2_yard/" + second);
  EXPECT_EQ(m_host.posted.back().code(), BusCode::RecordFileNotice) << "the reply goes first";
  EXPECT_EQ(handle(request(BusCode::StopManualRecord, {{11, kDevice}, {4, kChannel}})), -1);
}

// Follows one plan recording through a refusal, a start, a move to another window, the split by
// time and a stop by request. The recorded application events show which of these steps are
// announced.
TEST_F(RecordRequestsTest, APlanRecordingNeedsADiskWithRoomAndMovesWithItsWindow) {
  start(0);
  FakeSession& s = liveSession();
  const QByteArray folder = base().toUtf8();
  const auto plan = [&](int window) {
    return request(BusCode::StartPlanRecord, {{11, kDevice}, {4, kChannel}, {5, window}}, folder.constData());
  };
  CRecordPlanSettings::Instance()->saveLocal(m_dir.path() + "/config.ini",
                                             CRecordPlanSettings::toRecord(5000, 30, false, {"/disk/"}));
  // The margin is 5000 - 5000 = 0, which is no room, so the start is refused and no event is
  // raised.
  m_freeMb = 5000;  // at the reserve
  EXPECT_EQ(handle(plan(kWindow)), -1);
  EXPECT_FALSE(s.recorder().running(Kind::Plan));

  EXPECT_TRUE(m_appEvents.empty());

  m_freeMb = 9000;
  EXPECT_EQ(handle(plan(kWindow)), 0);
  EXPECT_TRUE(s.recorder().running(Kind::Plan));
  EXPECT_EQ(handle(plan(kWindow)), -1) << "it records in that window already";
  // A start for another window is accepted while the recording runs: the session takes the new
  // window number and a second start event follows.
  EXPECT_EQ(handle(plan(kWindow + 1)), 0);
  EXPECT_EQ(s.window(), kWindow + 1);
  EXPECT_TRUE(m_host.notices().empty()) << "the move announces nothing";
  const int started = AppEvents::WindowRecordStarted.event;
  EXPECT_EQ(m_appEvents,
            (std::vector<std::tuple<int, int, int, int>>{{started, kDevice, kChannel, kWindow},
                                                         {started, kDevice, kChannel, kWindow + 1}}));

  // The plan file is split at the [Record] package time (30 minutes).
  feed(kWindow);
  // 30 * 60 = 1800 seconds reach the package time. Unlike a manual recording, the plan recording
  // is not reopened by this pass.
  advance(30 * 60);
  m_recording->packRecordFiles();
  ASSERT_EQ(m_host.notices().size(), 1u);
  EXPECT_EQ(m_host.notices()[0].word(7), RecordFileNotice::kManual);
  EXPECT_FALSE(s.recorder().running(Kind::Plan)) << "the scheduler's next start opens the next file";

  EXPECT_EQ(handle(plan(kWindow + 1)), 0);
  EXPECT_EQ(handle(request(BusCode::StopPlanRecord, {{11, kDevice}, {4, kChannel}})), 0);
  ASSERT_EQ(m_host.notices().size(), 2u);
  EXPECT_EQ(m_host.notices()[1].word(5), RecordFileNotice::kStoppedByRequest);
  // The stop event carries -1 in place of a window.
  EXPECT_EQ(m_appEvents.back(), std::make_tuple(AppEvents::WindowRecordStopped.event, kDevice, kChannel, -1));
  EXPECT_EQ(handle(request(BusCode::StopPlanRecord, {{11, kDevice}, {4, kChannel}})), -1);
}

TEST_F(RecordRequestsTest, StopAllEndsPlanRecordingsAndLeavesManualOnes) {
  start(0);
  disksWithRoom();
  FakeSession& s = liveSession();
  const QByteArray folder = base().toUtf8();
  ASSERT_EQ(handle(request(BusCode::StartManualRecord, {{11, kDevice}, {4, kChannel}}, folder.constData())),
            0);
  ASSERT_EQ(handle(request(BusCode::StartPlanRecord, {{11, kDevice}, {4, kChannel}, {5, kWindow}},
                           folder.constData())),
            0);
  EXPECT_EQ(handle(request(BusCode::StopAllRecords, {})), 1);
  EXPECT_FALSE(s.recorder().running(Kind::Plan));
  EXPECT_TRUE(s.recorder().running(Kind::Manual));
  ASSERT_EQ(m_host.notices().size(), 1u);
  EXPECT_EQ(m_host.notices()[0].word(5), RecordFileNotice::kEnded);

  // Closing the session ends the manual recording too, even for a caller
  // that did not know of it.
  {
    // endOnClose is called with the session lock already held, while the request handlers take it
    // themselves. The block releases it before anything else needs it.
    auto lock = m_host.lockSessions();
    m_recording->endOnClose(s, false);
  }
  EXPECT_FALSE(s.recorder().running(Kind::Manual));
  ASSERT_EQ(m_host.notices().size(), 2u);
  EXPECT_EQ(m_host.notices()[1].word(7), RecordFileNotice::kManual);
  EXPECT_EQ(m_host.notices()[1].word(5), RecordFileNotice::kEnded);
  // Starting on the channel directly shows that closing the session freed the port. A recording
  // left behind there would make this start fail.
  EXPECT_TRUE(channelFor(kWindow)->StartPlayerRecord(1, (base() + "/next.avi").toUtf8().constData(), 0))
      << "the window's port takes the next recording";
  channelFor(kWindow)->StopPlayerRecord(0);
}

// A plan with a single Sunday period. The type is a bit mask, where 2 allows motion recordings and
// 1 alarm-input ones; the times are seconds of the day.
Kelm_RecordPlanTime sundayPlan(int type, int from, int to) {
  Kelm_RecordPlanTime p{};
  p.DeviceID = kDevice;
  p.Channel = kChannel;
  p.Days[0].Periods[0] = {type, from, to};
  return p;
}

TEST_F(RecordRequestsTest, AMotionRecordingOfTheServiceRunsUntilItsAlarmsAreOverAndTheDelayHasPassed) {
  start(RecordRequests::kServiceClient, sundayPlan(2, 9 * 3600, 11 * 3600));
  FakeSession& s = liveSession();
  // No disk check runs in this fixture, so the folder it would choose is set by hand.
  CRecordPlanSettings::Instance()->setRecordFolder(base());
  const auto alarm = [](int code, int type) {
    return request(code, {{11, kDevice}, {4, kChannel}, {5, type}, {13, 123}});
  };
  // The plan has only the motion bit, so an alarm of type 1 finds no period for it. The request
  // still returns 0, but without a reply and without a recording.
  EXPECT_EQ(handle(alarm(BusCode::StartAlarmRecord, 1)), 0) << "no alarm-input period: nothing";
  EXPECT_TRUE(m_host.replies().empty());
  EXPECT_EQ(handle(alarm(BusCode::StartAlarmRecord, 2)), 0);
  ASSERT_EQ(m_host.replies().size(), 1u);
  EXPECT_TRUE(s.recorder().running(Kind::Motion));
  EXPECT_EQ(s.recorder().activity(Kind::Motion).baseFolder, base() + "/Motion");
  // Types 2 and 3 feed the same motion recording, which counts the alarms still on and goes on
  // until both have been stopped.
  EXPECT_EQ(handle(alarm(BusCode::StartAlarmRecord, 3)), 0);
  EXPECT_EQ(m_host.replies().size(), 1u) << "a second alarm only counts";
  EXPECT_EQ(s.recorder().activity(Kind::Motion).pendingAlarms, 2);
  feed();

  handle(alarm(BusCode::StopAlarmRecord, 2));
  advance(60);
  m_recording->packRecordFiles();
  EXPECT_TRUE(m_host.notices().empty()) << "one alarm is still on";
  handle(alarm(BusCode::StopAlarmRecord, 3));
  // The clock does not move between the last alarm's stop and this pass: the minute already gone
  // is enough, and the file ends at once.
  m_recording->packRecordFiles();
  ASSERT_EQ(m_host.notices().size(), 1u);
  const ProcessMessage n = m_host.notices()[0];
  EXPECT_EQ(n.word(5), RecordFileNotice::kSplitOrAlarm);
  EXPECT_EQ(n.word(7), RecordFileNotice::kMotion);
  EXPECT_EQ(QString(n.body.text2()), base() + "/Motion");
  // The name holds the moment the recording started, 10:00:00.000, and not the time of the pass
  // that ended it.
  EXPECT_EQ(QString(n.body.payload()), "Ch2_yard/20240512100000000.avi");
  EXPECT_GT(QFileInfo(base() + "/Motion/Ch2_yard/20240512100000000.avi").size(), 3000);
  EXPECT_FALSE(s.recorder().running(Kind::Motion));
}

TEST_F(RecordRequestsTest, AServiceAlarmRecordingOutsideItsPlanPeriodEndsInsteadOfReopening) {
  // The period ends at second 36030 and the recording starts at 36000, so 31 seconds later the
  // clock stands at 36031, outside the period.
  start(RecordRequests::kServiceClient, sundayPlan(1, 9 * 3600, 10 * 3600 + 30));
  FakeSession& s = liveSession();
  CRecordPlanSettings::Instance()->setRecordFolder(base());
  ASSERT_EQ(handle(request(BusCode::StartAlarmRecord, {{11, kDevice}, {4, kChannel}, {5, 1}})), 0);
  EXPECT_EQ(s.recorder().activity(Kind::AlarmInput).baseFolder, base() + "/Alarm");
  feed();
  advance(31);  // past the period's end, the alarm still on
  m_recording->packRecordFiles();
  ASSERT_EQ(m_host.notices().size(), 1u);
  EXPECT_EQ(m_host.notices()[0].word(7), RecordFileNotice::kAlarm);
  EXPECT_FALSE(s.recorder().running(Kind::AlarmInput));
  advance(1);
  // A further pass while the alarm is still on must stay quiet. Reopening outside the period would
  // give a short new file and a notice at every pass.
  m_recording->packRecordFiles();
  EXPECT_EQ(m_host.notices().size(), 1u) << "no new file is opened and closed";
  EXPECT_FALSE(channelFor(kWindow)->IsAlarmRecording());
}

TEST_F(RecordRequestsTest, ClosingASessionCompletesItsAlarmRecordingsAndTheModuleEndCompletesEveryFile) {
  // The mask 2 | 1 allows both kinds in one period, so a motion and an alarm-input recording run
  // side by side on the same session.
  start(0, sundayPlan(2 | 1, 9 * 3600, 11 * 3600));
  FakeSession& s = liveSession();
  CRecordPlanSettings::Instance()->setRecordFolder(base());
  ASSERT_EQ(handle(request(BusCode::StartAlarmRecord, {{11, kDevice}, {4, kChannel}, {5, 2}})), 0);
  ASSERT_EQ(handle(request(BusCode::StartAlarmRecord, {{11, kDevice}, {4, kChannel}, {5, 1}})), 0);
  feed();
  {
    auto lock = m_host.lockSessions();
    m_recording->endOnClose(s, false);
  }
  EXPECT_FALSE(channelFor(kWindow)->IsMotionRecording());
  EXPECT_FALSE(channelFor(kWindow)->IsAlarmRecording());
  ASSERT_EQ(m_host.notices().size(), 2u);
  EXPECT_EQ(m_host.notices()[0].word(7), RecordFileNotice::kMotion);
  EXPECT_EQ(m_host.notices()[1].word(7), RecordFileNotice::kAlarm);

  // At the module's end a device alarm's hidden window is completed too.
  constexpr int kHidden = 401;
  ASSERT_EQ(
      handle(request(BusCode::StartDevAlarmRecord, {{11, kDevice}, {4, kChannel}, {5, 0}, {6, kHidden}})), 1);
  // The hidden session is not closed by a request here, so its notice can only come from
  // shutdown().
  m_recording->shutdown();
  ASSERT_EQ(m_host.notices().size(), 3u);
  EXPECT_EQ(m_host.notices()[2].word(6), kHidden);
  EXPECT_TRUE(QString(m_host.notices()[2].body.payload()).startsWith("Ch2_yard/Video Loss_"));
}

TEST_F(RecordRequestsTest, ADeviceAlarmOpensAHiddenWindowAndIsNamedAfterItsAlarm) {
  start(0);
  constexpr int kHidden = 400;
  const int32_t alarmTime = int32_t(kStart.toSecsSinceEpoch());
  const auto alarm = [&](int type) {
    return request(
        BusCode::StartDevAlarmRecord,
        {{11, kDevice}, {4, kChannel}, {5, type}, {6, kHidden}, {12, alarmTime}, {13, alarmTime + 60}});
  };
  EXPECT_EQ(handle(alarm(2)), 1);
  // The cast is valid because the host's sessions are all made as FakeSession. The pointer and the
  // activity taken from it end with the stop request below, which destroys the session.
  FakeSession* s = static_cast<FakeSession*>(m_host.find(kDevice, kChannel, kHidden));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->hiddenOpens, std::vector<int>{kHidden});
  const RecordActivity& a = s->recorder().activity(Kind::DeviceAlarm);
  // The hidden window's stream starts a second later: so does the file.
  EXPECT_EQ(a.fileName, "Motion Detect_" + kStart.addSecs(1).toString("yyyyMMddhhmmsszzz") + ".avi");
  // Both times move by the same second: the start becomes alarmTime + 1 and the end, 60 seconds
  // after the alarm, alarmTime + 61.
  EXPECT_EQ(a.start, alarmTime + 1);
  EXPECT_EQ(a.end, alarmTime + 61);
  EXPECT_EQ(handle(alarm(2)), -1) << "it records already";
  feed(kHidden);

  const auto stop = request(BusCode::StopDevAlarmRecord, {{11, kDevice}, {4, kChannel}, {6, kHidden}});
  EXPECT_EQ(handle(stop), 0);
  ASSERT_EQ(m_host.notices().size(), 1u);
  EXPECT_EQ(m_host.notices()[0].word(5), RecordFileNotice::kSplitOrAlarm);
  EXPECT_EQ(m_host.notices()[0].word(7), RecordFileNotice::kAlarm);
  EXPECT_EQ(QString(m_host.notices()[0].body.text2()), m_dir.path() + "/AlarmRecord");
  // The stop removes the hidden session from the map, so a second stop finds nothing and returns
  // -1.
  EXPECT_EQ(m_host.find(kDevice, kChannel, kHidden), nullptr);
  EXPECT_EQ(handle(stop), -1);

  // An alarm type without a name of its own gets a generic one.
  EXPECT_EQ(handle(alarm(12)), 1);
  // The session is looked up again because the second alarm has created a new one under the same
  // key.
  s = static_cast<FakeSession*>(m_host.find(kDevice, kChannel, kHidden));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->recorder().activity(Kind::DeviceAlarm).fileName.startsWith("Alarm12_"));
}

TEST_F(RecordRequestsTest, ADeviceAlarmWithoutAnAlarmFolderRecordsIntoTheDefaultOneUnderTheSettingsFolder) {
  // An empty string and a null one differ here: null would make the fixture supply its own folder,
  // while "" reaches the recordings as no folder set.
  m_alarmFolder = "";
  m_settingsFolder = m_dir.path() + "/user";
  start(0);
  constexpr int kHidden = 400;
  const int32_t alarmTime = int32_t(kStart.toSecsSinceEpoch());
  const auto alarm =
      request(BusCode::StartDevAlarmRecord,
              {{11, kDevice}, {4, kChannel}, {5, 2}, {6, kHidden}, {12, alarmTime}, {13, alarmTime + 60}});
  const auto stop = request(BusCode::StopDevAlarmRecord, {{11, kDevice}, {4, kChannel}, {6, kHidden}});
  ASSERT_EQ(handle(alarm), 1);
  FakeSession* s = static_cast<FakeSession*>(m_host.find(kDevice, kChannel, kHidden));
  ASSERT_NE(s, nullptr);
  // Copied before the stop, which destroys the session that holds the name.
  const QString name = s->recorder().activity(Kind::DeviceAlarm).fileName;
  feed(kHidden);
  EXPECT_EQ(handle(stop), 0);
  const QString folder = m_settingsFolder + "/AlarmRecord";
  ASSERT_EQ(m_host.notices().size(), 1u);
  EXPECT_EQ(QString(m_host.notices()[0].body.text2()), folder);
  EXPECT_EQ(QString(m_host.notices()[0].body.payload()), "Ch2_yard/" + name);
  EXPECT_GT(QFileInfo(folderOfChannel(folder) + "/" + name).size(), 3000);
}

TEST_F(RecordRequestsTest, ADeviceAlarmWithNoUsableAlarmFolderIsRefusedBeforeItOpensAWindow) {
  const QString work = m_dir.path() + "/work";
  // A relative folder resolves against the working folder, so pointing that at an empty folder
  // makes any stray file show up in the check below.
  const kelmtest::InFolder in(work);
  start(0);
  constexpr int kHidden = 400;
  const auto alarm =
      request(BusCode::StartDevAlarmRecord, {{11, kDevice}, {4, kChannel}, {5, 2}, {6, kHidden}});
  // Empty, with no settings folder to hold its default; then relative.
  for (const QString& folder : {QString(""), QString("alarms")}) {
    SCOPED_TRACE(folder.toStdString());
    m_alarmFolder = folder;
    EXPECT_EQ(handle(alarm), -1);
    EXPECT_EQ(m_host.find(kDevice, kChannel, kHidden), nullptr) << "no hidden window";
  }
  EXPECT_TRUE(m_host.notices().empty());
  EXPECT_TRUE(isEmptyFolder(work)) << "nothing in the working folder";
  // An empty base folder joined with the channel's name would give a path at the file-system root,
  // so those places are checked as well.
  EXPECT_FALSE(QFileInfo::exists("/Ch2_yard"));
  EXPECT_FALSE(QFileInfo::exists("/AlarmRecord/Ch2_yard"));
}

TEST_F(RecordRequestsTest, ManualAndPlanRecordingsIntoAnEmptyOrRelativeFolderAreRefused) {
  const QString work = m_dir.path() + "/work";
  const kelmtest::InFolder in(work);
  start(0);
  // With room on the disk, the folder is the only reason left to refuse the plan start.
  disksWithRoom();
  FakeSession& s = liveSession();
  for (const char* folder : {"", "rec"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(handle(request(BusCode::StartManualRecord, {{11, kDevice}, {4, kChannel}}, folder)), -1);
    EXPECT_EQ(handle(request(BusCode::StartPlanRecord, {{11, kDevice}, {4, kChannel}, {5, kWindow}}, folder)),
              -1);
  }
  EXPECT_FALSE(s.recorder().running(Kind::Manual));
  EXPECT_FALSE(s.recorder().running(Kind::Plan));
  EXPECT_TRUE(m_appEvents.empty()) << "the operation log shows no plan start";
  EXPECT_TRUE(m_host.replies().empty()) << "the bus replies -1 itself";
  EXPECT_TRUE(isEmptyFolder(work)) << "nothing in the working folder";
  EXPECT_FALSE(QFileInfo::exists("/Ch2_yard"));

  // With a folder the same session records.
  const QByteArray folder = base().toUtf8();
  // The same requests succeed once the folder is absolute, which shows that the refusals came from
  // the folder and left the session usable.
  EXPECT_EQ(handle(request(BusCode::StartManualRecord, {{11, kDevice}, {4, kChannel}}, folder.constData())),
            0);
  EXPECT_EQ(handle(request(BusCode::StartPlanRecord, {{11, kDevice}, {4, kChannel}, {5, kWindow}},
                           folder.constData())),
            0);
}

// The function returns 0 inside a period and 1 outside. The type asked for needs only one matching
// bit: the mask 2 | 4 accepts 2 and 4 but not 1. The period sits in the third slot, so the search
// must go past empty ones.
TEST(RecordRequestsPlan, APeriodCountsOnItsWeekdayFromItsStartThroughItsLastSecond) {
  Kelm_RecordPlanTime p{};
  p.Days[1].Periods[2] = {2 | 4, 3600, 7199};  // Monday 01:00:00-01:59:59
  const QDateTime monday(QDate(2024, 5, 13), QTime(1, 0, 0));
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, monday, 2), 0);
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, monday, 4), 0);
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, monday, 1), 1);
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, monday.addSecs(-1), 2), 1);
  // 3600 + 3599 = 7199 equals the period's end and still counts; one second more gives 7200, which
  // is outside.
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, monday.addSecs(3599), 2), 0) << "its last second";
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, monday.addSecs(3600), 2), 1);
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, monday.addDays(6), 2), 1) << "Sunday";
}

// The pages' whole day (0..86399) on two days in a row: no second of the
// night is outside, so a recording runs on across midnight in one file.
TEST(RecordRequestsPlan, WholeDaysInARowCoverMidnight) {
  Kelm_RecordPlanTime p{};
  p.Days[1].Periods[0] = {4, 0, 86399};  // Monday
  p.Days[2].Periods[0] = {4, 0, 86399};  // Tuesday
  const QDateTime lastSecond(QDate(2024, 5, 13), QTime(23, 59, 59));
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, lastSecond, 4), 0);
  // One second on, it is Tuesday at second 0, so the match now comes from Tuesday's period and not
  // from Monday's.
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, lastSecond.addSecs(1), 4), 0);
  // Going back 86399 seconds gives Monday 00:00:00, the first second of that day's period.
  EXPECT_EQ(RecordRequests::isInPlanPeriod(p, lastSecond.addSecs(-86399), 4), 0);
}

}  // namespace
