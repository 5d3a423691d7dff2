#include "CRealPlayWidget.h"

#include <QDesktopServices>
#include <QDrag>
#include <QHBoxLayout>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cstring>

#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CVToolBtnPanel.h"
#include "LivePreviewRules.h"
#include "LiveViewLog.h"
#include "VideoGridTypes.h"
#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/frames/DragFormats.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/status/CSystemState.h"

namespace {
constexpr int kMargin = 3;
constexpr int kTreeMinWidth = 200;
constexpr int kTreeMinHeight = 200;
constexpr int kTreeMaxWidth = 250;
constexpr int kTreeMaxHeight = 65535;
constexpr int kToolBarMaxHeight = 80;
constexpr int kToggleWidth = 9;
constexpr QSize kToggleIconSize(9, 220);
// The tree's usage on a live page.
constexpr int kLiveTreeUsage = 0;
constexpr int kLiveWndKind = 0;
// The grid's initial split before the page sets its own.
constexpr int kHostInitialSplit = 4;
// Answers of createViewProject.
constexpr int kViewNoVideo = -23;
constexpr int kViewNameExists = -33;

std::function<void(QWidget*, QMimeData*)>& dragStarter() {
  static std::function<void(QWidget*, QMimeData*)> starter;
  return starter;
}

// The live pages that exist, GUI thread only: each hears the facade's
// automatic open, and only one of them may answer it.
std::vector<const CRealPlayWidget*>& livePages() {
  static std::vector<const CRealPlayWidget*> pages;
  return pages;
}
}  // namespace

bool CRealPlayWidget::answersAutomaticOpen() const {
  for (const CRealPlayWidget* page : livePages())
    if (page->m_firstWnd < m_firstWnd) return false;
  return true;
}

void CRealPlayWidget::setDragStarter(std::function<void(QWidget* source, QMimeData* data)> starter) {
  dragStarter() = std::move(starter);
}

CRealPlayWidget::CRealPlayWidget(QWidget* parent, int firstWndNo)
    : CDropWidget(parent),
      m_currentPlayWnd(firstWndNo),
      m_firstWnd(firstWndNo),
      m_pageIndex(firstWndNo / kWindows) {
  setObjectName(QStringLiteral("MainWidget_CRealPlayWidget"));
  buildLayout();
  setCurrentPlayWnd(m_firstWnd);
  connectChildren();
  connectFacade();
  m_groupTimer = new QTimer(this);
  m_groupTimer->setInterval(kGroupOpenSpacingMs);
  connect(m_groupTimer, &QTimer::timeout, this, &CRealPlayWidget::openNextGroupDevice);
  livePages().push_back(this);
}

CRealPlayWidget::~CRealPlayWidget() {
  std::erase(livePages(), this);
  // The facade's touring page must not outlive the page, nor its tour: the
  // engine would go on opening each project's video into this page's
  // windows after they are gone. After the facade no tour runs.
  CGlobalLogic* logic = CGlobalLogic::existing();
  if (!logic) return;
  QObject* self = this;
  if (logic->tourWidget.load() == self) logic->stopTour();
  logic->tourWidget.compare_exchange_strong(self, nullptr);
}

