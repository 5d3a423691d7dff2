// The live page as a whole on the fake engine: its parts by object name, the
// page registry, the tool bar's functions, tours, views, drags, pages that
// keep to their own windows, and drawing on show and hide.
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "CVToolBtnPanel.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "LivePageFixture.h"
#include "QSubWidget.h"
#include "core/facade/CGlobalLogic.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CGlobalData.h"
#include "widgets/frames/DragFormats.h"
#include "widgets/status/CSystemState.h"

void registerPages_liveview(PageRegistry& registry);

namespace {

using livetest::liveEngine;
using livetest::LivePageTest;

QToolButton* toolButton(CRealPlayWidget& page, const QString& tip) {
  for (QToolButton* button : page.findChildren<QToolButton*>(QStringLiteral("VToolBtn")))
    if (button->toolTip() == tip) return button;
  return nullptr;
}

TEST_F(LivePageTest, PageHasItsPartsAndTheRegistryMakesFourPages) {
  auto page = makePage(64);
  EXPECT_EQ(page->objectName(), "MainWidget_CRealPlayWidget");
  EXPECT_EQ(page->firstWndNo(), 64);
  EXPECT_EQ(page->pageIndex(), 1);
  EXPECT_EQ(page->currentPlayWnd(), 64);
  EXPECT_EQ(page->ptzSpeed(), 5);
  EXPECT_EQ(page->getWindowMode(), 16);
  EXPECT_EQ(page->displayWidget()->registeredCount(), 16);
  EXPECT_EQ(page->findChild<CVToolBtnPanel*>("VToolBtnPanel"), page->toolBar());
  EXPECT_TRUE(page->systemState()->isHidden());
  EXPECT_FALSE(page->systemState()->isMonitoring());

  auto* toggle = page->findChild<QToolButton*>("ToggleButton");
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->width(), 9);
  EXPECT_TRUE(page->deviceTreeWidget()->isVisible());
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_TRUE(page->deviceTreeWidget()->isHidden());
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_TRUE(page->deviceTreeWidget()->isVisible());

  // The shell calls these by name.
  int split = 0;
  ASSERT_TRUE(QMetaObject::invokeMethod(page.get(), "setWindowMode", Q_ARG(int, 9)));
  ASSERT_TRUE(QMetaObject::invokeMethod(page.get(), "getWindowMode", Q_RETURN_ARG(int, split)));
  EXPECT_EQ(split, 9);
  EXPECT_GE(page->metaObject()->indexOfSignal("emitGotoFunctionWidget(int)"), 0);
  widgettest::saveScreenshot(*page);

  PageRegistry registry;
  registerPages_liveview(registry);
  EXPECT_EQ(registry.ids(), QList<int>({2, 3, 4, 5}));
  for (int id = 2; id <= 5; ++id) {
    std::unique_ptr<QWidget> made(registry.create(id));
    auto* live = qobject_cast<CRealPlayWidget*>(made.get());
    ASSERT_TRUE(live) << id;
    EXPECT_EQ(live->firstWndNo(), (id - 2) * 64);
    EXPECT_EQ(registry.info(id)->right, UserRight::Monitor);
  }
}

