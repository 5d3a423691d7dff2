// The whole program with every page library linked, as Norvdesk is: its
// start-up, automatic login of the administrator and main window against
// devicesim; with two live views open the operator adds a device, whose
// video opens by itself in the first of them only; then they open every
// function the home page offers by its button, one after another, see each
// page in its tab (or its own window), then close the tabs and the program
// shuts down in order. With Batch Operations and User Management open, a
// confirmed exit still ends the program, and those dialogs stay above the
// main window while they are open. The shell's other tests register fakes one page at a
// time: only here do the pages meet inside one program.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QStackedLayout>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CGlobalLogic.h"
#include "ClippedTexts.h"
#include "KelmClient.h"
#include "ShellSimTest.h"
#include "WaitFor.h"
#include "core/pages/FunctionPageId.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CGlobalData.h"
#include "core/services/WindowPlayInfo.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "devicetree/CModelManager.h"
#include "liveview/CRealPlayWidget.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMainTab.h"
#include "shell/CMainTabBar.h"
#include "shell/CNorvMainWidget.h"
#include "shell/panels/CHomeWidget.h"
#include "videogrid/CDisplayWidget.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/buttons/CButtonPanel.h"
#include "widgets/buttons/CFunToolButton.h"

namespace shelltest {
namespace {

struct HomeButton {
  int group;
  int id;
  const char* name;  // for the screenshot and the failure text
};

// Every function of the home page, in its button order.
constexpr std::array kHomeButtons{
    HomeButton{CHomeWidget::GeneralFunctions, FunctionPageId::AnyLiveView, "Monitor"},
    HomeButton{CHomeWidget::GeneralFunctions, FunctionPageId::RemotePlayback, "RemotePlayback"},
    HomeButton{CHomeWidget::GeneralFunctions, FunctionPageId::LocalPlayback, "LocalPlayback"},
    HomeButton{CHomeWidget::GeneralFunctions, FunctionPageId::DeviceManager, "DeviceManager"},
    HomeButton{CHomeWidget::GeneralFunctions, FunctionPageId::AlarmInfo, "AlarmInfo"},
    HomeButton{CHomeWidget::GeneralFunctions, FunctionPageId::EMap, "EMap"},
    HomeButton{CHomeWidget::ConfigManager, FunctionPageId::DeviceConfig, "DeviceConfig"},
    HomeButton{CHomeWidget::ConfigManager, FunctionPageId::AlarmConfig, "AlarmConfig"},
    HomeButton{CHomeWidget::ConfigManager, FunctionPageId::RecordSettings, "RecordSettings"},
    HomeButton{CHomeWidget::ConfigManager, FunctionPageId::RecordPlan, "RecordPlan"},
    HomeButton{CHomeWidget::ConfigManager, FunctionPageId::SystemConfig, "SystemConfig"},
    HomeButton{CHomeWidget::ConfigManager, FunctionPageId::ClientUsers, "ClientUsers"},
    HomeButton{CHomeWidget::ConfigManager, FunctionPageId::TourList, "TourList"},
    HomeButton{CHomeWidget::Extensions, FunctionPageId::Logs, "Logs"},
    HomeButton{CHomeWidget::Extensions, FunctionPageId::Backup, "Backup"},
    HomeButton{CHomeWidget::Extensions, FunctionPageId::TvWall, "TvWall"},
    HomeButton{CHomeWidget::Extensions, FunctionPageId::BatchUpgrade, "BatchUpgrade"},
    HomeButton{CHomeWidget::Extensions, FunctionPageId::Cloud, "Cloud"},
};

class AllPagesTest : public ShellSimTest {
 protected:
  // Clicks the tab's picture button, as the operator does.
  static void clickTab(CMainTabBar& bar, int id) {
    CMainTab* tab = bar.tab(id);
    ASSERT_NE(tab, nullptr) << id;
    QTest::mouseClick(tab->button(), Qt::LeftButton);
  }

