// The playback pages on the fake engine: registration and layout per page,
// the pending search keys, the search time-out, playing from the list, the
// time panel and a file, the already-playing check, engine notices, the
// slider's seek, window activation, the record-panel switch and the pictures
// of the panel toggles.
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "CPlaybackRecordList.h"
#include "CPlaybackRecordTime.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "CPlaybackToolBtnPanel.h"
#include "CPlaybackWidget.h"
#include "CTimePanel.h"
#include "ClippedTexts.h"
#include "PlaybackFixture.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/pages/PageRegistry.h"
#include "videogrid/CDisplayWidget.h"
#include "videogrid/VideoGridTypes.h"
#include "widgets/Skin.h"

// Stands outside the anonymous namespace below; inside it the name would be local to this file and
// would not link to the real function.
void registerPages_playback(PageRegistry& registry);

namespace {

using namespace playbacktest;
using facadetest::fakeEngine;

// Every test here starts with one recorder, device 7 named NVR with four channels, already listed
// in the device trees, and with an engine that answers 1 to a request to play. Tests that want a
// refusal or a certain playing state change those answers themselves.
class PlaybackPageTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    // Has to come before reportDevice, which announces the device by a signal: models created
    // later would not hear it.
    startModels();
    reportDevice(7, "NVR");
    // Taken last, because reportDevice locks the same mutex itself. It is held until SetUp
    // returns.
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().playbackResult = 1;
  }
  // Sets what the engine answers when asked about a window. With 1 and 2, Play/Pause pauses the
  // window; with status 0 it asks the list to play its selection. Both values change under one
  // lock, so no reader sees half a pair.
  static void setStatus(int status, int kind) {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().playbackStatus = status;
    fakeEngine().playbackKind = kind;
  }
  // Local time, which is UTC in these tests, so day(10) is the same moment as kMorning and the
  // range day(0) to day(23) holds the records built from it.
  static QDateTime day(int hour) { return QDateTime(QDate(2026, 3, 1), QTime(hour, 0)); }
};

TEST_F(PlaybackPageTest, PagesAreRegisteredWithTheirWindowsAndForms) {
  PageRegistry registry;
  registerPages_playback(registry);
  EXPECT_EQ(registry.ids(), (QList<int>{FunctionPageId::RemotePlayback, FunctionPageId::LocalPlayback}));
  // Page id, first window and source. Each page owns 64 window numbers, so the local page starts
  // at 256 + 64 = 320, right behind the remote one.
  for (const auto& [id, first, source] : {std::tuple{7, 256, 0}, std::tuple{8, 320, 1}}) {
    std::unique_ptr<QWidget> widget(registry.create(id));
    auto* page = qobject_cast<CPlaybackWidget*>(widget.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->firstWnd(), first);
    EXPECT_EQ(page->source(), source);
    EXPECT_EQ(page->display()->firstWndNo(), first);
    EXPECT_EQ(page->display()->getWindowMode(), 4);
    EXPECT_EQ(page->recordList()->firstWndNo(), first);
    EXPECT_EQ(page->recordTime()->firstWndNo(), first);
    page->resize(1280, 800);
    page->show();
    EXPECT_EQ(page->deviceForm()->isVisible(), source == 0);
    EXPECT_EQ(page->localForm()->isVisible(), source == 1);
    EXPECT_FALSE(page->recordList()->isVisible());
    // The record panel starts folded, and the last of the page's toggles unfolds it. The mode
    // switch further down relies on the panel being open.
    page->findChildren<QToolButton*>(QStringLiteral("ToggleButton")).last()->click();
    EXPECT_TRUE(page->recordList()->isVisible());
    widgettest::saveScreenshot(*page,
                               source == 0 ? QStringLiteral("_remote_file") : QStringLiteral("_local_file"));
    page->toolBar()->modeBox()->setCurrentIndex(1);
    EXPECT_TRUE(page->recordTime()->isVisible());
    EXPECT_FALSE(page->recordList()->isVisible());
    EXPECT_FALSE(page->slider()->isVisible());
    widgettest::saveScreenshot(*page,
                               source == 0 ? QStringLiteral("_remote_time") : QStringLiteral("_local_time"));
  }
}