void CRealPlayWidget::buildLayout() {
  auto* pageLayout = new QHBoxLayout(this);
  pageLayout->setSpacing(0);
  pageLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  auto* left = new QHBoxLayout;
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(0);

  m_display = new CDisplayWidget(this, kLiveWndKind, m_firstWnd, kHostInitialSplit);
  CGlobalLogic::Instance()->isSupportOpenGL();
  m_display->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
  m_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_display->setWindowMode(kInitialSplit);

  m_toolBar = new CVToolBtnPanel(LivePreview::kSplits.data(), int(LivePreview::kSplits.size()), this, 0);
  m_toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  m_toolBar->setMaximumHeight(kToolBarMaxHeight);
  m_toolBar->setObjectName(QStringLiteral("VToolBtnPanel"));

  m_toggle = new QToolButton(this);
  m_toggle->setObjectName(QStringLiteral("ToggleButton"));
  m_toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_toggle->setFixedWidth(kToggleWidth);
  m_toggle->setCheckable(true);
  m_toggle->setToolTip(tr("Toggle"));
  QIcon icon;
  icon.addFile(skinPath() + QStringLiteral("/icons/PanelLeftArrow.png"), QSize(), QIcon::Normal, QIcon::Off);
  icon.addFile(skinPath() + QStringLiteral("/icons/PanelRightArrow.png"), QSize(), QIcon::Normal, QIcon::On);
  m_toggle->setIcon(icon);
  m_toggle->setIconSize(kToggleIconSize);
  connect(m_toggle, &QToolButton::clicked, this, &CRealPlayWidget::onToggleDeviceTree);

  m_systemState = new CSystemState(this);
  m_systemState->hide();
  m_deviceTree = new CDeviceTreeWidget(this, kLiveTreeUsage);
  const double scale = CMainIni::uiScale();
  m_deviceTree->setMinimumSize(int(kTreeMinWidth * scale), int(kTreeMinHeight * scale));
  m_deviceTree->setMaximumSize(int(kTreeMaxWidth * scale), kTreeMaxHeight);
  m_deviceTree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

  left->addWidget(m_deviceTree);
  left->addWidget(m_toggle);
  right->addWidget(m_display);
  right->addWidget(m_toolBar);
  pageLayout->addLayout(left);
  pageLayout->addLayout(right);
}

void CRealPlayWidget::connectChildren() {
  CVToolBtnPanel* bar = m_toolBar;
  CDisplayWidget* host = m_display;
  CDeviceTreeWidget* tree = m_deviceTree;

  connect(bar, &CVToolBtnPanel::changeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode);
  connect(this, &CRealPlayWidget::emitUpdateTourStatus, bar, &CVToolBtnPanel::onUpdateTourStatus);
  connect(this, &CRealPlayWidget::emitUpdateRangeStatus, bar, &CVToolBtnPanel::onUpdateRangeStatus);
  connect(this, &CRealPlayWidget::emitUpdateRecordStatus, bar, &CVToolBtnPanel::onUpdateRecordStatus);
  connect(this, &CRealPlayWidget::emitUpdateTourTaskList, bar, &CVToolBtnPanel::updateTourTask);
  connect(bar, &CVToolBtnPanel::triggerFunction, this, &CRealPlayWidget::onTriggerFunction);

  connect(host, &CDisplayWidget::activeWnd, this, &CRealPlayWidget::onActiveWnd);
  connect(host, &CDisplayWidget::capture, this, &CRealPlayWidget::onCapture);
  connect(host, &CDisplayWidget::startRecord, this, &CRealPlayWidget::onStartRecord);
  connect(host, &CDisplayWidget::stopRecord, this, &CRealPlayWidget::onStopRecord);
  connect(host, &CDisplayWidget::openSound, this, &CRealPlayWidget::onOpenSound);
  connect(host, &CDisplayWidget::closeSound, this, &CRealPlayWidget::onCloseSound);
  connect(host, &CDisplayWidget::stopVideo, this, &CRealPlayWidget::onStopVideo);
  connect(host, &CDisplayWidget::menuSignal, this, &CRealPlayWidget::onDealWithMenuFromWnd);
  connect(host, &CDisplayWidget::openVideoByDrag, this, &CRealPlayWidget::onOpenVideoByDrag);
  connect(host, &CDisplayWidget::dragFrameStart, this, &CRealPlayWidget::onFrameDragStart);
  connect(host, &CDisplayWidget::changeWindow, this, &CRealPlayWidget::onChangeWindow);
  connect(host, &CDisplayWidget::changeFishMode, this, &CRealPlayWidget::onChangeFishMode);
  connect(host, &CDisplayWidget::changeStream, this, &CRealPlayWidget::onRealPlay);
  connect(host, &CDisplayWidget::gotoFunctionWidget, this, &CRealPlayWidget::emitGotoFunctionWidget);
  connect(this, &CRealPlayWidget::emitChangeWindowMode, host, &CDisplayWidget::changeWindowMode);
  connect(this, &CRealPlayWidget::emitMaximizeWindow, host, &CDisplayWidget::onShowFullScreen);
  connect(this, &CRealPlayWidget::emitSelectDeviceChannel, tree, &CDeviceTreeWidget::onSelectDeviceChannel);

  connect(tree, &CDeviceTreeWidget::realPlay, this, &CRealPlayWidget::onRealPlay);
  connect(tree, &CDeviceTreeWidget::stopRealPlay, this, &CRealPlayWidget::onStopRealPlay);
  connect(tree, &CDeviceTreeWidget::playDevice, this, qOverload<long, int>(&CRealPlayWidget::onPlayDevice));
  connect(tree, &CDeviceTreeWidget::stopDevice, this, &CRealPlayWidget::onStopDevice);
  connect(tree, &CDeviceTreeWidget::dragStart, this, &CRealPlayWidget::onDragStart);
  connect(tree, &CDeviceTreeWidget::autoRealPlayByGroup, this, &CRealPlayWidget::onAutoRealPlayByGroup);
  connect(tree, &CDeviceTreeWidget::doubleClickedView, this, &CRealPlayWidget::onPlayView);
  connect(tree, &CDeviceTreeWidget::channelClicked, this, &CRealPlayWidget::onSelectChannel);
}

