/*
 * Creates video windows on demand, places them on a single page and routes calls and signals
 * between them and the host. A new window is entered in the handle map and a free list;
 * SetShowWndNum then moves it into the display list and onto the page. Commands look the window up
 * by handle and do nothing if it is unknown, while index calls use the display list. Activation
 * has two paths, one for calls from code and one for signals from a window, and both end in
 * soundWndChanged. Init must run before windows can be shown.
 */
#include "CVideoWnd.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "CColorControlWidget.h"
#include "CMonitorWidget.h"
#include "CPlayBackViewWidget.h"
#include "CPlayViewWidget.h"
#include "CTourViewWidget.h"
#include "CVideoWidget.h"
#include "CVideoWindow.h"
#include "QSubWidget.h"
#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"

namespace {
// Tour windows always get the opaque bar.
constexpr int kTourToolStyle = 5;
constexpr double kRatio4x3 = 4.0 / 3.0;
constexpr double kRatio16x9 = 16.0 / 9.0;
// The cell kind whose double click the decoder display follows.
constexpr int kDecoderCellKind = 3;
}  // namespace

CVideoWnd::CVideoWnd(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("CVideoWnd"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::ClickFocus);
  loadSkin();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setAlignment(Qt::AlignTop);
  m_stack = new QStackedWidget(this);
  layout->addWidget(m_stack);
}

CVideoWnd::~CVideoWnd() = default;

void CVideoWnd::SetEventOwner(QWidget* owner) { m_eventOwner = owner; }

// The kind, limit, tool style and background are stored before SetShowWndNum(1), because that call
// already creates the first window from them. The page must be in m_pages by then too, or the call
// returns without doing anything.
void CVideoWnd::Init(int wndKind, int maxWnd, int toolStyle) {
  m_background = ScaledBackground(QImage(skinPath() + QStringLiteral("/icons/wnd_backgroud.png")),
                                  QSubWidget::idleBack());
  m_wndKind = wndKind;
  m_maxWnd = maxWnd;
  m_toolStyle = toolStyle;
  auto* first = new CVideoWindow(this);
  m_pages.append(first);
  m_stack->addWidget(first);
  m_pageCount = 1;
  m_pagesShown = 1;
  m_currentPage = 0;
  SetShowWndNum(1);
  m_colorDialog = new CColorControlWidget(this);
  connect(m_colorDialog, &CColorControlWidget::colorChanged, this, &CVideoWnd::colorChanged);
  connect(m_colorDialog, &CColorControlWidget::colorDefault, this, &CVideoWnd::colorDefault);
  connect(m_colorDialog, &CColorControlWidget::defaultColor, this, &CVideoWnd::defaultColor);
}

// Makes one window of the grid's kind but does not place it; SetShowWndNum takes it from the free
// list. Returns null for a kind without a case, and then no count or list has changed.
CVideoWidget* CVideoWnd::createWindow(QWidget* page) {
  const int index = m_createdCount;
  CVideoWidget* window = nullptr;
  switch (m_wndKind) {
    case VideoWndLive:
    case VideoWndLiveSpare: window = new CMonitorWidget(page, index, m_toolStyle); break;
    case VideoWndRemotePlayback: window = new CPlayBackViewWidget(page, index, m_toolStyle, m_wndKind); break;
    case VideoWndPlainPlayer:
    case VideoWndPlainPreview: window = new CPlayViewWidget(page, index, m_toolStyle, m_wndKind); break;
    case VideoWndTourEditor:
      window = new CTourViewWidget(page, index, kTourToolStyle, VideoWndTourEditor);
      break;
    default: return nullptr;
  }
  // The cell gets a pointer to the grid's one background object, so the cells share its scaled
  // picture.
  window->cell()->setBackground(&m_background);
  connectWindow(window);
  // SetProportionEnabled reaches only windows that exist at the time, so a later one picks up the
  // current setting here.
  window->SetKeepProportion(m_keepProportion);
  if (m_eventOwner) {
    window->SetDropEnabled(true);
    window->SetEventOwner(m_eventOwner);
  }
  m_wndMap.insert(window->handle(), window);
  m_freeList.append(window);
  ++m_createdCount;
  return window;
}

