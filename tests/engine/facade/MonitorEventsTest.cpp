// The replies and notifications that reach the live-view facade become the
// program's events, in their order, and update the window records.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <thread>

#include "MonitorFixture.h"
#include "core/util/LocalRecordWindow.h"
#include "facade/MonitorEventHandler.h"
#include "facade/MonitorRequests.h"

namespace monitortest {
namespace {

using kelmtest::RecordedEvent;

// The bus modules as these tests play them: notify sends a notice in a module's name, replyTo sets
// how a module answers a request, and waitForMessage and received show what the facade sent it.
// Notices and replies are handled while the test runs on, so a test waits for an outcome before it
// reads a window record, unless it calls the facade directly.
constexpr int kMonitor = ModuleId::Monitor;
constexpr int kLogin = ModuleId::Login;
constexpr int kDevControl = ModuleId::DevControl;

// Builds an expected event from its numbers; the last two members stay empty, so a test that
// expects a picture or file path checks the text on its own. In the window events (2, 1), (2, 3),
// (3, 0) and (3, 1), a3 is the device, a4 the channel and a5 the window. In (2, 0) a5 is the
// stream instead.
RecordedEvent ev(int category, int event, int a3, int a4, int a5, intptr_t pointer = 0, intptr_t a7 = 0,
                 int a8 = 0) {
  return RecordedEvent{category, event, a3, a4, a5, pointer, a7, a8, {}, {}};
}

class MonitorEventsTest : public MonitorFixture {
 protected:
  void SetUp() override {
    MonitorFixture::SetUp();
    // Drops what the base set-up recorded, so that the counts and whole-list comparisons start
    // from nothing.
    m_events.clear();
  }

  // Waits for n events and returns exactly those recorded.
  std::vector<RecordedEvent> waitEvents(size_t n) {
    // EXPECT and not ASSERT, because ASSERT needs a void function. On a timeout the caller gets
    // the shorter list and its own comparison shows what is missing. An event that comes after
    // this read goes unseen, which is why tests of silence use eventsBeforeDrain.
    EXPECT_TRUE(waitForEvents(n)) << "only " << m_events.size() << " of " << n << " events";
    return events();
  }

  // A marker event after which nothing of a step can still be on its way: a
  // notification is handled in order behind everything sent before it.
  // Waits for the marker itself: an event of the step that arrives while the
  // marker is on its way must not be taken for it.
  void drain() {
    // Word 11 is the device id and comes back as a3 of the event. A marker serves once: clear the
    // events before the next drain, or the search finds the old marker at once and the wait proves
    // nothing.
    notify(kLogin, BusCode::SubConnectionLost, {{11, -77}});
    ASSERT_TRUE(kelmtest::waitFor([&] {
      const auto all = m_events.events();
      return std::any_of(all.begin(), all.end(), [](const RecordedEvent& e) { return e.a3 == -77; });
    }));
    // Read again after the wait, so that an event that slipped in behind the marker is in the list
    // and fails the check on the last entry.
    auto all = m_events.events();
    ASSERT_EQ(all.back().a3, -77) << "an event came after the marker";
  }
  // Gives the events of a step without the marker, which drain has shown to be the last. An empty
  // result thus means that the step was handled and reported nothing, not that it is still on its
  // way.
  std::vector<RecordedEvent> eventsBeforeDrain() {
    drain();
    auto all = events();
    all.pop_back();
    return all;
  }

  QString recordFolder() const { return m_home.path() + "/records"; }

  // Makes a file of a known size together with the folders above it. The size matters: in the
  // record tests 2000 bytes get deleted, while 4000 and 5000 are indexed. A failed ASSERT leaves
  // this helper but does not end the test that called it.
  void writeFile(const QString& path, int bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(bytes, 'v')), bytes);
  }
};

// ---- Replies ---------------------------------------------------------------------------

TEST_F(MonitorEventsTest, ClosingAWindowReportsTheCloseByWindowRange) {
  // The answer is set before the close is sent, because the events and the idle state come from
  // handling the reply, not from the export's return.
  module(kMonitor)->replyTo(BusCode::CloseWindowVideo, 0);
  ASSERT_EQ(Kelm_Client_StopPreviewByWnd(kWindow, 0), 1);
  EXPECT_EQ(waitEvents(2), (std::vector<RecordedEvent>{ev(2, 1, m_device, kChannel, kWindow),
                                                       ev(3, 1, m_device, kChannel, kWindow)}));
  EXPECT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kIdle);

  // The monitor module's hidden windows: the TV wall's (384-447, both edges
  // included) and those from 449 on report (3, 1) only; 448 reports nothing.
  const int windows[] = {KELM_WND_TVWALL_FIRST, 400, KELM_WND_TVWALL_LAST, 448, 450};
  for (int window : windows) {
    ASSERT_EQ(Kelm_Client_CreatePlayWindow(window, surface(window), 0), 0);
    showLive(window, m_device, 1);
  }
  m_events.clear();
  clearModules();
  for (int window : windows) Kelm_Client_StopPreviewByWnd(window, 0);
  // The marker can queue only behind what was sent before it, so the five closes must have reached
  // the module before the drain starts. Four events come back for them.
  ASSERT_TRUE(module(kMonitor)->waitForCount(std::size(windows)));
  EXPECT_EQ(
      eventsBeforeDrain(),
      (std::vector<RecordedEvent>{ev(3, 1, m_device, 1, KELM_WND_TVWALL_FIRST), ev(3, 1, m_device, 1, 400),
                                  ev(3, 1, m_device, 1, KELM_WND_TVWALL_LAST), ev(3, 1, m_device, 1, 450)}));
}

