// Every live-view export sends its request or notification, with its words,
// over the real bus to the module that serves it.
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MonitorFixture.h"
#include "facade/CMonitorHandle.h"

namespace monitortest {
namespace {

// The modules the exports are expected to reach. A case names one of them, and its message is
// looked for there and checked for that destination.
constexpr int kMonitor = ModuleId::Monitor;
constexpr int kConfigure = ModuleId::Configure;
constexpr int kLogin = ModuleId::Login;
constexpr int kDevControl = ModuleId::DevControl;
// Words of the body that hold a text: from byte 60 to the end of the second text.
constexpr int kFirstTextWord = 15;
// A word has four bytes, so byte 60 is word 15 and word 142 ends at byte 571. Word 143 lies behind
// the texts and carries a number again, such as the window of a manual recording.
constexpr int kLastTextWord = 142;

// One call and the message it must cause. Words not listed are expected to be 0, so a value that
// strays into another word fails the case.
struct ExportCase {
  const char* name;
  std::function<void(int device)> call;
  int module;
  int code;
  int kind;
  // Expected words; the device id is filled in for word 11 unless given.
  std::map<int, int> words;
  // Left empty for messages without a text; the words of the text area are then compared as
  // numbers.
  std::string text;  // at byte 60 (compared when not empty)
  // False for messages that do not concern the device passed to the call. Word 11 must then hold
  // what the case lists, or 0.
  bool deviceWord = true;
};

class MonitorExportsTest : public MonitorFixture {
 protected:
  // A word of the body is an int, so a surface travels as a number from the handle table. The
  // lookup shows that the number leads back to the window's own surface.
  int32_t handleOf(int window) const {
    // The facade registers each surface once; the module finds it again.
    const int32_t h = m_factory->monitor().surfaceHandle(*core()->previewWindow(window));
    EXPECT_EQ(HandleTable::instance().get(h), core()->previewWindow(window)->hwnd());
    return h;
  }