void CRealPlayWidget::connectFacade() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  CDisplayWidget* host = m_display;
  connect(logic, &CGlobalLogic::showVideoRsp, host, &CDisplayWidget::onOpenVideo);
  connect(logic, &CGlobalLogic::closeVideoRsp, host, &CDisplayWidget::onCloseVideo);
  connect(logic, &CGlobalLogic::windowMessage, host, &CDisplayWidget::onWindowMessage);
  connect(logic, &CGlobalLogic::resolutionChanged, host, &CDisplayWidget::changeRealResolution);
  connect(logic, &CGlobalLogic::changeVideoProportion, host, &CDisplayWidget::videoProportionChanged);
  connect(logic, &CGlobalLogic::showFullScreenSig, host, &CDisplayWidget::onShowFullScreen);
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &CRealPlayWidget::onGetDevConfig);
  connect(logic, &CGlobalLogic::updateRecordStatus, this, &CRealPlayWidget::onUpdateRecordStatus);
  connect(logic, &CGlobalLogic::updateRecordFilePath, this, &CRealPlayWidget::onShowRecordFilePath);
  connect(logic, &CGlobalLogic::closeAllVideoByClose, this, &CRealPlayWidget::closeAllVideo);
  connect(logic, &CGlobalLogic::autoRealPlay, this, qOverload<long>(&CRealPlayWidget::onAutoRealPlayDevice));
  connect(logic, &CGlobalLogic::showFishEyeEnable, this, &CRealPlayWidget::onShowFishEyeEnable);
  connect(logic, &CGlobalLogic::changeWndMode, this, &CRealPlayWidget::onChangeWndMode);
}

int CRealPlayWidget::getWindowMode() const { return m_display->getWindowMode(); }

void CRealPlayWidget::setWindowMode(int n) { m_display->setWindowMode(n); }

void CRealPlayWidget::setCurrentPlayWnd(int wndNo) {
  if (wndNo < m_firstWnd || wndNo >= m_firstWnd + kWindows) {
    m_currentPlayWnd = m_firstWnd;
    return;
  }
  m_currentPlayWnd = wndNo;
  m_display->activateWnd(wndNo);
}