TEST_F(MonitorEventsTest, AWindowCloseForAChannelOpenedAgainMeanwhileChangesNothing) {
  module(kMonitor)->replyTo(BusCode::CloseWindowVideo, 0);
  // Marks the channel open before the close is sent, so the reply finds it open however fast it
  // comes. In the first test the same reply gives two events.
  dc()->states().setChannelOpenState(DeviceStateTable::channelKey(m_device, kChannel), 1, 0);
  Kelm_Client_StopPreviewByWnd(kWindow, 0);
  waitForMessage(kMonitor, 152);
  EXPECT_TRUE(eventsBeforeDrain().empty());
}

TEST_F(MonitorEventsTest, AReplyToAnOldCloseLeavesAWindowThatShowsSomethingNewAlone) {
  module(kMonitor)->replyTo(BusCode::CloseWindowVideo, 0);
  // The reply comes after the window was given a new session of the channel.
  ClientEvent request =
      MonitorRequests::closeWindow({m_device, kChannel, kWindow, false, 0, 0, kSession - 1});
  ClientEvent reply = request;
  reply.kind() = MessageKind::Reply;
  // Handed straight to the facade, with no bus between, so the record and the events can be read
  // at once. The request names session kSession - 1 while the window holds kSession, and that
  // mismatch is what keeps the window live.
  monitor().onReply(request, reply);
  EXPECT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kLive);
  EXPECT_EQ(events().size(), 2u) << "the program still hears the old video close";
}

// Window 3 and kWindow show the same channel, so one close gives two pairs of events, window 3
// first. Within a pair (3, 1) comes before (2, 1), the reverse of a window close, and the list
// comparison holds the facade to that order.
TEST_F(MonitorEventsTest, ClosingAChannelReportsEachWindowRemovedBeforeClosed) {
  module(kMonitor)->replyTo(BusCode::CloseChannelVideo, 0);
  showLive(3, m_device, kChannel);
  Kelm_Client_StopPreview(m_device, kChannel);
  EXPECT_EQ(waitEvents(4),
            (std::vector<RecordedEvent>{ev(3, 1, m_device, kChannel, 3), ev(2, 1, m_device, kChannel, 3),
                                        ev(3, 1, m_device, kChannel, kWindow),
                                        ev(2, 1, m_device, kChannel, kWindow)}));
  EXPECT_EQ(core()->previewWindow(3)->playState(), PlayWindowInfo::kIdle);
  EXPECT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kIdle);
}

