#include "shell/CNorvMainWidget.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "LogEntry.h"
#include "core/logs/CSqlLogManager.h"
#include "core/pages/FunctionPageId.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CAppVersionInfo.h"
#include "core/settings/CMainIni.h"
#include "core/settings/LoginAccount.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CMainTabBar.h"
#include "shell/ShellLog.h"
#include "widgets/Skin.h"
#include "widgets/layouts/CPageStack.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"

#ifdef NORV_HAVE_SHELL_PANELS
#include "shell/panels/CBottomWidget.h"
#include "shell/panels/CHomeWidget.h"
#endif

namespace {
// Operation log kind of a logout.
constexpr int kLogLogout = 2;
// Radii of the painted border.
constexpr qreal kBorderRadius = 5;
// Window states that start the window maximised (minimised, maximised, full screen).
constexpr int kStatusMinimised = 1;
constexpr int kStatusMaximised = 2;
constexpr int kStatusFullScreen = 4;
// onCommand's "close every window".
constexpr int kCommandCloseAll = 0;
// Margins of the page area: the window's border stays free for resizing.
constexpr int kPageMargin = CNorvMainBackWidget::kBorder;
// The LAN search the window starts at its creation: long enough for the
// devices of the local network to answer, short enough that a first start's
// device wizard (10 s by default) sees the whole answer.
constexpr int kStartSearchMs = 4000;
}  // namespace

CNorvMainWidget::CNorvMainWidget(QWidget* parent, Qt::WindowFlags flags, int kind, CFuncWidgetManager* pages)
    : CNorvMainBackWidget(parent, flags), m_kind(kind), m_pages(pages) {
  setObjectName(QStringLiteral("MainWindow"));
  setMouseTracking(true);
  setProperty("windowKind", kind);

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  auto* top = new QFrame(this);
  top->setObjectName(QStringLiteral("MainTop"));
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->setSpacing(0);
  m_tabBar = new CMainTabBar(this, pages);
  m_tabBar->setFixedHeight(int(kTabBarHeight * CMainIni::uiScale()));
  topLayout->addWidget(m_tabBar);
  main->addWidget(top);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(kPageMargin, 0, kPageMargin, kPageMargin);
  body->setSpacing(0);
  m_stack = new CPageStack(this);
  m_stack->setObjectName(QStringLiteral("PageStack"));
  body->addWidget(m_stack, 1);
#ifdef NORV_HAVE_SHELL_PANELS
  m_bottomBar = new CBottomWidget(this);
#else
  m_bottomBar = new QWidget(this);
  m_bottomBar->setObjectName(QStringLiteral("BottomWidget"));
#endif
  m_bottomBar->hide();
  body->addWidget(m_bottomBar);
  main->addLayout(body, 1);

  // The home page comes from its library when one registered it.
  m_home = pages ? pages->widget(FunctionPageId::Home) : nullptr;
  if (!m_home) {
    m_home = new QWidget;
    m_home->setObjectName(QStringLiteral("HomeWidget"));
  }
  m_home->setParent(this);
#ifdef NORV_HAVE_SHELL_PANELS
  // The home page's "Monitor" button takes a free live-view slot.
  if (auto* home = qobject_cast<CHomeWidget*>(m_home); home && pages)
    home->setLiveViewAllocator([pages] { return pages->allocMonitorPage(1); });
#endif
  m_home->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  registerTabs();
  if (pages) pages->startSearchDevice(kStartSearchMs, 0);

  connect(m_tabBar, &CMainTabBar::selectedFunction, this,
          qOverload<int>(&CNorvMainWidget::onSelectedFuction));
  connect(m_tabBar, &CMainTabBar::tabIsEmpty, this, &QWidget::close);
  connect(m_stack, &CPageStack::pageRemoved, this, &CNorvMainWidget::onPageRemoved);
  connect(&PageRegistry::instance(), &PageRegistry::pageRequested, this,
          qOverload<int>(&CNorvMainWidget::onSelectedFuction));
  connect(this, &CNorvMainWidget::showWindowSignal, this, &CNorvMainWidget::onShowWindows);
}

CNorvMainWidget::~CNorvMainWidget() {
  // The pages go with the window: their tabs are not closed one by one.
  disconnect(m_stack, nullptr, this, nullptr);
}

