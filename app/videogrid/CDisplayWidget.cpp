/*
 * Runs a grid of video windows between the operator and the engine facade. The grid knows a window
 * by index or surface handle, the facade by a number that is m_firstWnd plus the index. Clicks,
 * drags and menu choices arrive as grid signals and go on to the facade or out as signals of the
 * host, while onOpenVideo, onCloseVideo and onWindowMessage bring the grid in line with a window's
 * state. Windows are registered with the engine as the split grows and released in the destructor.
 * Region outlines are shared with the draw callback under m_regionLock.
 */
#include "CDisplayWidget.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <cstring>

#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "QSubWidget.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// Every grid of a host makes its windows' bars half transparent.
constexpr int kToolStyle = 6;
// The remote playback host shows "Audio" in its window menu.
constexpr int kRemotePlaybackFirst = 256;
constexpr int kPlaybackPlayKind = 1;
constexpr int kLivePlayKind = 0;
constexpr int kOutlinePen = 2;
constexpr int kTextCharWidth = 10;
constexpr int kTextHeight = 20;
constexpr QSize kMaxNormalSize(4096, 4096);
const QColor kOverlayGreen(0, 255, 0);

QRect zoomRectOf(const PictureRegion::Span& s) { return QRect(s.left, s.top, s.width(), s.height()); }
// A null rectangle gives the default span. Otherwise right and bottom lie one past QRect's
// inclusive edges: QRect(10, 20, 100, 50) becomes 10, 20, 110, 70.
PictureRegion::Span spanOf(const QRect& r) {
  return r.isNull() ? PictureRegion::Span{}
                    : PictureRegion::Span{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}
}  // namespace

// The grid is set up before its signals are connected, so whatever it emits during set-up does not
// reach the host's slots.
CDisplayWidget::CDisplayWidget(QWidget* parent, int wndKind, int firstWndNo, int initialSplit)
    : QWidget(parent), m_firstWnd(firstWndNo), m_wndKind(wndKind), m_parent(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_grid = new CVideoWnd(this);
  layout->addWidget(m_grid);
  m_grid->Init(wndKind, kWindows, kToolStyle);
  m_grid->installEventFilter(this);
  m_grid->SetShowWndNum(initialSplit);
  m_grid->SetActiveWnd(0);
  m_grid->SetProportionEnabled(true);
  m_grid->SetColorValue(kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour);
  registerUpTo(initialSplit);

  connect(this, &CDisplayWidget::changeWindowMode, this, &CDisplayWidget::setWindowMode);
  // One grid signal feeds both connections, in this order: outside listeners hear of the window
  // before onActiveWnd loads its colours.
  connect(m_grid, &CVideoWnd::activeWnd, this, &CDisplayWidget::activeWnd);
  connect(m_grid, &CVideoWnd::activeWnd, this, &CDisplayWidget::onActiveWnd);
  connect(m_grid, &CVideoWnd::wndBtnClicked, this, &CDisplayWidget::onVideoOpration);
  // The host listens to its own signal, so an emitter may name any window number; those of other
  // hosts are dropped. With m_firstWnd 256, number 259 is index 3, while number 3 gives -253.
  connect(this, &CDisplayWidget::changeRealResolution, this, [this](int wndNo, int width, int height) {
    const int index = wndNo - m_firstWnd;
    if (index >= 0 && index < kWindows) m_grid->onRealResolutionChanged(index, width, height);
  });
  connect(this, &CDisplayWidget::videoProportionChanged, this, [this](int wndNo, bool on) {
    const int index = wndNo - m_firstWnd;
    if (index >= 0 && index < kWindows) m_grid->onChangeVideoProportion(index, on);
  });
  connect(m_grid, &CVideoWnd::colorChanged, this, &CDisplayWidget::onColorChanged);
  connect(m_grid, &CVideoWnd::soundWndChanged, this, &CDisplayWidget::onSoundWndChanged);
  connect(m_grid, &CVideoWnd::sig_OnRightMouseClick, this, &CDisplayWidget::onMouseRightClicked);
  connect(m_grid, &CVideoWnd::sig_RectanglePoint, this, &CDisplayWidget::slot_RectanglePoint);
  connect(m_grid, &CVideoWnd::sig_SelectRegion, this, &CDisplayWidget::slot_SelectRegion);
  connect(m_grid, &CVideoWnd::sig_onPtzClicked, this, &CDisplayWidget::slot_PtzClicked);
  connect(m_grid, &CVideoWnd::sig_onSetRender, this, &CDisplayWidget::onSetRender);
  connect(m_grid, &CVideoWnd::sig_ChangeFishMode, this, &CDisplayWidget::OnChangeFishMode);
  connect(m_grid, &CVideoWnd::sig_onOpenVideoByDrag, this, &CDisplayWidget::onOpenVideoByDrag);
  connect(m_grid, &CVideoWnd::sig_on_ChangeWndByDrag, this, &CDisplayWidget::onChangeWndByDrag);
  connect(m_grid, &CVideoWnd::sig_onDragFrameStart, this, &CDisplayWidget::onDragFrameStart);
  connect(this, &CDisplayWidget::showPtzWidget, m_grid, &CVideoWnd::showPtzWidget);
  connect(m_grid, &CVideoWnd::sig_DoubleClickChangedStreamType, this,
          &CDisplayWidget::onDoubleClickChangedStreamType);

  // The callback gets this object as its user pointer, so the destructor has to withdraw it.
  if (m_wndKind == 0) {
    CGlobalLogic::Instance()->registerAllCallback(0, &CDisplayWidget::drawCallback, this,
                                                  m_firstWnd / kWindows);
  }
}

