// The display host on the recording fake engine: windows registered as the
// split grows, its own block of engine windows only, titles, the split's
// drawing, digital zoom in picture units, the overlay texts and outlines, the
// window menu, full screen with Escape, the stream switch of a double click,
// and the PTZ right.
#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CDisplayWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "CWndTitleBar.h"
#include "GridFixture.h"
#include "PictureRegion.h"
#include "QSubWidget.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"

namespace {

using facadetest::fakeEngine;
using PictureRegion::Span;

class DisplayHostTest : public gridtest::GridTest {
 protected:
  void addDevice(int id, const char* name) {
    fakeEngine().addDevice(id, 1, 16, 0);
    std::lock_guard lock(fakeEngine().mutex);
    std::snprintf(fakeEngine().devices[id].Name, sizeof fakeEngine().devices[id].Name, "%s", name);
  }
  static QStringList menuTexts(QMenu& menu) {
    QStringList texts;
    for (QAction* a : menu.actions()) {
      texts << a->text();
      if (a->menu())
        for (QAction* sub : a->menu()->actions()) texts << QStringLiteral("  ") + sub->text();
    }
    return texts;
  }
  static QAction* actionWithCode(QMenu& menu, int code) {
    for (QAction* a : menu.findChildren<QAction*>()) {
      if (!a->menu() && a->data().isValid() && a->data().toInt() == code) return a;
    }
    return nullptr;
  }
};

TEST_F(DisplayHostTest, ASecondPageKeepsOnlyItsOwnWindows) {
  addDevice(3, "Gate");
  CDisplayWidget host(nullptr, 0, 64, 16);
  EXPECT_EQ(host.registeredCount(), 16);
  const auto created = fakeEngine().callsOf("CreatePlayWindow(");
  ASSERT_EQ(created.size(), 16u);
  EXPECT_EQ(created.front(), "CreatePlayWindow(64,p,0)");
  EXPECT_EQ(created.back(), "CreatePlayWindow(79,p,0)");

  CVideoWnd* grid = host.grid();
  host.onOpenVideo(5, packChannel(3, 0));
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(grid->GetVideoWidget(grid->GetWndHandle(i))->isPlaying()) << i;
  host.onOpenVideo(69, packChannel(3, 0));
  CVideoWidget* fifth = grid->GetVideoWidget(grid->GetWndHandle(5));
  EXPECT_TRUE(fifth->isPlaying());
  EXPECT_EQ(fifth->title(), QStringLiteral("Gate_CH01"));
  EXPECT_EQ(host.wndChannel(5), packChannel(3, 0));
  host.onOpenVideo(70, packChannel(3, 11));
  EXPECT_EQ(grid->GetVideoWidget(grid->GetWndHandle(6))->title(), QStringLiteral("Gate_CH12"));

  host.onCloseVideo(5);  // another page's window
  EXPECT_TRUE(fifth->isPlaying());
  host.onCloseVideo(69);
  EXPECT_FALSE(fifth->isPlaying());
  EXPECT_TRUE(fifth->title().isEmpty());
  EXPECT_EQ(host.wndChannel(5), 0);
}

TEST_F(DisplayHostTest, SplitChangesDrawAndRegisterWindows) {
  addDevice(4, "Yard");
  CDisplayWidget host(nullptr, 0, 0, 16);
  QSignalSpy active(&host, &CDisplayWidget::activeWnd);
  host.grid()->SetActiveWnd(7);
  fakeEngine().takeCalls();

  host.setWindowMode(4);
  EXPECT_EQ(host.getWindowMode(), 4);
  const auto render = takeCallsOf("SetPlayRenderStatus(");
  EXPECT_EQ(render, (std::vector<std::string>{"SetPlayRenderStatus(0,4,1)", "SetPlayRenderStatus(4,64,0)"}));
  ASSERT_EQ(active.count(), 1);
  EXPECT_EQ(active.at(0).at(0).toInt(), 0);
  EXPECT_EQ(host.grid()->GetActiveWndIndex(), 0);

  // The engine already plays in window 20, which this host has never registered.
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().windows[20] = {4, 2};
    fakeEngine().recordingWindows.insert(20);
  }
  host.setWindowMode(25);
  const auto created = fakeEngine().callsOf("CreatePlayWindow(");
  ASSERT_EQ(created.size(), 9u);
  EXPECT_EQ(created.front(), "CreatePlayWindow(16,p,0)");
  EXPECT_EQ(created.back(), "CreatePlayWindow(24,p,0)");
  EXPECT_EQ(host.registeredCount(), 25);
  CVideoWidget* twentieth = host.grid()->GetVideoWidget(host.grid()->GetWndHandle(20));
  EXPECT_TRUE(twentieth->isPlaying());
  EXPECT_EQ(twentieth->title(), QStringLiteral("Yard_CH03"));
  // Growing does not move the active window.
  EXPECT_EQ(active.count(), 1);
}

