// The main tab bar: tabs that do not fit wait in the overflow list and come
// back in order, the user menu, and the two restarts (switch user, another
// skin) that end the event loop with 799 only after the user agreed; and
// the pictures the tabs and the home page's tiles read in each skin.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ShellTestSupport.h"
#include "core/pages/FunctionPageId.h"
#include "core/pages/PageRegistry.h"
#include "core/settings/CMainIni.h"
#include "settings/users/CUserManageWidget.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMainTab.h"
#include "shell/CMainTabBar.h"
#include "shell/CNorvMainWidget.h"
#include "shell/panels/CHomeWidget.h"
#include "widgets/Skin.h"
#include "widgets/buttons/CButtonPanel.h"
#include "widgets/buttons/CFunToolButton.h"
#include "widgets/layouts/CPageStack.h"
#include "widgets/messages/CMessageBox.h"

void registerPages_shell_panels(PageRegistry& registry);

namespace shelltest {
namespace {

class TabBarTest : public ShellTest {
 protected:
  // beforeWindow registers pages the main window should find.
  CNorvMainWidget& open(const std::function<void()>& beforeWindow = {}) {
    setGlobal("Login", "autologin", "true");
    NorvProgram& program = startProgram();
    if (beforeWindow) beforeWindow();
    EXPECT_TRUE(program.logIn());
    program.openMainWindow();
    return *program.mainWindow();
  }
  // Runs the event loop until something ends it; returns its exit code.
  static int runLoop(std::function<void()> start) {
    QTimer::singleShot(0, qApp, std::move(start));
    return QApplication::exec();
  }
  static QStringList texts(QMenu* menu) {
    QStringList result;
    for (QAction* action : menu->actions()) result << action->text();
    delete menu;
    return result;
  }
};

TEST_F(TabBarTest, TabsThatDoNotFitWaitInTheOverflowListAndComeBackInOrder) {
  CNorvMainWidget& window = open();
  CMainTabBar* bar = window.tabBar();
  // Room for the home tab and two more.
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window.resize(bar->fixedWidth() + 3 * bar->tabWidth(), 600);
  QApplication::processEvents();
  ASSERT_EQ(bar->width(), bar->fixedWidth() + 3 * bar->tabWidth());
  for (int id : {20, 21, 22, 23}) bar->addTab(QStringLiteral("Tab %1").arg(id), QIcon(), true, nullptr, id);
  // The newest closable tab stands first after the home tab; the oldest left.
  QList<int> shown;
  for (CMainTab* tab : bar->shownTabs()) shown << tab->tabInfo().id;
  EXPECT_EQ(shown, (QList<int>{0, 23, 22}));
  QList<int> overflow;
  for (CMainTab* tab : bar->overflowTabs()) overflow << tab->tabInfo().id;
  EXPECT_EQ(overflow, (QList<int>{20, 21}));
  EXPECT_TRUE(bar->hiddenTabsButton()->isVisible());
  QMenu* menu = bar->buildHiddenTabsMenu();
  EXPECT_EQ(menu->actions().size(), 2);
  delete menu;

  // Selecting an overflow tab brings it back first and moves the last shown out.
  bar->setCurrentIndex(20);
  shown.clear();
  for (CMainTab* tab : bar->shownTabs()) shown << tab->tabInfo().id;
  EXPECT_EQ(shown, (QList<int>{0, 20, 23}));
  EXPECT_EQ(bar->currentId(), 20);

  // Closing a tab brings back the tab that left most recently.
  bar->closeTab(23, true);
  EXPECT_FALSE(bar->hasTab(23));
  EXPECT_EQ(bar->shownTabs().size(), 3);
  EXPECT_EQ(bar->overflowTabs().size(), 1);

  // Widening brings the rest back; every tab then fits and the button hides.
  window.resize(bar->fixedWidth() + 8 * bar->tabWidth(), 600);
  QApplication::processEvents();
  EXPECT_TRUE(bar->overflowTabs().isEmpty());
  EXPECT_FALSE(bar->hiddenTabsButton()->isVisible());
  // Adding an id that exists only selects it.
  EXPECT_EQ(bar->addTab(QStringLiteral("again"), QIcon(), true, nullptr, 21), 21);
  EXPECT_EQ(bar->tabCount(), 4);
  EXPECT_EQ(bar->currentId(), 21);
}

TEST_F(TabBarTest, TheUserMenuOffersUserManagementOnlyWhereItsPageExists) {
  CNorvMainWidget& window = open();
  EXPECT_EQ(texts(window.tabBar()->buildUserMenu()), QStringList{"Switch User"});
  registerFakePage(FunctionPageId::ClientUsers, "Users");
  EXPECT_EQ(texts(window.tabBar()->buildUserMenu()), (QStringList{"User Management", "Switch User"}));

  // The entry shows the users page as a window of its own, the same one each time.
  QList<QWidget*> shown;
  for (int round = 0; round < 2; ++round) {
    QMenu* menu = window.tabBar()->buildUserMenu();
    menu->actions().first()->trigger();
    delete menu;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FakePageUsers" && w->isVisible()) shown << w;
  }
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0], shown[1]);
}