  // Points at a closable tab, so that its close button shows, and clicks it.
  static void closeTab(CMainTabBar& bar, int id) {
    CMainTab* tab = bar.tab(id);
    ASSERT_NE(tab, nullptr) << id;
    QEnterEvent enter(QPointF(tab->width() / 2, tab->height() / 2), tab->mapToGlobal(QPointF(1, 1)),
                      tab->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(tab, &enter);
    ASSERT_TRUE(tab->closeButton()->isVisible()) << id;
    QTest::mouseClick(tab->closeButton(), Qt::LeftButton);
  }
};

TEST_F(AllPagesTest, OpensEveryPageOfTheHomePageAndShutsDownInOrder) {
  NorvProgram& program = startProgram();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  std::vector<int> online;
  QObject::connect(logic, &CGlobalLogic::deviceConnected, logic,
                   [&online](int device) { online.push_back(device); });
  ASSERT_TRUE(program.logIn());
  program.openMainWindow();
  CNorvMainWidget& window = *program.mainWindow();
  CFuncWidgetManager* pages = CFuncWidgetManager::Instance();
  CMainTabBar& bar = *window.tabBar();
  auto* home = qobject_cast<CHomeWidget*>(window.homePage());
  ASSERT_NE(home, nullptr) << "the program's home page is its library's";
  // A second live view beside the first, opened before the device logs in.
  clickTab(bar, FunctionPageId::Home);
  QTest::mouseClick(home->panel(CHomeWidget::GeneralFunctions)->button(FunctionPageId::AnyLiveView),
                    Qt::LeftButton);
  ASSERT_TRUE(kelmtest::waitFor([&] { return bar.currentId() == FunctionPageId::LiveView2; }));

  const int device =
      logic->addDevice(0, 0, QString::fromStdString(m_sim.address(1)), m_sim.devicePort(1), QString(),
                       QStringLiteral("admin"), QString(), QStringLiteral("Sim"), 0, 0, 0, false);
  ASSERT_GT(device, 0) << CGlobalLogic::errorString(device).toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return std::count(online.begin(), online.end(), device) > 0; }));
  // It opens by itself once, in the first live view, not in every one.
  CGlobalData* data = CGlobalData::Instance();
  const int second = FunctionPageId::firstWindowOf(FunctionPageId::LiveView2);
  ASSERT_TRUE(kelmtest::waitFor([&] { return data->playInfoByWnd(0) || data->playInfoByWnd(second); }));
  EXPECT_TRUE(data->playInfoByWnd(0).has_value());
  EXPECT_FALSE(data->playInfoByWnd(second).has_value());

  for (const HomeButton& function : kHomeButtons) {
    SCOPED_TRACE(function.name);
    clickTab(bar, FunctionPageId::Home);
    ASSERT_EQ(window.currentPage(), home);
    CFunToolButton* button = home->panel(function.group)->button(function.id);
    ASSERT_NE(button, nullptr) << "every library is linked: the home page offers every function";
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);

    if (CFuncWidgetManager::opensAsWindow(function.id)) {
      // A window of its own over the main window, with no tab.
      ASSERT_TRUE(kelmtest::waitFor([&] {
        QWidget* page = pages->existingWidget(function.id);
        return page && page->isVisible() && page->isWindow();
      }));
      QWidget* page = pages->existingWidget(function.id);
      EXPECT_FALSE(bar.hasTab(function.id));
      QApplication::processEvents();
      widgettest::saveScreenshot(*page, QStringLiteral("-") + QLatin1String(function.name));
      EXPECT_EQ(widgettest::clippedTexts(*page), "") << "every button and column title shows whole";
      // Closed by its own close button, it leaves the main window as it was.
      auto* close = page->findChild<QToolButton*>(QStringLiteral("SysClose"), Qt::FindDirectChildrenOnly);
      ASSERT_NE(close, nullptr);
      QTest::mouseClick(close, Qt::LeftButton);
      EXPECT_TRUE(kelmtest::waitFor([&] { return !page->isVisible(); }));
      EXPECT_EQ(window.currentPage(), home);
      continue;
    }

