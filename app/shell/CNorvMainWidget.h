// The program's main window after the login: the tab bar on top and a stack
// of function pages below. It keeps the registry of the function tabs it
// offers (only those whose pages a library registered), switches pages when
// a tab, a page (PageRegistry::requestPage) or the tray asks for a function,
// refuses a function the user may not use with "No Power!", asks before the
// program is closed (writing the "Logout" entry on OK, then telling the
// program to end whatever other windows are open), paints its rounded
// border, masks its corners and comes to the front when a second start asks.
//
// It also serves the run-time data's restore of the live layout (ILivePages);
// until live views exist, their requests open nothing.
// Threads: GUI thread only.
#pragma once

#include <QHash>
#include <QMap>
#include <QSystemTrayIcon>

#include "core/services/ILivePages.h"
#include "shell/CMainTab.h"
#include "shell/CNorvMainBackWidget.h"

class CPageStack;
class CFuncWidgetManager;
class CMainTabBar;

class CNorvMainWidget : public CNorvMainBackWidget, public ILivePages {
  Q_OBJECT

 public:
  // The answers of the close question.
  static constexpr int kAnswerCancel = 1;
  static constexpr int kAnswerOk = 2;
  // Height of the tab bar at scale 1.
  static constexpr int kTabBarHeight = 80;

  // kind 0: the main window; pages: the page manager (not owned).
  CNorvMainWidget(QWidget* parent, Qt::WindowFlags flags, int kind, CFuncWidgetManager* pages);
  ~CNorvMainWidget() override;

  int addFunctionTab(int id, const QString& text, const QIcon& icon, bool showNow, bool closable,
                     const QString& iconName);
  void setWindowStatus(int status);
  // Closes as if the close question had been answered with answer (tests and
  // an ordered shut-down from outside); no question is asked.
  void closeWithAnswer(int answer);

  CMainTabBar* tabBar() const { return m_tabBar; }
  CPageStack* pageStack() const { return m_stack; }
  QWidget* homePage() const { return m_home; }
  QMap<int, sTabInfo> tabRegistry() const { return m_tabRegistry; }
  // The page currently shown, or nullptr.
  QWidget* currentPage() const;

  // ILivePages.
  void showFunctionPage(int pageId) override;
  bool setLiveWindowCount(int pageId, int windowCount) override;
  bool toggleTour(int pageId) override;

 signals:
  void showWindowSignal();
  // The main window's close was confirmed (or ordered from outside): the
  // program ends, also while dialogs of its own are still open.
  void exitConfirmed();

 public slots:
  void onSelectedFuction(int nIndex, bool bShowWidget);
  void onSelectedFuction(int nIndex);
  void onPageRemoved(QWidget* page);
  void OnSystemTrayClicked(QSystemTrayIcon::ActivationReason reason);
  void onShowWindows();
  void onCommand(int command);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void registerTabs();
  int askCloseQuestion();
  void writeLogoutEntry();

  int m_kind;
  CFuncWidgetManager* m_pages;
  CMainTabBar* m_tabBar;
  CPageStack* m_stack;
  QWidget* m_bottomBar;
  QWidget* m_home;
  QMap<int, sTabInfo> m_tabRegistry;
  QHash<const QWidget*, int> m_pageIds;  // the function of each page in the stack
  int m_presetAnswer = 0;
};