TEST_F(LivePageTest, ToolBarFunctions) {
  auto page = makePage(0);
  facadetest::fakeEngine().addDevice(7, 0, 4, 0);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  logic->startPreview(7, 0, 0, 0);
  logic->startPreview(7, 1, 5, 0);
  emit logic->showVideoRsp(0, 7);
  emit logic->showVideoRsp(5, (1 << 24) | 7);
  forgetCalls();

  // 4: digital zoom needs a playing active window.
  page->displayWidget()->grid()->SetActiveWnd(3);
  page->onTriggerFunction(CVToolBtnPanel::DigitalZoom);
  EXPECT_EQ(takeToast(), "Video is not playing in the current window");
  QSignalSpy range(page.get(), &CRealPlayWidget::emitUpdateRangeStatus);
  page->displayWidget()->grid()->SetActiveWnd(0);
  page->onTriggerFunction(CVToolBtnPanel::DigitalZoom);
  EXPECT_TRUE(page->displayWidget()->isDigitalZoomOn());
  page->onTriggerFunction(CVToolBtnPanel::DigitalZoom);
  EXPECT_FALSE(page->displayWidget()->isDigitalZoomOn());
  ASSERT_EQ(range.count(), 2);
  EXPECT_TRUE(range.at(0).at(0).toBool());
  EXPECT_FALSE(range.at(1).at(0).toBool());

  // 1: the live tools' save-view dialog; nothing else happens here.
  QSignalSpy saveView(page.get(), &CRealPlayWidget::saveViewRequested);
  page->onTriggerFunction(CVToolBtnPanel::SaveView);
  EXPECT_EQ(saveView.count(), 1);

  // 2: the active window; 3: every window of the page.
  forgetCalls();
  page->onTriggerFunction(CVToolBtnPanel::CloseVideo);
  EXPECT_EQ(takeCallsOf("StopPreviewByWnd"), std::vector<std::string>{"StopPreviewByWnd(0,0)"});
  page->onTriggerFunction(CVToolBtnPanel::CloseAllVideo);
  const auto closed = takeCallsOf("StopPreviewByWnd");
  EXPECT_EQ(closed.size(), 16u);  // every window the grid has made
  EXPECT_EQ(closed.back(), "StopPreviewByWnd(15,0)");
  EXPECT_TRUE(playingWindows().empty());

  // 0: the maximize button puts the grid on the whole screen.
  QToolButton* maximize = toolButton(*page, "Maximize Window");
  ASSERT_TRUE(maximize);
  QTest::mouseClick(maximize, Qt::LeftButton);
  EXPECT_TRUE(page->displayWidget()->isFullScreen());
  page->onNormalWindow();
  EXPECT_FALSE(page->displayWidget()->isFullScreen());

  // Codes outside 0-5 do nothing.
  forgetCalls();
  page->onTriggerFunction(6);
  page->onTriggerFunction(-1);
  EXPECT_TRUE(facadetest::fakeEngine().takeCalls().empty());
}

