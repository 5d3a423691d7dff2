// The live pages on the real engine against devicesim, as an operator uses
// them: each page plays in its own block of engine windows and closing one
// page's tab closes its videos only; a device opened from the tree fills
// consecutive windows, which play again once the dropped device has logged
// in again; a channel dragged from the tree plays where it is dropped; the
// split buttons, full screen and Escape, and a double click that enlarges a
// playing window and restores it, each with new pictures after the change;
// screenshots of a page at several splits with video.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QStandardItem>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <vector>

#include "CDeviceTree.h"
#include "CDeviceTreeView.h"
#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWindow.h"
#include "CVideoWnd.h"
#include "CWndTitleBar.h"
#include "QSubWidget.h"
#include "TwoDevicesOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "widgets/status/CSystemState.h"

namespace {

class LivePageOnEngine : public pagetest::TwoDevicesOnEngineTest {
 protected:
  void beforeFacade() override {
    // Every live page would open each device that connects (a test on the
    // fake engine covers that); here the operator opens what plays.
    CMainIni::setAutoRealPlay(false);
  }

  void SetUp() override {
    TwoDevicesOnEngineTest::SetUp();
    CRealPlayWidget::setDragStarter([this](QWidget*, QMimeData* data) { m_drags.emplace_back(data); });
  }
  void TearDown() override {
    CRealPlayWidget::setDragStarter({});
    CMainIni::setAutoStream(false);
    TwoDevicesOnEngineTest::TearDown();
  }

  static CVideoWidget* window(CRealPlayWidget& page, int index) {
    CVideoWnd* grid = page.displayWidget()->grid();
    return grid->GetVideoWidget(grid->GetWndHandle(index));
  }

  static bool playsPicture(CRealPlayWidget& page, int index) {
    CVideoWidget* w = window(page, index);
    return w && w->isPlaying() && widgettest::showsPicture(w->cell()->surface());
  }

  std::pair<int, int> engineChannel(int wndNo) const {
    int device = 0;
    int channel = -1;
    if (m_logic->getWndChannelInfo(wndNo, &device, &channel) <= 0) return {0, -1};
    return {device, channel};
  }

  // The window keeps drawing what arrives: the simulator's test pattern
  // moves, so a later grab of the surface differs from an earlier one.
  static bool showsNewPictures(CRealPlayWidget& page, int index) {
    QWidget* surface = window(page, index)->cell()->surface();
    const QImage before = surface->grab().toImage();
    return kelmtest::waitFor([&] { return surface->grab().toImage() != before; });
  }

  static int streamOf(int wndNo) {
    const auto info = CGlobalData::Instance()->playInfoByWnd(wndNo);
    return info ? info->streamType : -1;
  }

  static QToolButton* toolButton(CRealPlayWidget& page, const QString& tip) {
    for (QToolButton* button : page.findChildren<QToolButton*>(QStringLiteral("VToolBtn")))
      if (button->toolTip() == tip) return button;
    return nullptr;
  }

  static std::unique_ptr<CRealPlayWidget> makePage(int firstWnd) {
    auto page = std::make_unique<CRealPlayWidget>(nullptr, firstWnd);
    page->resize(1024, 700);
    page->show();
    return page;
  }