// Must run once per window, since a second pass would deliver each signal twice. Signals that need
// no work here are chained straight to the grid's own; the rest go through a slot that looks up
// the window or adds state.
void CVideoWnd::connectWindow(CVideoWidget* window) {
  connect(window, &CVideoWidget::sig_ChangeProtortion, this, &CVideoWnd::slot_OnChangeProtortion);
  connect(window, &CVideoWidget::sig_ChangeFishMode, this, &CVideoWnd::slot_OnChangeFishMode);
  // The static_cast relies on createWindow making a CMonitorWidget for this kind.
  // VideoWndLiveSpare uses the same class but does not get these three connections.
  if (m_wndKind == VideoWndLive) {
    auto* live = static_cast<CMonitorWidget*>(window);
    connect(live, &CMonitorWidget::sig_onPtzClicked, this, &CVideoWnd::sig_onPtzClicked);
    connect(live, &CMonitorWidget::sig_onSetRender, this, &CVideoWnd::sig_onSetRender);
    connect(this, &CVideoWnd::showPtzWidget, live, &CMonitorWidget::onShowPtzWidget);
  }
  // Chosen by the object's real type rather than by the kind, so a class derived from
  // CPlayViewWidget is connected as well.
  if (auto* player = qobject_cast<CPlayViewWidget*>(window))
    connect(player, &CPlayViewWidget::sig_sliderMoved, this, &CVideoWnd::slot_SliderMoved);

  QSubWidget* cell = window->cell();
  connect(cell, &QSubWidget::sig_RectanglePoint, this, &CVideoWnd::sig_RectanglePoint);
  connect(cell, &QSubWidget::sig_selectRegion, this, &CVideoWnd::sig_SelectRegion);
  connect(window, &CVideoWidget::sig_activWnd, this, &CVideoWnd::slot_setActiveWnd);
  connect(window, &CVideoWidget::sig_OnBtnClick, this,
          qOverload<void*, Btn_Type_EX>(&CVideoWnd::slot_OnWndBtnClicked));
  connect(window, &CVideoWidget::sig_dbWndclick, this, &CVideoWnd::slot_dbWndClick);
  connect(window, &CVideoWidget::sig_sendPtzCommand, this, &CVideoWnd::sig_SendPtzCommand);
  connect(window, &CVideoWidget::sig_OnMouseRightBtnClick, this, &CVideoWnd::slot_OnRightMouseClick);
  connect(window, &CVideoWidget::sig_RectanglePoint, this, &CVideoWnd::sig_RectanglePoint);
  connect(window, &CVideoWidget::sig_colorBtnClicked, this, &CVideoWnd::slot_ColorBtnClicked);
  connect(window, &CVideoWidget::sig_ptzBtnClicked, this, &CVideoWnd::slot_PtzBtnClicked);
  connect(window, &CVideoWidget::sig_openVideoByDrag, this, &CVideoWnd::slot_OnOpenVideoByDrag);
  connect(window, &CVideoWidget::sig_changeWndByDrag, this, &CVideoWnd::slot_OnChangeVideoByDrag);
  connect(window, &CVideoWidget::sig_startDragFrame, this, &CVideoWnd::slot_OnStartDragFrame);
  connect(this, &CVideoWnd::hideFunction, window, &CVideoWidget::hideFunction);
}

// Grows the page if needed, then lays it out. A count out of range, or one that would exceed
// m_maxWnd, leaves the grid as it was. A smaller count skips the growing step and just changes
// what the page shows.
void CVideoWnd::SetShowWndNum(int nNum) {
  if (nNum < 0 || nNum > kMaxWindows || m_pages.isEmpty()) return;
  CVideoWindow* first = m_pages.first();
  const int have = first->windowCount();
  if (nNum > have) {
    // Total of placed windows after growing: with 4 on the page and 9 asked for, need is 4 + (9 -
    // 4) = 9, so five more are created if none are waiting in the free list.
    const int need = m_placedCount + (nNum - have);
    if (need > m_maxWnd) return;
    while (m_createdCount < need) {
      if (!createWindow(first)) return;
    }
    // The free list is first in, first out, so display order follows creation order. The display
    // list, the page and m_placedCount must grow together, because index checks compare with
    // m_placedCount and then read the list.
    while (first->windowCount() < nNum && !m_freeList.isEmpty()) {
      CVideoWidget* window = m_freeList.takeFirst();
      m_wndList.append(window);
      first->addWindow(window);
      ++m_placedCount;
    }
  }
  m_shownCount = nNum;
  first->SetShowWndNum(nNum);
  first->updateLayout();
}