int CRealPlayWidget::getPlayWndNo() const {
  CGlobalData* data = CGlobalData::Instance();
  int playing = 0;
  for (int wndNo = 0; wndNo < kWindows; ++wndNo) playing += data->playInfoByWnd(wndNo) ? 1 : 0;
  return playing;
}

// ---- Tool bar functions --------------------------------------------------------

void CRealPlayWidget::onTriggerFunction(int code) {
  switch (code) {
    case CVToolBtnPanel::Maximize: emit emitMaximizeWindow(true); break;
    case CVToolBtnPanel::SaveView: emit saveViewRequested(); break;
    case CVToolBtnPanel::CloseVideo: m_display->closeVideo(); break;
    case CVToolBtnPanel::CloseAllVideo: closeAllVideo(m_firstWnd); break;
    case CVToolBtnPanel::DigitalZoom:
      if (m_display->isActiveWndPlaying()) {
        const bool on = !m_display->isDigitalZoomOn();
        m_display->setDigitalZoom(on);
        emit emitUpdateRangeStatus(on);
      } else {
        FancyMessageBox::showMessage(tr("Video is not playing in the current window"));
      }
      break;
    case CVToolBtnPanel::Tour:
      if (CGlobalLogic::Instance()->isTouring())
        stopTour();
      else
        startTour();
      break;
    default: break;
  }
}

void CRealPlayWidget::stopTour() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  const bool stopped = logic->stopTour();
  if (auto* touring = qobject_cast<CRealPlayWidget*>(logic->tourWidget.load()))
    disconnect(logic, &CGlobalLogic::tourChangeWindowMode, touring, &CRealPlayWidget::emitChangeWindowMode);
  logic->tourWidget = nullptr;
  emit emitUpdateTourStatus(!stopped);
}

void CRealPlayWidget::startTour() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  const int group = m_toolBar->currentTourGroupId();
  const int count = group == -1 ? logic->getTourGroupCount() : logic->getTourProjectsCountByGroupID(group);
  if (count == 0) {
    FancyMessageBox::showMessage(tr("No tour projects"));
    emit emitUpdateTourStatus(false);
    return;
  }
  const bool started = logic->startTour(m_firstWnd, group);
  if (auto* touring = qobject_cast<CRealPlayWidget*>(logic->tourWidget.load()))
    disconnect(logic, &CGlobalLogic::tourChangeWindowMode, touring, &CRealPlayWidget::emitChangeWindowMode);
  logic->tourWidget = this;
  connect(logic, &CGlobalLogic::tourChangeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode,
          Qt::UniqueConnection);
  emit emitUpdateTourStatus(started);
}

// ---- Window and tree events ------------------------------------------------------

void CRealPlayWidget::onToggleDeviceTree() { m_deviceTree->setVisible(m_deviceTree->isHidden()); }

void CRealPlayWidget::onMaximizeWindow() { emit emitMaximizeWindow(true); }

void CRealPlayWidget::onNormalWindow() { emit emitMaximizeWindow(false); }

void CRealPlayWidget::onActiveWnd(int index) {
  m_currentPlayWnd = m_firstWnd + index;
  if (index < 0 || index >= kWindows) m_currentPlayWnd = m_firstWnd;
  const int packed = index >= 0 ? m_display->wndChannel(index) : 0;
  // A channel above 127 makes the packed value negative: any non-zero value plays.
  if (packed != 0) emit emitSelectDeviceChannel(int(packedDevice(packed)), packedChannel(packed));
  emit emitUpdateRangeStatus(m_display->isDigitalZoomOn());
}

void CRealPlayWidget::onSelectChannel(long deviceId, int channel) {
  if (deviceId <= 0) return;
  if (const auto play = CGlobalData::Instance()->playInfoByChannel(int(deviceId), channel))
    setCurrentPlayWnd(play->window);
}