  std::vector<std::unique_ptr<QMimeData>> m_drags;
};

TEST_F(LivePageOnEngine, EachPagePlaysInItsOwnWindowsAndClosingOneLeavesTheOther) {
  auto second = makePage(0);
  auto third = makePage(64);
  constexpr int kSub = 1;

  second->setCurrentPlayWnd(0);
  emit second->deviceTreeWidget()->realPlay(m_gate, 0, kSub, 0);
  third->setCurrentPlayWnd(64 + 3);
  emit third->deviceTreeWidget()->realPlay(m_yard, 1, kSub, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return playsPicture(*second, 0) && playsPicture(*third, 3); }))
      << "resident MB " << second->systemState()->getProcessMemoryMB() << ", notices "
      << m_notice.texts().join("|").toStdString();
  EXPECT_EQ(engineChannel(0), std::make_pair(m_gate, 0));
  EXPECT_EQ(engineChannel(67), std::make_pair(m_yard, 1));
  EXPECT_EQ(window(*second, 0)->title(), "Gate_CH01");
  EXPECT_EQ(window(*third, 3)->title(), "Yard_CH02");
  EXPECT_FALSE(window(*second, 3)->isPlaying());
  EXPECT_FALSE(window(*third, 0)->isPlaying());

  // The shell closes the third page's tab.
  m_logic->notifyCloseAllVideo(64);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !window(*third, 3)->isPlaying(); }));
  EXPECT_EQ(engineChannel(67).second, -1);
  EXPECT_TRUE(playsPicture(*second, 0));
  EXPECT_EQ(engineChannel(0), std::make_pair(m_gate, 0));
}

TEST_F(LivePageOnEngine, ADeviceFillsConsecutiveWindowsThatPlayAgainAfterItsDrop) {
  auto page = makePage(0);
  const auto allPlay = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      if (!playsPicture(*page, i)) return false;
    return true;
  };
  emit page->deviceTreeWidget()->playDevice(m_yard, 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return allPlay(0, 4); }));
  EXPECT_EQ(page->currentPlayWnd(), 4);

  page->setCurrentPlayWnd(6);
  emit page->deviceTreeWidget()->playDevice(m_gate, 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return allPlay(6, 10); }));
  for (int i = 6; i < 10; ++i) {
    EXPECT_EQ(engineChannel(i), std::make_pair(m_gate, i - 6));
    EXPECT_EQ(window(*page, i)->title(), QStringLiteral("Gate_CH0%1").arg(i - 5));
  }
  EXPECT_FALSE(window(*page, 4)->isPlaying());
  EXPECT_FALSE(window(*page, 10)->isPlaying());
  EXPECT_EQ(page->currentPlayWnd(), 10);

  // The device drops: its windows close, and open again once it is back.
  ASSERT_TRUE(sim().drop(1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !window(*page, 6)->isPlaying(); }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return allPlay(6, 10); }));
  for (int i = 6; i < 10; ++i) EXPECT_EQ(engineChannel(i), std::make_pair(m_gate, i - 6));
  EXPECT_TRUE(allPlay(0, 4)) << "the other device played on";

  for (int split : {1, 6, 8, 13, 64}) {
    page->setWindowMode(split);
    ASSERT_TRUE(kelmtest::waitFor([&] {
      for (int i = 0; i < qMin(split, 10); ++i)
        if (window(*page, i)->isPlaying() && !playsPicture(*page, i)) return false;
      return true;
    })) << split;
    widgettest::saveScreenshot(*page, QStringLiteral("_split%1").arg(split));
  }
}