// A host that goes takes its surfaces back from the engine before they are
// destroyed, except from windows a newer host has registered since.
// A live page's grid at the program's smallest main window (1080 x 720, the
// device tree beside it): at every split each playing window's title keeps
// its channel and as much of the device name as fits, the buttons giving way
// where the window is narrow. A long name keeps its beginning and its end,
// where a recorder's number stands; a short one shows whole; a whole window
// shows the long one whole.
TEST_F(DisplayHostTest, TitlesKeepTheChannelAndAsMuchOfTheNameAsFitsAtEverySplit) {
  const QString longName = QStringLiteral("Recorder at the north gate 12");
  addDevice(3, longName.toLatin1().constData());
  addDevice(4, "Gate");
  CDisplayWidget host(nullptr, 0, 0, 1);
  host.resize(830, 560);
  host.show();
  CVideoWnd* grid = host.grid();
  for (const int split : {1, 16, 36, 64}) {
    SCOPED_TRACE(split);
    host.setWindowMode(split);
    const int last = split - 1;
    for (const auto& [window, device] : {std::pair{0, 3}, std::pair{last, 4}}) {
      host.onOpenVideo(window, packChannel(device, 4));
      CVideoWidget* w = grid->GetVideoWidget(grid->GetWndHandle(window));
      CWndTitleBar* bar = w->bar();
      // The grid lays its windows out, and the bar follows its window.
      ASSERT_TRUE(kelmtest::waitFor([&] {
        QCoreApplication::processEvents();
        return w->isVisible() && bar->isVisible() && bar->width() + 4 == w->width() &&
               w->width() <= 830 / int(std::sqrt(double(split))) + 2;
      })) << "window "
          << window << " visible " << w->isVisible() << " bar " << bar->isVisible() << " " << bar->width()
          << " of " << w->width();
      const QString shown = bar->shownTitle();
      SCOPED_TRACE(shown.toStdString());
      EXPECT_TRUE(shown.endsWith(QStringLiteral("_CH05"))) << "the channel always shows";
      EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown),
                bar->titleRect().width() - CWndTitleBar::kTitleIndent)
          << "the title fits its place";
      for (QAction* button : bar->buttons())
        EXPECT_FALSE(bar->buttonRect(button).intersects(bar->titleRect())) << "no button over the title";
      const QString name = shown.chopped(5);
      if (device == 4 || split == 1) {
        EXPECT_EQ(shown, w->title()) << "a title with room shows whole";
        continue;
      }
      EXPECT_TRUE(name.startsWith(QStringLiteral("Rec"))) << "the name's beginning shows";
      EXPECT_TRUE(name.endsWith(QStringLiteral("12"))) << "and its end, the recorder's number";
      EXPECT_GE(name.size(), CWndTitleBar::kMinHeadChars) << "with as much of the name as fits";
    }
    // A short title keeps the buttons a long one gave up.
    CWndTitleBar* shortBar = grid->GetVideoWidget(grid->GetWndHandle(last))->bar();
    CWndTitleBar* longBar = grid->GetVideoWidget(grid->GetWndHandle(0))->bar();
    int shortDropped = 0;
    int longDropped = 0;
    for (QAction* button : shortBar->buttons()) shortDropped += shortBar->isDropped(button) ? 1 : 0;
    for (QAction* button : longBar->buttons()) longDropped += longBar->isDropped(button) ? 1 : 0;
    if (split > 1) { EXPECT_LE(shortDropped, longDropped); }
    widgettest::saveScreenshot(host, QStringLiteral("_split%1").arg(split));
  }
  // Wide again, every button is back.
  host.setWindowMode(1);
  CWndTitleBar* bar = grid->GetVideoWidget(grid->GetWndHandle(0))->bar();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    QCoreApplication::processEvents();
    return bar->width() > 700;
  }));
  for (QAction* button : bar->buttons())
    EXPECT_FALSE(bar->isDropped(button)) << button->objectName().toStdString();
}