CDisplayWidget::~CDisplayWidget() {
  // After the facade (at shut-down) the engine, its callback and its
  // windows are gone.
  if (CGlobalLogic* logic = CGlobalLogic::existing()) {
    // The engine keeps the callback beyond this host otherwise.
    if (m_wndKind == 0) logic->registerAllCallback(0, nullptr, nullptr, m_firstWnd / kWindows);
    // The windows' surfaces go with the grid below.
    for (int index = 0; index < m_registered; ++index)
      logic->releasePlayWindow(m_firstWnd + index, m_grid->GetWndHandle(index), playKind());
  }
  std::lock_guard lock(m_regionLock);
  m_regions.clear();
}

int CDisplayWidget::playKind() const { return m_wndKind == 2 ? kPlaybackPlayKind : kLivePlayKind; }

// Starts at m_registered, so each window is created once however often the split changes: after 4
// windows, a split of 9 adds indexes 4 to 8, and going back to 4 adds none.
void CDisplayWidget::registerUpTo(int count) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  const int from = qMax(0, m_registered);
  for (int index = from; index < count && index < kWindows; ++index) {
    const int wndNo = m_firstWnd + index;
    logic->createPlayWindow(wndNo, m_grid->GetWndHandle(index), playKind());
    int device = 0;
    int channel = 0;
    // A window number may already be playing when its window is created; the grid then catches up
    // with the channel and the record button.
    if (logic->getWndChannelInfo(wndNo, &device, &channel) > 0) {
      onOpenVideo(wndNo, packChannel(device, channel));
      setRecordState(index, logic->isRecording(wndNo));
    }
    m_registered = index + 1;
  }
}

// Gives -1 for a handle that is not in this grid; callers test for that before using the number.
int CDisplayWidget::engineWnd(void* hWnd) const {
  const int index = m_grid->GetWndIndex(hWnd);
  return index < 0 ? -1 : m_firstWnd + index;
}

int CDisplayWidget::getWindowMode() const { return m_grid->GetPageWndCount(0); }