  // Runs one case from call to message: it empties the modules' records, makes the call, waits for
  // the code at the expected module and compares the header, the words and the text. Sharing this
  // path keeps the cases down to their numbers.
  void check(const ExportCase& c) {
    SCOPED_TRACE(c.name);
    // Without this, a message of the same code from an earlier case could be taken for the one
    // this call sends.
    clearModules();
    c.call(m_device);
    const ProcessMessage m = waitForMessage(c.module, c.code);
    EXPECT_EQ(m.kind(), c.kind);
    EXPECT_EQ(m.source, ModuleId::Application);
    EXPECT_EQ(m.destination, c.module);
    // A reply is matched to its request by the sequence number, so a request must have one.
    // Nothing is asked of it for a notification.
    if (c.kind == MessageKind::Request) { EXPECT_GT(m.seqId(), 0); }
    std::map<int, int> expected = c.words;
    // Filled in here and not in the table. StartAlarmRecord lists its own word 11, which must not
    // be overwritten.
    if (c.deviceWord && !expected.count(11)) expected[11] = m_device;
    const bool hasText = !c.text.empty();
    for (int n = 4; n < ClientEvent::kWords; ++n) {
      // These words hold characters when a text is sent and make no sense as numbers; the text is
      // compared as a whole below.
      if (hasText && n >= kFirstTextWord && n <= kLastTextWord) continue;
      auto it = expected.find(n);
      EXPECT_EQ(m.word(n), it == expected.end() ? 0 : it->second) << "word " << n;
    }
    if (hasText) { EXPECT_EQ(std::string(m.body.payload()), c.text); }
  }
};

TEST_F(MonitorExportsTest, EveryExportSendsItsCodeAndWords) {
  ASSERT_EQ(Kelm_Client_CreatePlayWindow(12, surface(12), 0), 0);
  ASSERT_EQ(Kelm_Client_CreatePlayWindow(0, surface(0), 0), 0);
  // Taken before any case runs, because the table below copies these numbers into its expected
  // words.
  const int32_t h10 = handleOf(kWindow);
  const int32_t h12 = handleOf(12);
  const int32_t h0 = handleOf(0);
  const std::string captures = dc()->folders().folder(FolderSettings::Folder::Capture).toStdString();

  // The order matters for the first entry: its word 10 expects 1, the number of the facade's first
  // open, so no open may be made before it. DisplayRegion puts numbers into words 15, 16, 79 and
  // 80, inside the text area; its text is empty so that they are compared.
  const ExportCase cases[] = {
      {"StartPreview",
       [](int d) { EXPECT_EQ(Kelm_Client_StartPreview(d, 12, 3, 1, false), 1); },
       kMonitor,
       168,
       MessageKind::Notification,
       {{4, 3}, {5, 1}, {6, 1}, {9, h12}, {10, 1}, {13, 12}},  // the facade's first open
       ""},
      {"StopPreviewByWnd",
       [](int) { EXPECT_EQ(Kelm_Client_StopPreviewByWnd(kWindow, 5), 1); },
       kMonitor,
       152,
       MessageKind::Request,
       {{4, kChannel}, {5, kWindow}, {9, h10}, {12, 5}, {13, kSession}},
       ""},
      {"StopPreview",
       [](int d) { EXPECT_EQ(Kelm_Client_StopPreview(d, kChannel), 1); },
       kMonitor,
       153,
       MessageKind::Request,
       {{4, kChannel}, {13, kSession}},
       ""},
      {"CaptureByWnd",
       [](int) { EXPECT_TRUE(Kelm_Client_CaptureByWnd(kWindow, 0, "/pics/a.bmp")); },
       kMonitor,
       170,
       MessageKind::Request,
       {{4, kChannel}, {5, kWindow}, {6, 1}, {7, 1}},
       "/pics/a.bmp"},
      {"CaptureByChannel",
       [](int d) { EXPECT_TRUE(Kelm_Client_CaptureByChannel(d, 4, 0, nullptr, 9)); },
       kMonitor,
       170,
       MessageKind::Request,
       {{4, 4}, {5, -1}, {12, 9}},
       captures + "/20240131235959123.bmp"},
      {"StartManualRecord",
       [](int) { EXPECT_EQ(Kelm_Client_StartManualRecord(kWindow, 0, "/rec"), 1); },
       kMonitor,
       157,
       MessageKind::Request,
       {{4, kChannel}, {143, kWindow}},
       "/rec"},
      {"StartAlarmRecord",
       [](int) { EXPECT_EQ(Kelm_Client_StartAlarmRecord(1, 2, 3, 4, 5), 1); },
       kMonitor,
       162,
       MessageKind::Request,
       {{11, 1}, {4, 2}, {5, 3}, {12, 4}, {13, 5}},
       "",
       false},
      {"StopAlarmRecord",
       [](int) { EXPECT_EQ(Kelm_Client_StopAlarmRecord(6, 7, 8, 9, 10), 1); },
       kMonitor,
       163,
       MessageKind::Request,
       {{11, 6}, {4, 7}, {5, 8}, {12, 9}, {13, 10}},
       "",
       false},
      {"StartDevAlarmRecord",
       [](int d) { EXPECT_EQ(Kelm_Client_StartDevAlarmRecord(d, 1, 2, 4, 5, 6), 1); },
       kMonitor,
       164,
       MessageKind::Request,
       {{4, 1}, {5, 2}, {12, 4}, {13, 5}, {6, 6}},
       ""},
      {"StopDevAlarmRecord",
       [](int d) { EXPECT_EQ(Kelm_Client_StopDevAlarmRecord(d, 1, 2, 7), 1); },
       kMonitor,
       165,
       MessageKind::Request,
       {{4, 1}, {5, 2}, {6, 7}},
       ""},
      {"StopAllRecord",
       [](int) { EXPECT_EQ(Kelm_Client_StopAllRecord(), 1); },
       kMonitor,
       161,
       MessageKind::Request,
       {},
       "",
       false},
      {"OpenSound",
       [](int) { EXPECT_EQ(Kelm_Client_OpenSound(kWindow), 1); },
       kMonitor,
       171,
       MessageKind::Notification,
       {{4, kChannel}},
       ""},
      {"CloseSound",
       [](int) {
         // Gives the window a sound to close; the case would otherwise start with the flag off.
         core()->previewWindow(kWindow)->setSound(true);
         EXPECT_EQ(Kelm_Client_CloseSound(kWindow), 1);
       },
       kMonitor,
       172,
       MessageKind::Notification,
       {{4, kChannel}},
       ""},
      {"SetColorInfo",
       [](int) {
         const int colours[4] = {5, 6, 7, 8};
         EXPECT_EQ(Kelm_Client_SetColorInfo(kWindow, colours), 0);
       },
       kMonitor,
       173,
       MessageKind::Notification,
       {{4, kChannel}, {5, 5}, {6, 6}, {143, 7}, {2, 8}},
       ""},
      {"DisplayRegion",
       [](int) { EXPECT_TRUE(Kelm_Client_DisplayRegion(kWindow, 1, 2, 3, 4, 5, 6, true)); },
       kMonitor,
       177,
       MessageKind::Notification,
       {{4, kChannel}, {5, 5}, {6, 6}, {7, 1}, {9, h10}, {15, 1}, {16, 2}, {79, 3}, {80, 4}},
       ""},
      {"SetPlayRenderStatus",
       [](int) { EXPECT_TRUE(Kelm_Client_SetPlayRenderStatus(kWindow, -1, true)); },
       kMonitor,
       178,
       MessageKind::Notification,
       {{4, kWindow}, {5, -1}, {6, 1}},
       "",
       false},
      {"SetFluencylevel",
       [](int) { EXPECT_EQ(Kelm_Client_SetFluencylevel(5), 1); },
       kMonitor,
       179,
       MessageKind::Notification,
       {{4, 5}},
       "",
       false},
      {"IsSupportOpenGL",
       [](int) { EXPECT_EQ(Kelm_Client_IsSupportOpenGL(), 1); },
       kMonitor,
       180,
       MessageKind::Notification,
       {{9, h0}},
       "",
       false},
      {"SendPTZCommand",
       [](int) { EXPECT_EQ(Kelm_Client_SendPTZCommand(kWindow, 3, 4, 5), 1); },
       kConfigure,
       260,
       MessageKind::Request,
       {{4, kChannel}, {5, 3}, {6, 4}, {13, 5}},
       ""},
  };
  const QString captureFolder = QString::fromStdString(captures);
  // The modules here only record what they receive, so no picture is ever written. If the folder
  // exists after the cases, the facade made it while sending a capture without a path.
  EXPECT_FALSE(QFileInfo::exists(captureFolder)) << "nothing wrote a snapshot yet";
  for (const ExportCase& c : cases) {
    // Each case starts from the window showing the channel.
    showLive(kWindow, m_device, kChannel, kSession);
    // Some calls change the window record, as a stop or an open does, so the window was set live
    // again just before. That also restores the session that 152 and 153 are expected to carry in
    // word 13.
    check(c);
  }
  EXPECT_TRUE(QFileInfo(captureFolder).isDir()) << "a snapshot into the capture folder made it";
  // The words of 152 also name the window's manual recording.
  showLive(kWindow, m_device, kChannel, kSession);
  // The flag is the difference from the earlier case: word 6 is now 1, where it was 0. Word 12 is
  // 0 this time because the call passes 0.
  core()->previewWindow(kWindow)->setRecording(true);
  check({"StopPreviewByWnd recording",
         [](int) { Kelm_Client_StopPreviewByWnd(kWindow, 0); },
         kMonitor,
         152,
         MessageKind::Request,
         {{4, kChannel}, {5, kWindow}, {6, 1}, {9, h10}, {13, kSession}},
         ""});
  showLive(kWindow, m_device, kChannel, kSession);
  // A manual stop concerns a window that records, so the flag has to be on before the call.
  core()->previewWindow(kWindow)->setRecording(true);
  check({"StopManualRecord",
         [](int) { EXPECT_EQ(Kelm_Client_StopManualRecord(kWindow), 1); },
         kMonitor,
         158,
         MessageKind::Request,
         {{4, kChannel}, {143, kWindow}},
         ""});
}

// These are calls on the facade itself, not exports. A logout carries the handle it is given in
// word 12, here 55, while logoutDevice passes -1 in its place.
TEST_F(MonitorExportsTest, TheFacadeSendsLoginsLogoutsAndTalkStops) {
  check({"requestDeviceLogin",
         [this](int d) { monitor().requestDeviceLogin(d); },
         kLogin,
         202,
         MessageKind::Request,
         {},
         ""});
  check({"requestDeviceLogout",
         [this](int d) { monitor().requestDeviceLogout(d, 55); },
         kLogin,
         204,
         MessageKind::Notification,
         {{12, 55}},
         ""});
  check({"logoutDevice",
         [this](int d) { monitor().logoutDevice(d); },
         kLogin,
         204,
         MessageKind::Notification,
         {{12, -1}},
         ""});
  check(
      {"stopTalk", [this](int d) { monitor().stopTalk(d); }, kDevControl, 353, MessageKind::Request, {}, ""});
}

// A start looks up the window that shows the channel and names it in word 5. A stop names just the
// channel, so starting by channel or by window gives the same words.
TEST_F(MonitorExportsTest, PlanRecordingsGoToTheWindowThatShowsTheChannel) {
  check({"startChannelRecord",
         [this](int d) { monitor().startChannelRecord(d, kChannel, "/plan"); },
         kMonitor,
         159,
         MessageKind::Request,
         {{4, kChannel}, {5, kWindow}},
         "/plan"});
  check({"stopChannelRecord",
         [this](int d) { monitor().stopChannelRecord(d, kChannel); },
         kMonitor,
         160,
         MessageKind::Request,
         {{4, kChannel}},
         ""});
  check({"startWindowRecord",
         [this](int) { monitor().startWindowRecord(kWindow, "/plan2"); },
         kMonitor,
         159,
         MessageKind::Request,
         {{4, kChannel}, {5, kWindow}},
         "/plan2"});
  check({"stopWindowRecord",
         [this](int) { monitor().stopWindowRecord(kWindow); },
         kMonitor,
         160,
         MessageKind::Request,
         {{4, kChannel}},
         ""});

  // Nothing goes out without a folder, for a channel no plan window shows, or
  // for a window that is not open; a later request proves the earlier ones
  // were not merely slow.
  clearModules();
  // The five calls up to the fence must each find a reason to send nothing: twice no folder, once
  // a channel that is not shown, and twice a window that does not qualify.
  monitor().startChannelRecord(m_device, kChannel, QString());
  monitor().startWindowRecord(kWindow, QString());
  monitor().startChannelRecord(m_device, 3, "/plan");
  showLive(40, m_device, kChannel);  // beyond the plan windows
  // With kWindow reset, window 40 is the one left showing the channel, so the next start has no
  // plan window to go to.
  core()->previewWindow(kWindow)->reset();
  monitor().startChannelRecord(m_device, kChannel, "/plan");
  monitor().stopWindowRecord(kWindow);
  Kelm_Client_StopAllRecord();
  waitForMessage(kMonitor, 161);
  EXPECT_EQ(codesOf(kMonitor), std::vector<int>{161});
}

TEST_F(MonitorExportsTest, ManualRecordingWithoutAFolderUsesTheRecordFolder) {
  char folder[] = "/srv/records";
  // Stores the record folder first. The manual start below comes without a folder of its own and
  // must send this one.
  ASSERT_EQ(Kelm_Client_RecordPath(folder, true), 1);
  check({"StartManualRecord",
         [](int) { EXPECT_EQ(Kelm_Client_StartManualRecord(kWindow, 0, ""), 1); },
         kMonitor,
         157,
         MessageKind::Request,
         {{4, kChannel}, {143, kWindow}},
         "/srv/records"});
}

TEST_F(MonitorExportsTest, ManualRecordingOfEveryWindowStopsAtTheFirstThatRecords) {
  showLive(3, m_device, 0);
  showLive(5, m_device, 1);
  core()->previewWindow(5)->setRecording(true);
  clearModules();
  // The windows are taken in ascending order: 3 starts, 5 already records and ends the call with
  // -1, and 10 is not reached. The start already sent for 3 is not taken back.
  EXPECT_EQ(Kelm_Client_StartManualRecord(-1, 0, "/rec"), -1);
  waitForMessage(kMonitor, 157);
  // A fence again: a start for window 10 would have been posted before this request and would
  // stand in the list.
  Kelm_Client_StopAllRecord();
  waitForMessage(kMonitor, 161);
  // Window 3 was started; window 10, after the recording window 5, was not.
  const auto received = module(kMonitor)->received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].word(143), 3);