void CVideoWnd::SetActiveWnd(int index) {
  if (index < 0 || index >= m_placedCount) return;
  SetActiveWnd(windowAt(index)->handle(), false);
}

// Activation from code. bSend gates sig_activeWnd and activeWnd only; soundWndChanged is emitted
// either way. An unknown handle or the window already active ends the call with no signal.
void CVideoWnd::SetActiveWnd(void* hWnd, bool bSend) {
  CVideoWidget* next = m_wndMap.value(hWnd);
  if (!next || hWnd == m_activeWnd) return;
  void* previous = m_activeWnd;
  next->OnActive(true, false);
  // Set before the signals, so a listener that asks for the active window gets the new one.
  m_activeWnd = hWnd;
  if (bSend) {
    emit sig_activeWnd(hWnd);
    emit activeWnd(next->index());
  }
  // On the first activation previous is null and the lookup finds no window, so there is nothing
  // to deactivate.
  if (CVideoWidget* old = m_wndMap.value(previous)) old->OnActive(false, false);
  emit soundWndChanged(previous, hWnd);
}

// Activation that starts in a window, such as a click. Unlike SetActiveWnd it passes true as
// bShow, always notifies, and deactivates the old window before the signals go out. m_activeWnd is
// set ahead of OnActive, so a nested call for the same handle stops at the check above.
void CVideoWnd::slot_setActiveWnd(void* hWnd) {
  CVideoWidget* next = m_wndMap.value(hWnd);
  if (!next || hWnd == m_activeWnd) return;
  void* previous = m_activeWnd;
  m_activeWnd = hWnd;
  next->OnActive(true, true);
  if (CVideoWidget* old = m_wndMap.value(previous)) old->OnActive(false, false);
  emit sig_activeWnd(hWnd);
  emit activeWnd(next->index());
  emit soundWndChanged(previous, hWnd);
}

void CVideoWnd::ActiveNext(bool bActive) {
  Q_UNUSED(bActive);
  if (m_pages.isEmpty() || m_wndMap.isEmpty()) return;
  if (m_pages.first()->showMode() == CVideoWindow::ShowEnlarged) return;
  // Without a known active window the search starts from the lowest handle value in the map, which
  // need not be display index 0.
  void* reference = m_wndMap.contains(m_activeWnd) ? m_activeWnd : m_wndMap.firstKey();
  int next = GetWndIndex(reference) + 1;
  // With 4 windows shown, index 3 gives 4 and wraps to 0. An active window hidden by a smaller
  // count, say index 6, also leads back to 0.
  if (next >= m_shownCount) next = 0;
  if (CVideoWidget* window = windowAt(next)) SetActiveWnd(window->handle(), true);
}

void* CVideoWnd::GetWndHandle(int index) const {
  if (index < 0 || index >= m_placedCount) return nullptr;
  return windowAt(index)->handle();
}

// Position in the display list, or -1 for an unknown handle. The const_cast is there only because
// indexOf takes the list's non-const pointer type.
int CVideoWnd::GetWndIndex(void* hWnd) const {
  const CVideoWidget* window = m_wndMap.value(hWnd);
  return window ? int(m_wndList.indexOf(const_cast<CVideoWidget*>(window))) : -1;
}

bool CVideoWnd::IsActiveWndPlaying() const {
  const CVideoWidget* window = m_wndMap.value(m_activeWnd);
  return window && window->isPlaying();
}

int CVideoWnd::GetPageWndCount(int page) const {
  if (page < 0 || page >= m_pagesShown || page >= m_pages.size()) return 0;
  return m_pages.at(page)->showCount();
}

// Looks only at the windows counted as shown on the current page, so a channel playing in a window
// beyond that count is not reported. A channel number that is merely stored does not count either;
// the window must be playing.
bool CVideoWnd::IsChannelOpen(long devId, int channel) const {
  const int shown = GetPageWndCount(m_currentPage);
  for (int i = 0; i < shown && i < m_wndList.size(); ++i) {
    const CVideoWidget* window = m_wndList.at(i);
    const int packed = window->channel();
    if (window->isPlaying() && packedDevice(packed) == devId && packedChannel(packed) == channel) return true;
  }
  return false;
}

int CVideoWnd::GetWndChannel(void* hWnd) const {
  const CVideoWidget* window = m_wndMap.value(hWnd);
  return window ? window->channel() : 0;
}