void CNorvMainWidget::registerTabs() {
  struct Tab {
    int id;
    QString text;
    const char* icon;
    const char* iconName;
    bool closable;
  };
  const Tab tabs[] = {
      {FunctionPageId::Home, tr("Home"), "/buttons/Home.png", "", false},
      // Every live view looks alike: the home page's "Monitor" opens the next free one.
      {FunctionPageId::LiveView1, tr("Monitor"), "/buttons/Monitor.png", "Monitor", true},
      {FunctionPageId::LiveView2, tr("Monitor"), "/buttons/Monitor.png", "Monitor", true},
      {FunctionPageId::LiveView3, tr("Monitor"), "/buttons/Monitor.png", "Monitor", true},
      {FunctionPageId::LiveView4, tr("Monitor"), "/buttons/Monitor.png", "Monitor", true},
      {FunctionPageId::DeviceManager, tr("Device Manager"), "/buttons/DeviceManager.png", "DeviceManager",
       true},
      {FunctionPageId::RemotePlayback, tr("Remote Playback"), "/buttons/RemotePlayBack.png", "RemotePlayBack",
       true},
      {FunctionPageId::LocalPlayback, tr("Local Playback"), "/buttons/LocalPlayBack.png", "LocalPlayBack",
       true},
      // SystemConfig.png is the device configuration panel's bare symbol; the tab has its own pictures.
      {FunctionPageId::SystemConfig, tr("System Config"), "/buttons/SystemConfig.png", "SystemConfigTab",
       true},
      {FunctionPageId::RecordPlan, tr("Record Plan"), "/buttons/RecordPlan.png", "RecordPlan", true},
      // The device configuration has no tab: it opens as a window of its own.
  };
  for (const Tab& tab : tabs) {
    // A function whose page no library registered is not offered.
    if (tab.id != FunctionPageId::Home && !(m_pages && m_pages->isOffered(tab.id))) continue;
    addFunctionTab(tab.id, tab.text, QIcon(skinPath() + QLatin1String(tab.icon)),
                   tab.id == FunctionPageId::Home, tab.closable, QLatin1String(tab.iconName));
  }
}

int CNorvMainWidget::addFunctionTab(int id, const QString& text, const QIcon& icon, bool showNow,
                                    bool closable, const QString& iconName) {
  sTabInfo info;
  info.id = id;
  info.name = text;
  info.iconName = iconName;
  info.icon = icon;
  info.closable = closable;
  info.widget = id == FunctionPageId::Home ? m_home : nullptr;
  if (showNow) {
    info.id = m_tabBar->addTab(text, icon, closable, info.widget, id, iconName);
    if (info.widget) {
      m_stack->addPage(info.widget);
      m_pageIds.insert(info.widget, info.id);
    }
  }
  m_tabRegistry.insert(info.id, info);
  return info.id;
}

void CNorvMainWidget::onSelectedFuction(int nIndex) { onSelectedFuction(nIndex, true); }

void CNorvMainWidget::onSelectedFuction(int nIndex, bool bShowWidget) {
  if (isMinimized()) showNormal();
  if (m_tabBar->tabCount() == 0) hide();
  // A page that is a window of its own opens as that window wherever it is
  // asked for (the home page, the user menu), never inside a tab.
  const bool window = CFuncWidgetManager::opensAsWindow(nIndex) && m_pages && m_pages->isOffered(nIndex);
  if (!window && !m_tabRegistry.contains(nIndex)) {
    // A function the home page offers beyond the window's own tabs (the
    // logs, the alarm pages, the map, the TV wall, backup...) gets its tab
    // when first asked for, titled as its library registered it.
    if (!m_pages || !m_pages->opensInATab(nIndex)) return;
    addFunctionTab(nIndex, m_pages->title(nIndex), QIcon(), false, true, QString());
  }
  if (m_pages && !m_pages->hasPower(nIndex)) {
    FancyMessageBox::showMessage(tr("No Power!"));
    return;
  }
  if (window) {
    if (bShowWidget) m_pages->showWindow(nIndex);
    return;
  }
  m_tabBar->setCurrentIndex(nIndex);
  sTabInfo& entry = m_tabRegistry[nIndex];
  if (bShowWidget && !entry.widget && m_pages) entry.widget = m_pages->widget(nIndex);
  if (!m_tabBar->hasTab(nIndex))
    m_tabBar->addTab(entry.name, entry.icon, true, entry.widget, nIndex, entry.iconName);
  if (entry.widget) {
    m_stack->addPage(entry.widget);
    m_stack->setCurrentPage(entry.widget);
    m_pageIds.insert(entry.widget, entry.id);
  }
  if (FunctionPageId::isLiveView(nIndex) && entry.widget) {
    // A live view asks for other functions; connected once however often it is selected.
    const int signal = entry.widget->metaObject()->indexOfSignal("emitGotoFunctionWidget(int)");
    if (signal >= 0) {
      disconnect(entry.widget, SIGNAL(emitGotoFunctionWidget(int)), this, SLOT(onSelectedFuction(int)));
      connect(entry.widget, SIGNAL(emitGotoFunctionWidget(int)), this, SLOT(onSelectedFuction(int)));
    }
  }
}

