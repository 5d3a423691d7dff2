/*
 * Answers alarm starts with a PTZ command and a timed live picture; slot, grid cell, engine window
 * and table row share one index. onDeviceAlarm picks or reuses a slot and starts its ticks; onTick
 * counts them and calls closeFrame when the show time is over, as the stop button and the title's
 * close do. closeFrame frees the slot at once, while the cell is reset in onCloseVideo, when the
 * facade reports the closed window. That report also hides the frame once no slot plays.
 */
#include "CAlarmPreviewFrame.h"

#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "AlarmSounds.h"
#include "AlarmTypeNames.h"
#include "CGlobalLogic.h"
#include "CVideoWnd.h"
#include "core/logs/LogRecordText.h"
#include "widgets/Skin.h"
#include "widgets/frames/CDialogTitle.h"
#include "widgets/tables/ColumnWidths.h"

namespace {

// The order is shared by kColumnWidths and the header labels, so a new column needs an entry in
// both. closeFrame blanks the columns from kDeviceName on, so what stands before it stays in a
// closed row.
enum Column {
  kNumber,
  kDeviceName,
  kShowTime,
  kChannel,
  kAlarmType,
  kAlarmTime,
  kRecord,
  kPtz,
  kColumnCount
};
constexpr int kColumnWidths[kColumnCount] = {50, 100, 80, 80, 150, 135, 80, 135};
// Play windows of the grid kind and their tool bars.
constexpr int kPlayViewKind = 4;
constexpr int kTranslucentToolStyle = 6;
// The engine's preview kind of a play window and its main stream.
constexpr int kPreviewWindow = 0;
constexpr int kMainStream = 0;
// PTZ commands and their speed.
constexpr int kPtzGotoPreset = 19;
constexpr int kPtzStartCruise = 28;
constexpr int kPtzSpeed = 5;
// Values of the linkage's PTZType; with any other value no command is sent and the table shows
// NONE.
constexpr int kPtzPreset = 1;
constexpr int kPtzCruise = 2;
// Grid sizes by layout index.
constexpr int kLayouts[] = {1, 4, 6, 8, 9};
// Colour values of a window that shows nothing.
constexpr int kNeutralColour = 64;

QString noneText() { return QStringLiteral("NONE"); }

QString alarmTimeText(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
// A time whose text is as wide as any: eights are the widest digits of
// most fonts.
const QDateTime kWidestAlarmTime(QDate(2888, 8, 28), QTime(18, 58, 58));

}  // namespace

// Builds the grid and the table, then creates the engine windows, and connects the facade's
// signals last, when everything the slots use exists.
CAlarmPreviewFrame::CAlarmPreviewFrame(QWidget* parent, int windowBase)
    : CBoxDialog(parent), m_windowBase(windowBase) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setObjectName(QStringLiteral("BoxDialog_CAlarmPreviewFrame"));
  setWindowTitle(tr("Alarm Preview"));
  setWindowIcon(QIcon(skinPath() + QStringLiteral("/icons/norv.png")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 5);
  layout->setSpacing(0);

  m_title = new CDialogTitle(this);
  m_title->setObjectName(QStringLiteral("AlarmPreviewTitle"));
  m_title->setFixedHeight(40);
  m_title->setDialogTitle(skinPath());
  m_title->setBackgroundColor(titleTextColor());
  m_title->setTitle(tr("Alarm Preview"));

  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  m_grid = new CVideoWnd(this);
  m_grid->setObjectName(QStringLiteral("AlarmPreviewGrid"));
  m_grid->Init(kPlayViewKind, kWindows, kTranslucentToolStyle);
  m_grid->SetShowWndNum(kWindows);
  m_grid->SetShowWndNum(1);
  m_grid->SetActiveWnd(0);
  m_grid->SetProportionEnabled(true);
  m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(m_grid, 0, 0, 1, 2);
  m_toggle = new QToolButton(this);
  m_toggle->setObjectName(QStringLiteral("ToggleButton"));
  m_toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_toggle->setFixedHeight(9);
  m_toggle->setCheckable(true);
  m_toggle->setToolTip(tr("Toggle"));
  m_toggle->setIconSize(QSize(220, 9));
  QIcon arrows;
  // Unchecked shows the up arrow and checked the down arrow. The table starts visible with the
  // button unchecked, and each click flips both, so they stay in step.
  arrows.addFile(skinPath() + QStringLiteral("/icons/PanelUpArrow.png"), {}, QIcon::Normal, QIcon::Off);
  arrows.addFile(skinPath() + QStringLiteral("/icons/PanelDownArrow.png"), {}, QIcon::Normal, QIcon::On);
  m_toggle->setIcon(arrows);
  grid->addWidget(m_toggle, 1, 0, 1, 2);

  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("AlarmPreviewTable"));
  m_table->setFixedHeight(120);
  m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_model = new QStandardItemModel(0, kColumnCount, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Device Name"), tr("Show Time"), tr("Channel"),
                                      tr("Alarm Type"), tr("Alarm Time"), tr("Record"),
                                      tr("PTZ Activation")});
  m_table->setModel(m_model);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Titles and the alarm time show whole in this system's fonts, which the
  // style sheet sets when the table is polished.
  m_table->ensurePolished();
  m_table->horizontalHeader()->ensurePolished();
  for (int column = 0; column < kColumnCount; ++column)
    setColumnWidthWithTitle(*m_table, column, kColumnWidths[column]);
  setColumnWidthToHold(*m_table, kAlarmTime, kColumnWidths[kAlarmTime], alarmTimeText(kWidestAlarmTime));
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setAlternatingRowColors(true);

  layout->addWidget(m_title);
  layout->addLayout(grid);
  layout->addWidget(m_table);

  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (int i = 0; i < kWindows; ++i) {
    // All nine engine windows are made now, though one cell is shown at first: growing the grid
    // later only changes how many cells show and needs no engine call.
    logic->createPlayWindow(windowNumber(i), m_grid->GetWndHandle(i), kPreviewWindow);
    // Counts what was created, so the destructor releases just these.
    ++m_playWindows;
  }

  connect(m_toggle, &QToolButton::clicked, this, &CAlarmPreviewFrame::onToggleDeviceTree);
  connect(m_title, &CDialogTitle::closed, this, &CAlarmPreviewFrame::on_closed_slots);
  connect(logic, &CGlobalLogic::alarmInfo, this, &CAlarmPreviewFrame::onDeviceAlarm);
  connect(logic, &CGlobalLogic::closeVideoRsp, this, &CAlarmPreviewFrame::onCloseVideo);
  connect(m_grid, &CVideoWnd::wndBtnClicked, this, &CAlarmPreviewFrame::onVideoOpration);
  setMinimumSize(800, 650);
}

