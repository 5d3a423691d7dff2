// The top strip of the main window: the skin's logo, one tab per open
// function (CMainTab, fixed width each, newest closable tab first after the
// home tab; tabs that do not fit wait in an overflow list reached through the
// hidden-tabs button), the update button, the user menu (User Management,
// Switch User), the About button and the window buttons. It moves the main
// window when dragged and maximises it by geometry. It does not own pages: it
// reports the chosen function (selectedFunction) and the main window switches
// pages.
//
// Restarts (Switch User, a new skin) record the open live views for the next
// start and end the event loop with NorvProgram::kRestartExitCode.
// GUI thread only.
#pragma once

#include <QList>
#include <QMap>
#include <functional>

#include "shell/CMainTab.h"
#include "widgets/frames/CTitleBar.h"

class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QMenu;
class QToolButton;
class CFuncWidgetManager;

class CMainTabBar : public CTitleBar {
  Q_OBJECT

 public:
  // The window's answers that closeMainWidget acts on.
  static constexpr int kCloseWithoutQuestion = 0;
  static constexpr int kCloseConfirmed = 2;

  // parent: the main window, which the bar moves, maximises and closes.
  CMainTabBar(QWidget* parent, CFuncWidgetManager* pages);

  int addTab(const QString& tabName, const QIcon& icon = QIcon(), bool bClose = false,
             QWidget* grabWidget = nullptr, int id = -1, const QString& strIconName = QString());
  void closeTab(int id, bool releasePage);
  bool selectTab(int id);
  bool hasTab(int id) const { return m_tabs.contains(id); }
  int tabCount() const { return int(m_tabs.size()); }
  CMainTab* tab(int id) const { return m_tabs.value(id); }
  QList<CMainTab*> shownTabs() const { return m_shown; }
  QList<CMainTab*> overflowTabs() const { return m_overflow; }
  int currentId() const;
  void setMaximized(bool maximised);
  void closeMainWidget(int nType);

  QToolButton* hiddenTabsButton() const { return m_hiddenTabs; }
  QToolButton* userButton() const { return m_userButton; }
  QToolButton* updateButton() const { return m_updateButton; }
  QToolButton* aboutButton() const { return m_aboutButton; }
  int tabWidth() const { return m_tabWidth; }
  int fixedWidth() const { return m_fixedWidth; }

  // What the About button opens (the panels library provides the dialog);
  // without one the button is hidden.
  static void setAboutHandler(std::function<void(QWidget* parent)> handler);

  // The menus the bar pops up, built as shown (tests look at them).
  QMenu* buildUserMenu();
  QMenu* buildSkinMenu();
  QMenu* buildHiddenTabsMenu();

 signals:
  void selectedFunction(int id);
  void tabIsEmpty();
  void updateApp();
  void dropWidget(sTabInfo info, int type);

 public slots:
  void setCurrentIndex(int id);
  void onClosed(QToolButton* btn);
  void onMinimal() override;
  void onMaxNormal(bool maximise) override;
  void onClose() override;
  void onShowHidenTab();
  void onUserMenu();
  void onUserManager();
  void onSwitchUser();
  void onAbout();
  void onUpdate();
  void onSkin();
  void onSelectSkin(const QString& skin);
  void onHelp();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  void buildRow();
  void placeTab(CMainTab* tab, bool closable);
  void updateHiddenTabsButton();
  // Records the open live-view pages and their window counts for the next
  // start; writeRestartRecord also saves the preview when resuming is on.
  void recordLivePages();
  void writeRestartRecord();
  void requestRestart();

  CFuncWidgetManager* m_pages;
  int m_nextId = 0;
  int m_tabWidth;
  QButtonGroup* m_buttons;
  QHBoxLayout* m_row;
  QWidget* m_tabArea;
  QMap<int, CMainTab*> m_tabs;
  int m_usedWidth = 0;
  int m_fixedWidth = 0;
  QList<CMainTab*> m_shown;
  QList<CMainTab*> m_overflow;
  QFrame* m_logo;
  QToolButton* m_hiddenTabs;
  QToolButton* m_updateButton;
  QToolButton* m_userButton;
  QToolButton* m_aboutButton;
};