    // The home page's "Monitor" takes the first free live view: the first
    // is open from the start and the second was opened above.
    const int id = function.id == FunctionPageId::AnyLiveView ? FunctionPageId::LiveView3 : function.id;
    ASSERT_TRUE(kelmtest::waitFor([&] {
      QWidget* page = pages->existingWidget(id);
      return page && bar.hasTab(id) && bar.currentId() == id && window.currentPage() == page &&
             page->isVisible() && window.isAncestorOf(page);
    })) << "page "
        << id;
    QApplication::processEvents();  // lays the page and the new tab out
    widgettest::saveScreenshot(window, QStringLiteral("-") + QLatin1String(function.name));
    EXPECT_EQ(widgettest::clippedTexts(*pages->existingWidget(id)), "")
        << "every button and column title shows whole";
    // A tab's page has no close button of its own: that would only hide the
    // page and leave its tab blank.
    EXPECT_EQ(pages->existingWidget(id)->findChild<QToolButton*>(QStringLiteral("SysClose"),
                                                                 Qt::FindDirectChildrenOnly),
              nullptr);
  }
  EXPECT_NE(toast(), "No Power!") << "the administrator may use every function";
  // The second live view's tab looks as the first's.
  ASSERT_TRUE(bar.hasTab(FunctionPageId::LiveView1));
  EXPECT_EQ(bar.tab(FunctionPageId::LiveView2)->tabInfo().iconName, QStringLiteral("Monitor"));
  EXPECT_EQ(bar.tab(FunctionPageId::LiveView2)->button()->styleSheet(),
            bar.tab(FunctionPageId::LiveView1)->button()->styleSheet());

  // The operator closes every tab but the home page's, newest first.
  QList<int> open;
  for (CMainTab* tab : bar.shownTabs() + bar.overflowTabs())
    if (tab->tabInfo().id != FunctionPageId::Home) open << tab->tabInfo().id;
  EXPECT_GE(open.size(), 16) << "the start pages and those the operator opened";
  while (bar.tabCount() > 1) {
    const int id = bar.shownTabs().size() > 1 ? bar.shownTabs().at(1)->tabInfo().id : -1;
    ASSERT_GE(id, 0) << "a shown tab to close";
    SCOPED_TRACE(id);
    closeTab(bar, id);
    ASSERT_FALSE(bar.hasTab(id));
    QApplication::processEvents();
  }
  EXPECT_EQ(bar.currentId(), FunctionPageId::Home);
  EXPECT_EQ(window.currentPage(), home);
  widgettest::saveScreenshot(window, QStringLiteral("-closed"));

  window.closeWithAnswer(CNorvMainWidget::kAnswerOk);
  m_program->shutDown(0);
  m_program.reset();
  EXPECT_EQ(CFuncWidgetManager::existing(), nullptr);
  // The pages that went last (the alarm preview, the floating windows) found
  // the facade gone and built none, nor an engine, again.
  EXPECT_EQ(CGlobalLogic::existing(), nullptr);
}