// The search forms are as wide as their fields need: the begin and end show
// whole also in a larger font than the designed width was chosen for.
TEST_F(PlaybackPageTest, TheBeginAndEndShowWholeInALargerFont) {
  // The font belongs to the whole application, so it is put back at the end. The checks in the
  // loops are EXPECT and not ASSERT, as an early return would leave the large font to the tests
  // that follow.
  const QFont before = QApplication::font();
  // Whole-number arithmetic: a 9 point font is tried as 9 and as 9 * 3 / 2 = 13 points.
  for (const int points : {before.pointSize(), before.pointSize() * 3 / 2}) {
    for (const int source : {0, 1}) {
      SCOPED_TRACE(QStringLiteral("%1 pt, source %2").arg(points).arg(source).toStdString());
      QFont font = before;
      font.setPointSize(points);
      QApplication::setFont(font);
      // Built after the font is set, so that widths chosen during construction are chosen for that
      // font.
      CPlaybackWidget page(nullptr, source == 0 ? 256 : 320, source);
      page.resize(1280, 800);
      page.show();
      // Lets the pending layout work finish before the fields are measured.
      QApplication::processEvents();
      EXPECT_EQ(widgettest::clippedFields(page), "");
      if (source == 0) widgettest::saveScreenshot(page, QStringLiteral("-%1pt").arg(points));
    }
  }
  QApplication::setFont(before);
}

TEST_F(PlaybackPageTest, PendingKeysFollowQueriesAndFinalAnswers) {
  CPlaybackWidget page(nullptr, 256, 0);
  QSignalSpy state(&page, &CPlaybackWidget::searchStateChanged);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  // Keys form a list and not a set: channel 7_1 asked twice stands there twice, and each final
  // answer takes off one. Result 1 delivers a file and keeps the key, while 0, -1 and -2 end one
  // query. The state signal says true only when the first key arrives. It says false whenever a
  // final answer leaves no key, so the stray end at the bottom gives a second false.
  const struct {
    const char* step;
    int device;
    int channel;
    int result;  // 99: a query
    const char* keys;
    QList<bool> states;
  } steps[] = {
      {"start", -101, 0, 99, "", {}},
      {"first", 7, 0, 99, "7_0", {true}},
      {"second", 7, 1, 99, "7_0,7_1", {true}},
      {"again", 7, 1, 99, "7_0,7_1,7_1", {true}},
      {"a file", 7, 1, 1, "7_0,7_1,7_1", {true}},
      {"one end", 7, 1, -2, "7_0,7_1", {true}},
      {"unknown end", 9, 9, -1, "7_0,7_1", {true}},
      {"no files", 7, 0, -1, "7_1", {true}},
      {"last", 7, 1, 0, "", {true, false}},
      {"stray end", 7, 1, -2, "", {true, false, false}},
  };
  for (const auto& s : steps) {
    if (s.result == 99)
      page.onQueryDeviceRecord(s.device, s.channel, day(0), day(23), 0, 0);
    else
      emit logic->recordSearched(s.device, s.channel,
                                 record(s.device, s.channel, 3, kMorning, kMorning + 60, "f"), s.result);
    EXPECT_EQ(page.pendingKeys().join(','), QLatin1String(s.keys)) << s.step;
    // Collected anew from the first signal on, so the states in the table are the whole history up
    // to that step and not just the step's own signals.
    QList<bool> seen;
    for (const auto& e : state) seen << e[0].toBool();
    EXPECT_EQ(seen, s.states) << s.step;
  }
  // The repeated query for 7_1 went to the engine as well; it is not merged with the running one.
  EXPECT_EQ(fakeEngine().callsOf("QueryDeviceRecord(").size(), 4u);
  // The answer comes back through the argument. It starts as true so that the false can only have
  // been written by the page.
  bool searching = true;
  page.onIsSearching(searching);
  EXPECT_FALSE(searching);
}