  EXPECT_EQ(Kelm_Client_StartManualRecord(5, 0, "/rec"), -1) << "one window that records already";
  EXPECT_EQ(Kelm_Client_StartManualRecord(300, 0, "/rec"), 1) << "an unknown window: nothing to do";

  clearModules();
  // Window 3 was asked to record, but its flag is not on. Window 5 is therefore the first one to
  // stop.
  EXPECT_EQ(Kelm_Client_StopManualRecord(-1), 1);
  const ProcessMessage stop = waitForMessage(kMonitor, 158);
  EXPECT_EQ(stop.word(143), 5);
}

TEST_F(MonitorExportsTest, APreviewIntoAPlayingWindowClosesItsVideoFirstUnlessKept) {
  clearModules();
  // The close has to be built before the record takes the new channel, or 152 would name channel 3
  // and not the one that was playing.
  EXPECT_EQ(Kelm_Client_StartPreview(m_device, kWindow, 3, 0, false), 1);
  waitForMessage(kMonitor, 168);
  ASSERT_EQ(codesOf(kMonitor), (std::vector<int>{152, 168}));
  const auto received = module(kMonitor)->received();
  EXPECT_EQ(received[0].word(4), kChannel) << "152 names what the window showed";
  EXPECT_EQ(received[1].word(4), 3);
  // The record shows the new channel as soon as the open is sent, before any result. Later closes
  // and results are judged against it.
  const PlayWindowInfo* w = core()->previewWindow(kWindow);
  EXPECT_EQ(w->deviceId(), m_device);
  EXPECT_EQ(w->channel(), 3);
  EXPECT_EQ(w->openFlag(), 1);
  EXPECT_EQ(w->playState(), PlayWindowInfo::kLive);

  clearModules();
  // With keep set, the window is live and still no 152 is sent.
  EXPECT_EQ(Kelm_Client_StartPreview(m_device, kWindow, 1, 0, true), 1);
  waitForMessage(kMonitor, 168);
  EXPECT_EQ(codesOf(kMonitor), std::vector<int>{168});
}