TEST_F(LivePageOnEngine, AChannelDraggedFromTheTreePlaysWhereItIsDroppedUntilItsCloseButton) {
  auto page = makePage(0);
  CDeviceTreeView* view = page->deviceTreeWidget()->tree()->view();
  QStandardItem* row = CModelManager::Instance()->findChannelItem(LiveDeviceTree, m_gate, 0, ChannelItem);
  ASSERT_TRUE(row);
  ASSERT_EQ(row->model(), view->model());
  view->expandAll();
  view->scrollTo(row->index());
  const QRect r = view->visualRect(row->index());
  ASSERT_TRUE(r.isValid());

  // The operator drags the channel's row out of the tree.
  const QPoint at(r.left() + 40, r.center().y());
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseMove(view->viewport(), at + QPoint(0, QApplication::startDragDistance() + 3));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {},
                      at + QPoint(0, QApplication::startDragDistance() + 3));
  ASSERT_FALSE(m_drags.empty());
  QMimeData* data = m_drags.front().get();

  // ... and lets it go on window 0.
  CVideoWidget* target = window(*page, 0);
  CVideoFrame* surface = target->cell()->surface();
  QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &drop);

  ASSERT_TRUE(kelmtest::waitFor([&] { return playsPicture(*page, 0); }));
  EXPECT_EQ(target->title(), QStringLiteral("Gate_CH01"));
  EXPECT_EQ(engineChannel(0), std::make_pair(m_gate, 0));
  EXPECT_TRUE(showsNewPictures(*page, 0));

  page->displayWidget()->grid()->SetActiveWnd(0);
  auto* close = target->findChild<QAction*>(QStringLiteral("Close_Btn"));
  ASSERT_TRUE(close);
  ASSERT_TRUE(target->bar()->isVisible());
  QTest::mouseClick(target->bar(), Qt::LeftButton, {}, target->bar()->buttonRect(close).center());
  EXPECT_TRUE(kelmtest::waitFor([&] { return !target->isPlaying(); }));
  EXPECT_TRUE(target->title().isEmpty());
  EXPECT_EQ(engineChannel(0).second, -1);
}

TEST_F(LivePageOnEngine, SplitButtonsRearrangeThePlayingWindowsWhichDrawAgainWhenShownAgain) {
  auto page = makePage(0);
  emit page->deviceTreeWidget()->playDevice(m_gate, 1);
  const auto allNew = [&](int count) {
    for (int i = 0; i < count; ++i)
      if (!showsNewPictures(*page, i)) return false;
    return true;
  };
  ASSERT_TRUE(kelmtest::waitFor([&] {
    for (int i = 0; i < 4; ++i)
      if (!playsPicture(*page, i)) return false;
    return true;
  }));
  ASSERT_EQ(page->getWindowMode(), 16);
  const QSize small = window(*page, 0)->size();

  struct Step {
    int split;
    int registered;  // windows registered with the engine so far
  };
  for (const Step step : {Step{4, 16}, Step{1, 16}, Step{25, 25}}) {
    QToolButton* button = toolButton(*page, QStringLiteral("%1 Split").arg(step.split));
    ASSERT_TRUE(button) << step.split;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(page->getWindowMode(), step.split);
    EXPECT_EQ(page->displayWidget()->registeredCount(), step.registered) << step.split;
    const int shown = qMin(step.split, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(window(*page, i)->isVisible(), i < shown) << step.split << " " << i;
      EXPECT_TRUE(window(*page, i)->isPlaying()) << "hidden windows play on, undrawn";
      EXPECT_EQ(engineChannel(i), std::make_pair(m_gate, i)) << step.split;
    }
    EXPECT_EQ(window(*page, 4)->isVisible(), step.split > 4);
    // The windows shown again (1-3 after split 1) are drawn again.
    EXPECT_TRUE(allNew(shown)) << step.split;
    if (step.split == 1) {
      EXPECT_GT(window(*page, 0)->width(), small.width() * 3);
    } else if (step.split == 4) {
      EXPECT_GT(window(*page, 0)->width(), small.width() * 3 / 2);
    }
  }
  widgettest::saveScreenshot(*page, QStringLiteral("_split25"));
}