TEST_F(LivePageTest, TourStartsWithProjectsAndFollowsOnlyTheTouringPage) {
  auto first = makePage(0);
  auto second = makePage(64);
  QSignalSpy firstTour(first.get(), &CRealPlayWidget::emitUpdateTourStatus);

  // "ALL" with no tour groups: nothing starts.
  first->onTriggerFunction(CVToolBtnPanel::Tour);
  EXPECT_EQ(takeToast(), "No tour projects");
  ASSERT_EQ(firstTour.count(), 1);
  EXPECT_FALSE(firstTour.at(0).at(0).toBool());
  EXPECT_TRUE(takeCallsOf("StartTour").empty());

  // A chosen group with projects starts on the page's windows.
  Kelm_TourGroupInfo group;
  std::memset(&group, 0, sizeof group);
  group.ID = 4;
  std::strcpy(group.Name, "Gates");
  facadetest::fakeEngine().tourGroups.push_back(group);
  liveEngine().projectsInGroup = 2;
  first->toolBar()->updateTourTask();
  second->toolBar()->updateTourTask();
  auto* chooser = first->findChild<QComboBox*>("VToolBtnPanelComb");
  ASSERT_TRUE(chooser);
  chooser->setCurrentIndex(1);
  QToolButton* tour = toolButton(*first, "Start Tour");
  ASSERT_TRUE(tour);
  QTest::mouseClick(tour, Qt::LeftButton);
  EXPECT_EQ(takeCallsOf("StartTour"), std::vector<std::string>{"StartTour(0,4)"});
  EXPECT_TRUE(firstTour.last().at(0).toBool());
  CGlobalLogic* logic = CGlobalLogic::Instance();
  EXPECT_EQ(logic->tourWidget.load(), first.get());
  emit logic->tourChangeWindowMode(9);
  EXPECT_EQ(first->getWindowMode(), 9);

  // Stopping and starting on the second page moves the layout to it.
  first->onTriggerFunction(CVToolBtnPanel::Tour);
  EXPECT_FALSE(firstTour.last().at(0).toBool());
  EXPECT_EQ(logic->tourWidget.load(), nullptr);
  second->findChild<QComboBox*>("VToolBtnPanelComb")->setCurrentIndex(1);
  second->onTriggerFunction(CVToolBtnPanel::Tour);
  EXPECT_EQ(takeCallsOf("StartTour"), std::vector<std::string>{"StartTour(64,4)"});
  EXPECT_EQ(logic->tourWidget.load(), second.get());
  emit logic->tourChangeWindowMode(4);
  EXPECT_EQ(second->getWindowMode(), 4);
  EXPECT_EQ(first->getWindowMode(), 9);

  // A stop the engine refuses leaves the tour button on.
  liveEngine().stopTourResult = false;
  QSignalSpy secondTour(second.get(), &CRealPlayWidget::emitUpdateTourStatus);
  second->onTriggerFunction(CVToolBtnPanel::Tour);
  ASSERT_EQ(secondTour.count(), 1);
  EXPECT_TRUE(secondTour.at(0).at(0).toBool());

  // A page that goes is no longer the touring page, and its tour stops
  // with it: the engine must not open video into its windows any more.
  // Another page going leaves the tour alone.
  liveEngine().stopTourResult = true;
  liveEngine().touring = 0;
  first->onTriggerFunction(CVToolBtnPanel::Tour);
  EXPECT_EQ(logic->tourWidget.load(), first.get());
  forgetCalls();
  second.reset();
  EXPECT_TRUE(takeCallsOf("StopTour").empty());
  EXPECT_EQ(logic->tourWidget.load(), first.get());
  first.reset();
  EXPECT_EQ(takeCallsOf("StopTour"), std::vector<std::string>{"StopTour()"});
  EXPECT_EQ(logic->tourWidget.load(), nullptr);
  EXPECT_EQ(liveEngine().touring, 0);
}

TEST_F(LivePageTest, SavedViewsAreSavedAndCalled) {
  auto page = makePage(64);
  page->setWindowMode(9);
  struct Saved {
    int result;
    const char* toast;
  };
  const Saved saves[] = {{3, "View is added success"},
                         {-23, "Edd view error,no video"},
                         {-33, "Edd view error,name is exist"},
                         {-1, ""}};
  for (const Saved& s : saves) {
    liveEngine().createViewResult = s.result;
    page->onViewSaved(QStringLiteral("Front"));
    EXPECT_EQ(takeCallsOf("CreateViewProject"),
              std::vector<std::string>{"CreateViewProject(\"Front\",64,9)"});
    EXPECT_EQ(takeToast(), s.toast) << s.result;
  }

  // A view with two bindings: every window of the page stops, the split
  // follows the view and each bound channel opens in its window.
  ViewProjectInfo& view = liveEngine().view;
  view.WindowMode = 4;
  view.Windows[0] = {1, {}, 7, 2, 1};
  view.Windows[3] = {1, {}, 8, 0, 0};
  view.Windows[5] = {0, {}, 9, 1, 0};  // not used
  page->onPlayView(12);
  const auto stops = takeCallsOf("StopPreviewByWnd");
  ASSERT_EQ(stops.size(), 64u);
  EXPECT_EQ(stops.front(), "StopPreviewByWnd(64,0)");
  EXPECT_EQ(stops.back(), "StopPreviewByWnd(127,0)");
  EXPECT_EQ(page->getWindowMode(), 4);
  page->onPlayView(12);
  EXPECT_EQ(takeCallsOf("StartPreview"),
            (std::vector<std::string>{"StartPreview(7,64,2,1,0)", "StartPreview(8,67,0,0,0)"}));
  EXPECT_EQ(playingWindows(), (std::vector<int>{64, 67}));

  // A view without bindings still clears the page; a count no grid has is
  // not applied; an unreadable view says so.
  view = ViewProjectInfo{};
  view.WindowMode = 200;
  page->onPlayView(13);
  EXPECT_EQ(takeCallsOf("StopPreviewByWnd").size(), 64u);
  EXPECT_EQ(page->getWindowMode(), 4);
  liveEngine().viewResult = 0;
  page->onPlayView(14);
  EXPECT_EQ(takeToast(), "Read view info error");
  EXPECT_TRUE(takeCallsOf("StopPreviewByWnd").empty());
}