TEST_F(PlaybackPageTest, ASearchWithoutFinalAnswerEnds) {
  CPlaybackWidget page(nullptr, 256, 0);
  // Shortened before the query, which starts the timer. The fake engine gives no final answer
  // here, so only the time-out can empty the keys. The real length is checked through the constant
  // at the end, since a test cannot wait 60 seconds.
  page.searchTimer()->setInterval(1);
  QSignalSpy state(&page, &CPlaybackWidget::searchStateChanged);
  page.onQueryDeviceRecord(7, 0, day(0), day(23), 0, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page.pendingKeys().isEmpty(); }));
  EXPECT_EQ(state.size(), 2);
  EXPECT_FALSE(state.last()[0].toBool());
  EXPECT_EQ(toastText(), QStringLiteral("Some channels did not answer the search"));
  EXPECT_EQ(page.searchTimer()->interval(), 1);
  EXPECT_EQ(CPlaybackWidget::kSearchTimeoutMs, 60000);
}

TEST_F(PlaybackPageTest, DeviceSearchEmptiesPanelsAndListsAnswers) {
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  tick(7, 0);
  tick(7, 2);
  // A left-over record, so that the empty list after the click shows a real clearing.
  page.recordList()->onRecordSearched(7, 0, record(7, 0, 3, kMorning, kMorning + 60, "old"), 1);
  page.deviceForm()->beginEdit()->setDateTime(day(0));
  page.deviceForm()->endEdit()->setDateTime(day(23));
  takeCallsOf("");
  page.deviceForm()->findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
  EXPECT_EQ(page.recordList()->storedCount(), 0);
  // No window was opened in this test, yet sixteen stops are expected: the page does not ask first
  // which windows play.
  const auto stops = takeCallsOf("StopPlayback(");
  EXPECT_EQ(stops.size(), 16u);
  // One key for each ticked channel; 7_1 and 7_3 are not ticked and are not asked for.
  EXPECT_EQ(page.pendingKeys(), (QStringList{QStringLiteral("7_0"), QStringLiteral("7_2")}));
  EXPECT_TRUE(page.recordList()->isVisible());
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (int i = 0; i < 3; ++i)
    emit logic->recordSearched(7, 0, record(7, 0, 3, kMorning + i * 60, kMorning + i * 60 + 50, "f"), 1);
  emit logic->recordSearched(7, 0, Kelm_RecordInfo{}, -2);
  // The three records are stored but not shown yet, because 7_2 is still pending. Its final
  // answer, though it brings no file, empties the keys and lets all three rows appear at once.
  EXPECT_EQ(page.recordList()->model()->rowCount(), 0);
  emit logic->recordSearched(7, 2, Kelm_RecordInfo{}, -1);
  EXPECT_EQ(page.recordList()->model()->rowCount(), 3);
  widgettest::saveScreenshot(page);

  // A second search while one runs is refused by the form.
  page.onQueryDeviceRecord(7, 0, day(0), day(23), 0, 0);
  page.deviceForm()->findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
  EXPECT_EQ(toastText(), QStringLiteral("Some record is searching, please wait"));
}

TEST_F(PlaybackPageTest, PlayingFromTheListAndTheTimePanel) {
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  // Marks channel 7_1 as playing in the page's third window. This makes the record called busy
  // unplayable and also takes window 258 out of the choice for the last play of this test.
  page.display()->onOpenVideo(258, packChannel(7, 1));
  const Kelm_RecordInfo busy = record(7, 1, 3, kMorning, kMorning + 60, "busy");
  const Kelm_RecordInfo free = record(7, 0, 3, kMorning, kMorning + 60, "free");
  takeCallsOf("");
  // One busy channel refuses the whole batch, so the free record is not played either. The message
  // counts channels from one: channel 1 is shown as channel 2.
  page.onPlaybackRecordsByFile({free, busy});
  EXPECT_EQ(toastText(), QStringLiteral("Device NVR channel 2 is playing, close this channel first please"));
  EXPECT_TRUE(takeCallsOf("PlaybackByFile(").empty());

  page.onPlaybackRecordsByFile({free});
  // The first number is the window and the fourth argument the start time, where 0 means that none
  // was chosen. Playing from the time panel below fills it in.
  EXPECT_EQ(takeCallsOf("PlaybackByFile("), std::vector<std::string>{"PlaybackByFile(256,p,1,0,0,p,p)"});
  EXPECT_EQ(page.currentWnd(), 256);  // the playing window stays active
  EXPECT_EQ(page.recordTime()->timePanel()->rowText(0), QStringLiteral("(1) NVR-1"));
  // The bar follows the playing window: it offers Pause, and Pause goes there.
  EXPECT_TRUE(page.toolBar()->button(CPlaybackToolBtnPanel::PlayId)->isChecked());
  // The engine has to report a playing window, otherwise Play/Pause would turn to the list's
  // selection instead of pausing.
  setStatus(1, 2);
  takeCallsOf("");
  page.onPlayOrPause();
  EXPECT_EQ(takeCallsOf("PasuePlayback("), std::vector<std::string>{"PasuePlayback(256)"});
  setStatus(0, 0);

  {
    std::lock_guard lock(fakeEngine().mutex);
    // From here on the engine refuses to play. The request still goes out and the window still
    // becomes current, but the button falls back to Play.
    fakeEngine().playbackResult = -37;
  }
  page.onPlaybackRecordsByFile({free});  // the next file goes to the next window
  EXPECT_FALSE(page.toolBar()->button(CPlaybackToolBtnPanel::PlayId)->isChecked());
  EXPECT_EQ(page.currentWnd(), 257);

  // The search for a window goes on behind the current one, 257. Window 258 holds channel 7_1, so
  // the record lands in 259, starting 30 seconds into the file.
  page.onPlaybackRecordsByTime(3, {free}, QDateTime::fromSecsSinceEpoch(kMorning + 30));
  std::string second("PlaybackByFile(259,p,1,");
  second.append(std::to_string(kMorning + 30)).append(",0,p,p)");
  const std::vector<std::string> plays = {"PlaybackByFile(257,p,1,0,0,p,p)", second};
  EXPECT_EQ(takeCallsOf("PlaybackByFile("), plays);
}

