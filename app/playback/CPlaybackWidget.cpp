/*
 * Joins the search forms, video windows, tool bar and two record panels of a playback page and
 * passes their requests to CGlobalLogic. A search stops the page's windows and notes a key for
 * each queried channel; found records are kept so that the time axis can be filled when the
 * operator switches to it. m_current points to the panel in use, the file list or the time axis,
 * and the tool bar's play, pause, speed and stop commands go through it. Window numbers start at
 * m_firstWnd, while rows and display indexes start at zero. Answers from the logic come back as
 * signals that move the slider and change the tool bar's looks.
 */
#include "CPlaybackWidget.h"

#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "CPlaybackRecordList.h"
#include "CPlaybackRecordTime.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "CPlaybackToolBtnPanel.h"
#include "PlaybackLog.h"
#include "RecordFilePresence.h"
#include "RecordTexts.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CDeviceTreeWidget.h"
#include "videogrid/CDisplayWidget.h"
#include "widgets/Skin.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kPlaybackKind = 2;
constexpr int kInitialSplit = 4;
// Slider values go to seekPlayback unchanged, and reported positions go to the slider unchanged,
// so this maximum must match the scale that both of them use.
constexpr int kSliderMax = 1000;
constexpr int kNormalSpeed = 1024;
// Arrives in the position argument of onPlayTimeChanged in place of a slider value, so it must
// stay outside 0..kSliderMax.
constexpr int kFileEnd = -1;
// Records of one search kept for a switch of panels; a device that answers
// more cannot make the page hold them all.
constexpr qsizetype kMaxFoundRecords = 20000;
// Playback status: idle, playing, paused, stepping; -23 an unknown window.
constexpr int kIdle = 0;
constexpr int kPlaying = 1;
constexpr int kPaused = 2;
constexpr int kLocalIdle = 3;
constexpr int kStepping = 4;
constexpr int kUnknownWindow = -23;
// Playback kinds of a window: a device record and a local file.
constexpr int kRemoteKind = 2;
constexpr int kLocalKind = 3;
constexpr int kPanelHeight = 130;
constexpr int kFormWidth = 220;

// Returns an empty string when the lookup gives zero or less. strnlen stops at the end of the
// array, so a name that fills info.Name without a closing zero is still read within bounds.
QString deviceName(int deviceId) {
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &info) <= 0) return {};
  return QString::fromLocal8Bit(info.Name, qsizetype(strnlen(info.Name, sizeof info.Name)));
}

// Both pictures go into one QIcon under the Off and On states, so the arrow turns with the checked
// state and no slot has to swap it.
QToolButton* makeToggle(QWidget* parent, const QString& off, const QString& on, QSize iconSize) {
  auto* toggle = new QToolButton(parent);
  toggle->setObjectName(QStringLiteral("ToggleButton"));
  toggle->setCheckable(true);
  toggle->setToolTip(QObject::tr("Toggle"));
  QIcon icon;
  icon.addFile(skinPath() + off, QSize(), QIcon::Normal, QIcon::Off);
  icon.addFile(skinPath() + on, QSize(), QIcon::Normal, QIcon::On);
  toggle->setIcon(icon);
  toggle->setIconSize(iconSize);
  return toggle;
}

}  // namespace

// build() must run before connectParts(), which uses the child widgets as senders and receivers.
// The timer is single-shot, and each start() begins its interval again, so it measures the silence
// since the last query or answer and not the length of the whole search.
CPlaybackWidget::CPlaybackWidget(QWidget* parent, int firstWnd, int source)
    : CDropWidget(parent), m_source(source), m_firstWnd(firstWnd), m_currentWnd(firstWnd) {
  setObjectName(QStringLiteral("CPlaybackWidget"));
  setAcceptDrops(true);
  m_searchTimer = new QTimer(this);
  m_searchTimer->setSingleShot(true);
  m_searchTimer->setInterval(kSearchTimeoutMs);
  connect(m_searchTimer, &QTimer::timeout, this, &CPlaybackWidget::onSearchTimedOut);
  build();
  connectParts();
}

CPlaybackWidget::~CPlaybackWidget() = default;