// The program reopens a channel where it plays (a stream switch, a device
// opened again over its own windows) or moves it, posting the open at once
// behind its closes. The closes' answers, whether they closed a stream or
// found nothing (-1), come while the open is on its way: the open's window
// stays wanted as the open made it, so the next drop reports it for the
// reconnect; a window the channel left is closed.
TEST_F(MonitorEventsTest, ClosesAnsweredWhileTheNextOpenIsOnItsWayLeaveThatOpenWanted) {
  constexpr int kOther = 12;
  constexpr int kMainStream = 0;
  ASSERT_EQ(Kelm_Client_CreatePlayWindow(kOther, surface(kOther), 0), 0);
  struct Case {
    const char* what;
    int to;     // the window the channel opens in (it showed in kWindow)
    bool keep;  // the open keeps what the window shows, as the automatic open's
    int stops;  // channel stops before the open
    int closeResult;
  };
  const Case cases[] = {
      {"a stream switch in place", kWindow, false, 1, 0},
      {"a stream switch in place, nothing left to close", kWindow, false, 1, -1},
      {"the device opened again over its own windows", kWindow, true, 2, 0},
      {"the device opened again, nothing left to close", kWindow, true, 2, -1},
      {"the channel moved to another window", kOther, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The channel plays in kWindow, opened as any open is.
    for (int w : {kWindow, kOther}) core()->previewWindow(w)->reset();
    clearModules();
    m_events.clear();
    ASSERT_EQ(Kelm_Client_StartPreview(m_device, kWindow, kChannel, 1, false), 1);
    // Keeps the number the facade gave this open. The result notice has to carry it back, since a
    // result with an overtaken number is dropped.
    const int before = waitForMessage(kMonitor, BusCode::OpenVideo).word(10);
    notify(kMonitor, BusCode::VideoOpenResult,
           {{4, 0}, {5, 1}, {6, kWindow}, {7, kChannel}, {10, before}, {14, m_device}});
    // Settles the first open before the closes go out, so that its result cannot mix with the step
    // under test.
    drain();
    ASSERT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kLive);
    clearModules();
    m_events.clear();
    // Both kinds of close get the case's answer: StopPreview sends the channel close, and an open
    // without keep may close the window's video as well.
    for (int code : {BusCode::CloseWindowVideo, BusCode::CloseChannelVideo})
      module(kMonitor)->replyTo(code, c.closeResult);

    for (int i = 0; i < c.stops; ++i) ASSERT_EQ(Kelm_Client_StopPreview(m_device, kChannel), 1);
    // The open changes from stream 1 to stream 0, so a record left from the first open would show
    // by its stream as well as by its number.
    ASSERT_EQ(Kelm_Client_StartPreview(m_device, c.to, kChannel, kMainStream, c.keep), 1);
    // The closes went ahead of the open on the bus (a second stop finds
    // nothing to close once the first one's answer came).
    const int open = waitForMessage(kMonitor, BusCode::OpenVideo).word(10);
    EXPECT_GT(open, before) << "each open is numbered after those before it";
    drain();  // every close answered

    // Points at the core's own record, so the later checks see what the next notices change
    // without fetching it again. Each read follows a drain.
    const PlayWindowInfo* w = core()->previewWindow(c.to);
    EXPECT_EQ(w->playState(), PlayWindowInfo::kLive);
    EXPECT_EQ(w->wantOpen(), 1);
    EXPECT_EQ(w->deviceId(), m_device);
    EXPECT_EQ(w->channel(), kChannel);
    EXPECT_EQ(w->sessionId(), open);
    // In the move case the channel's new window carries the new session, while the window it left
    // still holds the closed one and goes idle.
    if (c.to != kWindow) {
      EXPECT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kIdle) << "the window it left";
    }

    m_events.clear();
    notify(kMonitor, BusCode::VideoOpenResult,
           {{4, 0}, {5, kMainStream}, {6, c.to}, {7, kChannel}, {10, open}, {14, m_device}});
    drain();
    EXPECT_EQ(w->wantOpen(), 1) << "an open that succeeded leaves its window wanted";
    EXPECT_EQ(w->openFlag(), 1);
    m_events.clear();
    // Word 12 carries the handle of the lost connection, here 77. A status without it is no loss,
    // as AUserLogoutIsReportedAndAPlainStatusIsNot shows.
    notify(kLogin, BusCode::DeviceStatus, {{11, m_device}, {12, 77}});
    const std::vector<RecordedEvent> lost = eventsBeforeDrain();
    // Counted and not compared as a list, because the drop also reports the closed window and the
    // lost device. The last value is the stream to reconnect with: 0 from the new open, not 1 from
    // the first.
    EXPECT_EQ(std::count(lost.begin(), lost.end(), ev(2, 3, m_device, kChannel, c.to, 0, 0, kMainStream)), 1)
        << "the drop reports the window for the reconnect";
  }
}

// Two opens of one window in a row (a stream switch while the first is on
// its way): the first's result, failed or not, leaves the second's record
// alone and reports nothing; the second's result is the window's.
TEST_F(MonitorEventsTest, AnOpenResultOvertakenByANewerOpenOfItsWindowChangesNothing) {
  constexpr int kOther = 12;
  ASSERT_EQ(Kelm_Client_CreatePlayWindow(kOther, surface(kOther), 0), 0);
  // Success and failure are both tried, as they could spoil different things: a late success could
  // put stream 1 back into the record, a late failure could set the window idle.
  for (int firstResult : {0, -5}) {
    SCOPED_TRACE(firstResult);
    core()->previewWindow(kOther)->reset();
    clearModules();
    m_events.clear();
    // Both opens keep what the window shows, so no close goes ahead of them and the module
    // receives two messages, the opens in the order posted.
    ASSERT_EQ(Kelm_Client_StartPreview(m_device, kOther, 3, 1, true), 1);
    ASSERT_EQ(Kelm_Client_StartPreview(m_device, kOther, 3, 0, true), 1);
    ASSERT_TRUE(module(kMonitor)->waitForCount(2));
    const std::vector<ProcessMessage> opens = module(kMonitor)->received();
    const int first = opens.at(0).word(10), second = opens.at(1).word(10);
    EXPECT_LT(first, second);

    // If the opens were numbered 7 and 8, this notice carries 7 while the record holds 8, so it is
    // dropped before it touches the record or reaches the program.
    notify(kMonitor, BusCode::VideoOpenResult,
           {{4, firstResult}, {5, 1}, {6, kOther}, {7, 3}, {10, first}, {14, m_device}});
    EXPECT_TRUE(eventsBeforeDrain().empty());
    const PlayWindowInfo* w = core()->previewWindow(kOther);
    EXPECT_EQ(w->playState(), PlayWindowInfo::kLive);
    EXPECT_EQ(w->wantOpen(), 1);
    EXPECT_EQ(w->streamType(), 0);
    EXPECT_EQ(w->sessionId(), second);

    m_events.clear();
    notify(kMonitor, BusCode::VideoOpenResult,
           {{4, 0}, {5, 0}, {6, kOther}, {7, 3}, {10, second}, {14, m_device}});
    EXPECT_EQ(waitEvents(2),
              (std::vector<RecordedEvent>{ev(2, 0, m_device, 3, 0), ev(3, 0, m_device, 3, kOther)}));
    EXPECT_EQ(w->openFlag(), 1);
    EXPECT_EQ(w->wantOpen(), 1);
  }
}