TEST_F(PlaybackPageTest, OpenFileChecksThePath) {
  CPlaybackWidget page(nullptr, 320, 1);
  QString answer;
  // Takes the place of the file dialog. The lambda refers to the variable, so each case only has
  // to set the answer before it clicks.
  page.setAskFile([&] { return answer; });
  // Real files in the test's folder, their paths padded to 107 and 108 bytes.
  const QString folder = m_folder.path() + QLatin1Char('/');
  // Length is counted in bytes of the local encoding, not in characters. A file is created only
  // when the path hits the wanted size exactly; a folder that is already longer would give a
  // longer path and no file.
  auto padded = [&](int bytes, QChar fill) {
    QString path = folder;
    while (path.toLocal8Bit().size() < bytes) path += fill;
    QFile file(path);
    if (path.toLocal8Bit().size() == bytes && file.open(QIODevice::WriteOnly)) file.close();
    return path;
  };
  const QString gone = folder + QStringLiteral("gone.h265x");
  // 107 bytes is the longest path accepted and 108 the first refused. The path with 40 wide
  // characters is short in characters, but in UTF-8 each takes three bytes, 120 in all. That file
  // is never created and the message still speaks of the length, so length is checked before
  // existence. An empty answer, a cancelled dialog, does nothing and says nothing.
  const struct {
    QString path;
    QString toast;
    bool plays;
  } cases[] = {{QString(), QString(), false},
               {padded(107, QLatin1Char('a')), QString(), true},
               {padded(108, QLatin1Char('b')),
                QStringLiteral("Open file failed, the record file path was too long"), false},
               {folder + QString(40, QChar(0x6587)),
                QStringLiteral("Open file failed, the record file path was too long"), false},
               {gone, QStringLiteral("The record file no longer exists: ") + gone, false}};
  for (const auto& c : cases) {
    answer = c.path;
    clearToast();
    takeCallsOf("");
    page.toolBar()->button(CPlaybackToolBtnPanel::OpenFileId)->click();
    EXPECT_EQ(toastText(), c.toast) << c.path.toLocal8Bit().size();
    EXPECT_EQ(takeCallsOf("PlaybackByFile(320,p,1,0,0,p,p)").size(), c.plays ? 1u : 0u)
        << c.path.toLocal8Bit().size();
  }
  // An occupied window is reported ahead of any trouble with the path: the file named next is not
  // created by the test, yet the message is about the window.
  page.display()->onOpenVideo(320, packChannel(7, 0));
  answer = QStringLiteral("/a.h265x");
  page.onOpenFile();
  EXPECT_EQ(toastText(), QStringLiteral("this window is playing, please close video first"));
}