void CPlaybackWidget::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("MainWidget_CPlaybackWidget"));
  outer->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(3, 3, 3, 3);
  grid->setSpacing(0);

  m_display = new CDisplayWidget(frame, kPlaybackKind, m_firstWnd, kInitialSplit);
  m_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_display->setWindowMode(16);
  m_display->setWindowMode(4);
  m_slider = new QSlider(Qt::Horizontal, frame);
  m_slider->setObjectName(QStringLiteral("PlaybackSlider"));
  m_slider->setRange(0, kSliderMax);
  // The seek on a mouse release is done in eventFilter(); the slider's own signals are not
  // connected to anything here.
  m_slider->installEventFilter(this);
  m_toolBar = new CPlaybackToolBtnPanel(frame, m_source);
  m_toolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_toolBar->setFixedHeight(45);
  m_searchToggle = makeToggle(frame, QStringLiteral("/icons/PanelLeftArrow.png"),
                              QStringLiteral("/icons/PanelRightArrow.png"), QSize(9, 220));
  m_searchToggle->setFixedWidth(9);
  m_searchToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_panelToggle = makeToggle(frame, QStringLiteral("/icons/PanelUpArrow.png"),
                             QStringLiteral("/icons/PanelDownArrow.png"), QSize(220, 9));
  m_panelToggle->setFixedHeight(9);
  m_panelToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const int panelHeight = int(kPanelHeight * CMainIni::uiScale());
  m_list = new CPlaybackRecordList(m_firstWnd, m_source, frame);
  // The parent given here is the page, but adding the panel to the grid below moves it into the
  // frame, which owns that layout.
  m_time = new CPlaybackRecordTime(m_firstWnd, m_source, this);
  for (QWidget* panel : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_time)}) {
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    panel->setFixedHeight(panelHeight);
    panel->hide();
  }
  // Both panels start hidden, and m_current must point to one of them before a signal can arrive,
  // because the slots use it without a null check. It agrees with the connections made at the
  // start, where the list receives the search results.
  m_current = m_list;
  m_deviceForm = new CPlaybackSearchDevice(frame);
  m_localForm = new CPlaybackSearchLocal(frame);
  const int designedWidth = int(kFormWidth * CMainIni::uiScale());
  for (QWidget* form : {static_cast<QWidget*>(m_deviceForm), static_cast<QWidget*>(m_localForm)}) {
    // At least as wide as its fields need in this system's fonts: the begin
    // and end dates and times with their calendar buttons were cut.
    form->ensurePolished();
    // With a scale of 1.5 the designed width is 330; a form whose size hint asks for 360 gets 360,
    // and one that asks for 300 keeps 330. Equal minimum and maximum widths then fix it, so only
    // the video column takes up a change of the page's width.
    const int formWidth = std::max(designedWidth, form->sizeHint().width());
    form->setMinimumSize(formWidth, 200);
    form->setMaximumSize(formWidth, 65535);
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  }
  // Source 1 shows the form for local files, and other values show the device form. The second
  // form is hidden and stays out of the grid, but it still exists, so connectParts() can wire both
  // without asking for the source.
  QWidget* shownForm = m_source == 1 ? static_cast<QWidget*>(m_localForm) : m_deviceForm;
  (m_source == 1 ? static_cast<QWidget*>(m_deviceForm) : m_localForm)->hide();
  connect(m_searchToggle, &QToolButton::toggled, shownForm, &QWidget::setHidden);
  m_list->onGetRecordSource(m_source);

  // The form fills column 0 beside all six rows, and column 2 stacks windows, slider, tool bar,
  // toggle and the two panels. The panels have a row each, and since a hidden widget takes no
  // space, the one shown sits directly under the toggle.
  grid->addWidget(shownForm, 0, 0, 6, 1);
  grid->addWidget(m_searchToggle, 0, 1, 4, 1);
  grid->addWidget(m_display, 0, 2);
  grid->addWidget(m_slider, 1, 2);
  grid->addWidget(m_toolBar, 2, 2);
  grid->addWidget(m_panelToggle, 3, 2);
  grid->addWidget(m_list, 4, 2);
  grid->addWidget(m_time, 5, 2);
}

