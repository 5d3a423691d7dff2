// The alarm preview pop-up (page 56) on the recording fake engine: the PTZ
// action and the video of an alarm start, the table row, closing after show
// time + 1 ticks of a hand-driven tick source, the grid growing with new
// channels, the take-over of window 0, the stop button, the title close,
// alarms it must leave alone and linkage records it cannot use.
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <mutex>

#include "AlarmFixture.h"
#include "CAlarmPreviewFrame.h"
#include "CVideoWnd.h"
#include "ClippedTexts.h"
#include "HandTicker.h"
#include "KelmClient.h"

namespace alarmtest {
namespace {

using facadetest::fakeEngine;

// The preview frame's first play window, as the engine calls name it.
const std::string kFirstWindow = std::to_string(KELM_WND_ALARM_PREVIEW_FIRST);

constexpr int kMotion = 2;
constexpr int kInput = 1;
// Starts in the facade's terms: an input alarm starts with status 1, every
// other type with status 0.
constexpr int kMotionStart = 0;
constexpr int kInputStart = 1;

class AlarmPreviewTest : public AlarmTest {
 protected:
  void SetUp() override {
    AlarmTest::SetUp();
    addDevice(7, 16);
    m_frame = std::make_unique<CAlarmPreviewFrame>(nullptr, 1);
    m_frame->setTicker(&m_ticker);
    m_frame->resize(900, 700);
  }
  void TearDown() override {
    m_frame.reset();
    AlarmTest::TearDown();
  }

  static void link(int device, int channel, int type, bool showVideo, int showTime, int ptzType = 0,
                   int ptzParam = 0, bool enable = true) {
    AlarmTypeSetting entry = Kelm_DefaultAlarmTypeSetting(type);
    entry.Enable = enable ? 1 : 0;
    entry.ShowVideo = showVideo ? 1 : 0;
    entry.ShowTime = showTime;
    entry.PTZType = ptzType;
    entry.PTZParam = ptzParam;
    storeLinkage(device, channel, type, entry);
  }
  static std::vector<std::string> calls(const std::string& prefix) { return fakeEngine().callsOf(prefix); }
  void alarmOn(int channel, int type = kMotion, int status = kMotionStart) {
    m_frame->onDeviceAlarm(alarm(type, 7, channel, status));
  }
  QStringList row(int r) const {
    QStringList cells;
    for (int c = 0; c < 8; ++c) cells << m_frame->tableModel()->index(r, c).data().toString();
    return cells;
  }
  void tick(int index) {
    const auto& playSlots = m_frame->windowSlots();
    const auto found = playSlots.find(index);
    ASSERT_NE(found, playSlots.end());
    m_frame->onTick(found->second.tickId);
  }
  bool playing(int index) const {
    const auto found = m_frame->windowSlots().find(index);
    return found != m_frame->windowSlots().end() && found->second.playing;
  }