// The users page carries its own title strip and close button: from the home
// page as from the user menu it is one window of its own, and closing it
// leaves no blank tab behind.
TEST_F(TabBarTest, TheUsersPageIsOneWindowFromTheHomePageAndTheUserMenu) {
  CNorvMainWidget& window = open([] {
    registerPages_shell_panels(PageRegistry::instance());
    PageRegistry::instance().registerPage(FunctionPageId::ClientUsers, "User Management",
                                          [] { return new CUserManageWidget; });
  });
  auto* home = window.findChild<CHomeWidget*>("HomeWidget");
  ASSERT_NE(home, nullptr);
  CFunToolButton* entry = home->panel(CHomeWidget::ConfigManager)->button(FunctionPageId::ClientUsers);
  ASSERT_NE(entry, nullptr);
  QWidget* before = window.currentPage();
  const int tabs = window.tabBar()->tabCount();
  const auto shownUsers = [] {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "MainWidget_UserManageWidget" && w->isVisible()) found << w;
    return found;
  };

  const struct {
    const char* entry;
    std::function<void()> open;
  } entries[] = {
      {"home-page", [entry] { QTest::mouseClick(entry, Qt::LeftButton); }},
      {"user-menu",
       [&window] {
         QMenu* menu = window.tabBar()->buildUserMenu();
         menu->actions().first()->trigger();
         delete menu;
       }},
  };
  QWidget* first = nullptr;
  for (const auto& e : entries) {
    SCOPED_TRACE(e.entry);
    e.open();
    const QList<QWidget*> shown = shownUsers();
    ASSERT_EQ(shown.size(), 1);
    if (!first) first = shown[0];
    EXPECT_EQ(shown[0], first);  // the same window from either entry
    EXPECT_TRUE(shown[0]->isWindow());
    EXPECT_FALSE(window.tabBar()->hasTab(FunctionPageId::ClientUsers));
    EXPECT_EQ(window.tabBar()->tabCount(), tabs);
    EXPECT_EQ(window.currentPage(), before);
    EXPECT_LT(window.pageStack()->indexOf(shown[0]), 0);
    QApplication::processEvents();  // lays the new window out before the picture
    widgettest::saveScreenshot(*shown[0], QStringLiteral("-") + e.entry);

    auto* close = shown[0]->findChild<QToolButton*>("SysClose", Qt::FindDirectChildrenOnly);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(shownUsers().isEmpty());
    EXPECT_EQ(window.currentPage(), before);
    EXPECT_EQ(window.tabBar()->tabCount(), tabs);
  }
}

TEST_F(TabBarTest, SwitchUserRestartsOnlyAfterOk) {
  setGlobal("Login", "savepassword", "true");
  CNorvMainWidget& window = open();
  CMainTabBar* bar = window.tabBar();
  widgettest::whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  bar->onSwitchUser();
  EXPECT_TRUE(CMainIni::autoLogin());  // Cancel changes nothing

  widgettest::whenModal([](QWidget* modal) {
    widgettest::saveScreenshot(*modal);
    qobject_cast<QDialog*>(modal)->accept();
  });
  EXPECT_EQ(runLoop([bar] { bar->onSwitchUser(); }), NorvProgram::kRestartExitCode);
  // The next start shows the login dialog.
  EXPECT_FALSE(CMainIni::autoLogin());
  EXPECT_EQ(global("Login", "autologin"), "false");
}