// Wires everything once, apart from the search results for the panels: those start at the file
// list and are moved by onToggleRecordPanelType(). Requests run from the forms and the tool bar
// through this page or a panel to the logic, and answers run back to the display and the tool bar.
void CPlaybackWidget::connectParts() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  CPlaybackToolBtnPanel* bar = m_toolBar;
  connect(m_panelToggle, &QToolButton::toggled, this, &CPlaybackWidget::onToggleRecordPannel);
  connect(m_deviceForm, &CPlaybackSearchDevice::preSearchRecord, this,
          &CPlaybackWidget::onSearchRecord_CloseAllPlayBack);
  connect(m_localForm, &CPlaybackSearchLocal::preSearchRecord, this,
          &CPlaybackWidget::onSearchRecord_CloseAllPlayBack);
  // Choosing channels opens the record panel: setChecked emits toggled only when the state
  // changes, and that signal reaches onToggleRecordPannel().
  connect(m_deviceForm, &CPlaybackSearchDevice::noticeHasSelectedChannels, m_panelToggle,
          &QToolButton::setChecked);
  connect(m_localForm, &CPlaybackSearchLocal::noticeHasSelectedChannels, m_panelToggle,
          &QToolButton::setChecked);
  connect(m_deviceForm, &CPlaybackSearchDevice::isDownloading, m_list, &CPlaybackRecordList::onIsDownloading);
  connect(m_deviceForm, &CPlaybackSearchDevice::isSearching, this, &CPlaybackWidget::onIsSearching);
  connect(m_deviceForm, &CPlaybackSearchDevice::recordTypeSearch, m_list,
          &CPlaybackRecordList::onRecordTypeSearch);
  connect(m_deviceForm, &CPlaybackSearchDevice::recordTypeSearch, m_time,
          &CPlaybackRecordTime::onRecordTypeSearch);
  connect(m_deviceForm, &CPlaybackSearchDevice::supportMerge, bar,
          &CPlaybackToolBtnPanel::onSupportMergeChanged);
  connect(m_deviceForm, &CPlaybackSearchDevice::queryRecord, this, &CPlaybackWidget::onQueryDeviceRecord);
  connect(m_localForm, &CPlaybackSearchLocal::queryRecord, this, &CPlaybackWidget::onQueryLocalRecord);
  connect(this, &CPlaybackWidget::clearDeviceTree, m_deviceForm->tree(),
          &CDeviceTreeWidget::onChangeDeviceTreeStatue);
  connect(this, &CPlaybackWidget::clearDeviceTree, m_localForm->tree(),
          &CDeviceTreeWidget::onChangeDeviceTreeStatue);
  connect(this, &CPlaybackWidget::preSearchRecord, m_list, &CPlaybackRecordList::onClearRecordList);
  connect(this, &CPlaybackWidget::preSearchRecord, m_time, &CPlaybackRecordTime::onClearRecordList);
  connect(this, &CPlaybackWidget::searchStateChanged, m_list, &CPlaybackRecordList::onSearchStateChanged);
  // Direct connections run in the order they were made, so the page has kept a record and updated
  // its pending keys before the list handles the same signal.
  connect(logic, &CGlobalLogic::recordSearched, this, &CPlaybackWidget::onRecordSearched);
  connect(logic, &CGlobalLogic::recordSearched, m_list, &CPlaybackRecordList::onRecordSearched);
  connect(m_list, &CPlaybackRecordList::playRecords, this, &CPlaybackWidget::onPlaybackRecordsByFile);
  connect(m_list, &CPlaybackRecordList::playAlarmRecord, this, &CPlaybackWidget::onPlaybackAlarmRecord);
  connect(m_list, &CPlaybackRecordList::playPicture, this, &CPlaybackWidget::onPlayPicture);
  connect(m_list, &CPlaybackRecordList::playbackStoped, bar, &CPlaybackToolBtnPanel::emitChangedStopedStyle);
  connect(m_list, &CPlaybackRecordList::playbackPaused, bar, &CPlaybackToolBtnPanel::emitChangedPausedStyle);
  connect(m_time, &CPlaybackRecordTime::playRecords, this, &CPlaybackWidget::onPlaybackRecordsByTime);
  connect(m_time, &CPlaybackRecordTime::changedSynPlayWndNum, bar, &CPlaybackToolBtnPanel::onChangePlayMode);
  // A row of the time axis and a window of the display both lead to onActiveWnd(), so both must
  // send an index counted from zero within the page, not a window number.
  connect(m_time, &CPlaybackRecordTime::currentItemChanged, this, &CPlaybackWidget::onActiveWnd);
  connect(m_display, &CDisplayWidget::activeWnd, this, &CPlaybackWidget::onActiveWnd);
  connect(m_display, &CDisplayWidget::activeWnd, m_time, &CPlaybackRecordTime::onChangeCurrentItem);
  connect(m_display, &CDisplayWidget::stop, this, &CPlaybackWidget::onStopBtnClicked);
  connect(m_display, &CDisplayWidget::fullScreenChanged, bar, &CPlaybackToolBtnPanel::onFullScreenChanged);
  connect(m_display, &CDisplayWidget::setWndModeNum, bar, &CPlaybackToolBtnPanel::onSetWndModeNum);
  connect(this, &CPlaybackWidget::emitclosePlayWnd, m_display, &CDisplayWidget::onCloseVideo);
  connect(logic, &CGlobalLogic::openPlaybackRsp, m_display, &CDisplayWidget::onOpenVideo);
  connect(logic, &CGlobalLogic::closePlayBackRsp, m_display, &CDisplayWidget::onCloseVideo);
  connect(logic, &CGlobalLogic::playbackStoped, this, &CPlaybackWidget::onStoped);
  connect(logic, &CGlobalLogic::playbackTimePos, this, &CPlaybackWidget::onPlayTimeChanged);
  connect(logic, &CGlobalLogic::emitChangedStopedStyle, bar, &CPlaybackToolBtnPanel::emitChangedStopedStyle);
  connect(logic, &CGlobalLogic::emitChangedPausedStyle, bar, &CPlaybackToolBtnPanel::emitChangedPausedStyle);
  connect(logic, &CGlobalLogic::playbackSlowedSpeed, bar, &CPlaybackToolBtnPanel::onSlowedSpeed);
  connect(logic, &CGlobalLogic::playbackFastedSpeed, bar, &CPlaybackToolBtnPanel::onFastedSpeed);
  connect(this, &CPlaybackWidget::emitChangedStopedStyle, bar,
          &CPlaybackToolBtnPanel::emitChangedStopedStyle);
  connect(this, &CPlaybackWidget::emitChangedPausedStyle, bar,
          &CPlaybackToolBtnPanel::emitChangedPausedStyle);
  connect(this, &CPlaybackWidget::emitChangedPausedStyleFrame, bar,
          &CPlaybackToolBtnPanel::emitChangedPausedStyleFrame);
  connect(this, &CPlaybackWidget::playbackSlowedSpeed, bar, &CPlaybackToolBtnPanel::onSlowedSpeed);
  connect(this, &CPlaybackWidget::playbackFastedSpeed, bar, &CPlaybackToolBtnPanel::onFastedSpeed);
  connect(bar, &CPlaybackToolBtnPanel::playOrPause, this, &CPlaybackWidget::onPlayOrPause);
  connect(bar, &CPlaybackToolBtnPanel::stop, this, &CPlaybackWidget::onStopBtnClicked);
  connect(bar, &CPlaybackToolBtnPanel::nextFrame, this, &CPlaybackWidget::onNextFrame);
  connect(bar, &CPlaybackToolBtnPanel::preFrame, this, &CPlaybackWidget::onPreFrame);
  connect(bar, &CPlaybackToolBtnPanel::slow, this, &CPlaybackWidget::onSlowBtnClicked);
  connect(bar, &CPlaybackToolBtnPanel::fast, this, &CPlaybackWidget::onFastBtnClicked);
  connect(bar, &CPlaybackToolBtnPanel::emitPlayLocalFile, this, &CPlaybackWidget::onOpenFile);
  connect(bar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, this,
          &CPlaybackWidget::onToggleRecordPanelType);
  connect(bar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, m_deviceForm,
          &CPlaybackSearchDevice::onChangeRecordPannelType);
  connect(bar, &CPlaybackToolBtnPanel::emitChangeRecordPanelType, m_localForm,
          &CPlaybackSearchLocal::onChangeRecordPannelType);
  connect(bar, &CPlaybackToolBtnPanel::changeWindowMode, m_display, &CDisplayWidget::changeWindowMode);
  connect(bar, &CPlaybackToolBtnPanel::emitMaximizeWindow, m_display, &CDisplayWidget::onShowFullScreen);
  connect(bar, &CPlaybackToolBtnPanel::changeSelectAllState, m_list,
          &CPlaybackRecordList::onSelectAllChanged);
  connect(bar, &CPlaybackToolBtnPanel::changedFileMergeState, m_list,
          &CPlaybackRecordList::onCheckMergeStateChanged);
  connect(bar, &CPlaybackToolBtnPanel::download, m_list, &CPlaybackRecordList::onDownloadBySelect);
  connect(bar, &CPlaybackToolBtnPanel::changeSynPlayState, m_time,
          &CPlaybackRecordTime::onSynPlayStateChanged);
}