// The operator opens Batch Operations and User Management from the home
// page, then closes the main window and confirms: the event loop ends and
// the ordered shut-down runs (the engine stops, the dialogs go), though
// neither dialog was closed. While open, each dialog is transient for the
// main window (a window manager keeps it above), as is the exit question.
TEST_F(AllPagesTest, AConfirmedExitEndsTheProgramWhileItsDialogsAreOpen) {
  NorvProgram& program = startProgram();
  ASSERT_TRUE(program.logIn());
  program.openMainWindow();
  CNorvMainWidget& window = *program.mainWindow();
  ASSERT_TRUE(kelmtest::waitFor([&] { return window.isVisible() && window.windowHandle(); }));
  CFuncWidgetManager* pages = CFuncWidgetManager::Instance();
  auto* home = qobject_cast<CHomeWidget*>(window.homePage());
  ASSERT_NE(home, nullptr);
  std::vector<QPointer<QWidget>> dialogs;
  for (const auto& [group, id] :
       {std::pair{int(CHomeWidget::Extensions), int(FunctionPageId::BatchUpgrade)},
        std::pair{int(CHomeWidget::ConfigManager), int(FunctionPageId::ClientUsers)}}) {
    SCOPED_TRACE(id);
    clickTab(*window.tabBar(), FunctionPageId::Home);
    QTest::mouseClick(home->panel(group)->button(id), Qt::LeftButton);
    ASSERT_TRUE(kelmtest::waitFor([&] {
      QWidget* page = pages->existingWidget(id);
      return page && page->isVisible() && page->isWindow();
    }));
    QWidget* page = pages->existingWidget(id);
    EXPECT_EQ(page->parentWidget(), nullptr);
    ASSERT_NE(page->windowHandle(), nullptr);
    EXPECT_EQ(page->windowHandle()->transientParent(), window.windowHandle())
        << "stays above the main window";
    dialogs.emplace_back(page);
  }
  widgettest::saveScreenshot(*dialogs.back(), QStringLiteral("-users-over-main"));

  bool questionAbove = false;
  widgettest::whenModal([&](QWidget* modal) {
    questionAbove =
        modal->windowHandle() && modal->windowHandle()->transientParent() == window.windowHandle();
    qobject_cast<QDialog*>(modal)->accept();  // OK
  });
  QTimer::singleShot(0, &window, [&window] { window.close(); });
  // Should the exit leave the loop running, this ends it with a code of its own.
  constexpr int kStillRunning = 77;
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
  bound.start(60000);
  const int code = program.exec();
  bound.stop();
  EXPECT_EQ(code, 0) << "the confirmed exit ended the event loop";
  EXPECT_TRUE(questionAbove) << "the exit question is transient for the main window";
  for (const QPointer<QWidget>& dialog : dialogs) {
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(dialog->isVisible()) << "nothing of the program stays on the screen";
  }
  m_program->shutDown(code);
  EXPECT_FALSE(Kelm_Client_CheckUserExist("admin")) << "the engine stopped";
  for (const QPointer<QWidget>& dialog : dialogs) EXPECT_TRUE(dialog.isNull()) << "the dialogs went";
  m_program.reset();
}

// Three recorders at their own addresses open by themselves at login; one
// of them drops and returns while the others play: every window shows the
// device, channel and stream it showed before, the returning recorder's
// included, and no other recorder lost a window.
class ReturningDeviceTest : public AllPagesTest {
 protected:
  static constexpr int kRecorders = 3;
  static constexpr int kChannels = 4;

  kelmtest::DeviceSim::Options simOptions() const override {
    kelmtest::DeviceSim::Options options = AllPagesTest::simOptions();
    options.devices = kRecorders;
    return options;
  }