TEST_F(MonitorEventsTest, ASnapshotReportsItsPathOnlyWhenTaken) {
  module(kMonitor)->replyTo(BusCode::Snapshot, 0);
  ASSERT_TRUE(Kelm_Client_CaptureByChannel(m_device, 4, 0, "/pics/ok.bmp", 6));
  auto got = waitEvents(1);
  ASSERT_EQ(got.size(), 1u);
  // Checked field by field, because the pointer's value cannot be known beforehand. The capture
  // was asked for by channel, hence -1 for the window, and 6 is the caller's own number handed
  // through.
  EXPECT_EQ(got[0].category, 3);
  EXPECT_EQ(got[0].event, 2);
  EXPECT_EQ(got[0].a3, m_device);
  EXPECT_EQ(got[0].a4, 4);
  EXPECT_EQ(got[0].a5, -1);
  EXPECT_NE(got[0].pointer, 0);
  EXPECT_EQ(got[0].text, "/pics/ok.bmp");
  EXPECT_EQ(got[0].a8, 6);

  m_events.clear();
  // Replaces the answer set above. The failure is reported by the same event, and its pointer of 0
  // is how the program can tell that there is no path to read.
  module(kMonitor)->replyTo(BusCode::Snapshot, -1);
  ASSERT_TRUE(Kelm_Client_CaptureByWnd(kWindow, 0, "/pics/failed.bmp"));
  EXPECT_EQ(waitEvents(1), (std::vector<RecordedEvent>{ev(3, 2, m_device, kChannel, kWindow, 0, 0, 0)}))
      << "a failed snapshot names no picture";
}

TEST_F(MonitorEventsTest, AManualRecordReplySetsTheWindowsRecordingFlagFromTheChannelState) {
  module(kMonitor)->replyTo(BusCode::StartManualRecord, 0);
  // Set before the request goes out, since the reply may be handled at once and takes the flag
  // from this state. A reply of 0 says that the request worked, not that the channel records.
  dc()->states().setChannelRecordState(DeviceStateTable::channelKey(m_device, kChannel), 1);
  ASSERT_EQ(Kelm_Client_StartManualRecord(kWindow, 0, "/rec"), 1);
  // The flag changes when the reply is handled, which may be after the export has returned. The
  // second start must come after that, or it would not be refused.
  ASSERT_TRUE(kelmtest::waitFor([&] { return core()->previewWindow(kWindow)->recording(); }));
  EXPECT_EQ(Kelm_Client_StartManualRecord(kWindow, 0, "/rec"), -1) << "it records now";

  module(kMonitor)->replyTo(BusCode::StopManualRecord, 0);
  dc()->states().setChannelRecordState(DeviceStateTable::channelKey(m_device, kChannel), 0);
  ASSERT_EQ(Kelm_Client_StopManualRecord(kWindow), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !core()->previewWindow(kWindow)->recording(); }));
}

TEST_F(MonitorEventsTest, AFailedTalkStartClearsTheTalkDevice) {
  core()->setTalkDevice(m_device);
  ClientEvent request;
  request.code() = BusCode::StartTalk;
  ClientEvent reply = request;
  // The success goes first to show that a reply as such leaves the talk device alone. Then -4
  // clears it, with 0 standing for no device.
  reply.result() = 0;
  monitor().onReply(request, reply);
  EXPECT_EQ(core()->talkDevice(), m_device);
  reply.result() = -4;
  monitor().onReply(request, reply);
  EXPECT_EQ(core()->talkDevice(), 0);
}

// ---- Removal of a logged-in device ---------------------------------------------------