// showRunning() and showIdle() send the same stop look; only the pause look tells the two states
// apart.
void CPlaybackWidget::showRunning() {
  emit emitChangedStopedStyle(true);
  emit emitChangedPausedStyle(true);
}

void CPlaybackWidget::showIdle() {
  emit emitChangedStopedStyle(true);
  emit emitChangedPausedStyle(false);
}

// Changes only what the tool bar shows. Both speed relays are sent because the slow and the fast
// side are set separately; the playback speed in the logic is not touched.
void CPlaybackWidget::resetSpeed() {
  emit playbackSlowedSpeed(kNormalSpeed);
  emit playbackFastedSpeed(kNormalSpeed);
}

// Device 7, channel 0 gives the key "7_0". A channel queried twice is stored twice and needs two
// final answers. The search state is announced only when the list grows from empty to one key, so
// a search over many channels reports its start once. Negative device ids are ignored.
void CPlaybackWidget::addPendingKey(int deviceId, int channel) {
  if (deviceId < 0) return;
  m_pending.append(QStringLiteral("%1_%2").arg(deviceId).arg(channel));
  m_searchTimer->start();
  if (m_pending.size() == 1) emit searchStateChanged(true);
}

int CPlaybackWidget::onQueryDeviceRecord(int deviceId, int channel, QDateTime begin, QDateTime end, int type,
                                         int searchNo) {
  // The key is added before the query, so that an answer arriving during the call already finds
  // it.
  addPendingKey(deviceId, channel);
  return CGlobalLogic::Instance()->queryDeviceRecord(deviceId, channel, begin, end, type, searchNo);
}

