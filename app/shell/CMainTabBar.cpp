#include "shell/CMainTabBar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QToolButton>
#include <QUrl>
#include <cstring>

#include "CGlobalLogic.h"
#include "core/pages/FunctionPageId.h"
#include "core/services/CAppVersionInfo.h"
#include "core/services/CGlobalData.h"
#include "core/services/ProgramRestart.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/KelmPaths.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/NorvProgram.h"
#include "shell/ShellLog.h"
#include "shell/ShellPaths.h"
#include "widgets/Skin.h"
#include "widgets/WidgetEnvironment.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/CMessageDlg.h"

namespace {
// Sizes of the strip's controls.
constexpr QSize kHiddenTabsButton(20, 40);
constexpr QSize kUpdateButton(22, 22);
constexpr QSize kSmallIcon(20, 20);
constexpr QSize kGap(15, 20);
constexpr QSize kLine(1, 22);
constexpr int kGridSpacing = 10;
constexpr int kGridRightMargin = 10;
constexpr QSize kGridFiller(20, 40);
// Where the menus open relative to their buttons.
constexpr QPoint kHiddenTabsMenuOffset(-40, 0);
constexpr QPoint kUserMenuOffset(-60, 5);
// Account kind of a local (not cloud) user.
constexpr int kLocalAccount = 0;

std::function<void(QWidget*)>& aboutHandler() {
  static std::function<void(QWidget*)> handler;
  return handler;
}
}  // namespace

void CMainTabBar::setAboutHandler(std::function<void(QWidget*)> handler) {
  aboutHandler() = std::move(handler);
}

CMainTabBar::CMainTabBar(QWidget* parent, CFuncWidgetManager* pages)
    : CTitleBar(parent), m_pages(pages), m_tabWidth(CMainIni::mainTabBarFunctionButtonSize()) {
  initDialogTitle(skinPath());
  setObjectName(QStringLiteral("MainTabBar"));
  m_buttons = new QButtonGroup(this);
  m_buttons->setExclusive(true);
  buildRow();
  connect(m_buttons, &QButtonGroup::idClicked, this, &CMainTabBar::selectedFunction);
  connect(m_hiddenTabs, &QToolButton::clicked, this, &CMainTabBar::onShowHidenTab);
  connect(m_updateButton, &QToolButton::clicked, this, &CMainTabBar::updateApp);
  connect(m_updateButton, &QToolButton::clicked, this, &CMainTabBar::onUpdate);
  connect(CAppVersionInfo::Instance(), &CAppVersionInfo::updarad, m_updateButton, &QToolButton::setVisible);
  connect(m_userButton, &QToolButton::clicked, this, &CMainTabBar::onUserMenu);
  connect(m_aboutButton, &QToolButton::clicked, this, &CMainTabBar::onAbout);
  // A settings page's restart records the open live views as ours does.
  QPointer<CMainTabBar> self(this);
  ProgramRestart::setBeforeRestart([self] {
    if (self) self->writeRestartRecord();
  });
}