// Whether the cell's top strip, where the bar stands while it plays, shows
// the title's white text.
bool stripShowsTitle(CVideoWidget& window) {
  const QImage image = window.cell()->grab().toImage();
  for (int y = 0; y < QSubWidget::kBarHeight; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).lightness() > 200) return true;
  return false;
}

// A window that says why it plays nothing keeps the title of the camera it
// is for beside the words: one whose device dropped (its video closed) and
// one whose open failed before it ever played, which the run-time data names.
// Words taken back, or a new video, leave no title behind them.
TEST_F(DisplayHostTest, OfflineAndFailedWindowsKeepTheCamerasTitleBesideTheWords) {
  addDevice(3, "Gate");
  CDisplayWidget host(nullptr, 0, 0, 16);
  host.resize(830, 560);
  host.show();
  CVideoWnd* grid = host.grid();
  CVideoWidget& dropped = *grid->GetVideoWidget(grid->GetWndHandle(2));
  CVideoWidget& failed = *grid->GetVideoWidget(grid->GetWndHandle(7));
  CVideoWidget& idle = *grid->GetVideoWidget(grid->GetWndHandle(9));

  host.onOpenVideo(2, packChannel(3, 1));
  ASSERT_EQ(dropped.title(), QStringLiteral("Gate_CH02"));
  host.onWindowMessage(2, QStringLiteral("Offline"));
  host.onCloseVideo(2);
  CGlobalData::Instance()->addPlayInfo(3, 4, 7, 1, false, false);
  host.onWindowMessage(7, QStringLiteral("Timeout"));
  for (CVideoWidget* w : {&dropped, &failed}) {
    EXPECT_FALSE(w->isPlaying());
    EXPECT_FALSE(w->cell()->message().isEmpty());
  }
  EXPECT_EQ(dropped.title(), QStringLiteral("Gate_CH02"));
  EXPECT_EQ(failed.title(), QStringLiteral("Gate_CH05"));
  host.onCloseVideo(7);  // a late close of the failed open keeps it
  EXPECT_EQ(failed.title(), QStringLiteral("Gate_CH05"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(stripShowsTitle(dropped));
  EXPECT_TRUE(stripShowsTitle(failed));
  EXPECT_FALSE(stripShowsTitle(idle)) << "a window without words shows no title";
  widgettest::saveScreenshot(host, QStringLiteral("_offline_and_failed"));

  // The failed window's words are taken back (the operator closed it); the
  // dropped one plays again and says nothing.
  host.onWindowMessage(7, QString());
  EXPECT_TRUE(failed.title().isEmpty());
  EXPECT_FALSE(stripShowsTitle(failed));
  host.onOpenVideo(2, packChannel(3, 1));
  EXPECT_TRUE(dropped.cell()->message().isEmpty());
  EXPECT_EQ(dropped.title(), QStringLiteral("Gate_CH02"));
  host.onCloseVideo(2);
  EXPECT_TRUE(dropped.title().isEmpty()) << "a plain close clears the title";
  CGlobalData::Instance()->removePlayInfoByWnd(7);
}

TEST_F(DisplayHostTest, AHostThatGoesTakesBackOnlyTheSurfacesItsWindowsStillHave) {
  const auto takenBack = [] {
    std::vector<std::string> out;
    for (const std::string& c : fakeEngine().callsOf("CreatePlayWindow("))
      if (c.find(",null,") != std::string::npos) out.push_back(c);
    return out;
  };
  auto older = std::make_unique<CDisplayWidget>(nullptr, 0, 64, 4);
  auto newer = std::make_unique<CDisplayWidget>(nullptr, 0, 64, 1);
  older.reset();
  EXPECT_EQ(takenBack(),
            (std::vector<std::string>{"CreatePlayWindow(65,null,0)", "CreatePlayWindow(66,null,0)",
                                      "CreatePlayWindow(67,null,0)"}));
  newer.reset();
  EXPECT_EQ(takenBack().size(), 4u);
  EXPECT_EQ(takenBack().back(), "CreatePlayWindow(64,null,0)");
}

TEST_F(DisplayHostTest, PlaybackHostsRegisterPlaybackWindowsWithoutTitles) {
  addDevice(8, "Dock");
  CDisplayWidget host(nullptr, 2, 256, 4);
  EXPECT_EQ(fakeEngine().callsOf("CreatePlayWindow(").front(), "CreatePlayWindow(256,p,1)");
  EXPECT_TRUE(fakeEngine().callsOf("RegisterAllCallback(").empty());
  host.onOpenVideo(257, packChannel(8, 0));
  CVideoWidget* second = host.grid()->GetVideoWidget(host.grid()->GetWndHandle(1));
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(second->title().isEmpty());
}

struct ZoomCase {
  const char* name;
  QPoint p1, p2;
  QSize surface;
  Span current;
  std::optional<Span> expected;
};

class ZoomMaths : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomMaths, SelectionsBecomeSourceRectangles) {
  const ZoomCase& c = GetParam();
  EXPECT_EQ(PictureRegion::zoomSelection(c.p1, c.p2, c.surface, c.current), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomMaths,
    ::testing::Values(
        ZoomCase{"quarter", {0, 0}, {200, 150}, {400, 300}, {}, Span{0, 0, 4096, 4096}},
        ZoomCase{"dragged backwards", {300, 225}, {100, 75}, {400, 300}, {}, Span{2048, 2048, 6144, 6144}},
        // Inside a zoom already on, the selection is taken within it.
        ZoomCase{"nested",
                 {100, 75},
                 {300, 225},
                 {400, 300},
                 Span{0, 0, 4096, 4096},
                 Span{1024, 1024, 3072, 3072}},
        ZoomCase{"zero width", {50, 10}, {50, 200}, {400, 300}, {}, PictureRegion::kWholePicture},
        // A surface without width or height has nothing to select in.
        ZoomCase{"no surface width", {0, 0}, {10, 10}, {0, 300}, {}, std::nullopt},
        ZoomCase{"no surface height", {0, 0}, {10, 10}, {400, 0}, {}, std::nullopt}),
    [](const auto& info) {
      QString name = QString::fromLatin1(info.param.name);
      return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

TEST_F(DisplayHostTest, DigitalZoomGoesToTheEngineAndNests) {
  CDisplayWidget host(nullptr, 0, 0, 4);
  host.resize(800, 600);
  host.show();
  void* hWnd = host.grid()->GetWndHandle(0);
  QSubWidget* cell = host.grid()->GetVideoWidget(hWnd)->cell();
  const QSize s = cell->surface()->size();
  ASSERT_GT(s.width(), 0);
  host.setDigitalZoom(true);
  EXPECT_TRUE(host.isDigitalZoomOn());
  fakeEngine().takeCalls();

  // The fake engine refuses (false): the zoom rectangle stays unset.
  QMetaObject::invokeMethod(host.grid(), "sig_SelectRegion", Q_ARG(void*, hWnd), Q_ARG(QPoint, QPoint(0, 0)),
                            Q_ARG(QPoint, QPoint(s.width() / 2, s.height() / 2)), Q_ARG(int, s.width()),
                            Q_ARG(int, s.height()));
  EXPECT_EQ(takeCallsOf("DisplayRegion(").size(), 1u);
  EXPECT_TRUE(cell->GetZoomRect().isNull());

  host.setDigitalZoom(false);
  EXPECT_FALSE(host.isDigitalZoomOn());
  EXPECT_EQ(takeCallsOf("DisplayRegion("),
            (std::vector<std::string>{"DisplayRegion(0,0,0,8192,8192,0,0,0)"}));
}

TEST_F(DisplayHostTest, OverlayTextAndOutline) {
  EXPECT_EQ(CDisplayWidget::rateText(25, 2100), QStringLiteral("Frame Rate:25FPS,Bit Rate:2.05Mb/s"));
  EXPECT_EQ(CDisplayWidget::rateText(12, 512), QStringLiteral("Frame Rate:12FPS,Bit Rate:0.5Mb/s"));

  CDisplayWidget host(nullptr, 0, 0, 4);
  host.resize(800, 600);
  host.show();
  void* hWnd = host.grid()->GetWndHandle(1);
  QPoint topLeft;
  const QRect surface = host.grid()->GetVideoRect(hWnd, topLeft);
  ASSERT_FALSE(surface.isEmpty());
  QImage picture(surface.size(), QImage::Format_RGB32);
  const auto draw = [&] {
    picture.fill(Qt::black);
    QPainter painter(&picture);
    return host.drawOverlay(1, &painter, hWnd, 704, 576, 25, 2100);
  };
  EXPECT_EQ(draw(), 1);
  EXPECT_EQ(picture.pixelColor(surface.width() / 2, 1), QColor(Qt::black));

  host.setRegionRect(1, 0, 0, 4096, 8192);
  EXPECT_TRUE(host.hasRegion(1));
  EXPECT_EQ(draw(), 1);
  // The outline's right edge runs down the middle of the surface.
  EXPECT_EQ(picture.pixelColor(surface.width() / 2, surface.height() / 2), QColor(0, 255, 0));
  host.setRegionRect(1, 0, 0, 0, 8192);
  EXPECT_FALSE(host.hasRegion(1));

  CMainIni::setShowBitRate(true);
  EXPECT_EQ(draw(), 1);
  bool green = false;
  for (int x = 0; x < 60 && !green; ++x)
    for (int y = 0; y < 20 && !green; ++y) green = picture.pixelColor(x, y).green() > 128;
  EXPECT_TRUE(green);
  CMainIni::setShowBitRate(false);

  // Nothing is drawn for a picture without size or a negative window.
  QPainter painter(&picture);
  EXPECT_EQ(host.drawOverlay(1, &painter, hWnd, 0, 576, 25, 2100), 0);
  EXPECT_EQ(host.drawOverlay(-1, &painter, hWnd, 704, 576, 25, 2100), 0);
}

TEST_F(DisplayHostTest, WindowMenuByStateAndItsEntries) {
  addDevice(3, "Gate");
  CDisplayWidget host(nullptr, 0, 0, 4);
  void* first = host.grid()->GetWndHandle(0);
  {
    QMenu menu;
    host.fillWindowMenu(menu, first);
    EXPECT_TRUE(menu.actions().isEmpty());
  }
  CGlobalLogic::Instance()->startPreview(3, 1, 0, 1);  // the run-time data now holds the sub stream
  host.onOpenVideo(0, packChannel(3, 1));
  host.grid()->SetActiveWnd(0);
  QMenu menu;
  host.fillWindowMenu(menu, first);
  EXPECT_EQ(menuTexts(menu), (QStringList{"Close All Video", "Close Video", "Digital Zoom", "Stream Type",
                                          "  Main Stream", "  Extra Stream", "Video Color"}));
  EXPECT_TRUE(actionWithCode(menu, CDisplayWidget::MenuExtraStream)->isChecked());
  EXPECT_FALSE(actionWithCode(menu, CDisplayWidget::MenuMainStream)->isChecked());
  // As the operator sees it: the menu, then its stream submenu opened beside it.
  menu.popup(QPoint(0, 0));
  widgettest::saveScreenshot(menu, QStringLiteral("_menu"));
  QMenu* streams = qobject_cast<QMenu*>(actionWithCode(menu, CDisplayWidget::MenuMainStream)->parent());
  ASSERT_TRUE(streams);
  streams->popup(menu.geometry().topRight());
  widgettest::saveScreenshot(*streams, QStringLiteral("_streams"));
  streams->hide();
  menu.hide();
  {
    QMenu other;
    host.fillWindowMenu(other, host.grid()->GetWndHandle(1));
    EXPECT_EQ(menuTexts(other), QStringList{"Close All Video"});
  }
  fakeEngine().takeCalls();

  // The stream already playing changes nothing; the other one reopens the channel.
  host.onMenuTriggered(actionWithCode(menu, CDisplayWidget::MenuExtraStream));
  EXPECT_TRUE(fakeEngine().callsOf("StartPreview(").empty());
  host.onMenuTriggered(actionWithCode(menu, CDisplayWidget::MenuMainStream));
  EXPECT_EQ(takeCallsOf("StartPreview(").size(), 1u);

  QSignalSpy menuSignal(&host, &CDisplayWidget::menuSignal);
  host.onMenuTriggered(actionWithCode(menu, CDisplayWidget::MenuVideoColor));
  ASSERT_EQ(menuSignal.count(), 1);
  EXPECT_EQ(menuSignal.at(0).at(0).toInt(), CDisplayWidget::MenuVideoColor);
  EXPECT_EQ(menuSignal.at(0).at(1).value<long>(), 3);
  EXPECT_EQ(menuSignal.at(0).at(2).toInt(), 1);

  QAction* zoom = actionWithCode(menu, CDisplayWidget::MenuDigitalZoom);
  zoom->setChecked(true);
  host.onMenuTriggered(zoom);
  EXPECT_TRUE(host.isDigitalZoomOn());
  zoom->setChecked(false);
  host.onMenuTriggered(zoom);
  EXPECT_FALSE(host.isDigitalZoomOn());

  host.setRegionRect(2, 10, 10, 100, 100);
  fakeEngine().takeCalls();
  host.onMenuTriggered(actionWithCode(menu, CDisplayWidget::MenuCloseAll));
  EXPECT_EQ(fakeEngine().callsOf("StopPreviewByWnd(").size(), 4u);
  EXPECT_FALSE(host.hasRegion(2));
  fakeEngine().takeCalls();
  host.onMenuTriggered(actionWithCode(menu, CDisplayWidget::MenuCloseVideo));
  EXPECT_EQ(takeCallsOf("StopPreviewByWnd("), (std::vector<std::string>{"StopPreviewByWnd(0,0)"}));
}

TEST_F(DisplayHostTest, FullScreenAndEscape) {
  QWidget page;
  page.resize(900, 700);
  auto* host = new CDisplayWidget(&page, 0, 0, 4);
  host->resize(900, 700);
  page.show();
  QSignalSpy changed(host, &CDisplayWidget::fullScreenChanged);
  QSignalSpy modeNum(host, &CDisplayWidget::setWndModeNum);
  host->onShowFullScreen(true);
  EXPECT_TRUE(host->isFullScreen());
  EXPECT_TRUE(host->grid()->isWindow());
  EXPECT_EQ(toastText(), QStringLiteral("Press the key 'ESC' to exit the full screen"));
  widgettest::saveScreenshot(*host->grid(), QStringLiteral("_fullscreen"));
  QTest::keyClick(host->grid(), Qt::Key_Escape);
  EXPECT_FALSE(host->isFullScreen());
  EXPECT_FALSE(host->grid()->isWindow());
  EXPECT_EQ(host->grid()->parentWidget(), host);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(1).at(1).toInt(), 4);
  EXPECT_EQ(modeNum.count(), 1);
}

TEST_F(DisplayHostTest, DoubleClickSwitchesTheStreamByTheShownMode) {
  addDevice(3, "Gate");
  setAutoStream(true);
  CDisplayWidget host(nullptr, 0, 0, 4);
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().windows[1] = {3, 0};
  }
  CGlobalLogic::Instance()->startPreview(3, 0, 1, 1);
  host.onOpenVideo(1, packChannel(3, 0));
  QSignalSpy stream(&host, &CDisplayWidget::changeStream);
  void* hWnd = host.grid()->GetWndHandle(1);
  host.grid()->slot_dbWndClick(hWnd);  // enlarged: the main stream
  ASSERT_EQ(stream.count(), 1);
  EXPECT_EQ(stream.at(0).at(0).value<long>(), 3);
  EXPECT_EQ(stream.at(0).at(2).toInt(), 0);
  EXPECT_EQ(stream.at(0).at(3).toInt(), 1);
  host.grid()->slot_dbWndClick(hWnd);  // back to the grid: the sub stream already plays
  EXPECT_EQ(stream.count(), 1);

  // A cloud device whose login was refused with -11609 stays on the sub stream.
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().devices[3].LoginType = 2;
    fakeEngine().devices[3].LoginFlag = 0;
  }
  host.grid()->slot_dbWndClick(hWnd);
  EXPECT_EQ(stream.count(), 1);
}

TEST_F(DisplayHostTest, PtzNeedsTheRight) {
  CDisplayWidget host(nullptr, 0, 0, 1);
  QSignalSpy ptz(&host, &CDisplayWidget::showPtzWidget);
  emit host.grid()->sig_onPtzClicked();
  EXPECT_EQ(ptz.count(), 0);
  EXPECT_EQ(toastText(), QStringLiteral("No Power!"));
  fakeEngine().userRights.insert(CDisplayWidget::kPtzRight);
  emit host.grid()->sig_onPtzClicked();
  EXPECT_EQ(ptz.count(), 1);
}

TEST_F(DisplayHostTest, RecordWithoutDiskAsksAndStillSwitches) {
  CDisplayWidget host(nullptr, 0, 0, 4);
  QSignalSpy goTo(&host, &CDisplayWidget::gotoFunctionWidget);
  widgettest::whenModal([](QWidget* box) { box->close(); });  // the "No" answer
  host.grid()->slot_OnWndBtnClicked(host.grid()->GetWndHandle(2), Btn_Record);
  EXPECT_EQ(goTo.count(), 0);
  EXPECT_EQ(takeCallsOf("SetRecordPlan(").size(), 1u);
}

}  // namespace

class HostSplitLook : public gridtest::GridTest, public ::testing::WithParamInterface<int> {};

TEST_P(HostSplitLook, ThePagesGridAtEachSplit) {
  fakeEngine().addDevice(3, 1, 16, 0);
  CDisplayWidget host(nullptr, 0, 0, GetParam());
  host.setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
  host.resize(960, 640);
  host.show();
  host.onOpenVideo(0, packChannel(3, 0));
  host.grid()->SetActiveWnd(0);
  EXPECT_EQ(host.getWindowMode(), GetParam());
  widgettest::saveScreenshot(host, QStringLiteral("_%1").arg(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Splits, HostSplitLook, ::testing::Values(1, 6, 8, 13, 64));