TEST_F(MonitorExportsTest, APreviewIntoAWindowNeverRegisteredSendsNothing) {
  clearModules();
  // The export answers 1 even though nothing goes out, so the messages have to be looked at. The
  // request after it shows that none was on its way.
  EXPECT_EQ(Kelm_Client_StartPreview(m_device, 300, 0, 0, false), 1);
  Kelm_Client_StopAllRecord();
  waitForMessage(kMonitor, 161);
  EXPECT_EQ(codesOf(kMonitor), std::vector<int>{161});
}

TEST_F(MonitorExportsTest, StartPreviewAllOpensChannelZeroOfEachDeviceInWindowOrder) {
  const int second = addDevice("yard", "127.0.0.22");
  ASSERT_GT(second, 0);
  // Empties the first windows, so that the opens find room at 0 and 1 and have no old video to
  // close.
  for (int id = 0; id < 4; ++id) core()->previewWindow(id)->reset();
  clearModules();
  EXPECT_EQ(Kelm_Client_StartPreviewAll(1), 1);
  // Four windows are free but there are two devices, so two opens are expected: the first device
  // in window 0, the second in window 1, given in word 13.
  ASSERT_TRUE(module(kMonitor)->waitForCount(2));
  const auto received = module(kMonitor)->received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].word(11), m_device);
  EXPECT_EQ(received[0].word(13), 0);
  EXPECT_EQ(received[1].word(11), second);
  EXPECT_EQ(received[1].word(13), 1);
  for (const auto& m : received) {
    EXPECT_EQ(m.code(), 168);
    EXPECT_EQ(m.word(4), 0);
    EXPECT_EQ(m.word(5), 1);
  }
}