// Rendering is switched on below m_firstWnd + n and off from there to the end of the host's range.
// The new windows are registered last, once the grid shows them.
void CDisplayWidget::setWindowMode(int n) {
  if (n < 0 || n > kWindows) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  logic->setPlayRenderStatus(m_firstWnd, m_firstWnd + n, true);
  logic->setPlayRenderStatus(m_firstWnd + n, m_firstWnd + kWindows, false);
  // Compares with the old split, so it has to run before SetShowWndNum. Going from 16 to 4 could
  // hide the active window, so window 0 takes over; growing keeps the active one.
  if (n < getWindowMode()) {
    m_grid->SetActiveWnd(0);
    emit activeWnd(0);
  }
  m_grid->SetShowWndNum(n);
  registerUpTo(n);
}

// A new picture ends the message kept for the window, or onCloseVideo would put the old words back
// later.
void CDisplayWidget::onOpenVideo(int wndNo, int devChn) {
  void* hWnd = m_grid->GetWndHandle(wndNo - m_firstWnd);
  if (!hWnd) return;
  m_grid->SetWndStatus(hWnd, WndStatusVideo);
  m_grid->ResetWnd(hWnd);
  m_grid->SetWndChannel(hWnd, devChn);
  if (m_messages.remove(wndNo)) m_grid->SetWndMessage(hWnd, QString());
  if (isLive()) setLiveTitle(hWnd, devChn);
}

// A played value of 0 stands for no channel, as onCloseVideo stores it. The play record is also
// the way out when the device of the played channel is not found.
void CDisplayWidget::titleTheWords(void* hWnd, int wndNo, int played) {
  if (played != 0 && setLiveTitle(hWnd, played)) return;
  // Nothing played here yet, or it closed before: the channel the window is
  // kept for.
  if (const auto play = CGlobalData::Instance()->playInfoByWnd(wndNo))
    setLiveTitle(hWnd, packChannel(play->deviceId, play->channel));
}

// Channels count from 0 inside and from 1 in the title, with at least two digits: device "Gate"
// and channel 4 give "Gate_CH05", and the 5 passed along is the length of "_CH05". An unknown
// device returns false and leaves the title alone.
bool CDisplayWidget::setLiveTitle(void* hWnd, int devChn) {
  Kelm_DeviceInfo device;
  if (CGlobalLogic::Instance()->getDeviceInfo(int(packedDevice(devChn)), &device) <= 0) return false;
  const QString channel = QStringLiteral("_CH%1").arg(packedChannel(devChn) + 1, 2, 10, QLatin1Char('0'));
  // A narrow window cuts the device name, never the channel.
  m_grid->SetWndTitle(hWnd, EventPayload::field(device.Name) + channel, int(channel.size()));
  return true;
}

void CDisplayWidget::showPlaybackPicture(int wndNo, const QString& path) {
  void* hWnd = m_grid->GetWndHandle(wndNo - m_firstWnd);
  if (!hWnd) return;
  m_grid->SetWndStatus(hWnd, WndStatusPicture);
  m_grid->ResetWnd(hWnd);
  m_grid->ShowWndPicture(hWnd, path);
}

void CDisplayWidget::onCloseVideo(int wndNo) {
  void* hWnd = m_grid->GetWndHandle(wndNo - m_firstWnd);
  if (!hWnd) return;
  // Read before the channel is set to 0 below, because the title over a kept message may still
  // need it.
  const int played = m_grid->GetWndChannel(hWnd);
  m_grid->SetWndStatus(hWnd, WndStatusIdle);
  m_grid->UpdateWnd(hWnd);
  m_grid->SetWndTitle(hWnd, QString());
  m_grid->ResetWnd(hWnd);
  m_grid->SetWndChannel(hWnd, 0);
  m_grid->SetColorValue(kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour);
  m_grid->SetWndSound(hWnd, false);
  // A window closed because its device dropped keeps saying so, under the
  // title of the camera it waits for.
  if (m_messages.contains(wndNo)) {
    if (isLive()) titleTheWords(hWnd, wndNo, played);
    m_grid->SetWndMessage(hWnd, m_messages.value(wndNo));
  }
}