TEST_F(PlaybackPageTest, NoticesSliderAndActivation) {
  CPlaybackWidget page(nullptr, 256, 0);
  page.resize(1280, 800);
  page.show();
  // Stop notices count only for this page's 64 windows.
  page.display()->onOpenVideo(256 + 3, packChannel(7, 0));
  // Window 320 is the first one of the other page. Device and channel match the open video, so
  // only the window number can tell that the notice is not meant for this page.
  page.onStoped(true, 7, 0, 256 + 64);
  EXPECT_TRUE(page.display()->isChannelPlaying(7, 0));
  page.onStoped(true, 7, 0, 256 + 3);
  EXPECT_FALSE(page.display()->isChannelPlaying(7, 0));
  // With false the same notice means the opposite: the channel counts as playing in that window
  // from now on.
  page.onStoped(false, 7, 1, 256 + 2);
  EXPECT_TRUE(page.display()->isChannelPlaying(7, 1));

  page.onPlayTimeChanged(256, 420, int(kMorning + 5));
  EXPECT_EQ(page.slider()->value(), 420);
  EXPECT_EQ(page.recordTime()->timePanel()->strip(0)->currentTime(),
            QDateTime::fromSecsSinceEpoch(kMorning + 5));
  // A position of -1 marks the end of a file and takes the slider back to 0. In file mode the
  // button then offers Play, while in time mode it keeps the Pause look because the next file
  // follows.
  page.onPlayTimeChanged(256, -1, 0);
  EXPECT_EQ(page.slider()->value(), 0);
  EXPECT_FALSE(page.toolBar()->button(CPlaybackToolBtnPanel::PlayId)->isChecked());  // file mode: Play
  page.toolBar()->modeBox()->setCurrentIndex(1);
  page.onPlayTimeChanged(256, -1, 0);
  EXPECT_TRUE(
      page.toolBar()->button(CPlaybackToolBtnPanel::PlayId)->isChecked());  // time mode: the next file
  page.toolBar()->modeBox()->setCurrentIndex(0);

  QSlider* slider = page.slider();
  const int same = slider->width() / 2;
  // The slider is put on the very value a release at half its width stands for, so that release
  // changes nothing and must not seek. On a slider 600 wide, 300 / 600 * 1000 gives 500; the
  // release at a quarter, 150, gives 250 and does seek.
  slider->setValue(int(double(same) / slider->width() * 1000));
  takeCallsOf("");
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(same, slider->height() / 2));
  EXPECT_TRUE(takeCallsOf("SeekPlayback(").empty());
  const int quarter = slider->width() / 4;
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(quarter, slider->height() / 2));
  const int v = int(double(quarter) / slider->width() * 1000);
  const std::vector<std::string> seek{"SeekPlayback(256," + std::to_string(v) + ")"};
  EXPECT_EQ(takeCallsOf("SeekPlayback("), seek);

  // Index within the page, engine answers, resulting window and look. An index below zero falls
  // back to the first window, so -3 gives 256, while 2 gives 256 + 2 = 258. The Pause look needs
  // status 1 together with a kind other than 0: a status of 2, a kind of 0 or a negative answer
  // each leave the Play look.
  const struct {
    int index;
    int status;
    int kind;
    int wnd;
    bool pauseLook;
  } activations[] = {{-3, 1, 2, 256, true},
                     {2, 2, 2, 258, false},
                     {1, 1, 3, 257, true},
                     {5, 1, 0, 261, false},
                     {4, -23, 2, 260, false}};
  for (const auto& a : activations) {
    setStatus(a.status, a.kind);
    page.onActiveWnd(a.index);
    EXPECT_EQ(page.currentWnd(), a.wnd) << a.index;
    EXPECT_EQ(page.toolBar()->button(CPlaybackToolBtnPanel::PlayId)->isChecked(), a.pauseLook) << a.index;
  }
  setStatus(1, 2);
  {
    std::lock_guard lock(fakeEngine().mutex);
    // 1024 is normal speed, so 4096 is four times as fast. Activating the window is enough for the
    // bar to take over its speed.
    fakeEngine().playSpeed = 4096;
  }
  page.onActiveWnd(0);
  EXPECT_EQ(page.toolBar()->button(CPlaybackToolBtnPanel::FastId)->toolTip(), QStringLiteral("Fast X4"));
}