TEST_F(MonitorEventsTest, ALoggedInDeviceIsRemovedThroughItsVideosCloseAndTheLogout) {
  // The login is what makes the removal go through the close and the logout; without one it sends
  // neither, and there is no answer to wait for.
  setLoggedIn(m_device, 42);
  core()->setTalkDevice(m_device);
  module(kMonitor)->replyTo(BusCode::CloseDeviceVideos, 0);
  // Starts at a value the call is not expected to give, so that a 0 afterwards must come from the
  // call.
  int removed = 99;
  // The removal does not return until the login module's answer is in, and this test gives that
  // answer itself further down. It therefore needs a thread of its own; on the test's thread it
  // would wait for a step that never gets its turn.
  std::thread remover([&] { removed = Kelm_Client_RemoveDevice(m_device); });
  // The close of the videos goes to the monitor module, the talk stop to device control and the
  // logout to the login module. The waits prove that each was sent, not their order across
  // modules.
  const ProcessMessage close = waitForMessage(kMonitor, 154);
  EXPECT_EQ(close.word(4), 1) << "the close asks for the logout";
  EXPECT_EQ(close.word(11), m_device);
  EXPECT_EQ(waitForMessage(kDevControl, 353).word(11), m_device);
  const ProcessMessage logout = waitForMessage(kLogin, 204);
  EXPECT_EQ(logout.word(11), m_device);
  EXPECT_EQ(logout.word(12), 0);
  // The login module's answer.
  dc()->notifyRemovalResult(m_device, 0);
  // The result is written by the other thread, so it may be read only after the join.
  remover.join();
  EXPECT_EQ(removed, 0);
  Kelm_DeviceInfo gone;
  EXPECT_EQ(Kelm_Client_GetDeviceInfo(m_device, &gone), -2);
  EXPECT_EQ(core()->previewWindow(kWindow)->deviceId(), 0) << "its windows were reset";
  EXPECT_EQ(core()->talkDevice(), 0);
}

TEST_F(MonitorEventsTest, TheLogoutOfARemovalGoesOutEvenWhenClosingTheVideosFailed) {
  setLoggedIn(m_device, 42);
  // With the close answered by -1, the logout must still follow, or the login would outlast the
  // device it belongs to. The facade is called directly here, so nothing waits for the login
  // module's answer.
  module(kMonitor)->replyTo(BusCode::CloseDeviceVideos, -1);
  EXPECT_TRUE(monitor().onDeviceRemoved(m_device));
  EXPECT_EQ(waitForMessage(kLogin, 204).word(11), m_device);
}

TEST_F(MonitorEventsTest, ADeviceThatIsNotLoggedInIsNotLoggedOut) {
  // The result tells whether there was a login to end: true in the test above, false here and for
  // an id the program does not know. The talk stop goes out in either case for a known device.
  EXPECT_FALSE(monitor().onDeviceRemoved(m_device));
  waitForMessage(kDevControl, 353);
  // Stopping all records serves as a fence: it goes to the same module after the removal, so a
  // close of the device's videos (154) would stand before 161 in the list.
  Kelm_Client_StopAllRecord();
  waitForMessage(kMonitor, 161);
  EXPECT_EQ(codesOf(kMonitor), std::vector<int>{161});
  EXPECT_FALSE(monitor().onDeviceRemoved(m_device + 100)) << "an unknown device";
}

// ---- Notifications -------------------------------------------------------------------

TEST_F(MonitorEventsTest, AnOpenResultRecordsTheWindowAndReportsIt) {
  // Set beforehand, so that the check at the end shows the open result clearing it.
  core()->previewWindow(12)->setReopen(true);
  // This notice leaves out word 10, the number of the open, and the window takes the result all
  // the same.
  notify(kMonitor, BusCode::VideoOpenResult, {{4, 0}, {5, 1}, {6, 12}, {7, 3}, {14, m_device}});
  EXPECT_EQ(waitEvents(2), (std::vector<RecordedEvent>{ev(2, 0, m_device, 3, 1), ev(3, 0, m_device, 3, 12)}));
  const PlayWindowInfo* w = core()->previewWindow(12);
  EXPECT_EQ(w->openFlag(), 1);
  EXPECT_EQ(w->playState(), PlayWindowInfo::kLive);
  EXPECT_EQ(w->deviceId(), m_device);
  EXPECT_EQ(w->channel(), 3);
  EXPECT_FALSE(w->reopen());
}

TEST_F(MonitorEventsTest, AFailedOpenForAWindowShowingAnotherChannelLeavesItAlone) {
  // The window shows kChannel while the failure is for channel 3. The program hears of it with -5
  // as the last value, but the record belongs to another channel and must stay live.
  notify(kMonitor, BusCode::VideoOpenResult, {{4, -5}, {5, 0}, {6, kWindow}, {7, 3}, {14, m_device}});
  EXPECT_EQ(waitEvents(2), (std::vector<RecordedEvent>{ev(2, 0, m_device, 3, 0, 0, 0, -5),
                                                       ev(3, 1, m_device, 3, kWindow, 0, 0, -5)}));
  EXPECT_EQ(core()->previewWindow(kWindow)->channel(), kChannel);
  EXPECT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kLive);

  m_events.clear();
  notify(kMonitor, BusCode::VideoOpenResult, {{4, -1}, {6, kWindow}, {7, kChannel}, {14, m_device}});
  waitEvents(2);
  EXPECT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kIdle) << "its own channel failed";
}