QWidget* CNorvMainWidget::currentPage() const { return m_stack->currentPage(); }

void CNorvMainWidget::onPageRemoved(QWidget* page) {
  // The page may be half destroyed: only its address is used.
  const auto found = m_pageIds.constFind(page);
  if (found == m_pageIds.constEnd()) return;
  const int id = found.value();
  m_pageIds.erase(found);
  m_tabBar->closeTab(id, false);
}

void CNorvMainWidget::OnSystemTrayClicked(QSystemTrayIcon::ActivationReason reason) {
  if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick) return;
  activateWindow();
  showNormal();
}

void CNorvMainWidget::onShowWindows() {
  if (isHidden()) show();
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  activateWindow();
  raise();
}

void CNorvMainWidget::onCommand(int command) {
  if (command == kCommandCloseAll) QApplication::closeAllWindows();
}

void CNorvMainWidget::setWindowStatus(int status) {
  if (!m_tabBar) return;
  if (status == kStatusMinimised || status == kStatusMaximised || status == kStatusFullScreen) {
    m_tabBar->setMaximized(true);
    show();
  } else {
    showNormal();
  }
}

void CNorvMainWidget::showFunctionPage(int pageId) { onSelectedFuction(pageId, true); }

bool CNorvMainWidget::setLiveWindowCount(int pageId, int windowCount) {
  QWidget* page = m_pages ? m_pages->existingWidget(pageId) : nullptr;
  return page && QMetaObject::invokeMethod(page, "setWindowMode", Q_ARG(int, windowCount));
}

bool CNorvMainWidget::toggleTour(int pageId) {
  // Function 5 of a live view switches its tour.
  constexpr int kTourFunction = 5;
  QWidget* page = m_pages ? m_pages->existingWidget(pageId) : nullptr;
  return page && QMetaObject::invokeMethod(page, "onTriggerFunction", Q_ARG(int, kTourFunction));
}

void CNorvMainWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(skinColor(SkinColor::Border));
  painter.drawRoundedRect(rect().adjusted(-1, -1, 1, 1), kBorderRadius, kBorderRadius);
  CNorvMainBackWidget::paintEvent(event);
}

void CNorvMainWidget::resizeEvent(QResizeEvent* event) {
  if (!CMainIni::hasFrame()) {
    const int r = CMainIni::norvMainWidgetArcR();
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(rect(), r, r);
    painter.end();
    setMask(mask);
  }
  CNorvMainBackWidget::resizeEvent(event);
}

int CNorvMainWidget::askCloseQuestion() {
  if (m_kind != 0) return 0;
  const QString name = CAppVersionInfo::Instance()->appInfo().appName;
  CMessageDlg dialog(nullptr, tr("Exit"), QStringLiteral("%1 %2?").arg(tr("Do you want to close"), name),
                     true, CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
  dialog.setObjectName(QStringLiteral("ExitDialog"));
  return dialog.exec() == QDialog::Accepted ? kAnswerOk : kAnswerCancel;
}

void CNorvMainWidget::closeWithAnswer(int answer) {
  m_presetAnswer = answer;
  close();
  m_presetAnswer = 0;
}

void CNorvMainWidget::closeEvent(QCloseEvent* event) {
  const int answer = m_presetAnswer ? m_presetAnswer : askCloseQuestion();
  if (answer == kAnswerCancel) {
    event->ignore();
    return;
  }
  if (answer == kAnswerOk && m_kind == 0) writeLogoutEntry();
  m_tabBar->closeMainWidget(answer);
  event->accept();
  if (answer == kAnswerOk && m_kind == 0) emit exitConfirmed();
}

void CNorvMainWidget::writeLogoutEntry() {
  const Kelm_LogInfo entry = LogEntry::operation(kLogLogout, -1, -1, currentUserName(), QByteArray(),
                                                 LogEntry::kShortInfo, QDateTime::currentDateTime());
  if (CSqlLogManager::Instance()->addLog(entry) < 0)
    qCWarning(lcShell) << "CNorvMainWidget: the Logout entry was refused by the log";
}