// Many of these calls answer 1 or 0 even when they do nothing, so their results alone do not prove
// silence. The lists of received messages at the end do.
TEST_F(MonitorExportsTest, ExportsOnWindowsThatCannotServeThemSendNothing) {
  clearModules();
  core()->previewWindow(20)->reset();
  EXPECT_FALSE(Kelm_Client_CaptureByWnd(20, 0, "/x.bmp")) << "a window that is not open";
  EXPECT_FALSE(Kelm_Client_DisplayRegion(300, 0, 0, 1, 1, 1, 1, true)) << "a playback window";
  EXPECT_FALSE(Kelm_Client_DisplayRegion(-4, 0, 0, 1, 1, 1, 1, true)) << "no such window";
  EXPECT_EQ(Kelm_Client_SendPTZCommand(20, 3, 1, 1), 1);
  EXPECT_EQ(Kelm_Client_SendPTZCommand(-1, 3, 1, 1), 1);
  EXPECT_EQ(Kelm_Client_SendPTZCommand(kWindow, 15, 1, 1), 1) << "a command without a request";
  EXPECT_EQ(Kelm_Client_OpenSound(20), 1);
  EXPECT_FALSE(core()->previewWindow(20)->sound()) << "the failed open is stored as the sound flag";
  const int colours[4] = {1, 2, 3, 4};
  EXPECT_EQ(Kelm_Client_SetColorInfo(20, colours), 0);
  EXPECT_EQ(Kelm_Client_SetColorInfo(kWindow, nullptr), 0);
  EXPECT_EQ(Kelm_Client_StopPreview(m_device, 3), 1) << "a channel no window shows";
  EXPECT_EQ(Kelm_Client_StopPreviewByWnd(20, 0), 1);
  Kelm_Client_StopAllRecord();
  waitForMessage(kMonitor, 161);
  EXPECT_EQ(codesOf(kMonitor), std::vector<int>{161});
  EXPECT_TRUE(module(kConfigure)->received().empty());
}