  struct Shown {
    int device = 0;
    int channel = -1;
    int stream = -1;
    bool operator==(const Shown&) const = default;
  };
  // What each live window of the first page shows, by the program's and the
  // engine's account together; windows that show nothing are left out.
  static std::map<int, Shown> shownWindows() {
    std::map<int, Shown> shown;
    CGlobalLogic* logic = CGlobalLogic::Instance();
    for (int window = 0; window < kWindowsPerPage; ++window) {
      const auto play = CGlobalData::Instance()->playInfoByWnd(window);
      if (!play) continue;
      Shown s{play->deviceId, play->channel, play->streamType};
      int device = 0;
      int channel = -1;
      if (!logic->isWindowPlaying(window) || logic->getWndChannelInfo(window, &device, &channel) <= 0 ||
          device != s.device || channel != s.channel)
        s.stream = -2;  // the engine does not play what the program thinks
      shown[window] = s;
    }
    return shown;
  }
  // The first live view, where the automatic open plays.
  static CRealPlayWidget* livePage() {
    return qobject_cast<CRealPlayWidget*>(
        CFuncWidgetManager::Instance()->existingWidget(FunctionPageId::LiveView1));
  }
  static bool allPlaying(const std::map<int, Shown>& shown, size_t count) {
    if (shown.size() != count) return false;
    for (const auto& [window, s] : shown)
      if (s.stream < 0) return false;
    return true;
  }
  // The live page shows each of these windows as playing (its menu offers
  // what a playing window's does): the engine's open result reaches the
  // page after the engine reads the window as playing.
  static bool pageShowsPlaying(const std::map<int, Shown>& shown) {
    CVideoWnd* grid = livePage()->displayWidget()->grid();
    for (const auto& [window, s] : shown) {
      const CVideoWidget* cell = grid->GetVideoWidget(grid->GetWndHandle(window));
      if (!cell || !cell->isPlaying()) return false;
    }
    return true;
  }
  // What each window shows, for a failure's message: device/channel/stream
  // (-2: the engine plays something else), whether the page shows it
  // playing, and what the window says.
  static std::string described() {
    std::string text = "pending answers " + std::to_string(CModelManager::Instance()->pendingRequestCount());
    CDisplayWidget* display = livePage()->displayWidget();
    CVideoWnd* grid = display->grid();
    for (const auto& [window, s] : shownWindows()) {
      const CVideoWidget* cell = grid->GetVideoWidget(grid->GetWndHandle(window));
      const QString words = display->windowMessage(window);
      text += "; " + std::to_string(window) + ": " + std::to_string(s.device) + "/" +
              std::to_string(s.channel) + "/" + std::to_string(s.stream) +
              (cell && cell->isPlaying() ? "" : " (idle on the page)") +
              (words.isEmpty() ? "" : " \"" + words.toStdString() + "\"");
    }
    return text;
  }
  // Every queued decoder-status answer is in and every window plays, on the
  // page too: an answer still queued may restart a recorder's windows by the
  // automatic open, and a drop while one of them is between close and open
  // would not close it.
  static bool settled(size_t windows) {
    const std::map<int, Shown> shown = shownWindows();
    return CModelManager::Instance()->pendingRequestCount() == 0 && allPlaying(shown, windows) &&
           pageShowsPlaying(shown);
  }

  // Logs in, opens the main window and adds the recorders, which open by
  // themselves; waits until every window plays and every answer is in.
  std::vector<int> startWithRecorders() {
    NorvProgram& program = startProgram();
    CGlobalLogic* logic = CGlobalLogic::Instance();
    EXPECT_TRUE(program.logIn());
    program.openMainWindow();
    std::vector<int> ids;
    for (int n = 1; n <= kRecorders; ++n) {
      const int id = logic->addDevice(0, 0, QString::fromStdString(m_sim.address(n)), m_sim.devicePort(n),
                                      QString(), QStringLiteral("admin"), QString(),
                                      QStringLiteral("Recorder %1").arg(n), 0, 0, 0, false);
      EXPECT_GT(id, 0) << CGlobalLogic::errorString(id).toStdString();
      ids.push_back(id);
    }
    const size_t windows = size_t(kRecorders * kChannels);
    EXPECT_TRUE(kelmtest::waitFor([&] { return allPlaying(shownWindows(), windows); }))
        << shownWindows().size() << " windows play";
    EXPECT_TRUE(kelmtest::waitFor([&] { return settled(windows); })) << described();
    return ids;
  }

  // The live page's windows that show the device, in order.
  static std::vector<int> windowsOf(int device) {
    std::vector<int> windows;
    for (const auto& [window, s] : shownWindows())
      if (s.device == device) windows.push_back(window);
    return windows;
  }