bool CVideoWnd::GetWndSound(void* hWnd) const {
  const CVideoWidget* window = m_wndMap.value(hWnd);
  return window && window->soundOn();
}

// For an unknown handle the result is an empty rectangle and topLeft keeps the caller's value, so
// check the rectangle before using the point.
QRect CVideoWnd::GetVideoRect(void* hWnd, QPoint& topLeft) const {
  const CVideoWidget* window = m_wndMap.value(hWnd);
  return window ? window->GetVideoRect(topLeft) : QRect(0, 0, 0, 0);
}

QRect CVideoWnd::GetVideoRectByIndex(int index, QPoint& topLeft) const {
  const CVideoWidget* window = windowAt(index);
  return window ? window->GetVideoRect(topLeft) : QRect(0, 0, 0, 0);
}

void CVideoWnd::SetWndStatus(void* hWnd, int status) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->SetWndStatus(status);
}

void CVideoWnd::SetWndChannel(void* hWnd, int devChn) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->setChannel(devChn);
}

void CVideoWnd::SetWndTitle(void* hWnd, const QString& text, int keptTail) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->SetTitle(text, keptTail);
}

// Emits the window's own signal instead of calling a method, so the text reaches whatever is
// connected to sig_wndMesInfo on that window.
void CVideoWnd::SetWndMessage(void* hWnd, const QString& text) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) emit window->sig_wndMesInfo(WndMsg_Cell, 0, text);
}

void CVideoWnd::SetWndSound(void* hWnd, bool on) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->setSoundOn(on);
}

// Record and audio follow state. For the two stream types the type itself decides, sub unchecked
// and main checked, and state is ignored. Other types do nothing. The stored sound flag is not
// changed here; SetWndSound does that.
void CVideoWnd::SetWndBtnState(void* hWnd, Btn_Type_EX type, int state) {
  CVideoWidget* window = m_wndMap.value(hWnd);
  if (!window) return;
  switch (type) {
    case Btn_Record:
    case Btn_Audio: emit window->sig_setBtnCheck(type, state != 0); break;
    case Btn_SubStream: emit window->sig_setBtnCheck(type, false); break;
    case Btn_MainStream: emit window->sig_setBtnCheck(type, true); break;
    default: break;
  }
}

void CVideoWnd::SetWndMouseMode(void* hWnd, int mode) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->SetMouseMode(mode);
}

void CVideoWnd::SetWndFishMode(void* hWnd, bool enable, int fishType) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->SetFishMode(enable, fishType);
}

void CVideoWnd::SetWndAspectRatio(void* hWnd, double ratio) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->SetDisplayRatio(ratio);
}

void CVideoWnd::SetWndKeepVideoRatio(void* hWnd, bool keep) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->SetFollowVideoRatio(keep);
}

// True means the window exists; it does not tell whether the picture could be loaded.
bool CVideoWnd::ShowWndPicture(void* hWnd, const QString& file) {
  CVideoWidget* window = m_wndMap.value(hWnd);
  if (!window) return false;
  window->cell()->ShowPictureFile(file);
  return true;
}

void CVideoWnd::UpdateWnd(void* hWnd) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->UpdateCell();
}

void CVideoWnd::ResetWnd(void* hWnd) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) emit window->sig_resetWnd();
}

void CVideoWnd::SetProportionEnabled(bool on) {
  if (on == m_keepProportion) return;
  for (CVideoWidget* window : std::as_const(m_wndMap)) window->SetKeepProportion(on);
  m_keepProportion = on;
}

void CVideoWnd::SetColorValue(int brightness, int contrast, int saturation, int hue) {
  if (m_colorDialog) m_colorDialog->setColorValue(brightness, contrast, saturation, hue);
}

void CVideoWnd::SetFunctionHidden(bool hide) { emit hideFunction(hide); }

void CVideoWnd::onRealResolutionChanged(int index, int width, int height) {
  // A zero height would make the division below meaningless. The cast keeps the fraction: 1920 x
  // 1080 gives about 1.78, where integer division would give 1.
  if (height == 0) return;
  if (CVideoWidget* window = windowAt(index)) window->SetVideoRatio(double(width) / height);
}

void CVideoWnd::onChangeVideoProportion(int index, bool keep) {
  if (CVideoWidget* window = windowAt(index)) window->SetProportionIndex(keep ? 1 : 0);
}

void CVideoWnd::slot_OnRightMouseClick(void* hWnd) { emit sig_OnRightMouseClick(hWnd); }