int CPlaybackWidget::onQueryLocalRecord(int deviceId, int channel, QDateTime begin, QDateTime end, int type) {
  addPendingKey(deviceId, channel);
  return CGlobalLogic::Instance()->qureyLocalRecordByChannel(deviceId, channel, begin, end, type);
}

// A positive result carries one record; zero or less is the last answer for that channel and
// removes one key. With "7_0" and "7_1" pending, the final answer for channel 0 only restarts the
// timer, and the one for channel 1 stops it and ends the search.
void CPlaybackWidget::onRecordSearched(int deviceId, int channel, Kelm_RecordInfo record, int result) {
  if (result > 0) {
    // Beyond the limit a record is left out of m_found only. The panel connected at that moment
    // still gets it through its own connection, but a later switch to the time axis cannot replay
    // it.
    if (m_found.size() < kMaxFoundRecords) m_found.append(record);
    if (!m_pending.isEmpty()) m_searchTimer->start();
    return;
  }
  m_pending.removeOne(QStringLiteral("%1_%2").arg(deviceId).arg(channel));
  if (!m_pending.isEmpty()) {
    m_searchTimer->start();
    return;
  }
  m_searchTimer->stop();
  emit searchStateChanged(false);
}

void CPlaybackWidget::onSearchTimedOut() {
  if (m_pending.isEmpty()) return;
  qCWarning(lcPlayback) << "CPlaybackWidget: no final answer from" << m_pending;
  // Cleared after the log line, which prints the keys, and before the message and the signal, so
  // onIsSearching() already answers false when they go out.
  m_pending.clear();
  FancyMessageBox::showMessage(tr("Some channels did not answer the search"));
  emit searchStateChanged(false);
}