TEST_F(MonitorEventsTest, OpenResultsOfHiddenWindowsAreNotReported) {
  // Window 400 belongs to the TV wall. It reports nothing, yet its record must follow the result,
  // since later closes and drops work from the record. Window 301 is never created here and stays
  // silent too.
  ASSERT_EQ(Kelm_Client_CreatePlayWindow(400, surface(400), 0), 0);
  notify(kMonitor, BusCode::VideoOpenResult, {{4, 0}, {6, 400}, {7, 1}, {14, m_device}});
  notify(kMonitor, BusCode::VideoOpenResult, {{4, 0}, {6, 301}, {7, 1}, {14, m_device}});
  EXPECT_TRUE(eventsBeforeDrain().empty());
  EXPECT_EQ(core()->previewWindow(400)->playState(), PlayWindowInfo::kLive);
}

TEST_F(MonitorEventsTest, ALostConnectionReportsEveryWantedWindowThenTheDevice) {
  showLive(3, m_device, 0);
  showLive(20, m_device + 1, 0);  // another device's window
  notify(kLogin, BusCode::DeviceStatus, {{11, m_device}, {12, 77}});
  // Window 3 comes before kWindow, each with a (2, 3) that carries its stream and a (3, 1) for the
  // picture that closed. The device's own (1, 4) comes last, after its windows.
  EXPECT_EQ(waitEvents(5),
            (std::vector<RecordedEvent>{ev(2, 3, m_device, 0, 3, 0, 0, kStream), ev(3, 1, m_device, 0, 3),
                                        ev(2, 3, m_device, kChannel, kWindow, 0, 0, kStream),
                                        ev(3, 1, m_device, kChannel, kWindow), ev(1, 4, m_device, 0, 0)}));
  // The reopen flag marks a window for the reconnect. Window 20 shows another device and must not
  // get it.
  EXPECT_TRUE(core()->previewWindow(3)->reopen());
  EXPECT_TRUE(core()->previewWindow(kWindow)->reopen());
  EXPECT_FALSE(core()->previewWindow(20)->reopen());
  const ProcessMessage logout = waitForMessage(kLogin, 204);
  EXPECT_EQ(logout.word(11), m_device);
  EXPECT_EQ(logout.word(12), 77) << "the lost handle is logged out";
  // The router turns the offline report into the modules' own notices.
  EXPECT_EQ(waitForMessage(kMonitor, 181).word(11), m_device);
  EXPECT_EQ(waitForMessage(kDevControl, 354).word(11), m_device);
}

TEST_F(MonitorEventsTest, AUserLogoutIsReportedAndAPlainStatusIsNot) {
  // The same status notice means different things by the login state, so the state is set first. A
  // logout by the user gives -10086 in a5, where a lost connection gives 0.
  dc()->states().setLoginState(m_device, MonitorEventHandler::kLoggedOutByUser);
  notify(kLogin, BusCode::DeviceStatus, {{11, m_device}});
  EXPECT_EQ(waitEvents(1), (std::vector<RecordedEvent>{ev(1, 4, m_device, 0, -10086)}));

  m_events.clear();
  dc()->states().setLoginState(m_device, 1);
  notify(kLogin, BusCode::DeviceStatus, {{11, m_device}});
  // The first notice may be handled before or after this change of state. Either is fine, because
  // both states must stay silent.
  dc()->states().setLoginState(m_device, DeviceStateTable::kLoggedIn);
  notify(kLogin, BusCode::DeviceStatus, {{11, m_device}});
  notify(kLogin, BusCode::DeviceStatus, {{11, m_device + 100}, {12, 5}});  // unknown device
  EXPECT_TRUE(eventsBeforeDrain().empty());
  // A loss sends a logout for its handle. The unknown device came with handle 5, and even that
  // must not cause one.
  EXPECT_TRUE(module(kLogin)->received().empty());
}

TEST_F(MonitorEventsTest, AFinishedAlarmLinkFreesItsContext) {
  bool freed = false;
  AlarmLinkContext context;
  // The deleter runs when the last owner lets go, so the flag shows the moment the context is
  // freed.
  context.linkage = std::shared_ptr<void>(new int(5), [&freed](void* p) {
    delete static_cast<int*>(p);
    freed = true;
  });
  const int id = core()->addAlarmLinkContext(context);
  // Gives up the test's own share, which leaves the core's copy as the last owner. Otherwise the
  // deleter could not run when the core drops the entry.
  context.linkage.reset();
  notify(kLogin, BusCode::AlarmLinkFinished, {{4, id}});
  ASSERT_TRUE(kelmtest::waitFor([&] { return freed; }));
  AlarmLinkContext out;
  // The entry itself is gone as well, so the id cannot be taken a second time.
  EXPECT_EQ(core()->takeAlarmLinkContext(id, out), -1);
}