void CVideoWnd::slot_OnWndBtnClicked(void* hWnd, Btn_Type_EX type) {
  // The sound flag flips before the signal is sent, so a host that calls GetWndSound in its
  // handler reads the new state.
  if (type == Btn_Audio) {
    if (CVideoWidget* window = m_wndMap.value(hWnd)) window->setSoundOn(!window->soundOn());
  }
  emit wndBtnClicked(hWnd, type);
}

void CVideoWnd::slot_OnWndBtnClicked(Btn_Type_EX type) { emit wndBtnClicked(m_activeWnd, type); }

void CVideoWnd::slot_dbWndClick(void* hWnd) {
  if (m_currentPage < 0 || m_currentPage >= m_pagesShown || m_pages.isEmpty()) return;
  const bool autoStream = CMainIni::autoStream(false);
  CVideoWindow* first = m_pages.first();
  first->changeShowMode(hWnd);
  // Read after the switch, so listeners get the resulting mode: 2 when the window was just
  // enlarged, 0 when the grid is back. With a single window the mode stays 1 and the signals still
  // go out.
  const int mode = first->showMode();
  if (autoStream) emit sig_DoubleClickChangedStreamType(hWnd, mode);
  const CVideoWidget* window = m_wndMap.value(hWnd);
  if (window && window->kind() == kDecoderCellKind) emit sig_DoubleClickChangedWndType(hWnd, mode);
}

// The slider signal carries only a value, so the move is reported for the active window.
void CVideoWnd::slot_SliderMoved(int value) { emit sig_SliderMoved(m_activeWnd, value); }

// Following the video's own ratio and a fixed display ratio are alternatives, so each fixed choice
// turns following off before setting its ratio. An unknown choice leaves the window unchanged.
void CVideoWnd::slot_OnChangeProtortion(void* hWnd, int choice) {
  CVideoWidget* window = m_wndMap.value(hWnd);
  if (!window) return;
  switch (choice) {
    case ProportionFill:
      window->SetFollowVideoRatio(false);
      window->SetDisplayRatio(0.0);
      break;
    case ProportionVideo: window->SetFollowVideoRatio(true); break;
    case Proportion4x3:
      window->SetFollowVideoRatio(false);
      window->SetDisplayRatio(kRatio4x3);
      break;
    case Proportion16x9:
      window->SetFollowVideoRatio(false);
      window->SetDisplayRatio(kRatio16x9);
      break;
    default: break;
  }
}

void CVideoWnd::slot_ColorBtnClicked() {
  if (m_colorDialog) m_colorDialog->show();
}

void CVideoWnd::slot_PtzBtnClicked() {}

void CVideoWnd::slot_OnChangeFishMode(void* hWnd, int mode) { emit sig_ChangeFishMode(hWnd, mode); }

void CVideoWnd::slot_OnOpenVideoByDrag(void* hWnd, long devId, int channel) {
  emit sig_onOpenVideoByDrag(hWnd, devId, channel);
}

void CVideoWnd::slot_OnChangeVideoByDrag(void* hWnd, int srcWndNo) {
  emit sig_on_ChangeWndByDrag(hWnd, srcWndNo);
}

void CVideoWnd::slot_OnStartDragFrame(void* hWnd) { emit sig_onDragFrameStart(hWnd); }

// Puts the active window's bar at (2, 1) inside its cell. The point goes through global
// coordinates because the bar need not be a child of the cell: move() expects parent coordinates,
// or global ones for a bar without a parent.
void CVideoWnd::moveAnyBar() {
  CVideoWidget* window = m_wndMap.value(m_activeWnd);
  if (!window || !window->bar()) return;
  QWidget* bar = window->bar();
  const QPoint global = window->cell()->mapToGlobal(QPoint(2, 1));
  bar->move(bar->parentWidget() ? bar->parentWidget()->mapFromGlobal(global) : global);
}

void CVideoWnd::setWndFloating(void* hWnd, bool floating) {
  if (CVideoWidget* window = m_wndMap.value(hWnd)) window->setSubFloating(floating);
}

// Accepting the event stops Qt from passing the key on to the parent widget; the release handler
// does the same.
void CVideoWnd::keyPressEvent(QKeyEvent* event) { event->accept(); }

void CVideoWnd::keyReleaseEvent(QKeyEvent* event) { event->accept(); }