// The answer returns through the reference, so the signal has to be delivered directly; a queued
// call could not hand a value back to the sender.
void CPlaybackWidget::onIsSearching(bool& searching) { searching = !m_pending.isEmpty(); }

// Runs before the queries of a new search. A picture is closed at the display, since it was opened
// there and not by a panel. The flag is reset only after the loop, which reads it for each window,
// and m_found is emptied before the panels are told to clear, so old results cannot come back on a
// switch.
void CPlaybackWidget::onSearchRecord_CloseAllPlayBack() {
  for (int w = m_firstWnd; w < m_firstWnd + kSearchWindows; ++w) {
    if (m_pictureShown)
      m_display->onCloseVideo(w);
    else
      m_current->StopPlayback(w);
  }
  m_pictureShown = false;
  m_found.clear();
  emit preSearchRecord();
}

void CPlaybackWidget::onToggleRecordPannel(bool show) { m_current->setVisible(show); }

void CPlaybackWidget::onToggleRecordPanelType(int mode) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  // isHidden() reads the panel's own flag, whereas isVisible() would also be false while the whole
  // page is not on screen, and the open panel would then not carry over to the other mode.
  const bool shown = !m_current->isHidden();
  if (mode != 0) {
    if (shown) {
      m_list->hide();
      m_time->show();
    }
    // A hidden slider also marks time mode for onPlayTimeChanged(), which checks its visibility.
    m_slider->hide();
    m_current = m_time;
    // The axis shows what the search found while the file list was shown.
    m_time->onClearRecordList();
    // The panel was cleared just above, so the replay adds no record twice. The result of 1 marks
    // each entry as a record, as in a live search.
    for (const Kelm_RecordInfo& record : m_found)
      m_time->onRecordSearched(record.DeviceID, record.Channel, record, 1);
    // Live results now go to the time axis alone, while the page's own connection stays and keeps
    // filling m_found. Qt::UniqueConnection stops a repeated choice of the same mode from
    // delivering each record twice.
    disconnect(logic, &CGlobalLogic::recordSearched, m_list, &CPlaybackRecordList::onRecordSearched);
    connect(logic, &CGlobalLogic::recordSearched, m_time, &CPlaybackRecordTime::onRecordSearched,
            Qt::UniqueConnection);
  } else {
    if (shown) {
      m_time->hide();
      m_list->show();
    }
    m_current = m_list;
    m_slider->show();
    connect(logic, &CGlobalLogic::recordSearched, m_list, &CPlaybackRecordList::onRecordSearched,
            Qt::UniqueConnection);
    disconnect(logic, &CGlobalLogic::recordSearched, m_time, &CPlaybackRecordTime::onRecordSearched);
  }
}

// Origin 0 marks a local file, as onPlayLocalFile() sets it, and the first such record ends the
// check for channels already playing. Channels count from zero, so channel 0 is named as channel 1
// in the message.
void CPlaybackWidget::onPlaybackRecordsByFile(QList<Kelm_RecordInfo> records) {
  for (const Kelm_RecordInfo& r : records) {
    if (r.Origin == 0) break;
    if (m_display->isChannelPlaying(r.DeviceID, r.Channel)) {
      FancyMessageBox::showMessage(tr("Device %1 channel %2 is playing, close this channel first please")
                                       .arg(deviceName(r.DeviceID))
                                       .arg(r.Channel + 1));
      return;
    }
  }
  // The window that plays stays active, so the tool bar acts on what the
  // operator just started; the next file goes to the next window.
  if (m_display->isActiveWndPlaying() || m_currentWnd == m_fileWnd) m_display->activeNext();
  // The current window is read only now, after the possible move to the next one. The file check
  // comes first, and if it fails, playback is not requested at all.
  if (!RecordFilePresence::checkLocal(records) ||
      CGlobalLogic::Instance()->playbackByFile(m_currentWnd, records, QDateTime()) < 1) {
    showIdle();
    return;
  }
  // Set only after a successful start, so that the next file moves on even if the display does not
  // yet report this window as playing. onStoped() and the end of the file reset it to -1.
  m_fileWnd = m_currentWnd;
  showRunning();
  m_time->onPlayRecordsDirect(currentRow(), records);
}