// The text is stored before the handle is looked up, and onCloseVideo shows it again after
// clearing the window. An empty text removes the entry and, on a live window that is not playing,
// the title as well.
void CDisplayWidget::onWindowMessage(int wndNo, const QString& text) {
  if (wndNo < m_firstWnd || wndNo >= m_firstWnd + kWindows) return;
  if (text.isEmpty())
    m_messages.remove(wndNo);
  else
    m_messages.insert(wndNo, text);
  void* hWnd = m_grid->GetWndHandle(wndNo - m_firstWnd);
  if (!hWnd) return;
  // A window that plays nothing names the camera its words are about: the
  // one it is kept for (an open that failed never gave it a title).
  const CVideoWidget* window = m_grid->GetVideoWidget(hWnd);
  if (isLive() && window && !window->isPlaying()) {
    if (text.isEmpty()) {
      m_grid->SetWndTitle(hWnd, QString());
    } else if (window->title().isEmpty()) {
      titleTheWords(hWnd, wndNo, 0);
    }
  }
  m_grid->SetWndMessage(hWnd, text);
}

void CDisplayWidget::onActiveWnd(int index) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  int colours[4] = {kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour};
  // After a failed query all four values are set to neutral, so nothing the call may have left in
  // the array reaches the grid.
  if (logic->getColorInfo(index + m_firstWnd, colours) < 0) {
    for (int& c : colours) c = kNeutralColour;
  }
  m_grid->SetColorValue(colours[0], colours[1], colours[2], colours[3]);
  setRecordState(index, logic->isRecording(index + m_firstWnd));
  m_grid->SetActiveWnd(index);
}

void CDisplayWidget::closeVideo() {
  const int index = m_grid->GetActiveWndIndex();
  if (index >= 0) CGlobalLogic::Instance()->stopPreviewByWnd(index + m_firstWnd, 0);
}

void CDisplayWidget::stopAll() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (int index = 0; index < m_grid->GetWndCount(); ++index) logic->stopPreviewByWnd(index + m_firstWnd, 0);
  clearRegions();
}

// The messages go first: onCloseVideo would restore any that were still stored when a window
// closes. The menu's close-all calls stopAll directly and so keeps them.
void CDisplayWidget::closeAllVideo() {
  for (auto it = m_messages.cbegin(); it != m_messages.cend(); ++it)
    if (void* hWnd = m_grid->GetWndHandle(it.key() - m_firstWnd)) m_grid->SetWndMessage(hWnd, QString());
  m_messages.clear();
  stopAll();
}

// Clears only the flags. The rectangles stay in m_regions but are not drawn while their flag is
// off.
void CDisplayWidget::clearRegions() {
  std::lock_guard lock(m_regionLock);
  m_regionFlags.fill(false);
}

void CDisplayWidget::activeNext() { m_grid->ActiveNext(); }

bool CDisplayWidget::isActiveWndPlaying() const { return m_grid->IsActiveWndPlaying(); }

bool CDisplayWidget::isChannelPlaying(long deviceId, int channel) const {
  return m_grid->IsChannelOpen(deviceId, channel);
}

bool CDisplayWidget::isDigitalZoomOn() const {
  const CVideoWidget* window = m_grid->GetVideoWidget(m_grid->GetActiveWnd());
  return window && window->isZoomOn();
}

void CDisplayWidget::resetZoom(void* hWnd, int wndNo) {
  CGlobalLogic::Instance()->displayRegion(wndNo, 0, 0, PictureRegion::kPictureUnits,
                                          PictureRegion::kPictureUnits, 0, 0, false);
  if (CVideoWidget* window = m_grid->GetVideoWidget(hWnd)) window->cell()->SetZoomRect(QRect());
}

// Switching on only changes the mouse mode; the picture is zoomed once a region is selected.
// Switching off also returns to the whole picture.
void CDisplayWidget::setDigitalZoom(bool on) {
  void* hWnd = m_grid->GetActiveWnd();
  if (!hWnd) return;
  m_grid->SetWndMouseMode(hWnd, on ? MouseRegion : MouseNormal);
  if (!on) resetZoom(hWnd, engineWnd(hWnd));
}