  enum class Outage {
    Drop,     // the connection breaks; the recorder answers again at once
    Offline,  // the recorder refuses connections for a while
  };
  // Recorder n (of the simulator; `device` in the program) goes away and
  // returns: each of its windows closes, saying "Offline", and opens again,
  // and every window of the page shows the device, channel and stream it
  // showed in `before`.
  void expectBackAfter(Outage outage, int n, int device, const std::map<int, Shown>& before) {
    SCOPED_TRACE(outage == Outage::Drop ? "drop" : "offline");
    CGlobalLogic* logic = CGlobalLogic::Instance();
    size_t own = 0;
    for (const auto& [window, s] : before) own += s.device == device ? 1 : 0;
    std::set<int> offline;  // windows that said "Offline"
    size_t closed = 0;
    QObject receiver;  // ends the connections with the check
    QObject::connect(logic, &CGlobalLogic::windowMessage, &receiver, [&](int window, const QString& text) {
      if (text == QStringLiteral("Offline")) offline.insert(window);
    });
    QObject::connect(logic, &CGlobalLogic::closeVideoByDeviceDisConnect, &receiver,
                     [&](int closedDevice, int, int, int) { closed += closedDevice == device ? 1 : 0; });
    ASSERT_TRUE(outage == Outage::Drop ? m_sim.drop(n) : m_sim.offline(n, true));
    // The return can be quick: the words are followed as they come.
    ASSERT_TRUE(kelmtest::waitFor([&] { return closed == own; })) << closed << " windows closed";
    for (const auto& [window, s] : before)
      EXPECT_EQ(offline.count(window) > 0, s.device == device) << "window " << window;
    if (outage == Outage::Offline) { ASSERT_TRUE(m_sim.offline(n, false)); }

    CDisplayWidget* display = livePage()->displayWidget();
    // Playing again, and reported so: until the reopen starts, the windows of
    // the outage may still look as they did before it, and a window's
    // "Offline" goes only once its reopened video is reported playing.
    const auto wordsGone = [&] {
      for (const auto& [window, s] : before)
        if (!display->windowMessage(window).isEmpty()) return false;
      return true;
    };
    ASSERT_TRUE(kelmtest::waitFor([&] { return wordsGone() && allPlaying(shownWindows(), before.size()); }))
        << shownWindows().size() << " windows play after the return: " << described();
    // The decoder-status answer of the return comes after the reopening: let
    // every queued answer in before the last look.
    ASSERT_TRUE(kelmtest::waitFor([&] { return CModelManager::Instance()->pendingRequestCount() == 0; }));
    QApplication::processEvents();
    const std::map<int, Shown> after = shownWindows();
    for (const auto& [window, s] : before) {
      SCOPED_TRACE(window);
      ASSERT_TRUE(after.count(window));
      EXPECT_EQ(after.at(window).device, s.device);
      EXPECT_EQ(after.at(window).channel, s.channel);
      EXPECT_EQ(after.at(window).stream, s.stream);
    }
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(kelmtest::waitFor([&] { return pageShowsPlaying(after); }))
        << "the page shows them playing: " << described();
    // Each reopened window's words go once its video is reported playing.
    EXPECT_TRUE(kelmtest::waitFor([&] {
      for (const auto& [window, s] : after)
        if (!display->windowMessage(window).isEmpty()) return false;
      return true;
    }));
  }
};

TEST_F(ReturningDeviceTest, ARecorderThatDropsAndReturnsKeepsItsWindowsAndTheOthersTheirs) {
  const std::vector<int> ids = startWithRecorders();
  ASSERT_FALSE(HasFatalFailure());
  const std::map<int, Shown> before = shownWindows();
  std::map<int, int> perDevice;
  for (const auto& [window, s] : before) ++perDevice[s.device];
  for (int id : ids) EXPECT_EQ(perDevice[id], kChannels) << "recorder " << id << " opened once, whole";
  widgettest::saveScreenshot(*m_program->mainWindow(), QStringLiteral("-before-drop"));

  // The second recorder drops: its windows close, saying why, then open again.
  expectBackAfter(Outage::Drop, 2, ids[1], before);
  widgettest::saveScreenshot(*m_program->mainWindow(), QStringLiteral("-after-return"));
}