// Ticks are stopped first, through m_ticker, because a source set from outside would go on ticking
// after the frame is gone.
CAlarmPreviewFrame::~CAlarmPreviewFrame() {
  for (auto& [index, slot] : m_slots) stopSlotTicks(slot);
  // The windows' surfaces go with the grid below; after the facade (at
  // shut-down) the engine and its windows are gone.
  CGlobalLogic* logic = CGlobalLogic::existing();
  if (!logic) return;
  for (int i = 0; i < m_playWindows; ++i)
    logic->releasePlayWindow(windowNumber(i), m_grid->GetWndHandle(i), kPreviewWindow);
}

// Running ticks hold ids of the source that started them, and stopSlotTicks hands the id to the
// present source. Set the source before a slot plays.
void CAlarmPreviewFrame::setTicker(AlarmTicker* ticker) { m_ticker = ticker ? ticker : this; }

// Qt gives 0 when a timer cannot start, which is also the slots' mark for no ticks, so
// stopSlotTicks does not try to kill it.
int CAlarmPreviewFrame::startTicks(int intervalMs) { return startTimer(intervalMs); }
void CAlarmPreviewFrame::stopTicks(int id) { killTimer(id); }

void CAlarmPreviewFrame::timerEvent(QTimerEvent* event) { onTick(event->timerId()); }

void CAlarmPreviewFrame::paintEvent(QPaintEvent* event) { QDialog::paintEvent(event); }

void CAlarmPreviewFrame::stopSlotTicks(AlarmWndInfo& slot) {
  if (slot.tickId > 0) m_ticker->stopTicks(slot.tickId);
  // Clearing the id makes a second call harmless and keeps a late tick of the old id from matching
  // this slot.
  slot.tickId = 0;
}

// The old source is stopped before its id is overwritten; otherwise it would tick on with nobody
// able to stop it.
void CAlarmPreviewFrame::restartTicks(AlarmWndInfo& slot) {
  stopSlotTicks(slot);
  slot.ticks = 0;
  slot.tickId = m_ticker->startTicks(kTickMs);
}

AlarmTypeSetting CAlarmPreviewFrame::linkage(const Kelm_LogInfo& alarm) const {
  // Without a readable record nothing happens: no PTZ and no video.
  ChannelAlarmSettings settings{};
  const int type = alarm.SubLogType;
  // The type comes with the alarm and indexes Settings below, so it is checked before anything is
  // read.
  if (type < 0 || type >= KELM_ALARM_TYPE_COUNT) return AlarmTypeSetting{};
  if (CGlobalLogic::Instance()->getDeviceAlarmSettingConfig(alarm.DeviceID, alarm.ChannelID, &settings) <= 0)
    return AlarmTypeSetting{};
  return settings.Settings[type];
}