// The full window number, not the grid index, picks the flag, hence the check against
// kLiveWindows. A width or height of 0 turns the outline off.
void CDisplayWidget::setRegionRect(int wndNo, int left, int top, int width, int height) {
  if (wndNo < 0 || wndNo >= kLiveWindows) return;
  std::lock_guard lock(m_regionLock);
  if (width != 0 && height != 0) {
    m_regions.insert(wndNo, QRect(left, top, width, height));
    m_regionFlags[size_t(wndNo)] = true;
  } else {
    m_regionFlags[size_t(wndNo)] = false;
  }
}

bool CDisplayWidget::hasRegion(int wndNo) const {
  if (wndNo < 0 || wndNo >= kLiveWindows) return false;
  std::lock_guard lock(m_regionLock);
  return m_regionFlags[size_t(wndNo)];
}

int CDisplayWidget::wndChannel(int index) const { return m_grid->GetWndChannel(m_grid->GetWndHandle(index)); }

void CDisplayWidget::setRecordState(int index, bool recording) {
  m_grid->SetWndBtnState(m_grid->GetWndHandle(index), Btn_Record, recording ? 1 : 0);
}

void CDisplayWidget::activateWnd(int wndNo) { m_grid->SetActiveWnd(wndNo - m_firstWnd); }

void CDisplayWidget::onColorChanged(int brightness, int contrast, int saturation, int hue) {
  const int index = m_grid->GetActiveWndIndex();
  if (index < 0) return;
  int colours[4] = {brightness, contrast, saturation, hue};
  CGlobalLogic::Instance()->setColorInfo(index + m_firstWnd, colours);
}

// The old window's sound is closed before the new one's is opened, and a window whose sound is off
// is passed over.
void CDisplayWidget::onSoundWndChanged(void* oldWnd, void* newWnd) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (oldWnd && m_grid->GetWndSound(oldWnd)) logic->closeSound(engineWnd(oldWnd));
  if (newWnd && m_grid->GetWndSound(newWnd)) logic->openSound(engineWnd(newWnd));
}

void CDisplayWidget::onVideoOpration(void* hWnd, Btn_Type_EX op) {
  const int wndNo = engineWnd(hWnd);
  if (wndNo < 0) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  switch (op) {
    case Btn_Stop:
      if (m_wndKind == 2)
        emit stop();
      else
        emit stopVideo(wndNo);
      if (wndNo < kLiveWindows) {
        std::lock_guard lock(m_regionLock);
        m_regionFlags[size_t(wndNo)] = false;
      }
      break;
    case Btn_Record: {
      LocalRecordSettings settings;
      // Zeroed first, so a call that fills in nothing leaves DiskCount at 0 and leads to the
      // question below.
      std::memset(&settings, 0, sizeof settings);
      logic->getRecordSettings(&settings);
      if (settings.DiskCount <= 0) {
        const int answer =
            CMessageBox::question(m_grid->GetVideoWidget(m_grid->GetActiveWnd()), tr("Prompt"),
                                  tr("No disk has been set yet, go to set?"), tr("Yes"), tr("No"));
        if (answer == 0) {
          // In full screen the grid is a window that stays on top and would cover the settings
          // page.
          if (m_fullScreen) onShowFullScreen(false);
          emit gotoFunctionWidget(kSystemSettingsPage);
        }
        m_grid->SetWndBtnState(hWnd, Btn_Record, 0);
      }
      logic->switchManualRecord(wndNo);
      break;
    }
    case Btn_Capture:
      if (m_fullScreen) onShowFullScreen(false);
      logic->captureByWnd(wndNo, 0, QString());
      break;
    // The window's sound mark follows the state the facade returns, not the click.
    case Btn_Audio: m_grid->SetWndSound(hWnd, logic->switchSound(wndNo) != 0); break;
    default: break;
  }
}