// Unlike a file from the list, this plays in the current window without moving on, and passes the
// record's own start time as the moment to begin.
void CPlaybackWidget::onPlaybackAlarmRecord(Kelm_RecordInfo record) {
  const QDateTime start = RecordTexts::recordTime(record.StartTime);
  if (!RecordFilePresence::checkLocal({record}) ||
      CGlobalLogic::Instance()->playbackByFile(m_currentWnd, {record}, start) < 1) {
    showIdle();
    return;
  }
  showRunning();
  m_time->onPlayRecordsDirect(currentRow(), {record});
}

// The row is the window's place on the page: row 2 on a page whose first window is 16 plays in
// window 18.
void CPlaybackWidget::onPlaybackRecordsByTime(int row, QList<Kelm_RecordInfo> records, QDateTime start) {
  if (!RecordFilePresence::checkLocal(records) ||
      CGlobalLogic::Instance()->playbackByFile(m_firstWnd + row, records, start) < 1)
    showIdle();
  else
    showRunning();
}

void CPlaybackWidget::onOpenFile() {
  if (m_display->isActiveWndPlaying()) {
    FancyMessageBox::showMessage(tr("this window is playing, please close video first"));
    return;
  }
  // If m_askFile is set, it supplies the path instead of the dialog. An empty path means that
  // nothing was chosen and ends the slot without a message.
  const QString path = m_askFile ? m_askFile()
                                 : QFileDialog::getOpenFileName(
                                       this, tr("Open File"), QString(),
                                       tr("Record File") + QStringLiteral("(*.h264 *.h265 *.h265x *.avi)"));
  if (path.isEmpty()) return;
  if (!RecordTexts::fitsLocalPath(path)) {
    FancyMessageBox::showMessage(tr("Open file failed, the record file path was too long"));
    return;
  }
  if (!RecordFilePresence::check(path)) return;
  onPlayLocalFile(path);
}

void CPlaybackWidget::onPlayLocalFile(const QString& path) {
  Kelm_RecordInfo record{};
  record.Origin = 0;
  const QByteArray bytes = path.toLocal8Bit();
  // The limit applies to the encoded bytes, since one character can take several. memcpy adds no
  // closing zero; the name ends at the zeros left by record{}, which requires FileName to be
  // larger than this limit.
  if (bytes.size() > RecordTexts::kMaxLocalPathBytes) return;
  std::memcpy(record.FileName, bytes.constData(), size_t(bytes.size()));
  record.FileSize = int(path.size());
  CGlobalLogic::Instance()->playbackByFile(m_currentWnd, {record}, QDateTime());
}

void CPlaybackWidget::onPlayPicture(const QString& path) {
  m_pictureShown = true;
  m_display->showPlaybackPicture(m_currentWnd, path);
}

void CPlaybackWidget::onPlayOrPause() {
  int kind = 0;
  const int status = CGlobalLogic::Instance()->getPlaybackStatus(m_currentWnd, &kind);
  // In an idle window the button starts the record of the current row. In other states it toggles
  // pause, after the speed display has been set back to normal.
  if (status == kIdle || status == kLocalIdle) {
    m_current->onPlayRecord(currentRow());
    return;
  }
  resetSpeed();
  m_current->onPlayOrPause(currentRow());
}

void CPlaybackWidget::onStopBtnClicked() {
  if (m_pictureShown) m_display->onCloseVideo(m_currentWnd);
  m_current->StopPlayback(m_currentWnd);
}

// The pause look changes before the step is requested. A step forward goes through the current
// panel, while onPreFrame() calls the logic directly.
void CPlaybackWidget::onNextFrame() {
  emit emitChangedPausedStyleFrame(false);
  m_current->onNextFrame(m_currentWnd);
}

void CPlaybackWidget::onPreFrame() {
  emit emitChangedPausedStyleFrame(false);
  CGlobalLogic::Instance()->playbackPreFrame(m_currentWnd);
}

void CPlaybackWidget::onSlowBtnClicked() { m_current->onPlaybackSlowed(currentRow()); }
void CPlaybackWidget::onFastBtnClicked() { m_current->onPlaybackFasted(currentRow()); }