// Finds the lowest idle slot, or else the index after the last one. Slots are never erased and are
// added in order, so the keys have no gaps: with 0, 1 and 2 known and 1 idle it gives 1, with all
// three playing it gives 3. Nine playing give 9, which the caller must handle.
int CAlarmPreviewFrame::freeIndex() const {
  int index = 0;
  for (const auto& [key, slot] : m_slots) {
    if (!slot.playing) return key;
    index = key + 1;
  }
  return index;
}

void CAlarmPreviewFrame::onDeviceAlarm(Kelm_LogInfo alarm) {
  // The same start test as the alarm tone, the list and the recordings.
  if (!AlarmSounds::isAlarmStart(alarm)) return;
  const AlarmTypeSetting entry = linkage(alarm);
  if (!entry.Enable) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  // The PTZ action comes before the ShowVideo test, so a linkage without video still moves the
  // camera.
  if (entry.PTZType == kPtzPreset)
    logic->sendPTZCtrl(alarm.DeviceID, alarm.ChannelID, kPtzGotoPreset, entry.PTZParam, kPtzSpeed);
  else if (entry.PTZType == kPtzCruise)
    logic->sendPTZCtrl(alarm.DeviceID, alarm.ChannelID, kPtzStartCruise, entry.PTZParam, kPtzSpeed);
  if (!entry.ShowVideo) return;

  int index = -1;
  for (auto& [key, slot] : m_slots) {
    // A closed slot has device 0 and channel 0, so the playing test is needed to keep it from
    // matching an alarm with those numbers.
    if (slot.deviceId != alarm.DeviceID || slot.channel != alarm.ChannelID || !slot.playing) continue;
    index = key;
    // The video stays; its show time starts again.
    slot.showTime = entry.ShowTime;
    restartTicks(slot);
    break;
  }
  if (index < 0) {
    // A free index beyond the shown cells enlarges the grid: index 4 with four cells shown leads
    // to six. Index 9 means that every window is busy.
    index = freeIndex();
    if (index >= kWindows)
      index = 0;
    else if (index >= m_shownWindows)
      changeWndNum(index);
    AlarmWndInfo& slot = m_slots[index];
    if (slot.playing) logic->stopPreviewByWnd(windowNumber(index), 0);
    slot.deviceId = alarm.DeviceID;
    slot.channel = alarm.ChannelID;
    slot.showTime = entry.ShowTime;
    slot.playing = true;
    slot.index = index;
    logic->startPreview(alarm.DeviceID, alarm.ChannelID, windowNumber(index), kMainStream);
    m_grid->SetWndStatus(m_grid->GetWndHandleByIndex(index), WndStatusVideo);
    // A slot that was taken over still holds the tick id of its former channel here; restartTicks
    // stops that source before it starts the new one.
    restartTicks(slot);
  }
  showAlarmInfo(index, alarm);
  m_grid->SetActiveWnd(index);
  m_grid->SetShowWndNum(m_shownWindows);
  // The frame was hidden by accept() when its last video closed, so a later alarm has to show it
  // again.
  if (!isVisible()) show();
}

void CAlarmPreviewFrame::setCell(int row, int column, const QString& text) {
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  // A name longer than its column is still read whole.
  item->setToolTip(text);
  // The model owns the item and deletes the one it replaces.
  m_model->setItem(row, column, item);
}

// Fills the table row of one window. A bad index or a device without a record leaves the row as it
// was. Rows are added up to the index, so window 3 in a table with one row adds three.
void CAlarmPreviewFrame::showAlarmInfo(int index, const Kelm_LogInfo& alarm) {
  Kelm_DeviceInfo device{};
  if (index < 0 || index >= kWindows || CGlobalLogic::Instance()->getDeviceInfo(alarm.DeviceID, &device) <= 0)
    return;
  while (m_model->rowCount() < index + 1) m_model->insertRow(m_model->rowCount());
  const AlarmTypeSetting entry = linkage(alarm);
  // An impossible date makes the time invalid, and its text is then empty.
  const QDateTime time(QDate(alarm.Year, alarm.Month, alarm.Day),
                       QTime(alarm.Hour, alarm.Minute, alarm.Second));
  setCell(index, kNumber, QString::number(index + 1));
  setCell(index, kDeviceName, LogRecordText::fromField(device.Name, sizeof device.Name));
  setCell(index, kShowTime, QStringLiteral("%1 S").arg(entry.ShowTime));
  // Counted from 1, as the live windows and the map name the channel.
  setCell(index, kChannel, QString::number(alarm.ChannelID + 1));
  setCell(index, kAlarmType, AlarmTypeNames::name(alarm.SubLogType));
  setCell(index, kAlarmTime, alarmTimeText(time));
  setCell(index, kRecord, entry.RecordEnable ? QStringLiteral("%1 S").arg(entry.RecordTime) : noneText());
  QString ptz = noneText();
  if (entry.PTZType == kPtzPreset) ptz = QStringLiteral("%1 - %2").arg(tr("Preset")).arg(entry.PTZParam);
  if (entry.PTZType == kPtzCruise) ptz = QStringLiteral("%1 - %2").arg(tr("Cruise")).arg(entry.PTZParam);
  setCell(index, kPtz, ptz);
}