// Each action carries its code as data, which onMenuTriggered reads back. Closing all is offered
// when any window plays, even if the clicked one does not; the remaining entries need a playing
// window. Without a play record neither stream is checked.
void CDisplayWidget::fillWindowMenu(QMenu& menu, void* hWnd) {
  const auto add = [&menu](QMenu* to, const QString& text, int code, bool checkable = false,
                           bool checked = false) {
    QAction* action = (to ? to : &menu)->addAction(text);
    action->setData(code);
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
  };
  bool anyPlaying = false;
  for (CVideoWidget* window : m_grid->GetWndMap()) anyPlaying = anyPlaying || window->isPlaying();
  if (isLive() && anyPlaying) add(nullptr, tr("Close All Video"), MenuCloseAll);
  const CVideoWidget* window = m_grid->GetVideoWidget(hWnd);
  if (!window || !window->isPlaying()) return;
  add(nullptr, tr("Close Video"), MenuCloseVideo);
  add(nullptr, tr("Digital Zoom"), MenuDigitalZoom, true, window->isZoomOn());
  if (m_firstWnd == kRemotePlaybackFirst) {
    add(nullptr, tr("Audio"), MenuAudio, true, m_grid->GetWndSound(hWnd));
  } else if (isLive()) {
    QMenu* streams = menu.addMenu(tr("Stream Type"));
    const auto info = CGlobalData::Instance()->playInfoByWnd(engineWnd(hWnd));
    add(streams, tr("Main Stream"), MenuMainStream, true, info && info->streamType == 0);
    add(streams, tr("Extra Stream"), MenuExtraStream, true, info && info->streamType == 1);
    add(nullptr, tr("Video Color"), MenuVideoColor);
  }
}

// exec blocks until the menu closes, so the menu on the stack outlives the choice. QMenu also
// passes on triggers from its submenus, so one connection covers the stream entries.
// onMenuTriggered works on the active window, which therefore has to be the one clicked.
void CDisplayWidget::onMouseRightClicked(void* hWnd) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("WindowMenu"));
  fillWindowMenu(menu, hWnd);
  connect(&menu, &QMenu::triggered, this, &CDisplayWidget::onMenuTriggered);
  menu.exec(QCursor::pos());
}

void CDisplayWidget::onMenuTriggered(QAction* action) {
  if (!action) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  void* hWnd = m_grid->GetActiveWnd();
  const int index = m_grid->GetActiveWndIndex();
  const int wndNo = index + m_firstWnd;
  const int code = action->data().toInt();
  switch (code) {
    case MenuCloseVideo:
      if (m_wndKind != 0)
        emit stop();
      else
        logic->stopPreviewByWnd(wndNo, 0);
      return;
    case MenuCloseAll: stopAll(); return;
    case MenuDigitalZoom:
      m_grid->SetWndMouseMode(hWnd, action->isChecked() ? MouseRegion : MouseNormal);
      if (!action->isChecked()) resetZoom(hWnd, wndNo);
      return;
    case MenuAudio:
      m_grid->SetWndSound(hWnd, action->isChecked());
      m_grid->SetWndBtnState(hWnd, Btn_Audio, action->isChecked() ? 1 : 0);
      if (action->isChecked())
        logic->openSound(wndNo);
      else
        logic->closeSound(wndNo);
      return;
    default: break;
  }
  // The codes left here need a window with a play record. Choosing the stream that already plays
  // starts nothing.
  if (index < 0) return;
  const auto info = CGlobalData::Instance()->playInfoByWnd(wndNo);
  if (!info) return;
  if (code == MenuMainStream && info->streamType != 0) {
    logic->startPreview(info->deviceId, info->channel, info->window, 0);
  } else if (code == MenuExtraStream && info->streamType != 1) {
    logic->startPreview(info->deviceId, info->channel, info->window, 1);
  } else if (code >= 7 && code <= MenuVideoColor) {
    emit menuSignal(code, info->deviceId, info->channel, 0);
  }
}

