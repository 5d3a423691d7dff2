#include "shell/CFuncWidgetManager.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QWidget>

#include "CGlobalLogic.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CAppVersionInfo.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CSearchDeviceThread.h"
#include "shell/ShellLog.h"
#include "widgets/Skin.h"

namespace {
CFuncWidgetManager* g_instance = nullptr;  // GUI thread only
// The one live-view kind that allocMonitorPage serves.
constexpr int kLiveViewKind = 1;
// The engine's answer for a right the user has.
constexpr int kHasRight = 1;
}  // namespace

CFuncWidgetManager* CFuncWidgetManager::Instance() {
  if (!g_instance) g_instance = new CFuncWidgetManager;
  return g_instance;
}

CFuncWidgetManager* CFuncWidgetManager::existing() { return g_instance; }

void CFuncWidgetManager::UnInstance() {
  delete g_instance;
  g_instance = nullptr;
}

CFuncWidgetManager::CFuncWidgetManager(PageRegistry* registry, QObject* parent)
    : QObject(parent), m_registry(registry ? *registry : PageRegistry::instance()) {
  createTray();
}

CFuncWidgetManager::~CFuncWidgetManager() {
  // The search thread is a child: its destructor joins a running search.
  deleteWidgets();
  deleteParentlessPages();
  delete m_trayMenu;
  if (g_instance == this) g_instance = nullptr;
}

void CFuncWidgetManager::createTray() {
  m_trayMenu = new QMenu;
  if (CMainIni::showAlarmTips()) {
    m_alarmTipAction = m_trayMenu->addAction(tr("Hide alarm tip"));
    connect(m_alarmTipAction, &QAction::triggered, this, &CFuncWidgetManager::setAlarmTipWidget);
  }
  QAction* quit = m_trayMenu->addAction(tr("Quit"));
  connect(quit, &QAction::triggered, this, &CFuncWidgetManager::closeAllWidget);
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    qCInfo(lcShell) << "CFuncWidgetManager: the desktop has no tray; no tray icon";
    return;
  }
  m_tray = new QSystemTrayIcon(this);
  m_tray->setIcon(QIcon(skinPath() + QStringLiteral("/icons/norv.png")));
  m_tray->setToolTip(CAppVersionInfo::Instance()->appInfo().appName);
  m_tray->setContextMenu(m_trayMenu);
  connect(m_tray, &QSystemTrayIcon::activated, this, &CFuncWidgetManager::activated);
  m_tray->show();
}

CSearchDeviceThread* CFuncWidgetManager::searchDeviceThread() {
  if (!m_searchThread) {
    // The program's one search thread, which pages also reach directly.
    m_searchThread = CSearchDeviceThread::shared();
    m_searchThread->setParent(this);
  }
  return m_searchThread;
}

int CFuncWidgetManager::startSearchDevice(int timeoutMs, int tag) {
  return searchDeviceThread()->startSearch(timeoutMs, tag);
}

bool CFuncWidgetManager::joinSearchDevice() { return !m_searchThread || m_searchThread->join(); }

QWidget* CFuncWidgetManager::widget(int id) {
  QPointer<QWidget>& page = m_pages[id];
  if (!page) {
    page = m_registry.create(id);
    if (!page) {
      m_pages.erase(id);
      return nullptr;
    }
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The desktop alarm tip opens the alarm list, which must already be
    // counting the alarms the tip shows.
    if (id == FunctionPageId::DesktopAlarmTip && !existingWidget(FunctionPageId::AlarmInfo))
      if (QWidget* list = widget(FunctionPageId::AlarmInfo)) list->hide();
  }
  if (FunctionPageId::isLiveView(id)) m_liveSlots[size_t(id - FunctionPageId::LiveView1)] = true;
  return page;
}

QWidget* CFuncWidgetManager::existingWidget(int id) const {
  const auto found = m_pages.find(id);
  return found == m_pages.end() ? nullptr : found->second.data();
}

bool CFuncWidgetManager::opensAsWindow(int id) {
  // The device configuration is a dialog with its own title strip and close
  // button, as the users page is.
  return id == FunctionPageId::ClientUsers || id == FunctionPageId::BatchUpgrade ||
         id == FunctionPageId::DeviceConfig;
}

QString CFuncWidgetManager::title(int id) const {
  const auto info = m_registry.info(id);
  return info ? info->title : QString();
}

bool CFuncWidgetManager::opensInATab(int id) const {
  // The pop-ups (the desktop alarm tip, the alarm preview) open themselves.
  return isOffered(id) && !opensAsWindow(id) && id != FunctionPageId::DesktopAlarmTip &&
         id != FunctionPageId::AlarmPreview && id != FunctionPageId::AnyLiveView;
}

QWidget* CFuncWidgetManager::showWindow(int id) {
  QWidget* page = widget(id);
  if (!page) return nullptr;
  page->show();
  page->raise();
  page->activateWindow();
  return page;
}

bool CFuncWidgetManager::isOffered(int id) const { return m_registry.contains(id); }

bool CFuncWidgetManager::hasPower(int id) const {
  const auto info = m_registry.info(id);
  const int right = info ? info->right : UserRight::forPage(id);
  if (right == UserRight::None) return true;
  return CGlobalLogic::Instance()->getUserPower(right) == kHasRight;
}

int CFuncWidgetManager::allocMonitorPage(int kind) {
  if (kind != kLiveViewKind) return -1;
  for (int slot = 0; slot < kLiveViewSlots; ++slot) {
    if (!m_liveSlots[size_t(slot)]) {
      m_liveSlots[size_t(slot)] = true;
      return slot;
    }
  }
  return -1;
}

void CFuncWidgetManager::releaseMonitorPage(int id) {
  if (FunctionPageId::isLiveView(id)) m_liveSlots[size_t(id - FunctionPageId::LiveView1)] = false;
}

void CFuncWidgetManager::setMonitorPageUsed(int slot, bool used) {
  if (slot >= 0 && slot < kLiveViewSlots) m_liveSlots[size_t(slot)] = used;
}

bool CFuncWidgetManager::isMonitorPageUsed(int slot) const {
  return slot >= 0 && slot < kLiveViewSlots && m_liveSlots[size_t(slot)];
}

int CFuncWidgetManager::addWidget(QWidget* window) {
  m_windows.append(window);
  return 1;
}

int CFuncWidgetManager::hidePopups() {
  if (QWidget* preview = existingWidget(FunctionPageId::AlarmPreview); preview && preview->isVisible())
    preview->close();
  if (QWidget* map = existingWidget(FunctionPageId::EMap))
    QMetaObject::invokeMethod(map, "closeAllPreview");  // a page without it is left alone
  if (auto* config = qobject_cast<QDialog*>(existingWidget(FunctionPageId::DeviceConfig))) config->reject();
  return 1;
}

int CFuncWidgetManager::deleteWidgets() {
  for (const QPointer<QWidget>& window : m_windows)
    if (window && window->property("windowKind").toInt() == 1) delete window.data();
  m_windows.clear();
  return 1;
}

void CFuncWidgetManager::deleteParentlessPages() {
  for (auto& [id, page] : m_pages)
    if (page && !page->parent()) delete page.data();
}

void CFuncWidgetManager::onSetActionText(const QString& text) {
  if (m_alarmTipAction) m_alarmTipAction->setText(text);
}