// ---- Record files --------------------------------------------------------------------

TEST_F(MonitorEventsTest, ACompleteRecordFileIsIndexedAndReported) {
  // The folder is named from the channel plus one and the device's name: channel 0 gives Ch1 in a
  // later test, so Ch3 stands for channel 2.
  const QString path = recordFolder() + "/Ch3_front door/20240131.avi";
  writeFile(path, 5000);
  // The channel state and the window's flag are both switched on first, so that the end of the
  // file can be seen to switch them off.
  dc()->states().setChannelRecordState(DeviceStateTable::channelKey(m_device, kChannel), 1);
  core()->previewWindow(kWindow)->setRecording(true);
  // Word 5 tells how the recording stands: 3 for a complete file, 1 for one that goes on. Word 6
  // is the window, word 7 the record type, and words 12 and 13 are the start and end times.
  notify(kMonitor, BusCode::RecordFileNotice,
         {{4, kChannel}, {5, 3}, {6, 9}, {7, 4}, {11, m_device}, {12, 1000}, {13, 2000}}, "20240131.avi",
         recordFolder().toUtf8().constData());
  auto got = waitEvents(1);
  ASSERT_EQ(got.size(), 1u);
  // The pointer is taken from the event itself because its value cannot be foreseen; the path is
  // compared as text.
  EXPECT_EQ(got[0], ev(3, 28, m_device, kChannel, 9, got[0].pointer));
  EXPECT_EQ(QString::fromStdString(got[0].text), path);

  // Read once the event has come, so the entry must already be in the index when the program hears
  // of the file.
  const auto entries = m_factory->recordIndex->entries();
  ASSERT_EQ(entries.size(), 1u);
  const LocalRecordFileEntry& e = entries[0];
  EXPECT_EQ(e.DeviceID, m_device);
  EXPECT_EQ(e.RecordType, 4);
  EXPECT_EQ(e.Channel, kChannel);
  EXPECT_EQ(e.Window, 9);
  EXPECT_EQ(e.StartTime, 1000);
  EXPECT_EQ(e.EndTime, 2000);
  EXPECT_EQ(QString::fromUtf8(e.FilePath), path);
  // The size is kept in whole kilobytes: 5000 / 1024 is 4.88, cut to 4.
  EXPECT_EQ(e.FileSize, 4);
  EXPECT_STREQ(e.DeviceAddress, "127.0.0.21");
  EXPECT_EQ(e.Provider, 0);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(dc()->states().channelRecordState(DeviceStateTable::channelKey(m_device, kChannel)), 0);
  // The notice names window 9, yet it is kWindow's flag that goes off: the flag is found by the
  // device and channel a window shows, not by word 6.
  EXPECT_FALSE(core()->previewWindow(kWindow)->recording());
}

TEST_F(MonitorEventsTest, ASmallRecordFileIsDeletedNotIndexedAndStillReported) {
  const QString path = recordFolder() + "/Ch3_front door/small.avi";
  // Small enough to be thrown away, unlike the 4000 bytes of the next test. The program is still
  // told, so it learns that the recording ended.
  writeFile(path, 2000);
  notify(kMonitor, BusCode::RecordFileNotice, {{4, kChannel}, {5, 3}, {7, 4}, {11, m_device}}, "small.avi",
         recordFolder().toUtf8().constData());
  auto got = waitEvents(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].event, 28);
  EXPECT_EQ(got[0].a3, m_device);
  EXPECT_EQ(got[0].a4, kChannel);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(m_factory->recordIndex->entries().empty());
}

TEST_F(MonitorEventsTest, ARecordingThatGoesOnIsFlaggedAndNotReportedAsComplete) {
  writeFile(recordFolder() + "/Ch3_front door/part.avi", 4000);
  notify(kMonitor, BusCode::RecordFileNotice, {{4, kChannel}, {5, 1}, {7, 3}, {11, m_device}}, "part.avi",
         recordFolder().toUtf8().constData());
  ASSERT_TRUE(kelmtest::waitFor([&] { return core()->previewWindow(kWindow)->recording(); }));
  EXPECT_EQ(dc()->states().channelRecordState(DeviceStateTable::channelKey(m_device, kChannel)), 1);
  // Word 5 was 1, so the recording goes on in another file. Event 28 stands for the end of a
  // recording and must wait for a notice with 3.
  EXPECT_TRUE(eventsBeforeDrain().empty());
  EXPECT_EQ(m_factory->recordIndex->entries().size(), 1u) << "the split file is indexed";
}