TEST_F(PlaybackPageTest, ControlsGoToTheCurrentPanel) {
  CPlaybackWidget page(nullptr, 256, 0);
  page.onActiveWnd(2);
  takeCallsOf("");
  setStatus(1, 2);
  page.onPlayOrPause();
  page.onSlowBtnClicked();
  page.onFastBtnClicked();
  page.onNextFrame();
  page.onStopBtnClicked();
  std::vector<std::string> calls;
  // The page also asks the engine for states along the way, and those calls are recorded too. Only
  // names ending in Playback or Frame are compared, in the order they were made.
  for (const std::string& c : fakeEngine().takeCalls())
    if (c.find("Playback(") != std::string::npos || c.find("Frame(") != std::string::npos) calls.push_back(c);
  EXPECT_EQ(calls, (std::vector<std::string>{"PasuePlayback(258)", "SlowPlayback(258)", "FastPlayback(258)",
                                             "PlaybackNextFrame(258)", "StopPlayback(258)"}));
  setStatus(0, 2);
  page.onPlayOrPause();  // nothing plays: the list plays its selection
  EXPECT_EQ(toastText(), QStringLiteral("Please select a record file!"));

  // Answers go to the panel of the current mode only.
  page.toolBar()->modeBox()->setCurrentIndex(1);
  emit CGlobalLogic::Instance()->recordSearched(7, 0, record(7, 0, 3, kMorning, kMorning + 60, "t"), 1);
  // lastRow is the index of the last used row: 0 means one channel is shown and -1 means none.
  EXPECT_EQ(page.recordTime()->lastRow(), 0);
  EXPECT_EQ(page.recordList()->storedCount(), 0);
  page.toolBar()->modeBox()->setCurrentIndex(0);
  emit CGlobalLogic::Instance()->recordSearched(7, 1, record(7, 1, 3, kMorning, kMorning + 60, "l"), 1);
  EXPECT_EQ(page.recordTime()->lastRow(), 0);
  EXPECT_EQ(page.recordList()->storedCount(), 1);

  // Back on the time axis, it shows every record the search found, also
  // those answered while the file list was shown; each once.
  page.toolBar()->modeBox()->setCurrentIndex(1);
  EXPECT_EQ(page.recordTime()->lastRow(), 1);
  EXPECT_EQ(page.recordTime()->timePanel()->rowText(0), QStringLiteral("(1) NVR-1"));
  EXPECT_EQ(page.recordTime()->timePanel()->rowText(1), QStringLiteral("(2) NVR-2"));
  page.toolBar()->modeBox()->setCurrentIndex(0);
  page.toolBar()->modeBox()->setCurrentIndex(1);
  EXPECT_EQ(page.recordTime()->lastRow(), 1);

  // A new search starts both panels empty.
  page.onSearchRecord_CloseAllPlayBack();
  EXPECT_EQ(page.recordTime()->lastRow(), -1);
  // Switching away and back refills the time panel from what the page remembers, so old records
  // would return if only the panel had been emptied.
  page.toolBar()->modeBox()->setCurrentIndex(0);
  page.toolBar()->modeBox()->setCurrentIndex(1);
  EXPECT_EQ(page.recordTime()->lastRow(), -1) << "nothing of the old search comes back";
}

// Both toggles show a picture folded and unfolded in each skin; without one
// the slim toggle is an empty strip nobody finds.
TEST_F(PlaybackPageTest, PanelTogglesHaveTheirPicturesInEachSkin) {
  for (const char* theme : {"default", "dark"}) {
    // Chosen before the page is built, so that the toggles load their pictures from this skin.
    useSkin(QLatin1String(theme));
    CPlaybackWidget page(nullptr, 256, 0);
    const QList<QToolButton*> toggles = page.findChildren<QToolButton*>(QStringLiteral("ToggleButton"));
    EXPECT_EQ(toggles.size(), 2) << theme;
    for (const QToolButton* toggle : toggles)
      for (QIcon::State state : {QIcon::Off, QIcon::On})
        // Asked for a state it lacks, the icon lends the other state's picture:
        // only the state's own sizes tell whether its file was read.
        EXPECT_EQ(toggle->icon().availableSizes(QIcon::Normal, state), QList<QSize>{toggle->iconSize()})
            << theme << " " << toggle->iconSize().width() << " " << int(state);
  }
}

}  // namespace