void CAlarmPreviewFrame::onTick(int tickId) {
  for (auto& [index, slot] : m_slots) {
    if (slot.tickId != tickId) continue;
    // The count is compared before it is raised: with a show time of 3 the first three ticks read
    // 0, 1 and 2, and the fourth reads 3 and closes, about four seconds after the start. A show
    // time of 0 closes on the first tick.
    if (slot.ticks++ >= slot.showTime) closeFrame(index);
    return;
  }
}

// Ends one window's video and makes its slot idle. It neither hides the frame nor resets the cell;
// onCloseVideo does that on the facade's report.
void CAlarmPreviewFrame::closeFrame(int index) {
  if (index < 0 || index >= kWindows) return;
  CGlobalLogic::Instance()->stopPreviewByWnd(windowNumber(index), 0);
  const auto found = m_slots.find(index);
  if (found == m_slots.end()) return;
  // The entry is emptied but stays in the map: on_closed_slots loops over m_slots while calling
  // this, and freeIndex hands the idle slot out again.
  AlarmWndInfo& slot = found->second;
  stopSlotTicks(slot);
  slot.deviceId = 0;
  slot.channel = 0;
  slot.playing = false;
  if (index < m_model->rowCount())
    for (int column = kDeviceName; column < kColumnCount; ++column) setCell(index, column, noneText());
}

void CAlarmPreviewFrame::onCloseVideo(int window) {
  // Inverse of windowNumber: with base 1 the offset is 448, so window 450 gives index 1. Numbers
  // outside the nine cells skip the reset below.
  const int index = window - m_windowBase - kWindowOffset;
  if (index >= 0 && index < kWindows) {
    void* handle = m_grid->GetWndHandle(index);
    m_grid->SetWndStatus(handle, WndStatusIdle);
    m_grid->UpdateWnd(handle);
    m_grid->SetWndTitle(handle, QString());
    m_grid->ResetWnd(handle);
    m_grid->SetWndChannel(handle, 0);
    m_grid->SetWndSound(handle, false);
  }
  m_grid->SetColorValue(kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour);
  // closeFrame has already cleared the flag of the window it closed, so a flag still set here
  // means another video is running and the frame must stay.
  for (const auto& [key, slot] : m_slots)
    if (slot.playing) return;
  changeWndNum(1);
  accept();
}

void CAlarmPreviewFrame::onVideoOpration(void* hWnd, Btn_Type_EX button) {
  if (button != Btn_Stop) return;
  const int index = m_grid->GetWndIndex(hWnd);
  // A negative index means the handle is not one of the grid's cells.
  if (index >= 0) closeFrame(index);
}

// Stops every playing window and hides the frame at once, without waiting for the close reports.
void CAlarmPreviewFrame::on_closed_slots() {
  for (const auto& [index, slot] : m_slots)
    if (slot.playing) closeFrame(index);
  accept();
}

// Takes the index of a cell that must be visible, not a count, and picks the smallest layout that
// holds it: 0 gives 1 cell, 3 gives 4, 5 gives 6, 7 gives 8 and 8 gives 9. A higher index changes
// nothing.
void CAlarmPreviewFrame::changeWndNum(int index) {
  int count = 0;
  if (index < 1)
    count = 1;
  else if (index <= 3)
    count = 4;
  else if (index <= 5)
    count = 6;
  else if (index <= 7)
    count = 8;
  else if (index == 8)
    count = 9;
  else
    return;
  m_grid->SetShowWndNum(count);
  m_shownWindows = count;
}

// Takes a position in kLayouts, unlike changeWndNum: layout 2 shows six cells. Positions outside
// the table are ignored.
void CAlarmPreviewFrame::setWindowMode(int layout) {
  if (layout < 0 || layout >= int(std::size(kLayouts))) return;
  m_shownWindows = kLayouts[layout];
  m_grid->SetShowWndNum(m_shownWindows);
}

void CAlarmPreviewFrame::onToggleDeviceTree() { m_table->setVisible(!m_table->isVisible()); }