  HandTicker m_ticker;
  std::unique_ptr<CAlarmPreviewFrame> m_frame;
};

TEST_F(AlarmPreviewTest, RegistersItsNinePlayWindowsOnce) {
  std::vector<std::string> made = calls("CreatePlayWindow(");
  ASSERT_EQ(made.size(), 9u);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(made[size_t(i)],
              "CreatePlayWindow(" + std::to_string(KELM_WND_ALARM_PREVIEW_FIRST + i) + ",p,0)");
  EXPECT_FALSE(m_frame->isVisible());
}

TEST_F(AlarmPreviewTest, AMotionStartMovesToThePresetAndShowsTheVideoForShowTimePlusOneTicks) {
  link(7, 0, kMotion, true, 2, 1, 3);
  fakeEngine().takeCalls();
  alarmOn(0);
  EXPECT_EQ(calls("SendPTZCtrl("), std::vector<std::string>{"SendPTZCtrl(7,0,19,3,5)"});
  EXPECT_EQ(calls("StartPreview("), std::vector<std::string>{"StartPreview(7," + kFirstWindow + ",0,0,0)"});
  EXPECT_TRUE(m_frame->isVisible());
  EXPECT_EQ(row(0), (QStringList{"1", "Gate 7", "2 S", "1", "Motion Detect", "2026-03-04 05:06:07", "NONE",
                                 "Preset - 3"}));
  tick(0);
  tick(0);
  EXPECT_TRUE(playing(0));
  EXPECT_TRUE(calls("StopPreviewByWnd(").empty());
  tick(0);
  EXPECT_FALSE(playing(0));
  EXPECT_EQ(calls("StopPreviewByWnd("), std::vector<std::string>{"StopPreviewByWnd(" + kFirstWindow + ",0)"});
  EXPECT_EQ(row(0), (QStringList{"1", "NONE", "NONE", "NONE", "NONE", "NONE", "NONE", "NONE"}));
  EXPECT_TRUE(m_ticker.active.empty());
}

TEST_F(AlarmPreviewTest, ActsOnAlarmStartsOfEnabledLinkagesOnly) {
  struct Case {
    const char* what;
    int type;
    int status;
    bool enable;
    bool showVideo;
    int ptzType;
    size_t ptzCalls;
    size_t previews;
  };
  const Case cases[] = {
      {"motion end", kMotion, 1, true, true, 2, 0, 0},
      {"input end", kInput, 0, true, true, 2, 0, 0},
      {"input start", kInput, kInputStart, true, true, 2, 1, 1},
      {"enable off", kMotion, kMotionStart, false, true, 1, 0, 0},
      {"no video, cruise", kMotion, kMotionStart, true, false, 2, 1, 0},
      {"no video, no ptz", kMotion, kMotionStart, true, false, 0, 0, 0},
  };
  int channel = 0;
  for (const Case& c : cases) {
    link(7, channel, c.type, c.showVideo, 5, c.ptzType, 4, c.enable);
    fakeEngine().takeCalls();
    alarmOn(channel, c.type, c.status);
    EXPECT_EQ(calls("SendPTZCtrl(").size(), c.ptzCalls) << c.what;
    if (c.ptzCalls) {
      EXPECT_EQ(calls("SendPTZCtrl(")[0], "SendPTZCtrl(7," + std::to_string(channel) + ",28,4,5)");
    }
    EXPECT_EQ(calls("StartPreview(").size(), c.previews) << c.what;
    ++channel;
  }
}

TEST_F(AlarmPreviewTest, FiveChannelsGrowTheGridAndARepeatRestartsTheCount) {
  const int expected[] = {1, 4, 4, 4, 6};
  for (int channel = 0; channel < 5; ++channel) {
    link(7, channel, kMotion, true, 3);
    alarmOn(channel);
    EXPECT_EQ(m_frame->shownWindows(), expected[channel]) << channel;
    EXPECT_TRUE(playing(channel));
  }
  EXPECT_EQ(m_ticker.active.size(), 5u);
  // Channel 1 again: same window, no second preview, the count starts over.
  fakeEngine().takeCalls();
  tick(1);
  tick(1);
  alarmOn(1);
  EXPECT_TRUE(calls("StartPreview(").empty());
  for (int i = 0; i < 3; ++i) tick(1);
  EXPECT_TRUE(playing(1));
  tick(1);
  EXPECT_FALSE(playing(1));
  EXPECT_EQ(m_ticker.active.size(), 4u);
  m_frame->show();
  widgettest::saveScreenshot(*m_frame);
}

// The table's titles and alarm times show whole also in a larger font than
// the one its widths were chosen for, and a cell its column cuts (a long
// device name) says its text in a tool tip.
TEST_F(AlarmPreviewTest, TheTableShowsItsTitlesAndAlarmTimesWholeInALargerFont) {
  addDevice(8, 16);
  {
    std::lock_guard lock(fakeEngine().mutex);
    std::snprintf(fakeEngine().devices[8].Name, sizeof(Kelm_DeviceInfo::Name), "%s",
                  "A recorder at the far end of the car park");
  }
  const QFont before = QApplication::font();
  for (const int points : {before.pointSize(), before.pointSize() * 3 / 2}) {
    SCOPED_TRACE(points);
    QFont font = before;
    font.setPointSize(points);
    QApplication::setFont(font);
    m_frame = std::make_unique<CAlarmPreviewFrame>(nullptr, 1);
    m_frame->setTicker(&m_ticker);
    m_frame->resize(900, 700);
    link(7, 3, kMotion, true, 3);
    link(8, 0, kMotion, true, 3);
    alarmOn(3);
    m_frame->onDeviceAlarm(alarm(kMotion, 8, 0, kMotionStart));
    m_frame->show();
    QApplication::processEvents();
    auto* table = m_frame->findChild<QTableView*>("AlarmPreviewTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(widgettest::clippedTexts(*m_frame), "");
    EXPECT_EQ(widgettest::clippedCells(*table), "");
    widgettest::saveScreenshot(*m_frame, QStringLiteral("-%1pt").arg(points));
  }
  QApplication::setFont(before);
}

TEST_F(AlarmPreviewTest, ATenthChannelTakesWindowZeroAfterStoppingIt) {
  for (int channel = 0; channel < 10; ++channel) link(7, channel, kMotion, true, 30);
  for (int channel = 0; channel < 9; ++channel) alarmOn(channel);
  EXPECT_EQ(m_frame->shownWindows(), 9);
  fakeEngine().takeCalls();
  alarmOn(9);
  EXPECT_EQ(fakeEngine().takeCalls(),
            (std::vector<std::string>{
                "GetDeviceAlarmSettingConfig(7,9,p)", "StopPreviewByWnd(" + kFirstWindow + ",0)",
                "StartPreview(7," + kFirstWindow + ",9,0,0)", "GetDeviceAlarmSettingConfig(7,9,p)"}));
  EXPECT_EQ(m_frame->windowSlots().at(0).channel, 9);
  // Window 0's old count is gone: one tick source per playing window.
  EXPECT_EQ(m_ticker.active.size(), 9u);
}

TEST_F(AlarmPreviewTest, StopButtonTitleCloseAndEngineCloseReports) {
  link(7, 0, kMotion, true, 30);
  link(7, 1, kMotion, true, 30);
  alarmOn(0);
  alarmOn(1);
  CVideoWnd* grid = m_frame->videoGrid();
  // The stop button of an empty window does nothing.
  m_frame->onVideoOpration(grid->GetWndHandle(3), Btn_Stop);
  EXPECT_EQ(m_frame->windowSlots().count(3), 0u);
  m_frame->onVideoOpration(grid->GetWndHandle(1), Btn_Record);
  EXPECT_TRUE(playing(1));
  m_frame->onVideoOpration(grid->GetWndHandle(1), Btn_Stop);
  EXPECT_FALSE(playing(1));
  EXPECT_EQ(m_ticker.active.size(), 1u);
  // An engine close report while a window still plays keeps the frame.
  m_frame->onCloseVideo(KELM_WND_ALARM_PREVIEW_FIRST + 1);
  EXPECT_TRUE(m_frame->isVisible());
  fakeEngine().takeCalls();
  m_frame->on_closed_slots();
  EXPECT_EQ(calls("StopPreviewByWnd("), std::vector<std::string>{"StopPreviewByWnd(" + kFirstWindow + ",0)"});
  EXPECT_FALSE(m_frame->isVisible());
  EXPECT_TRUE(m_ticker.active.empty());
  // With nothing playing an engine report falls back to four windows and hides.
  m_frame->show();
  m_frame->onCloseVideo(KELM_WND_ALARM_PREVIEW_FIRST);
  EXPECT_FALSE(m_frame->isVisible());
  EXPECT_EQ(m_frame->shownWindows(), 4);
}

TEST_F(AlarmPreviewTest, AnUnreadableLinkageRecordMovesNoCameraAndOpensNoVideo) {
  link(7, 0, kMotion, true, 3, 1, 3);
  link(7, 1, kMotion, true, 3, 1, 3);
  for (int result : {0, -1, -2}) {
    fakeEngineSetGetResult(result);
    fakeEngine().takeCalls();
    alarmOn(0);
    EXPECT_TRUE(calls("SendPTZCtrl(").empty()) << result;
    EXPECT_TRUE(calls("StartPreview(").empty()) << result;
    EXPECT_FALSE(m_frame->isVisible()) << result;
    EXPECT_EQ(m_frame->tableModel()->rowCount(), 0) << result;
    EXPECT_TRUE(m_ticker.active.empty()) << result;
  }
  // Readable again, the record is acted on; while it cannot be read, a
  // repeat leaves the playing window to close on its first count.
  fakeEngineSetGetResult(1);
  alarmOn(0);
  ASSERT_TRUE(playing(0));
  tick(0);
  tick(0);
  fakeEngineSetGetResult(-1);
  fakeEngine().takeCalls();
  alarmOn(0);
  alarmOn(1);
  EXPECT_TRUE(calls("SendPTZCtrl(").empty());
  EXPECT_TRUE(calls("StartPreview(").empty());
  EXPECT_EQ(m_frame->windowSlots().count(1), 0u);
  tick(0);
  EXPECT_TRUE(playing(0));
  tick(0);
  EXPECT_FALSE(playing(0));
  EXPECT_TRUE(m_ticker.active.empty());
}

TEST_F(AlarmPreviewTest, ALinkageRecordWithValuesNoEditorWritesActsOnlyOnWhatItCanRead) {
  // A record's PTZ kind outside None/Preset/Cruise moves no camera and
  // shows "NONE"; a show time below 0 closes the window at the first tick.
  const struct {
    int ptzType;
    int showTime;
    QString ptzCell;
  } cases[] = {{-1, 2, "NONE"}, {3, 2, "NONE"}, {1000, 2, "NONE"}, {0, -5, "NONE"}, {1, -1, "Preset - 4"}};
  int channel = 0;
  for (const auto& c : cases) {
    link(7, channel, kMotion, true, c.showTime, c.ptzType, 4);
    fakeEngine().takeCalls();
    alarmOn(channel);
    EXPECT_EQ(calls("SendPTZCtrl(").size(), c.ptzType == 1 ? 1u : 0u) << c.ptzType;
    ASSERT_TRUE(playing(0)) << c.ptzType;
    EXPECT_EQ(row(0).value(7), c.ptzCell) << c.ptzType;
    for (int t = 0; t <= std::max(c.showTime, 0); ++t) tick(0);
    EXPECT_FALSE(playing(0)) << c.ptzType;
    EXPECT_TRUE(m_ticker.active.empty()) << c.ptzType;
    ++channel;
  }
}

TEST_F(AlarmPreviewTest, MalformedAlarmsChangeNothing) {
  link(7, 0, kMotion, true, 3);
  fakeEngine().takeCalls();
  for (int type : {-1, 10, 11, 1000}) m_frame->onDeviceAlarm(alarm(type, 7, 0, 0));
  EXPECT_TRUE(calls("StartPreview(").empty());
  // An unknown device's video opens (its linkage says so) but its row stays empty.
  link(42, 0, kMotion, true, 3);
  m_frame->onDeviceAlarm(alarm(kMotion, 42, 0, kMotionStart));
  EXPECT_EQ(calls("StartPreview("), std::vector<std::string>{"StartPreview(42," + kFirstWindow + ",0,0,0)"});
  EXPECT_EQ(m_frame->tableModel()->rowCount(), 0);
  // Layout choices outside 0-4 are ignored.
  m_frame->setWindowMode(7);
  EXPECT_EQ(m_frame->shownWindows(), 1);
  m_frame->setWindowMode(2);
  EXPECT_EQ(m_frame->shownWindows(), 6);
}

}  // namespace
}  // namespace alarmtest