void CRealPlayWidget::closeAllVideo(int firstWnd) {
  if (firstWnd == m_firstWnd) m_display->closeAllVideo();
}

void CRealPlayWidget::onChangeWndMode(int n) {
  if (n >= getWindowMode()) emit emitChangeWindowMode(LivePreview::splitAtLeast(n));
}

void CRealPlayWidget::onChangeFishMode(int wndNo, int mode) {
  CGlobalLogic::Instance()->setFishEyeMode(wndNo, mode);
}

void CRealPlayWidget::onShowFishEyeEnable(int wndNo, long deviceId, int channel) {
  Q_UNUSED(wndNo);
  Q_UNUSED(deviceId);
  Q_UNUSED(channel);
}

void CRealPlayWidget::onDealWithMenuFromWnd(int nType, long deviceId, int channel, int nCommand) {
  emit windowMenuCommand(nType, deviceId, channel, nCommand);
}

// ---- Views -------------------------------------------------------------------------

void CRealPlayWidget::onViewSaved(const QString& name) {
  const int result = CGlobalLogic::Instance()->createViewProject(name, m_firstWnd, getWindowMode());
  if (result > 0)
    FancyMessageBox::showMessage(tr("View is added success"));
  else if (result == kViewNoVideo)
    FancyMessageBox::showMessage(tr("Edd view error,no video"));
  else if (result == kViewNameExists)
    FancyMessageBox::showMessage(tr("Edd view error,name is exist"));
}

void CRealPlayWidget::onPlayView(int viewId) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  ViewProjectInfo view;
  std::memset(&view, 0, sizeof view);
  if (logic->getViewProject(viewId, &view) < 1) {
    FancyMessageBox::showMessage(tr("Read view info error"));
    return;
  }
  for (int i = 0; i < kWindows; ++i) logic->stopPreviewByWnd(m_firstWnd + i, 0);
  // The stored count comes from a file: a count no grid has is not applied.
  if (view.WindowMode >= 1 && view.WindowMode <= kWindows) emit emitChangeWindowMode(view.WindowMode);
  for (int i = 0; i < kWindows; ++i) {
    const ProjectWindow& binding = view.Windows[i];
    if (!binding.isValid) continue;
    logic->stopPreview(binding.DeviceID, binding.Channel);
    logic->startPreview(binding.DeviceID, binding.Channel, m_firstWnd + i, binding.Stream);
  }
}

// ---- Drags -------------------------------------------------------------------------

void CRealPlayWidget::onDragStart(long deviceId, int channel, int usage) {
  if (usage != kLiveTreeUsage) return;
  const QByteArray text = DragFormat::channelText(deviceId, channel);
  qCInfo(lcLiveView) << "CRealPlayWidget Start Drag " << text << "********************";
  startDrag(DragFormat::kChannel, text);
}

void CRealPlayWidget::onFrameDragStart(int wndNo) {
  startDrag(DragFormat::kWindow, DragFormat::windowText(wndNo));
}

void CRealPlayWidget::startDrag(const char* format, const QByteArray& text) {
  auto* data = new QMimeData;
  data->setData(QLatin1String(format), text);
  if (dragStarter()) {
    dragStarter()(this, data);
    return;
  }
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  drag->exec(Qt::MoveAction);
}

// ---- Showing and hiding ----------------------------------------------------------

void CRealPlayWidget::showEvent(QShowEvent* event) {
  emit emitUpdateTourTaskList();
  CGlobalLogic::Instance()->setPlayRenderStatus(m_firstWnd, m_firstWnd + kWindows, true);
  CDropWidget::showEvent(event);
}

void CRealPlayWidget::hideEvent(QHideEvent* event) {
  CGlobalLogic::Instance()->setPlayRenderStatus(m_firstWnd, m_firstWnd + kWindows, false);
  CDropWidget::hideEvent(event);
}

void CRealPlayWidget::moveEvent(QMoveEvent* event) { Q_UNUSED(event); }