void CPlaybackWidget::onActiveWnd(int index) {
  // Everything below reads m_currentWnd, so it is set first. A negative index falls back to the
  // first window: with m_firstWnd at 16, index -1 gives max(15, 16) = 16.
  m_currentWnd = std::max(m_firstWnd + index, m_firstWnd);
  int kind = 0;
  const int status = CGlobalLogic::Instance()->getPlaybackStatus(m_currentWnd, &kind);
  if (kind == kRemoteKind || kind == kLocalKind) {
    if (status == kIdle || status == kUnknownWindow) {
      showIdle();
      m_slider->setValue(0);
      resetSpeed();
    } else if (status == kPlaying) {
      showRunning();
      // The tool bar serves all windows, so the speed of the newly chosen one has to be shown
      // again. A value of zero or less is no usable speed and leaves the display as it was.
      const int speed = CGlobalLogic::Instance()->getPlaySpeed(m_currentWnd);
      if (speed > 0) {
        emit playbackFastedSpeed(speed);
        emit playbackSlowedSpeed(speed);
      }
    } else if (status == kPaused || status == kStepping) {
      showIdle();
    }
  } else {
    m_slider->setValue(0);
    showIdle();
    resetSpeed();
  }
  // Uses the corrected number, so the display gets index 0 and not a negative one.
  m_display->onActiveWnd(m_currentWnd - m_firstWnd);
}

void CPlaybackWidget::onStoped(bool stopped, int deviceId, int channel, int wndNo) {
  // The logic also reports windows outside this page, and their numbers must not reach this page's
  // display.
  if (wndNo < m_firstWnd || wndNo >= m_firstWnd + kPageWindows) return;
  if (stopped) {
    if (wndNo == m_fileWnd) m_fileWnd = -1;
    m_display->onCloseVideo(wndNo);
    m_slider->setValue(0);
    resetSpeed();
  } else {
    // The channel goes into the bits above 24 and the device id below: channel 2 of device 5 gives
    // 33554432 + 5 = 33554437. A device id of 16777216 or more would run into the channel bits.
    m_display->onOpenVideo(wndNo, (channel << 24) | deviceId);
  }
}

void CPlaybackWidget::onPlayTimeChanged(int wndNo, int position, int time) {
  if (position == kFileEnd) {
    if (wndNo == m_fileWnd) m_fileWnd = -1;
    emit emitclosePlayWnd(wndNo);
    if (wndNo == m_currentWnd) {
      emit emitChangedStopedStyle(true);
      // In file mode the slider is visible, so the pause look is switched off at the end of the
      // file; with the slider hidden, as in time mode, it stays on.
      emit emitChangedPausedStyle(!m_slider->isVisible());
      m_slider->setValue(0);
    }
    return;
  }
  // The moment comes as unsigned 32-bit seconds.
  m_time->setItemCurrentTime(wndNo - m_firstWnd, QDateTime::fromSecsSinceEpoch(qint64(uint32_t(time))));
  // Other windows may play at the same time, so only the current one moves the slider. Setting the
  // value here causes no seek, because seeking starts only from a mouse release.
  if (m_slider->isVisible() && wndNo == m_currentWnd) m_slider->setValue(position);
}

void CPlaybackWidget::onSeek(int position) { CGlobalLogic::Instance()->seekPlayback(m_currentWnd, position); }

// Turns the place of the release into a value, so a click on the groove jumps straight there: x =
// 125 on a slider 500 wide gives 125 / 500 * 1000 = 250. The width check prevents a division by
// zero. The event is then passed to the base class.
bool CPlaybackWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_slider && event->type() == QEvent::MouseButtonRelease && m_slider->width() > 0) {
    const double x = static_cast<QMouseEvent*>(event)->position().x();
    const int v =
        int(m_slider->minimum() + x / m_slider->width() * (m_slider->maximum() - m_slider->minimum()));
    if (v != m_slider->value()) {
      m_slider->setValue(v);
      onSeek(v);
    }
  }
  return CDropWidget::eventFilter(watched, event);
}

void CPlaybackWidget::showEvent(QShowEvent* event) {
  CDropWidget::showEvent(event);
  // Sent each time the page is shown, to the trees of both forms, with the source telling them
  // which kind of page it is.
  emit clearDeviceTree(m_source);
}