// setWindowFlags hides the grid, so both branches have to show it again. The grid is moved to the
// screen of the host's parent before it is maximized, or it could open on another one. On the way
// back the size limit of one screen is lifted, so the layout can size the grid freely.
void CDisplayWidget::onShowFullScreen(bool on) {
  m_fullScreen = on;
  if (on) {
    QScreen* screen = (m_parent ? m_parent : this)->screen();
    m_grid->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::FramelessWindowHint);
    if (screen) {
      m_grid->setMaximumSize(screen->size());
      m_grid->move(screen->geometry().topLeft());
    }
    m_grid->showMaximized();
    m_grid->raise();
    FancyMessageBox::showMessage(tr("Press the key 'ESC' to exit the full screen"));
  } else {
    m_grid->setWindowFlags(Qt::Widget);
    m_grid->setMaximumSize(kMaxNormalSize);
    m_grid->show();
  }
  emit fullScreenChanged(on, getWindowMode());
}

// Only Escape pressed on the grid in full screen is acted on, and the event still goes on to the
// base class. setWndModeNum is sent here and not when full screen ends another way.
bool CDisplayWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_grid && event->type() == QEvent::KeyPress && m_fullScreen &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    onShowFullScreen(false);
    emit setWndModeNum();
  }
  return QWidget::eventFilter(watched, event);
}

void CDisplayWidget::slot_RectanglePoint(void* hWnd, QPoint p1, QPoint p2) {
  // The cell paints its own rubber band on the surface while the operator
  // drags; nothing is drawn into the window from here.
  Q_UNUSED(hWnd);
  Q_UNUSED(p1);
  Q_UNUSED(p2);
}

void CDisplayWidget::slot_SelectRegion(void* hWnd, QPoint p1, QPoint p2, int width, int height) {
  CVideoWidget* window = m_grid->GetVideoWidget(hWnd);
  if (!window) return;
  const int wndNo = engineWnd(hWnd);
  QSubWidget* cell = window->cell();
  const QSize surface = cell->surface()->size();
  // The current zoom is passed in along with the selection, so a region can be picked inside an
  // already enlarged picture. An empty result changes nothing.
  const auto span = PictureRegion::zoomSelection(p1, p2, surface, spanOf(cell->GetZoomRect()));
  if (!span) return;
  if (!CGlobalLogic::Instance()->displayRegion(wndNo, span->left, span->top, span->right, span->bottom, width,
                                               height, true))
    return;
  // Stored only after the facade has accepted the region; the next selection starts from this
  // rectangle, so it must match what is shown.
  cell->SetZoomRect(zoomRectOf(*span));
}

void CDisplayWidget::slot_PtzClicked() {
  if (CGlobalLogic::Instance()->getUserPower(kPtzRight) > 0)
    emit showPtzWidget(true);
  else
    FancyMessageBox::showMessage(tr("No Power!"));
}

void CDisplayWidget::onSetRender(int wndNo, bool on) {
  CGlobalLogic::Instance()->setPlayRenderStatus(wndNo, -1, on);
}

void CDisplayWidget::OnChangeFishMode(void* hWnd, int mode) {
  const int wndNo = engineWnd(hWnd);
  if (wndNo >= 0) emit changeFishMode(wndNo, mode);
}

void CDisplayWidget::onOpenVideoByDrag(void* hWnd, long deviceId, int channel) {
  const int wndNo = engineWnd(hWnd);
  if (wndNo >= 0) emit openVideoByDrag(deviceId, channel, wndNo);
}

// Only the target arrives as a handle and is translated; dragWndNo is passed on as received.
void CDisplayWidget::onChangeWndByDrag(void* hWnd, int dragWndNo) {
  const int wndNo = engineWnd(hWnd);
  if (wndNo >= 0) emit changeWindow(dragWndNo, wndNo);
}