// A channel reopened in the window it plays in, on the other stream, by the
// window menu's Stream Type and by the window's own stream change (a double
// click): the recorder then drops and later goes offline for a while; each
// time every window comes back as it was, the switched ones on their new
// stream.
TEST_F(ReturningDeviceTest, AStreamSwitchedInPlaceComesBackAfterADropAndAnOfflineSpell) {
  const std::vector<int> ids = startWithRecorders();
  ASSERT_FALSE(HasFatalFailure());
  constexpr int kMainStream = 0;
  const int device = ids[1];
  const std::vector<int> own = windowsOf(device);
  ASSERT_EQ(own.size(), size_t(kChannels));
  CDisplayWidget* display = livePage()->displayWidget();
  const int byMenu = own[0], byWindow = own[1];
  ASSERT_NE(shownWindows().at(byMenu).stream, kMainStream) << "the automatic open plays the sub stream";

  // The engine reports each channel it opened on the main stream.
  std::set<int> mainOpened;
  QObject receiver;  // ends the connection with the test
  QObject::connect(CGlobalLogic::Instance(), &CGlobalLogic::realPlayStarted, &receiver,
                   [&](int opened, int channel, int stream) {
                     if (opened == device && stream == kMainStream) mainOpened.insert(channel);
                   });
  // The window menu of the first: Stream Type, Main Stream.
  display->grid()->SetActiveWnd(display->grid()->GetWndHandle(byMenu));
  livePage()->setCurrentPlayWnd(byMenu);
  QMenu menu;
  display->fillWindowMenu(menu, display->grid()->GetWndHandle(byMenu));
  QAction* main = nullptr;
  for (QAction* action : menu.findChildren<QAction*>())
    if (action->data().toInt() == CDisplayWidget::MenuMainStream) main = action;
  ASSERT_NE(main, nullptr) << "the menu offers the main stream";
  display->onMenuTriggered(main);
  // The second changes its own stream, as a double click on it does.
  livePage()->setCurrentPlayWnd(byWindow);
  const Shown second = shownWindows().at(byWindow);
  emit display->changeStream(second.device, second.channel, kMainStream, 1);

  const size_t windows = size_t(kRecorders * kChannels);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    const std::map<int, Shown> shown = shownWindows();
    return settled(windows) && mainOpened.size() == 2 && shown.at(byMenu).stream == kMainStream &&
           shown.at(byWindow).stream == kMainStream;
  })) << "both play the main stream in place: "
      << described();
  const std::map<int, Shown> before = shownWindows();
  EXPECT_EQ(before.at(byMenu).device, device);
  EXPECT_EQ(before.at(byWindow).device, device);
  expectBackAfter(Outage::Drop, 2, device, before);
  expectBackAfter(Outage::Offline, 2, device, before);
  widgettest::saveScreenshot(*m_program->mainWindow(), QStringLiteral("-after-return"));
}

// "OpenAll By Main Stream" of a recorder from its first window: its channels
// open again in the windows they play in; after a drop and after an offline
// spell every window comes back, the recorder's on the main stream.
TEST_F(ReturningDeviceTest, AnOpenAllOverTheRecordersOwnWindowsComesBackAfterADropAndAnOfflineSpell) {
  const std::vector<int> ids = startWithRecorders();
  ASSERT_FALSE(HasFatalFailure());
  constexpr int kMainStream = 0;
  const int device = ids[2];
  const std::vector<int> own = windowsOf(device);
  ASSERT_EQ(own.size(), size_t(kChannels));
  // The engine reports each channel it opened on the main stream (the
  // device's channels open one after the other).
  std::set<int> mainOpened;
  QObject receiver;  // ends the connection with the test
  QObject::connect(CGlobalLogic::Instance(), &CGlobalLogic::realPlayStarted, &receiver,
                   [&](int opened, int channel, int stream) {
                     if (opened == device && stream == kMainStream) mainOpened.insert(channel);
                   });
  livePage()->setCurrentPlayWnd(own.front());
  emit livePage()->deviceTreeWidget()->playDevice(device, kMainStream);

  const size_t windows = size_t(kRecorders * kChannels);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    if (!settled(windows) || mainOpened.size() != size_t(kChannels)) return false;
    for (const auto& [window, s] : shownWindows())
      if (s.device == device && s.stream != kMainStream) return false;
    return true;
  })) << "the recorder plays the main stream ("
      << mainOpened.size() << " opened so): " << described();
  EXPECT_EQ(toast(), "") << "the memory budget holds the recorder's channels";
  const std::map<int, Shown> before = shownWindows();
  EXPECT_EQ(windowsOf(device), own) << "in the windows it played in";
  expectBackAfter(Outage::Drop, 3, device, before);
  expectBackAfter(Outage::Offline, 3, device, before);
  widgettest::saveScreenshot(*m_program->mainWindow(), QStringLiteral("-after-return"));
}