// 64 -> 16 -> 64 with the split buttons: the windows shown again (the second
// device's, at the end of the page) draw new pictures under their titles, the
// selection moves to the first window and its border alone says so, and the
// screen keeps nothing of the large pictures where idle windows are again.
TEST_F(LivePageOnEngine, ASplitOf64To16AndBackShowsEveryPictureTitleAndSelectionAndNothingLeftOver) {
  auto page = makePage(0);
  const auto split = [&](int windows) {
    QToolButton* button = toolButton(*page, QStringLiteral("%1 Split").arg(windows));
    ASSERT_TRUE(button) << windows;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(page->getWindowMode(), windows);
  };
  split(64);
  emit page->deviceTreeWidget()->playDevice(m_gate, 1);
  page->setCurrentPlayWnd(60);
  emit page->deviceTreeWidget()->playDevice(m_yard, 1);
  struct Playing {
    int index;
    QString title;
  };
  std::vector<Playing> playing;
  for (int i = 0; i < 4; ++i) {
    playing.push_back({i, QStringLiteral("Gate_CH0%1").arg(i + 1)});
    playing.push_back({60 + i, QStringLiteral("Yard_CH0%1").arg(i + 1)});
  }
  const auto allPlay = [&](int shown) {
    for (const Playing& p : playing)
      if (p.index < shown && !playsPicture(*page, p.index)) return false;
    return true;
  };
  ASSERT_TRUE(kelmtest::waitFor([&] { return allPlay(64); }));
  QTest::mouseClick(window(*page, 61)->cell(), Qt::LeftButton);
  ASSERT_TRUE(kelmtest::waitFor([&] { return window(*page, 61)->isActive(); }));
  std::vector<QRect> places;
  for (int i = 0; i < 64; ++i) places.push_back(window(*page, i)->geometry());
  const QSize small = places.front().size();

  split(16);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(window(*page, i)->isVisible(), i < 16) << i;
  EXPECT_GT(window(*page, 0)->width(), small.width() * 3 / 2);
  for (const Playing& p : playing) {
    EXPECT_TRUE(window(*page, p.index)->isPlaying()) << "hidden windows play on, undrawn " << p.index;
    if (p.index < 16) { EXPECT_TRUE(showsNewPictures(*page, p.index)) << p.index; }
  }

  split(64);
  for (int i = 0; i < 64; ++i) {
    EXPECT_TRUE(window(*page, i)->isVisible()) << i;
    EXPECT_EQ(window(*page, i)->geometry(), places[size_t(i)]) << i;
    EXPECT_EQ(window(*page, i)->isActive(), i == 0) << "the selection went to the first window " << i;
  }
  for (const Playing& p : playing) {
    EXPECT_TRUE(showsNewPictures(*page, p.index)) << p.index;
    EXPECT_EQ(window(*page, p.index)->title(), p.title);
  }
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  // What the screen holds, against each window drawn afresh: an idle window
  // matches to the pixel (no picture of the split 16 left in it), and only
  // the first window's border is in the selected colour.
  const QImage screen = page->screen()->grabWindow(page->winId()).toImage();
  widgettest::saveScreenshot(*page, QStringLiteral("_split64again"));
  const auto onScreen = [&](int index) {
    CVideoWidget* w = window(*page, index);
    return screen.copy(QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()));
  };
  const QColor selected = onScreen(0).pixelColor(0, 0);
  for (int i = 0; i < 64; ++i) {
    const QImage shown = onScreen(i);
    EXPECT_EQ(shown.pixelColor(0, 0) == selected, i == 0) << "the border of window " << i;
    const bool plays =
        std::any_of(playing.begin(), playing.end(), [i](const Playing& p) { return p.index == i; });
    if (!plays) {
      EXPECT_EQ(shown, window(*page, i)->grab().toImage().convertToFormat(shown.format()))
          << "idle window " << i << " keeps pixels of the split 16";
    }
  }
}