// Window 3 is open with its sound on, kWindow is open with it off, and the others are closed.
// Opening all sounds therefore sends one message, and closing them sends two, for 3 and for
// kWindow.
TEST_F(MonitorExportsTest, SoundOfEveryWindowTogglesOnlyTheWindowsThatNeedIt) {
  showLive(3, m_device, 0);
  core()->previewWindow(3)->setSound(true);
  clearModules();
  EXPECT_EQ(Kelm_Client_OpenSound(-1), 1);
  waitForMessage(kMonitor, 171);
  // Marks the end of the opens, so a list of two holds one 171 and this 161.
  Kelm_Client_StopAllRecord();
  waitForMessage(kMonitor, 161);
  const auto received = module(kMonitor)->received();
  ASSERT_EQ(received.size(), 2u) << "only window 10 was off and open";
  EXPECT_EQ(received[0].word(4), kChannel);
  EXPECT_TRUE(core()->previewWindow(kWindow)->sound());
  EXPECT_FALSE(core()->previewWindow(0)->sound()) << "a closed window's open failed";

  clearModules();
  EXPECT_EQ(Kelm_Client_CloseSound(-1), 1);
  ASSERT_TRUE(module(kMonitor)->waitForCount(2));
  EXPECT_FALSE(core()->previewWindow(3)->sound());
  EXPECT_FALSE(core()->previewWindow(kWindow)->sound());
}

// Pictures asked for within one millisecond without a path of their own get
// a name each in the capture folder: the module writes them only later, so
// the folder cannot tell the second name is the first one's.
TEST_F(MonitorExportsTest, CapturesOfOneMillisecondGetANameEach) {
  const std::string captures = dc()->folders().folder(FolderSettings::Folder::Capture).toStdString();
  clearModules();
  for (int channel : {1, 2, 3}) EXPECT_TRUE(Kelm_Client_CaptureByChannel(m_device, channel, 0, nullptr, 0));
  std::vector<std::string> paths;
  // The exports return before the module has the messages, so the list is polled until three
  // captures are in.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    // The check runs repeatedly and rebuilds the list each time. Without this, seeing one message
    // and then two would add up to three and end the wait early.
    paths.clear();
    for (const auto& m : module(kMonitor)->received())
      if (m.code() == 170) paths.push_back(m.body.payload());
    return paths.size() == 3;
  }));
  const std::string stem = captures + "/20240131235959123";
  // The clock stands still in this test, so the three names share a stem. The first is used bare
  // and the next ones count on from _2, which the facade has to remember by itself.
  EXPECT_EQ(paths, (std::vector<std::string>{stem + ".bmp", stem + "_2.bmp", stem + "_3.bmp"}));
}

// A capture whose request the bus cannot take (no engine core, so no router)
// is answered false at once: nothing would ever report it.
TEST(MonitorHandleWithoutBus, ACaptureThatNeverReachesTheBusAnswersFalse) {
  // This test has no fixture, so it first makes sure that no core is left from another one. With a
  // core present the request could reach a bus, and the false below would no longer be the
  // expected answer.
  ASSERT_EQ(CClientCore::current(), nullptr);
  CMonitorHandle monitor{MonitorServices{}};
  EXPECT_FALSE(monitor.captureByChannel(1, 1, "/never/written.bmp", 0));
  EXPECT_FALSE(monitor.captureByChannel(1, 1, nullptr, 0)) << "into the capture folder";
}

}  // namespace
}  // namespace monitortest