TEST_F(TabBarTest, AnotherSkinIsStoredAndRestartsOnlyOnYes) {
  CNorvMainWidget& window = open();
  CMainTabBar* bar = window.tabBar();
  QMenu* skins = bar->buildSkinMenu();
  QStringList names;
  for (QAction* action : skins->actions()) {
    names << action->text();
    EXPECT_EQ(action->isChecked(), action->text() == "default");
  }
  delete skins;
  EXPECT_TRUE(names.contains("dark"));

  {
    ModalAnswer no([](QWidget* modal) { qobject_cast<CMessageBox*>(modal)->done(1); });
    bar->onSelectSkin(QStringLiteral("default"));  // the skin in use: nothing
    EXPECT_EQ(no.answered(), 0);
  }

  widgettest::whenModal([](QWidget* modal) { qobject_cast<CMessageBox*>(modal)->done(1); });  // No
  bar->onSelectSkin(QStringLiteral("dark"));
  EXPECT_EQ(CMainIni::theme(), "dark");  // for the next start

  CMainIni::setTheme(QStringLiteral("default"));
  widgettest::whenModal([](QWidget* modal) { qobject_cast<CMessageBox*>(modal)->done(0); });  // Yes
  EXPECT_EQ(runLoop([bar] { bar->onSelectSkin(QStringLiteral("dark")); }), NorvProgram::kRestartExitCode);
}

TEST_F(TabBarTest, MaximisingTakesTheWorkAreaAndRestoringGivesTheOldGeometryBack) {
  CNorvMainWidget& window = open();
  window.setMinimumSize(0, 0);
  window.setGeometry(50, 60, 700, 500);
  const QRect normal = window.geometry();
  window.tabBar()->onMaxNormal(true);
  EXPECT_EQ(window.geometry(), window.screen()->availableGeometry());
  EXPECT_TRUE(window.tabBar()->isMaximised());
  window.tabBar()->onMaxNormal(false);
  EXPECT_EQ(window.geometry(), normal);
}

// Every picture the window reads is in both skins. A function tab stretches
// its three pictures (at rest, hovered, current) over the same 146 x 80 tab;
// without the one at rest the tab falls back to the plain look, without the
// others it turns blank under the pointer. The home page's tiles take their
// size from the normal picture.
TEST_F(TabBarTest, EveryPictureTheWindowReadsIsInBothSkins) {
  const struct {
    const char* icon;     // the function's small icon, under buttons/
    const char* tabName;  // the tab's pictures, or none for a plain tab
  } functions[] = {
      {"Home", ""},
      {"Monitor", "Monitor"},
      {"DeviceManager", "DeviceManager"},
      {"RemotePlayBack", "RemotePlayBack"},
      {"LocalPlayBack", "LocalPlayBack"},
      {"SystemConfig", "SystemConfigTab"},
      {"RecordPlan", "RecordPlan"},
      {"DeviceConfig", ""},
  };
  const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
  for (const char* theme : {"default", "dark"}) {
    useSkin(QLatin1String(theme));
    for (const char* tile : {"home_function_normal", "home_function_press", "home_function_dis"})
      EXPECT_EQ(QImage(skinPath() + "/buttons/" + tile + ".png").size(), QSize(140, 100))
          << theme << " " << tile;
    for (const auto& function : functions) {
      EXPECT_FALSE(QImage(skinPath() + "/buttons/" + function.icon + ".png").isNull())
          << theme << " " << function.icon;
      if (!*function.tabName) continue;
      CMainTab tab(nullptr);
      sTabInfo info;
      info.iconName = QLatin1String(function.tabName);
      tab.setTabInfo(info);
      QStringList pictures;
      for (auto match = url.globalMatch(tab.button()->styleSheet()); match.hasNext();)
        pictures << match.next().captured(1);
      EXPECT_EQ(pictures.size(), 3) << theme << " " << function.tabName;
      for (const QString& picture : pictures)
        EXPECT_EQ(QImage(picture).size(), QSize(146, 80)) << theme << " " << picture.toStdString();
    }
  }
}

}  // namespace
}  // namespace shelltest