void CDisplayWidget::onDragFrameStart(void* hWnd) {
  const int wndNo = engineWnd(hWnd);
  if (wndNo >= 0) emit dragFrameStart(wndNo);
}

// Modes 1 and 2 ask for stream 0 and other modes for stream 1, unless the login check below forces
// stream 1. The signal is sent only if there is no play record or its stream differs: mode 1 on a
// window playing stream 1 asks for stream 0, but does nothing if stream 0 already plays.
void CDisplayWidget::onDoubleClickChangedStreamType(void* hWnd, int mode) {
  const int wndNo = engineWnd(hWnd);
  if (wndNo < 0) return;
  int stream = mode == 1 || mode == 2 ? 0 : 1;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  int device = 0;
  int channel = 0;
  if (logic->getWndChannelInfo(wndNo, &device, &channel) <= 0) device = channel = 0;
  Kelm_DeviceInfo info;
  if (logic->getDeviceInfo(device, &info) > 0 && info.LoginType == 2 && info.LoginFlag == 0) stream = 1;
  const auto play = CGlobalData::Instance()->playInfoByWnd(wndNo);
  if (!play || play->streamType != stream) emit changeStream(device, channel, stream, 1);
}

// The bit rate is divided by 1024 and shown with three significant digits: 25 and 1536 give "Frame
// Rate:25FPS,Bit Rate:1.5Mb/s" in untranslated text.
QString CDisplayWidget::rateText(int frameRate, int bitRate) {
  return QStringLiteral("%1:%2FPS,%3:%4Mb/s")
      .arg(tr("Frame Rate"))
      .arg(frameRate)
      .arg(tr("Bit Rate"))
      .arg(bitRate / 1024.0, 0, 'g', 3);
}

// Returns 0 when an argument or the window's rectangle is unusable, and 1 otherwise, even if
// neither outline nor text was due. The painter belongs to the caller, so its state is saved and
// restored.
int CDisplayWidget::drawOverlay(int wndNo, void* painterPointer, void* surface, int width, int height,
                                int frameRate, int bitRate) {
  if (wndNo < 0 || width <= 0 || height <= 0 || !painterPointer) return 0;
  QPoint topLeft;
  QRect target = m_grid->GetVideoRect(surface, topLeft);
  if (target.isEmpty()) target = m_grid->GetVideoRectByIndex(wndNo - m_firstWnd, topLeft);
  if (target.isEmpty()) return 0;
  auto* painter = static_cast<QPainter*>(painterPointer);
  painter->save();
  {
    std::lock_guard lock(m_regionLock);
    // The bound comes first because the number indexes the flags. The lock covers only this block,
    // as the setters change flags and rectangles under it.
    if (wndNo < kLiveWindows && m_regionFlags[size_t(wndNo)] && m_regions.contains(wndNo)) {
      painter->setPen(QPen(kOverlayGreen, kOutlinePen));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(PictureRegion::outlineOnSurface(m_regions.value(wndNo), target.size()));
    }
  }
  if (isLive() && CMainIni::showBitRate()) {
    const QString text = rateText(frameRate, bitRate);
    painter->setPen(kOverlayGreen);
    painter->setBackgroundMode(Qt::TransparentMode);
    // Ten pixels are allowed per character, so a text of 33 characters gets a box of 330 x 20.
    painter->drawText(QRect(0, 0, kTextCharWidth * int(text.size()), kTextHeight),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  }
  painter->restore();
  return 1;
}

// A static function that finds its host through the user pointer given at registration; a null
// pointer draws nothing.
void CDisplayWidget::drawCallback(int port, void* painter, void* surface, int width, int height,
                                  int frameRate, int bitRate, void* user) {
  auto* self = static_cast<CDisplayWidget*>(user);
  if (!self) return;
  // The surface names the window; the port stands in for it when the surface
  // is not one of this host's.
  const int wndNo = self->engineWnd(surface);
  self->drawOverlay(wndNo >= 0 ? wndNo : port, painter, surface, width, height, frameRate, bitRate);
}