// A recorder whose streams time out opens by itself as any other: each
// window whose open the engine reports refused shows the text of that
// result instead of looking unused, and the windows it never took say
// nothing; each keeps the camera's title beside the words.
TEST_F(ReturningDeviceTest, TheWindowsOfARecorderThatTimesOutSaySo) {
  NorvProgram& program = startProgram();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  ASSERT_TRUE(program.logIn());
  program.openMainWindow();
  std::map<int, int> results;  // channel -> the open's result
  QObject receiver;            // ends the connection with the test
  QObject::connect(logic, &CGlobalLogic::previewFailed, &receiver,
                   [&](int, int channel, int result) { results[channel] = result; });
  constexpr int kSdkTimeout = -10005;
  // Every stream request of the test fails, however many the opens make.
  ASSERT_TRUE(m_sim.fail(1, kSdkTimeout, "stream", 100));
  const int id =
      logic->addDevice(0, 0, QString::fromStdString(m_sim.address(1)), m_sim.devicePort(1), QString(),
                       QStringLiteral("admin"), QString(), QStringLiteral("Slow recorder"), 0, 0, 0, false);
  ASSERT_GT(id, 0) << CGlobalLogic::errorString(id).toStdString();
  CDisplayWidget* display = livePage()->displayWidget();
  // Every window the recorder took is refused, each after its own wait for
  // the device, one after the other (the opens run in turn).
  ASSERT_TRUE(kelmtest::waitFor([&] { return results.size() == size_t(kChannels); },
                                std::chrono::milliseconds(kChannels * 20000)))
      << results.size() << " opens refused";
  // Each refusal the engine reports shows in the channel's window, in the
  // words of its result (the device's time-out, not a bare failure), and
  // that window plays nothing.
  for (const auto& [channel, result] : results) EXPECT_EQ(result, -4) << "channel " << channel;
  EXPECT_EQ(CGlobalLogic::errorString(-4), "Timeout");
  ASSERT_TRUE(kelmtest::waitFor([&] {
    for (const auto& [channel, result] : results) {
      const auto play = CGlobalData::Instance()->playInfoByChannel(id, channel);
      if (!play || display->windowMessage(play->window) != CGlobalLogic::errorString(result)) return false;
    }
    return true;
  }));
  for (const auto& [channel, result] : results) {
    SCOPED_TRACE(channel);
    EXPECT_LT(result, 0);
    const auto play = CGlobalData::Instance()->playInfoByChannel(id, channel);
    ASSERT_TRUE(play.has_value());
    EXPECT_FALSE(logic->isWindowPlaying(play->window));
    // Beside the words, the camera they are about.
    CVideoWnd* grid = display->grid();
    EXPECT_EQ(grid->GetVideoWidget(grid->GetWndHandle(play->window))->title(),
              QStringLiteral("Slow recorder_CH%1").arg(channel + 1, 2, 10, QLatin1Char('0')));
  }
  EXPECT_EQ(display->windowMessage(kChannels), "") << "windows the recorder never took say nothing";
  QApplication::processEvents();
  widgettest::saveScreenshot(*program.mainWindow(), QStringLiteral("-timed-out"));
}

}  // namespace
}  // namespace shelltest