void CMainTabBar::buildRow() {
  m_row = new QHBoxLayout(this);
  m_row->setContentsMargins(0, 0, 0, 0);
  m_row->setSpacing(0);

  m_logo = new QFrame(this);
  m_logo->setObjectName(QStringLiteral("MainLogo"));
  const QPixmap logo(skinPath() + QStringLiteral("/logos/logo_top_main.png"));
  if (!logo.isNull()) {
    m_logo->setFixedSize(logo.size());
    QPalette palette = m_logo->palette();
    palette.setBrush(QPalette::Window, QBrush(logo));
    m_logo->setPalette(palette);
    m_logo->setAutoFillBackground(true);
    m_logo->setMask(logo.mask());
  } else {
    m_logo->setFixedSize(0, 0);
  }
  m_row->addWidget(m_logo);

  m_tabArea = new QWidget(this);
  m_tabArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_row->addWidget(m_tabArea);

  auto makeButton = [this](const char* name, QSize size, const QString& icon, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(size);
    if (!icon.isEmpty()) {
      button->setIcon(QIcon(skinPath() + icon));
      button->setIconSize(kSmallIcon);
    }
    button->setToolTip(tip);
    return button;
  };
  m_hiddenTabs = makeButton("BtnHidenTabs", kHiddenTabsButton, QStringLiteral("/buttons/arrowdown.png"), {});
  m_hiddenTabs->hide();
  m_updateButton = makeButton("BtnUpdate", kUpdateButton, QStringLiteral("/buttons/update.png"),
                              tr("Application of a new version is released, click to download"));
  m_updateButton->hide();
  auto* gap = new QFrame(this);
  gap->setFixedSize(kGap);
  m_row->addWidget(m_hiddenTabs);
  m_row->addWidget(m_updateButton);
  m_row->addWidget(gap);

  auto* grid = new QGridLayout;
  grid->setSpacing(kGridSpacing);
  grid->setContentsMargins(0, 0, kGridRightMargin, 0);
  m_userButton = makeButton("SysUser", kSmallIcon, {}, tr("User"));
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("ShortLine"));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Raised);
  line->setLineWidth(1);
  line->setFixedSize(kLine);
  m_aboutButton = makeButton("BtnAbout", kSmallIcon, {}, tr("About"));
  if (!aboutHandler()) m_aboutButton->hide();
  int column = 1;
  for (QWidget* w : {static_cast<QWidget*>(m_userButton), static_cast<QWidget*>(line),
                     static_cast<QWidget*>(m_aboutButton), static_cast<QWidget*>(minimiseButton()),
                     static_cast<QWidget*>(maximiseButton()), static_cast<QWidget*>(closeButton())})
    grid->addWidget(w, 0, column++);
  grid->addItem(new QSpacerItem(kGridFiller.width(), kGridFiller.height()), 1, 1);
  m_row->addLayout(grid);

  // Everything but the tabs: the logo, the buttons, the gap, the line and
  // the spacing between them, as the row lays them out, with room for the
  // two buttons that show only at times.
  m_fixedWidth = m_row->minimumSize().width() + kHiddenTabsButton.width() + kUpdateButton.width();
}

int CMainTabBar::addTab(const QString& tabName, const QIcon& icon, bool bClose, QWidget* grabWidget, int id,
                        const QString& strIconName) {
  if (id == -1) id = m_nextId++;
  if (!m_tabs.contains(id)) {
    auto* tab = new CMainTab(this);
    tab->setFixedWidth(m_tabWidth);
    connect(tab, &CMainTab::dropWidget, this, &CMainTabBar::dropWidget);
    connect(tab, &CMainTab::closed, this, &CMainTabBar::onClosed);
    sTabInfo info;
    info.id = id;
    info.name = tabName;
    info.iconName = strIconName;
    info.icon = icon;
    info.closable = bClose;
    info.widget = grabWidget;
    tab->setTabInfo(info);
    tab->show();
    m_buttons->addButton(tab->button(), id);
    m_tabs.insert(id, tab);
    placeTab(tab, bClose);

    // Room check: a full visible row sends its last tab to the overflow list.
    const int room = width() - m_fixedWidth;
    if (m_usedWidth < room || !isVisible()) {
      m_usedWidth += m_tabWidth;
    } else if (!m_shown.isEmpty()) {
      CMainTab* last = m_shown.takeLast();
      last->hide();
      m_overflow.append(last);
    }
    m_shown.insert(bClose ? qMin(1, int(m_shown.size())) : 0, tab);
  }
  setCurrentIndex(id);
  updateHiddenTabsButton();
  return id;
}

void CMainTabBar::placeTab(CMainTab* tab, bool closable) {
  // Fixed tabs stand right after the logo; the newest closable tab right after them.
  int fixedInRow = 0;
  for (CMainTab* shown : m_shown)
    if (!shown->tabInfo().closable && m_row->indexOf(shown) >= 0) ++fixedInRow;
  m_row->insertWidget(closable ? 1 + fixedInRow : 1, tab);
}

void CMainTabBar::setCurrentIndex(int id) {
  CMainTab* tab = m_tabs.value(id);
  if (!tab) return;
  if (tab->isHidden() && m_overflow.contains(tab)) {
    const bool closable = tab->tabInfo().closable;
    m_overflow.removeAll(tab);
    m_row->removeWidget(tab);
    placeTab(tab, closable);
    tab->show();
    m_shown.insert(closable ? qMin(1, int(m_shown.size())) : 0, tab);
    if (m_shown.size() > 1) {
      CMainTab* last = m_shown.takeLast();
      last->hide();
      m_overflow.append(last);
    }
  }
  tab->setChecked(true);
  updateHiddenTabsButton();
}

int CMainTabBar::currentId() const { return m_buttons->checkedId(); }

bool CMainTabBar::selectTab(int id) {
  setCurrentIndex(id);
  emit selectedFunction(id);
  return true;
}