TEST_F(LivePageTest, DragsCarryTheChannelOrTheWindow) {
  auto page = makePage(64);
  page->onDragStart(5, 3, 0);
  page->onDragStart(5, 3, 1);  // not the live tree's drag
  page->onFrameDragStart(70);
  ASSERT_EQ(m_drags.size(), 2u);
  EXPECT_EQ(m_drags[0]->data(DragFormat::kChannel), "5_3");
  EXPECT_EQ(m_drags[0]->formats(), QStringList{DragFormat::kChannel});
  EXPECT_EQ(m_drags[1]->data(DragFormat::kWindow), "70");

  // A drag the tree starts reaches the page.
  emit page->deviceTreeWidget()->dragStart(6, 0, 0);
  ASSERT_EQ(m_drags.size(), 3u);
  EXPECT_EQ(m_drags[2]->data(DragFormat::kChannel), "6_0");
}

TEST_F(LivePageTest, EachPageKeepsToItsOwnWindows) {
  auto first = makePage(0);
  auto second = makePage(64);
  facadetest::fakeEngine().addDevice(7, 0, 4, 0);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  forgetCalls();

  // Closing the second page's tab closes its videos only.
  logic->startPreview(7, 0, 3, 0);
  logic->startPreview(7, 1, 64, 0);
  logic->startPreview(7, 2, 79, 0);
  forgetCalls();
  logic->notifyCloseAllVideo(64);
  const auto stops = takeCallsOf("StopPreviewByWnd");
  ASSERT_EQ(stops.size(), 16u);
  EXPECT_EQ(stops.front(), "StopPreviewByWnd(64,0)");
  EXPECT_EQ(stops.back(), "StopPreviewByWnd(79,0)");
  EXPECT_EQ(playingWindows(), std::vector<int>{3});

  // Opened and closed videos reach the page of their window only.
  emit logic->showVideoRsp(69, (1 << 24) | 7);
  emit logic->showVideoRsp(5 + 256, 7);
  CVideoWnd* grid = second->displayWidget()->grid();
  EXPECT_TRUE(grid->GetVideoWidget(grid->GetWndHandle(5))->isPlaying());
  EXPECT_EQ(grid->GetVideoWidget(grid->GetWndHandle(5))->title(), "device7_CH02");
  EXPECT_FALSE(first->displayWidget()
                   ->grid()
                   ->GetVideoWidget(first->displayWidget()->grid()->GetWndHandle(5))
                   ->isPlaying());

  emit logic->closeVideoRsp(69);
  EXPECT_FALSE(grid->GetVideoWidget(grid->GetWndHandle(5))->isPlaying());

  // The page draws its 64 windows only while it is on view.
  forgetCalls();
  second->hide();
  EXPECT_EQ(takeCallsOf("SetPlayRenderStatus"), std::vector<std::string>{"SetPlayRenderStatus(64,128,0)"});
  QSignalSpy tours(second.get(), &CRealPlayWidget::emitUpdateTourTaskList);
  second->show();
  EXPECT_EQ(takeCallsOf("SetPlayRenderStatus"), std::vector<std::string>{"SetPlayRenderStatus(64,128,1)"});
  EXPECT_EQ(tours.count(), 1);
}