TEST_F(LivePageOnEngine, FullScreenShowsTheVideosOnTheScreenAndEscapeBringsThemBack) {
  auto page = makePage(0);
  page->setCurrentPlayWnd(0);
  emit page->deviceTreeWidget()->realPlay(m_gate, 0, 1, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return playsPicture(*page, 0); }));
  CVideoWnd* grid = page->displayWidget()->grid();
  const QSize inPage = grid->size();

  QToolButton* maximize = toolButton(*page, QStringLiteral("Maximize Window"));
  ASSERT_TRUE(maximize);
  QTest::mouseClick(maximize, Qt::LeftButton);
  ASSERT_TRUE(page->displayWidget()->isFullScreen());
  ASSERT_TRUE(grid->isWindow());
  ASSERT_TRUE(kelmtest::waitFor([&] {
    QCoreApplication::processEvents();
    return grid->isVisible() && grid->size() == grid->screen()->size();
  })) << grid->width()
      << "x" << grid->height();
  EXPECT_TRUE(showsNewPictures(*page, 0)) << "the video plays on in the full-screen grid";
  EXPECT_EQ(page->getWindowMode(), 16);
  widgettest::saveScreenshot(*grid, QStringLiteral("_fullscreen"));

  QTest::keyClick(grid, Qt::Key_Escape);
  EXPECT_FALSE(page->displayWidget()->isFullScreen());
  EXPECT_FALSE(grid->isWindow());
  EXPECT_EQ(grid->parentWidget(), page->displayWidget());
  ASSERT_TRUE(kelmtest::waitFor([&] {
    QCoreApplication::processEvents();
    return grid->isVisible() && grid->size() == inPage;
  })) << grid->width()
      << "x" << grid->height();
  EXPECT_TRUE(showsNewPictures(*page, 0)) << "and back in the page";
  EXPECT_EQ(engineChannel(0), std::make_pair(m_gate, 0));
  EXPECT_EQ(page->getWindowMode(), 16);
}

TEST_F(LivePageOnEngine, ADoubleClickEnlargesAPlayingWindowOnTheMainStreamAndRestoresIt) {
  CMainIni::setAutoStream(true);
  auto page = makePage(0);
  page->setCurrentPlayWnd(1);
  emit page->deviceTreeWidget()->realPlay(m_gate, 1, 1, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return playsPicture(*page, 1) && streamOf(1) == 1; }));
  CVideoWidget* played = window(*page, 1);
  CVideoWindow* gridPage = page->displayWidget()->grid()->page(0);
  const QRect inGrid = played->geometry();
  // An operator's double click: a press and release, then the second press
  // that arrives as the double click.
  const auto doubleClick = [&] {
    QTest::mouseClick(played->cell()->surface(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseDClick(played->cell()->surface(), Qt::LeftButton, {}, QPoint(20, 20));
  };

  doubleClick();
  EXPECT_EQ(gridPage->showMode(), CVideoWindow::ShowEnlarged);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    QCoreApplication::processEvents();
    return played->isVisible() && played->width() > inGrid.width() * 3;
  })) << played->width();
  EXPECT_FALSE(window(*page, 0)->isVisible());
  // Enlarged, the window asks for the main stream; it plays on in the same
  // window, titled again once the engine's word that it shows reaches the
  // page (pictures can come first).
  const auto playsOn = [&](int stream) {
    return streamOf(1) == stream && engineChannel(1) == std::make_pair(m_gate, 1) && playsPicture(*page, 1) &&
           played->title() == QStringLiteral("Gate_CH02");
  };
  ASSERT_TRUE(kelmtest::waitFor([&] { return playsOn(0); }))
      << streamOf(1) << " " << engineChannel(1).second << " " << played->isPlaying() << " "
      << played->title().toStdString();
  EXPECT_TRUE(showsNewPictures(*page, 1));
  widgettest::saveScreenshot(*page, QStringLiteral("_enlarged"));

  doubleClick();
  EXPECT_EQ(gridPage->showMode(), CVideoWindow::ShowGrid);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    QCoreApplication::processEvents();
    return played->geometry() == inGrid;
  })) << played->width();
  EXPECT_TRUE(window(*page, 0)->isVisible());
  ASSERT_TRUE(kelmtest::waitFor([&] { return playsOn(1); }))
      << streamOf(1) << " " << engineChannel(1).second << " " << played->isPlaying() << " "
      << played->title().toStdString();
  EXPECT_TRUE(showsNewPictures(*page, 1));
  EXPECT_FALSE(window(*page, 2)->isPlaying()) << "the stream change stays in its window";
}

}  // namespace