void CMainTabBar::onClosed(QToolButton* btn) {
  if (!btn) return;
  closeTab(m_buttons->id(btn), true);
}

void CMainTabBar::closeTab(int id, bool releasePage) {
  if (releasePage && m_pages) m_pages->releaseMonitorPage(id);
  if (CMainTab* tab = m_tabs.value(id)) {
    if (FunctionPageId::isLiveView(id))
      CGlobalLogic::Instance()->notifyCloseAllVideo(FunctionPageId::firstWindowOf(id));
    else if (id == FunctionPageId::RemotePlayback)
      CGlobalLogic::Instance()->stopAllPlayback();
    tab->hide();
    m_buttons->removeButton(tab->button());
    m_tabs.remove(id);
    m_shown.removeAll(tab);
    m_overflow.removeAll(tab);
    tab->deleteLater();
    if (!m_overflow.isEmpty()) {
      CMainTab* back = m_overflow.takeLast();
      if (back->isHidden()) back->show();
      m_shown.append(back);
    } else {
      m_usedWidth -= m_tabWidth;
    }
    if (m_tabs.isEmpty()) {
      emit tabIsEmpty();
    } else if (!m_shown.isEmpty()) {
      const int first = m_shown.first()->tabInfo().id;
      setCurrentIndex(first);
      emit selectedFunction(first);
    }
    if (m_nextId > 0) --m_nextId;
  }
  updateHiddenTabsButton();
}

void CMainTabBar::resizeEvent(QResizeEvent* event) {
  // The title bar's own button placement is replaced by the row layout.
  QFrame::resizeEvent(event);
  const int room = width() - m_fixedWidth;
  while (m_usedWidth >= room && !m_shown.isEmpty()) {
    CMainTab* last = m_shown.takeLast();
    last->hide();
    m_usedWidth -= m_tabWidth;
    m_overflow.append(last);
  }
  while (m_usedWidth + m_tabWidth <= room && !m_overflow.isEmpty()) {
    CMainTab* back = m_overflow.takeLast();
    back->show();
    m_shown.append(back);
    m_usedWidth += m_tabWidth;
  }
  updateHiddenTabsButton();
}

void CMainTabBar::updateHiddenTabsButton() {
  // Tabs in the overflow list are reachable only through this button.
  m_hiddenTabs->setVisible(!m_overflow.isEmpty());
}

QMenu* CMainTabBar::buildHiddenTabsMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (CMainTab* tab : m_overflow) {
    const sTabInfo info = tab->tabInfo();
    QAction* action = menu->addAction(info.icon, info.name);
    const int id = info.id;
    connect(action, &QAction::triggered, this, [this, id] {
      setCurrentIndex(id);
      emit selectedFunction(id);
    });
  }
  return menu;
}

void CMainTabBar::onShowHidenTab() {
  QMenu* menu = buildHiddenTabsMenu();
  menu->exec(m_hiddenTabs->mapToGlobal(m_hiddenTabs->rect().bottomLeft()) + kHiddenTabsMenuOffset);
}

QMenu* CMainTabBar::buildUserMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("MainMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof user);
  CGlobalLogic::Instance()->getLoginedUser(&user);
  // The user list comes from the client users' page; without it there is nothing to manage.
  if (user.AccountType == kLocalAccount && m_pages && m_pages->isOffered(FunctionPageId::ClientUsers))
    connect(menu->addAction(tr("User Management")), &QAction::triggered, this, &CMainTabBar::onUserManager);
  connect(menu->addAction(tr("Switch User")), &QAction::triggered, this, &CMainTabBar::onSwitchUser);
  return menu;
}

void CMainTabBar::onUserMenu() {
  QMenu* menu = buildUserMenu();
  menu->exec(m_userButton->mapToGlobal(m_userButton->rect().bottomLeft()) + kUserMenuOffset);
}

void CMainTabBar::onUserManager() {
  if (m_pages) m_pages->showWindow(FunctionPageId::ClientUsers);
}

void CMainTabBar::onSwitchUser() {
  CMessageDlg dialog(QApplication::activeWindow(), tr("Switch User"), tr("Are You Sure To Switch User Now?"),
                     true, CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
  dialog.setObjectName(QStringLiteral("SwitchUserDialog"));
  if (dialog.exec() != QDialog::Accepted) return;
  writeRestartRecord();
  // The next start shows the login dialog.
  CMainIni::setAutoLogin(false);
  requestRestart();
}

void CMainTabBar::requestRestart() {
  qCInfo(lcShell) << "CMainTabBar: restart requested";
  QCoreApplication::exit(NorvProgram::kRestartExitCode);
}

void CMainTabBar::writeRestartRecord() {
  recordLivePages();
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof user);
  CGlobalLogic::Instance()->getLoginedUser(&user);
  const QString folder =
      ShellPaths::userFolder(QString::fromLocal8Bit(user.Name, int(strnlen(user.Name, sizeof user.Name))));
  if (!folder.isEmpty() && CMainIni::resumePreview()) CGlobalData::Instance()->savePreview(folder);
}