// A window whose open failed, or whose device dropped, says why instead of
// looking unused, until it plays again or the page closes its videos; the
// words go to the page of the window only.
TEST_F(LivePageTest, WindowsThatPlayNothingForAReasonSayIt) {
  auto page = makePage(0);
  auto other = makePage(64);
  facadetest::fakeEngine().addDevice(7, 0, 4, 0);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  CVideoWnd* grid = page->displayWidget()->grid();
  const auto words = [&](int index) {
    return grid->GetVideoWidget(grid->GetWndHandle(index))->cell()->message();
  };

  logic->startPreview(7, 1, 2, 1);
  emit logic->previewFailed(7, 1, -4);
  EXPECT_EQ(words(2), CGlobalLogic::errorString(-4));
  EXPECT_EQ(page->displayWidget()->windowMessage(2), "Timeout");
  EXPECT_TRUE(other->displayWidget()->windowMessage(2).isEmpty());
  emit logic->previewFailed(7, 3, -4);  // a channel in no window: nothing
  EXPECT_EQ(words(3), "");
  widgettest::saveScreenshot(*page, "-failed");
  emit logic->showVideoRsp(2, (1 << 24) | 7);
  EXPECT_EQ(words(2), "") << "playing again, the words go";

  // The device drops: the window closes and waits for it, saying so.
  emit logic->closeVideoByDeviceDisConnect(7, 1, 2, 1);
  EXPECT_EQ(words(2), "Offline");
  emit logic->closeVideoRsp(2);
  EXPECT_EQ(words(2), "Offline") << "the close that follows the drop keeps them";
  page->displayWidget()->closeAllVideo();
  EXPECT_EQ(words(2), "");
  EXPECT_TRUE(page->displayWidget()->windowMessage(2).isEmpty());
}

TEST_F(LivePageTest, ActivationAndTheTreeMoveTheCurrentPlayWindow) {
  auto page = makePage(64);
  facadetest::fakeEngine().addDevice(7, 0, 4, 0);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  emit logic->showVideoRsp(70, (2 << 24) | 7);
  QSignalSpy select(page.get(), &CRealPlayWidget::emitSelectDeviceChannel);

  // Clicking an empty window makes it current without selecting a channel.
  CVideoWnd* grid = page->displayWidget()->grid();
  grid->SetActiveWnd(grid->GetWndHandle(3), true);
  EXPECT_EQ(page->currentPlayWnd(), 67);
  EXPECT_EQ(select.count(), 0);
  // A playing window selects its channel in the tree.
  grid->SetActiveWnd(grid->GetWndHandle(6), true);
  EXPECT_EQ(page->currentPlayWnd(), 70);
  ASSERT_EQ(select.count(), 1);
  EXPECT_EQ(select.at(0).at(0).toInt(), 7);
  EXPECT_EQ(select.at(0).at(1).toInt(), 2);

  // A channel clicked in the tree makes its window current; one playing on
  // another page makes the first window current.
  logic->startPreview(7, 1, 75, 0);
  logic->startPreview(7, 3, 2, 0);
  emit page->deviceTreeWidget()->channelClicked(7, 1);
  EXPECT_EQ(page->currentPlayWnd(), 75);
  EXPECT_EQ(grid->GetActiveWndIndex(), 11);
  emit page->deviceTreeWidget()->channelClicked(7, 3);
  EXPECT_EQ(page->currentPlayWnd(), 64);
  emit page->deviceTreeWidget()->channelClicked(7, 0);  // not playing
  EXPECT_EQ(page->currentPlayWnd(), 64);

  // A larger split asked for by the engine grows to a split the bar has.
  page->setWindowMode(4);
  emit logic->changeWndMode(10);
  EXPECT_EQ(page->getWindowMode(), 16);
  emit logic->changeWndMode(20);
  EXPECT_EQ(page->getWindowMode(), 25);
  emit logic->changeWndMode(4);  // never shrinks
  EXPECT_EQ(page->getWindowMode(), 25);
}

}  // namespace