TEST_F(MonitorEventsTest, NamesFromOutsideNeverLeadOutOfTheRecordFolder) {
  // Slashes in a name become underscores, so this device's folder is Ch1_.._.._victim, one folder
  // directly below the record folder.
  const int evil = addDevice("../../victim", "127.0.0.23");
  ASSERT_GT(evil, 0);
  m_events.clear();
  // Where the raw names would lead (the folder "Ch1_.." makes the ".." of
  // the device name resolve): these files must survive.
  ASSERT_TRUE(QDir().mkpath(recordFolder() + "/Ch1_.."));
  const QString outsideByDevice = m_home.path() + "/victim/x.avi";
  const QString outsideByFile = recordFolder() + "/x.avi";
  writeFile(outsideByDevice, 100);
  writeFile(outsideByFile, 100);
  // The sanitised names: the files the notices really mean.
  const QString inside = recordFolder() + "/Ch1_.._.._victim/x.avi";
  const QString insideByFile = recordFolder() + "/Ch1_.._.._victim/.._x.avi";
  // These files are small on purpose. The facade deletes a small record file, so whichever file
  // disappears shows which path it worked out.
  writeFile(inside, 100);
  writeFile(insideByFile, 100);
  const QByteArray folder = recordFolder().toUtf8();
  notify(kMonitor, BusCode::RecordFileNotice, {{4, 0}, {5, 3}, {7, 4}, {11, evil}}, "x.avi",
         folder.constData());
  // Taken raw, this name would climb out of the device's folder to x.avi in the record folder. As
  // .._x.avi it stays inside.
  notify(kMonitor, BusCode::RecordFileNotice, {{4, 0}, {5, 3}, {7, 4}, {11, evil}}, "../x.avi",
         folder.constData());
  auto got = waitEvents(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(QFile::exists(outsideByDevice));
  EXPECT_TRUE(QFile::exists(outsideByFile));
  EXPECT_FALSE(QFile::exists(inside));
  EXPECT_FALSE(QFile::exists(insideByFile));
  EXPECT_EQ(QString::fromStdString(got[0].text), inside);
  EXPECT_EQ(QString::fromStdString(got[1].text), insideByFile);
}

// The notice names the folder the module wrote in: a device renamed since
// still has its file found and indexed there, a device removed since has
// its file indexed all the same (nothing is left for the recycler to miss),
// and a window above 255 is kept whole.
TEST_F(MonitorEventsTest, AFileIsIndexedWhereItWasWrittenWhateverBecameOfItsDevice) {
  const int gone = m_device + 100;
  const struct {
    const char* what;
    int device;
    int window;
    const char* written;  // as the notice names it
    bool reported;
  } cases[] = {
      {"renamed", m_device, 9, "Ch3_old name/renamed.avi", true},
      {"removed", gone, 9, "Ch3_gone/removed.avi", false},
      {"playback window", m_device, 500, "Ch3_front door/w500.avi", true},
  };
  const QByteArray folder = recordFolder().toUtf8();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_events.clear();
    // Emptied for each case, so that the single entry found below is this case's own.
    m_factory->recordIndex->clear();
    const QString path = recordFolder() + "/" + c.written;
    writeFile(path, 5000);
    notify(kMonitor, BusCode::RecordFileNotice,
           {{4, kChannel}, {5, 3}, {6, c.window}, {7, 4}, {11, c.device}, {12, 1000}, {13, 2000}}, c.written,
           folder.constData());
    // One case expects no event, so waiting for a count would not do. The drain also makes sure
    // that the file was indexed before the entries are read.
    const auto got = eventsBeforeDrain();
    ASSERT_EQ(got.size(), c.reported ? 1u : 0u) << "only a device the program knows is reported";
    if (c.reported) { EXPECT_EQ(QString::fromStdString(got[0].text), path); }
    const auto entries = m_factory->recordIndex->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(entries[0].FilePath), path);
    EXPECT_EQ(entries[0].DeviceID, c.device);
    // Read through the helper and not from the entry's Window field, because 500 is more than one
    // byte can hold.
    EXPECT_EQ(LocalRecordWindow::of(entries[0]), c.window);
  }
}

TEST_F(MonitorEventsTest, ARecordFileOfAnUnknownDeviceIsIgnored) {
  // The device is unknown and the name has no folder part, unlike the removed device's file above.
  // The program hears nothing.
  notify(kMonitor, BusCode::RecordFileNotice, {{4, 0}, {5, 3}, {11, m_device + 100}}, "a.avi", "/tmp");
  EXPECT_TRUE(eventsBeforeDrain().empty());
}

TEST_F(MonitorEventsTest, NotificationsTheFacadeIgnoresChangeNothing) {
  for (int code : {BusCode::LiveViewNotice6, BusCode::LiveViewNotice11, BusCode::LiveViewNotice12,
                   BusCode::UnknownDisconnect})
    notify(kMonitor, code, {{11, m_device}, {12, 3}});
  // The drain shows that the four notices were handled and not merely late, so the unchanged
  // window after it means something.
  EXPECT_TRUE(eventsBeforeDrain().empty());
  EXPECT_EQ(core()->previewWindow(kWindow)->playState(), PlayWindowInfo::kLive);
}

}  // namespace
}  // namespace monitortest