void CMainTabBar::recordLivePages() {
  CGlobalData* data = CGlobalData::Instance();
  for (int slot = 0; slot < CFuncWidgetManager::kLiveViewSlots; ++slot) {
    const bool used = m_pages && m_pages->isMonitorPageUsed(slot);
    data->setPageOpened(slot, used);
    if (!used) continue;
    int windows = 0;
    QWidget* page = m_pages->existingWidget(FunctionPageId::LiveView1 + slot);
    if (page && QMetaObject::invokeMethod(page, "getWindowMode", Q_RETURN_ARG(int, windows)))
      data->setPageWndCount(slot, windows);
  }
}

void CMainTabBar::onAbout() {
  if (aboutHandler()) aboutHandler()(window());
}

void CMainTabBar::onUpdate() { CAppVersionInfo::Instance()->runUpdate(); }

QMenu* CMainTabBar::buildSkinMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QDir skins(WidgetEnvironment::current().applicationFolder() + QStringLiteral("/skin/"));
  const QString current = CMainIni::theme();
  for (const QString& name : skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QAction* action = menu->addAction(tr(name.toUtf8().constData()));
    if (name == current) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    connect(action, &QAction::triggered, this, [this, name] { onSelectSkin(name); });
  }
  return menu;
}

void CMainTabBar::onSkin() { buildSkinMenu()->exec(QCursor::pos()); }

void CMainTabBar::onSelectSkin(const QString& skin) {
  if (skin == CMainIni::theme()) return;
  // Takes effect when the skin is loaded at the next start.
  CMainIni::setTheme(skin);
  const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                           tr("Do you want to restart this application immediately?"),
                                           tr("Yes"), tr("No"), QString(), 0);
  if (answer != 0) return;
  writeRestartRecord();
  requestRestart();
}

void CMainTabBar::onHelp() {
  const QString file =
      KelmPaths::resourceDir() + QLatin1Char('/') + tr("Norv help document") + QStringLiteral(".pdf");
  if (!QFileInfo::exists(file)) {
    qCInfo(lcShell) << "CMainTabBar: no help document at" << file;
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void CMainTabBar::onMinimal() {
  if (QWidget* w = attachedWindow()) w->showMinimized();
}

void CMainTabBar::onMaxNormal(bool) {
  QWidget* w = attachedWindow();
  if (!w) return;
  if (isMaximised()) {
    w->setGeometry(normalGeometry());
    maximiseButton()->setToolTip(tr("Max"));
  } else {
    setNormalGeometry(w->geometry());
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (screen) w->setGeometry(screen->availableGeometry());
    maximiseButton()->setToolTip(tr("Normal"));
  }
  setMaximisedFlag(!isMaximised());
  maximiseButton()->setChecked(isMaximised());
}

void CMainTabBar::setMaximized(bool maximised) {
  maximiseButton()->setChecked(maximised);
  onMaxNormal(maximised);
}

void CMainTabBar::onClose() {
  if (QWidget* w = attachedWindow()) w->close();
}

void CMainTabBar::closeMainWidget(int nType) {
  QWidget* w = attachedWindow();
  if (!w || (nType != kCloseWithoutQuestion && nType != kCloseConfirmed)) return;
  if (nType == kCloseConfirmed) CGlobalLogic::Instance()->stopAllRecord();
  recordLivePages();
  if (m_pages) {
    for (QAbstractButton* button : m_buttons->buttons()) m_pages->releaseMonitorPage(m_buttons->id(button));
    if (nType == kCloseConfirmed) {
      m_pages->hidePopups();
      m_pages->deleteWidgets();
    }
  }
  w->close();
}

void CMainTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, skinColor(SkinColor::MainTitleBackBegin));
  fill.setColorAt(1, skinColor(SkinColor::MainTitleBackEnd));
  painter.fillRect(rect(), fill);
}

void CMainTabBar::enterEvent(QEnterEvent* event) {
  setCursor(Qt::ArrowCursor);
  CTitleBar::enterEvent(event);
}
