// The live page's preview control on the fake engine: the stream choice,
// the memory budget, single, device, group and drag opens, the motion-region
// outline of a new channel, swaps, the window buttons and the record-stop
// notice.
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "CVideoWnd.h"
#include "LivePageFixture.h"
#include "LivePreviewRules.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"

namespace {

using livetest::liveEngine;
using livetest::LivePageTest;

std::string startText(int device, int window, int channel, int stream) {
  return facadetest::callText("StartPreview", device, window, channel, stream, 0);
}

TEST_F(LivePageTest, SingleOpenChoosesTheStreamAndAsksForTheOutline) {
  struct Case {
    bool autoStream;
    int split;
    int currentIndex;
    int stream;
    int source;
    int opened;
  };
  const Case cases[] = {
      {false, 16, 3, 0, 0, 0},                          // the setting off: the stream asked for
      {false, 16, 3, 1, 0, 1}, {true, 16, 3, 0, 0, 1},  // many small windows: sub
      {true, 4, 3, 1, 0, 0},                            // few large windows: main
      {true, 6, 0, 1, 0, 0},   {true, 6, 2, 0, 0, 1},   // the large window of 6 only
      {true, 8, 0, 1, 0, 0},   {true, 8, 7, 0, 0, 1},
      {true, 9, 0, 0, 0, 1},   {true, 16, 3, 0, 1, 0},  // an explicit switch keeps its stream
  };
  auto page = makePage(64);
  addDevice(7, 0, 4);
  for (const Case& c : cases) {
    setAutoStream(c.autoStream);
    page->setWindowMode(c.split);
    page->setCurrentPlayWnd(64 + c.currentIndex);
    liveEngine().configRequestResult = 1;
    forgetCalls();
    page->onRealPlay(7, 2, c.stream, c.source);
    EXPECT_EQ(takeCallsOf("StartPreview"),
              std::vector<std::string>{startText(7, 64 + c.currentIndex, 2, c.opened)})
        << "auto " << c.autoStream << " split " << c.split << " window " << c.currentIndex;
  }

  // The tree's double click opens into the current play window, after taking
  // the channel from wherever it plays, and asks for its motion record with
  // the page's own request type.
  setAutoStream(false);
  page->setCurrentPlayWnd(66);
  forgetCalls();
  emit page->deviceTreeWidget()->realPlay(7, 1, 0, 0);
  const auto calls = facadetest::fakeEngine().takeCalls();
  const std::vector<std::string> expected = {"StopPreview(7,1)", startText(7, 66, 1, 0),
                                             "GetDeviceConfig(7,1,501,p,255584,-1)"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(page->currentPlayWnd(), 66);  // moves on when the record's answer comes
}

TEST_F(LivePageTest, OpensAreRefusedAboveTheMemoryLimit) {
  auto page = makePage(0);
  addDevice(7, 0, 4);
  addDevice(8, 0, 4, true, 2, 0);  // by cloud serial without a direct connection
  struct Case {
    int residentMb;
    bool opens;
  };
  for (const Case c : {Case{1150, true}, Case{1151, false}, Case{4000, false}}) {
    setWorkingSet(*page, c.residentMb);
    forgetCalls();
    page->onRealPlay(7, 0, 0, 0);
    page->onOpenVideoByDrag(7, 1, 5);
    EXPECT_EQ(takeCallsOf("StartPreview").size(), c.opens ? 2u : 0u) << c.residentMb;
    EXPECT_EQ(takeToast(), c.opens ? "" : "Memory Not Enough !") << c.residentMb;
  }

  // A drag opens where it was dropped, on the sub stream for a cloud device
  // without a direct connection, whatever the stream setting says.
  setWorkingSet(*page, 300);
  setAutoStream(true);
  page->setCurrentPlayWnd(2);
  forgetCalls();
  page->onOpenVideoByDrag(8, 3, 9);
  page->onOpenVideoByDrag(7, 3, 10);
  page->onOpenVideoByDrag(99, 0, 11);  // unknown device
  page->onOpenVideoByDrag(7, 0, 64);   // another page's window
  EXPECT_EQ(takeCallsOf("StartPreview"),
            (std::vector<std::string>{startText(8, 9, 3, 1), startText(7, 10, 3, 0)}));
  EXPECT_EQ(page->currentPlayWnd(), 2);
}

TEST_F(LivePageTest, DeviceOpenFillsWindowsWithinTheBudget) {
  struct Case {
    const char* what;
    int channels;
    int split;
    int currentIndex;
    int residentMb;
    int stream;
    int splitAfter;
    int firstOpened;
    int opened;
    int currentAfter;
    bool toast;
  };
  const Case cases[] = {
      {"grows the split and wraps to the first window", 9, 4, 0, 200, 1, 9, 0, 9, 0, false},
      {"fills from the current window", 9, 16, 2, 200, 1, 16, 2, 9, 11, false},
      {"main stream budget of 5", 16, 16, 0, 900, 0, 16, 0, 5, 5, true},
      {"sub stream budget of 6", 16, 16, 0, 900, 1, 16, 0, 6, 6, true},
      {"no budget left", 4, 16, 3, 1100, 1, 16, 0, 0, 3, true},
      {"ends at the last shown window", 4, 16, 12, 200, 1, 16, 12, 4, 0, false},
      {"grows to the largest split and stops at its last window", 40, 36, 30, 0, 1, 64, 30, 34, 0, true},
  };
  for (const Case& c : cases) {
    auto page = makePage(64);
    addDevice(7, 0, c.channels);
    CGlobalLogic::Instance()->startPreview(7, 0, 200, 0);  // a running preview elsewhere
    setWorkingSet(*page, c.residentMb);
    page->setWindowMode(c.split);
    page->setCurrentPlayWnd(64 + c.currentIndex);
    forgetCalls();
    emit page->deviceTreeWidget()->playDevice(7, c.stream);
    EXPECT_EQ(page->getWindowMode(), c.splitAfter) << c.what;
    std::vector<int> windows;
    for (int i = 0; i < c.opened; ++i) windows.push_back(64 + c.firstOpened + i);
    EXPECT_EQ(playingWindows(), windows) << c.what;
    EXPECT_EQ(page->currentPlayWnd(), 64 + c.currentAfter) << c.what;
    EXPECT_EQ(takeToast(),
              c.toast ? "The remaining memory is not enough to open all channels of the device!" : "")
        << c.what;
    // The device's running previews stop first, even when none opens.
    EXPECT_EQ(takeCallsOf("StopPreview(7,0)").size(), 1u + (c.opened > 0 ? 1u : 0u)) << c.what;
    page.reset();
    CGlobalData::UnInstance();
  }
}

TEST_F(LivePageTest, AutomaticOpenAfterAConnectStopsAtThirtyTwoWindows) {
  auto page = makePage(0);
  addDevice(7, 0, 8);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (int w = 0; w < 30; ++w) logic->startPreview(100 + w, 0, 34 + w, 1);
  page->setCurrentPlayWnd(0);
  forgetCalls();
  logic->notifyAutoRealPlay(7);
  EXPECT_EQ(takeToast(), "The remaining memory is not enough to open all channels of the device!");
  EXPECT_EQ(playingWindows().front(), 0);
  EXPECT_EQ(playingWindows()[1], 1);
  EXPECT_EQ(playingWindows().size(), 32u);

  // 32 playing: nothing at all, and the split stays (the device's channels
  // would have reached past its last window from there).
  page->setWindowMode(16);
  page->setCurrentPlayWnd(12);
  forgetCalls();
  logic->notifyAutoRealPlay(7);
  EXPECT_TRUE(facadetest::fakeEngine().takeCalls().empty());
  EXPECT_EQ(page->getWindowMode(), 16);
}

// Recorders logging in one after another each open automatically: none
// takes the windows another device plays, whether the current window went
// back to the first or sits before a window the operator filled; the split
// grows to show where the channels went, within the automatic budget.
TEST_F(LivePageTest, AutomaticOpensPassOverWindowsThatPlayOtherDevices) {
  auto page = makePage(0);
  page->setWindowMode(4);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  CGlobalData* data = CGlobalData::Instance();
  const auto deviceIn = [&](int wnd) {
    const auto play = data->playInfoByWnd(wnd);
    return play ? play->deviceId : 0;
  };
  for (int id : {7, 8, 9}) addDevice(id, 0, 4);
  logic->notifyAutoRealPlay(7);
  EXPECT_EQ(playingWindows(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(page->currentPlayWnd(), 0) << "the open ended at the last shown window";

  logic->notifyAutoRealPlay(8);
  EXPECT_EQ(page->getWindowMode(), 8);
  EXPECT_EQ(playingWindows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (int wnd = 0; wnd < 8; ++wnd) EXPECT_EQ(deviceIn(wnd), wnd < 4 ? 7 : 8) << wnd;

  // The operator put a channel of device 12 into window 9; the next window is 8.
  addDevice(12, 0, 1);
  logic->startPreview(12, 0, 9, 1);
  page->setCurrentPlayWnd(8);
  logic->notifyAutoRealPlay(9);
  EXPECT_EQ(page->getWindowMode(), 16);
  for (int wnd : {8, 10, 11, 12}) EXPECT_EQ(deviceIn(wnd), 9) << wnd;
  EXPECT_EQ(deviceIn(9), 12);
  for (int wnd = 0; wnd < 8; ++wnd) EXPECT_EQ(deviceIn(wnd), wnd < 4 ? 7 : 8) << wnd;

  // A device returning opens again where it can, never over the others.
  logic->notifyAutoRealPlay(7);
  for (int wnd = 4; wnd < 13; ++wnd) EXPECT_NE(deviceIn(wnd), 7) << wnd;
  const std::vector<int> playing = playingWindows();
  EXPECT_EQ(std::count_if(playing.begin(), playing.end(), [&](int wnd) { return deviceIn(wnd) == 7; }), 4);
}

// Every live view hears a device's login; the device opens once, in the
// first live view there is, however the pages came to be.
TEST_F(LivePageTest, ADeviceThatLogsInOpensOnceInTheFirstLiveView) {
  auto second = makePage(64);
  auto first = makePage(0);
  addDevice(7, 0, 4);
  forgetCalls();
  CGlobalLogic::Instance()->notifyAutoRealPlay(7);
  EXPECT_EQ(playingWindows(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(takeCallsOf("StartPreview").size(), 1u) << "the device opens once";
  // Without the first live view the next one takes the next device.
  first.reset();
  addDevice(8, 0, 2);
  CGlobalLogic::Instance()->notifyAutoRealPlay(8);
  EXPECT_TRUE(CGlobalData::Instance()->playInfoByChannel(8, 0).has_value());
  EXPECT_TRUE(CGlobalData::Instance()->playInfoByChannel(8, 1).has_value());
  const std::vector<int> playing = playingWindows();
  EXPECT_EQ(std::count_if(playing.begin(), playing.end(), [](int w) { return w >= 64; }), 2);
}

TEST_F(LivePageTest, GroupOpenSpacesDevicesOnTimersAndSkipsWhatCannotPlay) {
  auto page = makePage(0);
  page->setWindowMode(64);
  addDevice(11, 3, 2);
  addDevice(12, 3, 2, false);       // offline: takes its turn, opens nothing
  addDevice(13, 3, 2, true, 2, 0);  // cloud serial without a direct connection
  addDevice(14, 3, 2);
  forgetCalls();
  emit page->deviceTreeWidget()->autoRealPlayByGroup(3, 0);
  // The first device opens at once; the GUI thread is free for the rest.
  EXPECT_EQ(playingWindows(), (std::vector<int>{0, 1}));
  EXPECT_EQ(page->pendingGroupOpens(), 2);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->pendingGroupOpens() == 0; }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return playingWindows().size() == 4u; }));
  EXPECT_EQ(playingWindows(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(CGlobalData::Instance()->playInfoByChannel(14, 1).has_value());
  EXPECT_FALSE(CGlobalData::Instance()->playInfoByChannel(13, 0).has_value());

  // On the sub stream the cloud device opens too.
  page->onTriggerFunction(3);
  page->setCurrentPlayWnd(0);
  page->onAutoRealPlayByGroup(3, 1);
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return page->pendingGroupOpens() == 0 && playingWindows().size() == 6u; }));
  EXPECT_TRUE(CGlobalData::Instance()->playInfoByChannel(13, 1).has_value());
}

TEST_F(LivePageTest, OpeningEveryGroupReadsWholeLists) {
  auto page = makePage(0);
  page->setWindowMode(64);
  // More groups than one read of 128 holds; the logged-in device is in the last.
  for (int g = 1; g <= 130; ++g) addDevice(1000 + g, g, 1, g == 130);
  page->setCurrentPlayWnd(5);
  page->onAutoRealPlayDevice();
  EXPECT_EQ(playingWindows(), std::vector<int>{0});
  EXPECT_TRUE(CGlobalData::Instance()->playInfoByChannel(1130, 0).has_value());
}

// A motion record with regions in rows 1-2, columns 2-3 of a 4 x 4 grid.
QByteArray motionRecord(int channel) {
  QByteArray record(LivePreview::kMotionRecordSize, '\0');
  const int32_t words[] = {4, 4};
  std::memcpy(record.data() + 24, words, sizeof words);
  const int32_t masks[] = {0, 0b1100, 0b1100, 0};
  std::memcpy(record.data() + 40, masks, sizeof masks);
  record[2732 + channel * 1056] = 1;
  return record;
}

TEST_F(LivePageTest, MotionOutlineFollowsTheAnswerOfThisPageOnly) {
  auto page = makePage(64);
  addDevice(7, 0, 4);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  page->setCurrentPlayWnd(66);
  page->onRealPlay(7, 1, 0, 0);
  EXPECT_EQ(page->pendingMotionRequests(), 1);

  // Another page's answer, another channel's and a mangled one are not ours.
  emit logic->deviceConfigUpdated(7, 1, 500, motionRecord(1), LivePreview::kMotionRecordSize, 1);
  emit logic->deviceConfigUpdated(7, 2, 501, motionRecord(1), LivePreview::kMotionRecordSize, 1);
  EXPECT_EQ(page->pendingMotionRequests(), 1);
  EXPECT_EQ(page->currentPlayWnd(), 66);
  EXPECT_FALSE(page->displayWidget()->hasRegion(66));

  // Ours: the outline goes to the window the channel opened in, and the next
  // window becomes current.
  emit logic->deviceConfigUpdated(7, 1, 501, motionRecord(1), LivePreview::kMotionRecordSize, 1);
  EXPECT_EQ(page->pendingMotionRequests(), 0);
  EXPECT_TRUE(page->displayWidget()->hasRegion(66));
  EXPECT_EQ(page->currentPlayWnd(), 67);

  // A failed answer, a short record and a disabled channel give no outline
  // but still move on.
  struct Answer {
    const char* what;
    QByteArray record;
    int result;
  };
  const Answer answers[] = {{"failed", QByteArray(), -11},
                            {"short", motionRecord(1).left(1000), 1},
                            {"channel disabled", motionRecord(0), 1}};
  for (const Answer& a : answers) {
    const int wnd = page->currentPlayWnd();
    page->onRealPlay(7, 1, 0, 0);
    emit logic->deviceConfigUpdated(7, 1, 501, a.record, int(a.record.size()), a.result);
    EXPECT_FALSE(page->displayWidget()->hasRegion(wnd)) << a.what;
    EXPECT_EQ(page->currentPlayWnd(), wnd + 1) << a.what;
  }

  // A request the engine refuses at once moves on at once; the last shown
  // window wraps to the first.
  liveEngine().configRequestResult = -1;
  page->setWindowMode(4);
  page->setCurrentPlayWnd(67);
  page->onRealPlay(7, 1, 0, 0);
  EXPECT_EQ(page->pendingMotionRequests(), 0);
  EXPECT_EQ(page->currentPlayWnd(), 64);
}

TEST_F(LivePageTest, APageClosedBeforeItsMotionAnswerLeavesTheReadBufferToTheEngine) {
  auto page = makePage(64);
  addDevice(7, 0, 4);
  page->setCurrentPlayWnd(66);
  page->onRealPlay(7, 1, 0, 0);
  ASSERT_EQ(page->pendingMotionRequests(), 1);
  ASSERT_NE(liveEngine().configBuffer, nullptr);
  ASSERT_EQ(liveEngine().configSize, LivePreview::kMotionRecordSize);
  page.reset();
  // The engine copies the late answer back into the buffer it was handed.
  std::memset(liveEngine().configBuffer, 1, size_t(liveEngine().configSize));
  emit CGlobalLogic::Instance()->deviceConfigUpdated(7, 1, 501, motionRecord(1),
                                                     LivePreview::kMotionRecordSize, 1);
}

TEST_F(LivePageTest, SwapTradesTheVideosOfTwoWindowsOfThePage) {
  auto page = makePage(64);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  logic->startPreview(7, 1, 64, 1);
  logic->startPreview(8, 0, 65, 0);
  struct Case {
    const char* what;
    int src, dst;
    std::vector<std::string> starts;
  };
  const Case cases[] = {
      {"two playing windows", 64, 65, {startText(7, 65, 1, 1), startText(8, 64, 0, 0)}},
      {"a playing window onto an empty one", 64, 70, {startText(8, 70, 0, 0)}},
      {"a window onto itself", 70, 70, {}},
      {"a window of another page", 3, 70, {}},
  };
  for (const Case& c : cases) {
    forgetCalls();
    page->onChangeWindow(c.src, c.dst);
    EXPECT_EQ(takeCallsOf("StartPreview"), c.starts) << c.what;
  }
  EXPECT_EQ(playingWindows(), (std::vector<int>{65, 70}));
}

TEST_F(LivePageTest, WindowButtonsActOnTheirWindow) {
  auto page = makePage(128);
  struct Case {
    void (CRealPlayWidget::*slot)(int);
    const char* call;
  };
  const Case cases[] = {{&CRealPlayWidget::onCapture, "CaptureByWnd(133"},
                        {&CRealPlayWidget::onStartRecord, "SetRecordPlan(133,1,"},
                        {&CRealPlayWidget::onStopRecord, "SetRecordPlan(133,0,"},
                        {&CRealPlayWidget::onOpenSound, "OpenSound(133)"},
                        {&CRealPlayWidget::onCloseSound, "CloseSound(133)"}};
  for (const Case& c : cases) {
    page->setCurrentPlayWnd(128);
    forgetCalls();
    (page.get()->*c.slot)(-1);
    EXPECT_TRUE(facadetest::fakeEngine().takeCalls().empty()) << c.call;
    (page.get()->*c.slot)(5);
    EXPECT_EQ(takeCallsOf(c.call).size(), 1u) << c.call;
    EXPECT_EQ(page->currentPlayWnd(), 133);
  }

  // The close button of a window stops it and makes it current.
  forgetCalls();
  emit page->displayWidget()->stopVideo(140);
  EXPECT_EQ(takeCallsOf("StopPreviewByWnd"), std::vector<std::string>{"StopPreviewByWnd(140,0)"});
  EXPECT_EQ(page->currentPlayWnd(), 140);
}

TEST_F(LivePageTest, RecordStopNoticeOffersTheFolder) {
  auto page = makePage(64);
  QStringList opened;
  CRealPlayWidget::setFolderOpener([&opened](const QString& folder) { opened << folder; });
  CGlobalLogic* logic = CGlobalLogic::Instance();

  QString shown;
  widgettest::whenModal([&shown](QWidget* notice) {
    shown = notice->windowTitle();
    widgettest::saveScreenshot(*notice, "_notice");
    static_cast<QDialog*>(notice)->accept();
  });
  emit logic->updateRecordFilePath(7, 1, 70, QStringLiteral("/records/Gate/20261218/clip.h264"));
  EXPECT_EQ(opened, QStringList{"/records/Gate/20261218"});

  // Another page's recording, and any while the grid fills the screen, say nothing here.
  bool asked = false;
  widgettest::whenModal([&asked](QWidget* notice) {
    asked = true;
    static_cast<QDialog*>(notice)->reject();
  });
  emit logic->updateRecordFilePath(7, 1, 3, QStringLiteral("/records/a.h264"));
  page->onMaximizeWindow();
  emit logic->updateRecordFilePath(7, 1, 70, QStringLiteral("/records/b.h264"));
  page->onNormalWindow();
  EXPECT_FALSE(asked);
  // Declined: the folder stays closed.
  emit logic->updateRecordFilePath(7, 1, 71, QStringLiteral("/records/c.h264"));
  EXPECT_TRUE(asked);
  EXPECT_EQ(opened.size(), 1);
}

}  // namespace
