/*
 * Edits the per-channel link settings of a recorder in one fixed-size record held in m_record.
 * onUpdateConfig takes a loaded record, fills the lists and picks a channel; that selection runs
 * onChangedChannel, which, between two single channels, stores the form into the channel left and
 * then shows the next. Changes to the remote-device list go into m_record at once, while the other
 * widgets wait for storeChannel. m_rowEntries ties each table row to its entry slot, and m_loaded
 * and m_quiet hold back edit marks while the page fills itself. Router answers are handed on to
 * one remote-channel dialog.
 */
#include "channel/CDigitalChannelConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBlockHook.h"
#include "binding/RecordBytes.h"
#include "channel/CRemoteChannelDlg.h"
#include "channel/RemoteDeviceRecords.h"
#include "editors/EditorForm.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "framework/DeviceConfigRouter.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/LogTableLook.h"
#include "widgets/tables/ScrollBarNames.h"

namespace R = RemoteDeviceRecords;

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
constexpr const char* kEditorName = "digitalChannelEditor";
constexpr int kTypeRemoteChannel = 64;
constexpr int kTypeSearch = 65;
constexpr int kAddressColumn = 3;

int64_t wordAt(const char* record, int at) {
  return RecordBytes::readInt(record, CDigitalChannelConfig::kSize, at, 4, true);
}
// Decode levels are read unsigned, so a word with its top bit set counts as a very high level and
// not as a negative one.
uint32_t levelAt(const char* record, int at) {
  return uint32_t(RecordBytes::readInt(record, CDigitalChannelConfig::kSize, at, 4, false));
}
void putWord(char* record, int at, int64_t value) {
  RecordBytes::writeInt(record, CDigitalChannelConfig::kSize, at, 4, value);
}
// A flag byte set as shown; a non-zero value other than 1 that means the
// same stays as the device wrote it.
void putFlag(char* record, int at, bool on) {
  if ((record[at] != 0) != on) record[at] = on ? 1 : 0;
}

// The decode option of level d among the seven ascending levels, or -1
// above the last.
int decodeOption(const char* record, uint32_t d) {
  using P = CDigitalChannelConfig;
  // The first level that is not below d wins. With levels 10, 20, 30 and so on, d = 15 gives
  // option 1, and d = 20 gives option 1 too.
  for (int k = 0; k < P::kDecodeOptions; ++k)
    if (d <= levelAt(record, P::kDecodeLevels + 4 * k)) return k;
  return -1;
}

}  // namespace

RecordTable CDigitalChannelConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // The whole record is one editor block. Its name must match the one given to the RecordBlockHook
  // in the constructor, which writes the form into it.
  table.groups.append(BoundGroup::editorBlock(kEditorName, 0, kSize));
  table.minimumChanged = 1;
  return table;
}

// The count comes from the device, so it is clamped: a negative one becomes 0 and one above
// kBlocks becomes kBlocks. Loops and index checks built on it therefore stay inside the block
// array.
int CDigitalChannelConfig::channelCount() const {
  return int(std::clamp<int64_t>(wordAt(m_record, kChannelCount), 0, kBlocks));
}

// Does no range check of its own; callers test the channel against channelCount() or kBlocks
// first.
char* CDigitalChannelConfig::block(int channel) const {
  return m_record + kBlocksAt + size_t(channel) * kBlockBytes;
}

CDigitalChannelConfig::CDigitalChannelConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CDigitalChannelConfig"));
  setWindowTitle(QStringLiteral("CDigitalChannelConfig"));
  resize(630, 662);
  // The slots and helpers below read m_record without a null test, so it is set up before anything
  // can call them.
  initConfigBuffer(kType, &m_record, kSize);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(30, 30, 30, 20);
  outer->setSpacing(10);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(10);
  outer->addLayout(grid);
  const auto label = [this, grid](const char* name, const QString& text, int row, int column) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setMinimumHeight(25);
    grid->addWidget(l, row, column);
    return l;
  };
  const auto named = [](auto* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    widget->setMinimumSize(120, 25);
    return widget;
  };
  label("labelChannel", tr("Channel"), 0, 0);
  m_channel = named(new QComboBox(this), "comboBoxChannel");
  grid->addWidget(m_channel, 0, 1);
  m_enable = named(new QCheckBox(tr("Enable"), this), "checkBoxEnable");
  grid->addWidget(m_enable, 0, 2);
  m_syncLabel = label("labelSync", tr("Sync"), 1, 0);
  m_sync = named(new QCheckBox(this), "checkBoxSync");
  m_time = named(new QComboBox(this), "comboBoxTime");
  m_time->addItems({tr("AuxOff"), tr("UTC Date"), tr("Local Time"), tr("Zone Time")});
  m_time->hide();
  auto* syncCell = new QHBoxLayout;
  syncCell->addWidget(m_sync);
  syncCell->addWidget(m_time);
  grid->addLayout(syncCell, 1, 1);
  m_decodeLabel = label("labelDecode", tr("Decode"), 1, 2);
  m_decode = named(new QComboBox(this), "comboBoxDecode");
  grid->addWidget(m_decode, 1, 3);
  label("labelMode", tr("Mode"), 2, 0);
  m_mode = named(new QComboBox(this), "comboBoxMode");
  grid->addWidget(m_mode, 2, 1);
  auto* linkCell = new QHBoxLayout;
  m_syncResolution = named(new QCheckBox(tr("SyncResolution"), this), "checkBoxSynResolution");
  m_tourLabel = new QLabel(tr("TourTime"), this);
  m_tourLabel->setObjectName(QStringLiteral("labelTourTime"));
  m_tour = named(new QLineEdit(this), "lineEditTourTime");
  m_tour->setMinimumWidth(60);
  // Six characters keep the number at 999999 or less, so toInt() in the tour time slots cannot
  // overflow.
  m_tour->setMaxLength(6);
  m_secLabel = new QLabel(tr("Sec"), this);
  m_secLabel->setObjectName(QStringLiteral("labelSec"));
  for (QWidget* w : {static_cast<QWidget*>(m_syncResolution), static_cast<QWidget*>(m_tourLabel),
                     static_cast<QWidget*>(m_tour), static_cast<QWidget*>(m_secLabel)})
    linkCell->addWidget(w);
  linkCell->addStretch();
  grid->addLayout(linkCell, 2, 2, 1, 2);
  grid->setColumnStretch(4, 1);
  auto* listLabel = new QLabel(tr("NetConfigList"), this);
  listLabel->setObjectName(QStringLiteral("labelNetConfigList"));
  outer->addWidget(listLabel);

  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewNetConfigList"));
  m_model = new QStandardItemModel(this);
  m_model->setHorizontalHeaderLabels(
      {tr("No."), tr("Config Name"), tr("Device Type"), tr("IP Address"), tr("Remote Channel")});
  m_table->setModel(m_model);
  const int widths[] = {70, 100, 100, 100, 100};
  for (int c = 0; c < 5; ++c) m_table->setColumnWidth(c, widths[c]);
  // The address takes the room left, so a long one is shown whole; the
  // remote channel's one number needs none of it.
  m_table->horizontalHeader()->setStretchLastSection(false);
  m_table->horizontalHeader()->setSectionResizeMode(kAddressColumn, QHeaderView::Stretch);
  // The width is measured from the translated header text plus some padding, and the larger of
  // this and the default 100 is used, so a long translation is not cut off.
  const int lastWidth =
      m_table->horizontalHeader()->fontMetrics().horizontalAdvance(tr("Remote Channel")) + 24;
  m_table->setColumnWidth(4, std::max(widths[4], lastWidth));
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setSortIndicatorShown(false);
  nameScrollBars(*m_table);
  outer->addWidget(m_table, 1);

  const auto toolButton = [this](const char* name, const QString& text) {
    return EditorForm::whiteToolButton(this, QLatin1String(name), text, QSize(kButtonWidth, kButtonHeight));
  };
  auto* listButtons = new QHBoxLayout;
  m_add = toolButton("toolButtonAdd", tr("Add"));
  m_delete = toolButton("toolButtonDelete", tr("Delete"));
  listButtons->addWidget(m_add);
  listButtons->addWidget(m_delete);
  listButtons->addStretch();
  outer->addLayout(listButtons);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QToolButton* apply = toolButton("toolButtonApply", tr("Apply"));
  QToolButton* ok = toolButton("toolButtonOK", tr("OK"));
  QToolButton* cancel = toolButton("toolButtonCancel", tr("Cancel"));
  for (QToolButton* b : {apply, ok, cancel}) buttons->addWidget(b);
  outer->addLayout(buttons);

  // One dialog serves both adding and changing an entry. It lives as long as the page, so the
  // relay connections at the end of the constructor are made once.
  m_dialog = new CRemoteChannelDlg(this, 0, this);
  new RecordBlockHook(
      QLatin1String(kEditorName), nullptr,
      [this](char* record, int size) {
        // With no channel selected the form shows nobody's settings, so the record is left as it
        // is.
        if (size != kSize || m_channel->currentIndex() < 0) return;
        // Under "All" the form stands for channel 0, so it is written there; completeRecord then
        // carries the changed settings to the other channels.
        storeChannel(record, allSelected() ? 0 : m_channel->currentData().toInt());
      },
      this);
  bindRecord(recordTable());

  // Connected after the widgets are built, so filling the time list above runs no slot.
  connect(m_channel, &QComboBox::currentIndexChanged, this, &CDigitalChannelConfig::onChangedChannel);
  connect(m_mode, &QComboBox::currentIndexChanged, this, &CDigitalChannelConfig::onChangedMode);
  connect(m_enable, &QCheckBox::stateChanged, this, &CDigitalChannelConfig::onSetBtnEnable);
  connect(m_tour, &QLineEdit::textChanged, this, &CDigitalChannelConfig::onTourTimeChanged);
  connect(m_tour, &QLineEdit::editingFinished, this, &CDigitalChannelConfig::onTourTimeEditingFinished);
  connect(ok, &QToolButton::clicked, this, &CDigitalChannelConfig::onOK);
  connect(apply, &QToolButton::clicked, this, &CDigitalChannelConfig::onApply);
  connect(cancel, &QToolButton::clicked, this, &CDigitalChannelConfig::returnToMainPanel);
  connect(m_add, &QToolButton::clicked, this, &CDigitalChannelConfig::onBtnAdd);
  connect(m_delete, &QToolButton::clicked, this, &CDigitalChannelConfig::onBtnDelete);
  connect(m_table, &QTableView::clicked, this, &CDigitalChannelConfig::onClickedRow);
  connect(m_table, &QTableView::doubleClicked, this, &CDigitalChannelConfig::onDoubleClickedRow);
  // Every edit of the form may change what a save writes.
  connect(m_sync, &QCheckBox::toggled, this, &CDigitalChannelConfig::noteFormEdit);
  connect(m_syncResolution, &QCheckBox::toggled, this, &CDigitalChannelConfig::noteFormEdit);
  connect(m_time, &QComboBox::currentIndexChanged, this, &CDigitalChannelConfig::noteFormEdit);
  connect(m_decode, &QComboBox::currentIndexChanged, this, &CDigitalChannelConfig::noteFormEdit);
  connect(m_model, &QStandardItemModel::itemChanged, this, &CDigitalChannelConfig::noteFormEdit);
  // The dialog hears the router through these three signals of the page, which emits them after
  // checking who asked and, for records, their size.
  connect(this, &CDigitalChannelConfig::updateDigRemoteChannelConfig, m_dialog,
          &CRemoteChannelDlg::onUpdateDeviceCofnig);
  connect(this, &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice, m_dialog,
          &CRemoteChannelDlg::onUpdateSearchDevice);
  connect(this, &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP, m_dialog,
          &CRemoteChannelDlg::onUpdateModifyDeviceIP);
}

CDigitalChannelConfig::~CDigitalChannelConfig() = default;

void CDigitalChannelConfig::noteFormEdit() {
  // While a record loads, m_loaded is false, and while the table is rebuilt, m_quiet is true;
  // changes made by the page itself at those times are not the operator's edits.
  if (m_loaded && !m_quiet && binder()) binder()->noteEdit();
}

void CDigitalChannelConfig::showEvent(QShowEvent* event) {
  CConfigPageBase::showEvent(event);
  // Done at each show, since the current router may be another one than at the last show.
  connectRouterRelays();
}

void CDigitalChannelConfig::connectRouterRelays() {
  // The old connections go first; otherwise a second show would relay each answer twice. Without a
  // router the page is left with no relays.
  for (const QMetaObject::Connection& c : m_relays) disconnect(c);
  m_relays.clear();
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router) return;
  // Router signals reach every connected page, so each of the four relays passes on just the
  // answers whose asker is this page.
  m_relays = {
      connect(
          router, &DeviceConfigRouter::updateDigRemoteChannelConfig, this,
          [this](long device, int channel, int type, const QByteArray& record, int result, QObject* asker) {
            if (asker == this) relayRemoteConfig(device, channel, type, record, result);
          }),
      connect(router, &DeviceConfigRouter::updateDigRemoteChannelSearchDevice, this,
              &CDigitalChannelConfig::relaySearch),
      // A failed search comes back as a failed read.
      connect(router, &DeviceConfigRouter::updateConfig, this,
              [this](int type, long device, int channel, const QByteArray&, int result, QObject* asker) {
                if (asker == this && type == kTypeSearch && result <= 0)
                  emit updateDigRemoteChannelSearchDevice(device, channel, type, nullptr, 0, 0);
              }),
      connect(router, &DeviceConfigRouter::updateDigitalChannelModifyDeviceIP, this,
              [this](long device, int channel, int type, int result, QObject* asker) {
                if (asker == this) relayModifyIp(device, channel, type, result);
              }),
  };
}

void CDigitalChannelConfig::relayRemoteConfig(long device, int channel, int type, const QByteArray& record,
                                              int result) {
  // The dialog gets a bare pointer without a length, so a record of another size is dropped here.
  if (record.size() != CRemoteChannelDlg::kInfoBytes) return;
  // The signal carries a writable char pointer. The copy gives it memory of its own, which is gone
  // once the emit returns, so a receiver must not keep the pointer.
  QByteArray copy = record;
  emit updateDigRemoteChannelConfig(device, channel, type, copy.data(), result);
}

void CDigitalChannelConfig::relayModifyIp(long device, int channel, int type, int result) {
  emit updateDigitalChannelModifyDeviceIP(device, channel, type, result);
}

void CDigitalChannelConfig::relaySearch(long device, int channel, int type, const QByteArray& record,
                                        int result, int search, QObject* asker) {
  if (asker == this) relaySearchList(device, channel, type, record, result, search);
}

void CDigitalChannelConfig::relaySearchList(long device, int channel, int type, const QByteArray& record,
                                            int result, int search) {
  // A list shorter than the one asked for is no list: a failed search.
  const int needed = search == CRemoteChannelDlg::kSearchLocal ? CRemoteChannelDlg::kLocalBytes
                                                               : CRemoteChannelDlg::kDeviceListBytes;
  // A longer list passes, unlike in relayRemoteConfig, where the size must match exactly. A short
  // one still reaches the dialog, as a null list with result 0, so the search gets an answer.
  if (record.size() < needed) {
    emit updateDigRemoteChannelSearchDevice(device, channel, type, nullptr, 0, search);
    return;
  }
  QByteArray copy = record;
  emit updateDigRemoteChannelSearchDevice(device, channel, type, copy.data(), result, search);
}

// A channel item carries its index as data and "All" carries the count, so the two cannot meet:
// with 4 channels the items hold 0 to 3 and "All" holds 4.
bool CDigitalChannelConfig::allSelected() const {
  return m_channel->currentIndex() >= 0 && m_channel->currentData().toInt() == channelCount();
}

// The channel whose remote devices a list action works on, with 0 standing in for "All" and -1 for
// no selection. Callers still check the result against channelCount().
int CDigitalChannelConfig::listChannel() const {
  if (m_channel->currentIndex() < 0) return -1;
  return allSelected() ? 0 : m_channel->currentData().toInt();
}

void CDigitalChannelConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                           int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  // Answers for another record type, device or channel than the one being configured are ignored.
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update DeigitalChannelConfig";
  // The form still shows the previous record. With no shown channel, onChangedChannel and
  // storeLinkState write none of it into the new one, and with m_loaded false the list changes
  // below count as no edit.
  m_shownChannel = -1;
  m_loaded = false;
  m_timeSyncLocked = m_record[kTimeSyncLocked] != 0;
  m_hasTimeSyncMode = m_record[kHasTimeSyncMode] != 0;
  m_deviceId = lDeviceID;
  const int count = channelCount();
  const int first = int(wordAt(m_record, kFirstChannel));
  // Nothing of the last load stays: a record whose channel is not shown
  // (one channel, the device bound) lists no remote device of another.
  clearTable();
  m_channel->clear();
  // The text is the device's channel number from 1 and the data is the index in the record. With a
  // first channel of 16, item 0 reads "17". The sum is done in 64 bits, so a huge first channel
  // cannot overflow.
  for (int i = 0; i < count; ++i) m_channel->addItem(QString::number(int64_t(first) + i + 1), i);
  // "All" stands for several channels: none for a record of one (or none).
  if (count > 1) m_channel->addItem(tr("All"), count);
  {
    // Blocked and left at -1: the mode is not known until showChannel reads it from a block.
    const QSignalBlocker blockMode(m_mode);
    m_mode->clear();
    m_mode->addItems({tr("SingleLink"), tr("MulLink")});
    m_mode->setCurrentIndex(-1);
  }
  m_decode->clear();
  const bool decode = m_record[kHasDecodeOption] != 0;
  m_decodeLabel->setVisible(decode);
  m_decode->setVisible(decode);
  if (decode) {
    m_decode->addItems({tr("RealPriority") + QLatin1Char('1'), tr("RealPriority") + QLatin1Char('2'),
                        tr("Middle"), tr("FlowPriority") + QLatin1Char('1'),
                        tr("FlowPriority") + QLatin1Char('2'), tr("FlowPriority") + QLatin1Char('3'),
                        tr("FlowPriority") + QLatin1Char('4')});
  }
  const bool timeList = m_record[kShowTimeSyncMode] != 0;
  m_sync->setVisible(!timeList);
  m_time->setVisible(timeList);
  // Set before a channel is picked, because onChangedChannel returns at once while it is false.
  m_loaded = true;
  // Filling an empty combo box selects its first item by itself. Going back to -1 makes the
  // selection below a real change; without it, picking index 0 would send no signal and the
  // channel would not be shown.
  m_channel->setCurrentIndex(-1);
  m_shownChannel = -1;
  if (nChannel == DeviceConfigContext::kWholeDevice) {
    m_channel->setCurrentIndex(count);  // "All"; none when the record has one channel
    m_channel->setEnabled(true);
  } else {
    // The page is bound to one device channel here. With a first channel of 16, channel 18 is
    // index 2; one outside the record selects nothing. The list is disabled so that the operator
    // cannot move to another.
    const int index = nChannel - first;
    m_channel->setCurrentIndex(index >= 0 && index < count ? index : -1);
    m_channel->setEnabled(false);
  }
  // onChangedChannel sets m_shownChannel when a selection took effect, so a negative value here
  // means that none did.
  if (m_shownChannel < 0) showNoChannel();
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CDigitalChannelConfig::showNoChannel() {
  // The switches, tour time and link rows still showed the channel of the
  // record loaded before (another device's).
  {
    // Blocked so that unchecking the enable box does not run onSetBtnEnable halfway through; it is
    // called once at the end instead.
    const QSignalBlocker blockEnable(m_enable);
    const QSignalBlocker blockSync(m_sync);
    const QSignalBlocker blockResolution(m_syncResolution);
    const QSignalBlocker blockTour(m_tour);
    const QSignalBlocker blockTime(m_time);
    const QSignalBlocker blockDecode(m_decode);
    m_enable->setChecked(false);
    m_sync->setChecked(false);
    m_syncResolution->setChecked(false);
    m_tour->clear();
    m_time->setCurrentIndex(-1);
    m_decode->setCurrentIndex(-1);
  }
  for (QWidget* w : {static_cast<QWidget*>(m_syncResolution), static_cast<QWidget*>(m_tourLabel),
                     static_cast<QWidget*>(m_tour), static_cast<QWidget*>(m_secLabel)})
    w->hide();
  // A negative mode makes storeLinkState return at once, so the emptied form is not written
  // anywhere.
  m_shownMode = -1;
  m_zoneTimeLocked = false;
  clearTable();
  onSetBtnEnable(0);
  // onSetBtnEnable leaves the enable box itself alone, so it is disabled here; showChannel turns
  // it on again.
  m_enable->setEnabled(false);
}

// Fills the form from block c. It does not set m_shownChannel: the caller does that afterwards,
// because a mode change in here still has to store into the channel being left.
void CDigitalChannelConfig::showChannel(int c) {
  if (c < 0 || c >= channelCount() || !m_loaded) return;
  const char* b = block(c);
  m_enable->setEnabled(true);
  m_enable->setChecked(b[kEnable] != 0);
  m_sync->setChecked(b[kTimeSync] != 0);
  // Where the device has sync modes, the per-channel word decides instead of the flag, and a value
  // above 0 means on.
  if (m_hasTimeSyncMode) m_sync->setChecked(wordAt(m_record, kTimeSyncModes + 4 * c) > 0);
  // Any non-zero link mode is shown as the multi-link one: a stored 3 selects index 1, and
  // storeChannel leaves the 3 in place as long as the operator keeps that choice.
  const int linkMode = RecordBytes::readInt(b, kBlockBytes, kLinkMode, 4, true) != 0 ? 1 : 0;
  // A change of mode stores the link state of the mode left into the
  // channel left first (onChangedMode).
  m_mode->setCurrentIndex(linkMode);
  m_shownMode = linkMode;
  // Comes after the mode is set, since onChangedMode may still need the check marks of the rows of
  // the channel left.
  fillTable(c);
  m_time->setEnabled(true);
  m_zoneTimeLocked = false;
  // The check box and the time list are two forms of the same setting, so one is shown when the
  // other is not. isHidden() also works before the page is on screen.
  m_sync->setVisible(m_time->isHidden());
  if (linkMode != 0) {
    m_tourLabel->show();
    m_tour->show();
    m_secLabel->show();
    m_syncResolution->hide();
    // Blocked so that onTourTimeChanged does not cut a stored value above the maximum. It is shown
    // as the device sent it, and storeLinkState leaves it alone unless the text is edited.
    const QSignalBlocker blockTour(m_tour);
    m_tour->setText(QString::number(RecordBytes::readInt(b, kBlockBytes, kTourTime, 4, true)));
  } else {
    m_tourLabel->hide();
    m_tour->hide();
    m_secLabel->hide();
    m_syncResolution->show();
  }
  // Needs the rows from fillTable. The result is kept so that a later switch of the enable box
  // does not unlock the time list.
  m_zoneTimeLocked = showLinkChecks(c, linkMode);
  const int option = decodeOption(m_record, levelAt(m_record, kChannelDecodeLevel + 4 * c));
  if (option >= 0 && option < m_decode->count()) m_decode->setCurrentIndex(option);
  // Called directly because setChecked sends no signal when the state stays the same, and because
  // the zone time lock is known just now.
  onSetBtnEnable(m_enable->isChecked() ? 2 : 0);
  if (m_hasTimeSyncMode) {
    const int64_t stored = wordAt(m_record, kTimeSyncModes + 4 * c);
    if (stored >= 0 && stored < m_time->count()) m_time->setCurrentIndex(int(stored));
  }
}

void CDigitalChannelConfig::clearTable() {
  // The view follows the model; only the edit mark waits.
  const QScopedValueRollback<bool> quiet(m_quiet, true);
  m_model->removeRows(0, m_model->rowCount());
  // Row r of the table shows entry m_rowEntries[r], so the two are emptied together; the clicked
  // row would otherwise point at a row that is gone.
  m_rowEntries.clear();
  m_clickedRow = -1;
}

// Lists the used slots and skips the empty ones. With slots 0 and 2 in use there are two rows,
// m_rowEntries is {0, 2} and the first column reads 1 and 3.
void CDigitalChannelConfig::fillTable(int c) {
  clearTable();
  // The view follows the model; only the edit mark waits.
  const QScopedValueRollback<bool> quiet(m_quiet, true);
  const char* b = block(c);
  for (int e = 0; e < kEntries; ++e) {
    const char* entry = b + kEntriesAt + size_t(e) * R::kEntryBytes;
    if (!R::entryUsed(entry)) continue;
    const int row = m_model->rowCount();
    m_model->insertRow(row);
    m_rowEntries.push_back(e);
    setRowCells(row, e, entry);
  }
}

void CDigitalChannelConfig::setRowCells(int row, int entry, const char* data) {
  // The view follows the model; only the edit mark waits.
  const QScopedValueRollback<bool> quiet(m_quiet, true);
  const int n = R::kEntryBytes;
  // setItem replaces the old item and its check mark with it, so the state is read first and put
  // on the new item. A row just inserted has no item yet and starts unchecked.
  const Qt::CheckState check = m_model->item(row, 0) ? m_model->item(row, 0)->checkState() : Qt::Unchecked;
  auto* number = LogTableLook::centred(QString::number(entry + 1));
  number->setCheckable(true);
  number->setCheckState(check);
  m_model->setItem(row, 0, number);
  m_model->setItem(row, 1,
                   LogTableLook::centred(RecordBytes::readText(data, n, R::kConfigName, R::kTextBytes)));
  m_model->setItem(
      row, 2,
      LogTableLook::centred(R::deviceTypeText(int(RecordBytes::readInt(data, n, R::kDeviceType, 4, true)))));
  m_model->setItem(row, 3,
                   LogTableLook::centred(RecordBytes::readText(data, n, R::kAddress, R::kAddressBytes)));
  // The remote channel is stored from 0 and shown from 1, so a stored 0 reads "1".
  m_model->setItem(
      row, 4,
      LogTableLook::centred(QString::number(RecordBytes::readInt(data, n, R::kRemoteChannel, 4, true) + 1)));
}

// Sets the check marks and the mode's own widget from block c, and returns whether a checked entry
// is of the device type that forces zone time. The table must already hold rows that match
// m_rowEntries.
bool CDigitalChannelConfig::showLinkChecks(int c, int mode) {
  // The view follows the model; only the edit mark waits.
  const QScopedValueRollback<bool> quiet(m_quiet, true);
  const char* b = block(c);
  bool zone = false;
  const int64_t single = RecordBytes::readInt(b, kBlockBytes, kSingleLinkEntry, 4, true);
  for (int r = 0; r < m_model->rowCount(); ++r) {
    const int e = m_rowEntries[size_t(r)];
    const char* entry = b + kEntriesAt + size_t(e) * R::kEntryBytes;
    // In multi-link mode each entry has its own enable flag. In single-link mode one number names
    // the entry, counted from 1: a stored 3 checks the row of slot 2, and 0 checks none.
    const bool checked = mode != 0 ? entry[R::kEnable] != 0 : single == e + 1;
    if (QStandardItem* item = m_model->item(r, 0)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    if (checked &&
        RecordBytes::readInt(entry, R::kEntryBytes, R::kDeviceType, 4, true) == R::kZoneTimeDeviceType)
      zone = true;
  }
  if (zone) {
    lockZoneTime();
  } else {
    // Without a zone time device the list follows the enable box again.
    m_time->setEnabled(m_enable->isChecked());
  }
  // The record holds the opposite of what the box says: a zero byte means that the resolution is
  // synchronised, so the box is checked.
  if (mode == 0) {
    const QSignalBlocker blockCheck(m_syncResolution);
    m_syncResolution->setChecked(b[kNoResolutionSync] == 0);
  } else {
    // onChangedMode stores the tour time when multi-link is left, so reading it again on the way
    // back brings up the operator's last value.
    const QSignalBlocker blockTour(m_tour);
    m_tour->setText(QString::number(RecordBytes::readInt(b, kBlockBytes, kTourTime, 4, true)));
  }
  return zone;
}

void CDigitalChannelConfig::lockZoneTime() {
  // Blocked so that the forced choice is not taken for an edit. storeChannel still writes the
  // index shown, if the device has sync modes.
  const QSignalBlocker blockTime(m_time);
  m_time->setCurrentIndex(kZoneTime);
  m_time->setEnabled(false);
}

void CDigitalChannelConfig::onSetBtnEnable(int state) {
  // The state is a Qt check state, where 0 is unchecked; callers in this class pass 2 for checked.
  const bool on = state != 0;
  for (QWidget* w :
       {static_cast<QWidget*>(m_sync), static_cast<QWidget*>(m_decode), static_cast<QWidget*>(m_mode),
        static_cast<QWidget*>(m_tour), static_cast<QWidget*>(m_syncResolution)})
    w->setEnabled(on);
  // The remote-device list is one channel's: "All" has none to edit.
  for (QWidget* w :
       {static_cast<QWidget*>(m_table), static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_delete)})
    w->setEnabled(on && !allSelected());
  // The zone time lock outranks the enable box, so switching the channel on does not free the
  // list.
  m_time->setEnabled(on && !m_zoneTimeLocked);
  // Must follow the loop above, which has just enabled the sync box; a device that locks time sync
  // keeps it disabled.
  if (on && m_timeSyncLocked) m_sync->setEnabled(false);
  noteFormEdit();
}

// Records which row of channel c is the single-link choice. onClickedRow compares the check marks
// with these flags to find the box that was clicked, so they must be rebuilt whenever the rows
// change.
void CDigitalChannelConfig::rebuildSingleLinkFlags(int c) {
  if (c < 0 || c >= kBlocks) return;
  m_singleLinkRowFlags[size_t(c)].reset();
  const int64_t single = RecordBytes::readInt(block(c), kBlockBytes, kSingleLinkEntry, 4, true);
  // Stops at 64 because the bitset has that many bits, and set() throws beyond them.
  for (size_t r = 0; r < m_rowEntries.size() && r < 64; ++r)
    if (m_rowEntries[r] + 1 == single) m_singleLinkRowFlags[size_t(c)].set(r);
}

void CDigitalChannelConfig::onChangedChannel(int index) {
  // Clearing the list reports index -1, and filling it during a load reports changes that mean
  // nothing yet.
  if (index < 0 || !m_loaded) return;
  const int ch = m_channel->itemData(index).toInt();
  const int count = channelCount();
  if (ch == count) {
    showChannel(0);
    m_shownChannel = ch;
    rebuildSingleLinkFlags(0);
    // Each channel keeps its own remote devices: "All" lists and edits none.
    clearTable();
    onSetBtnEnable(m_enable->isChecked() ? 2 : 0);
  } else if (m_shownChannel == count) {
    showChannel(ch);
    m_shownChannel = ch;
    rebuildSingleLinkFlags(ch);
  } else {
    // The form still holds the channel being left, so it is stored before showChannel overwrites
    // it. The first selection after a load has no such channel and stores nothing.
    if (m_shownChannel >= 0) storeChannel(m_record, m_shownChannel);
    showChannel(ch);
    rebuildSingleLinkFlags(ch);
    // Set last: while showChannel runs, a mode change stores the link state through
    // m_shownChannel, which must still name the channel left.
    m_shownChannel = ch;
  }
  noteFormEdit();
}

void CDigitalChannelConfig::onChangedMode(int index) {
  if (index < 0 || !m_loaded) return;
  const bool multi = index != 0;
  m_syncResolution->setVisible(!multi);
  m_tourLabel->setVisible(multi);
  m_tour->setVisible(multi);
  m_secLabel->setVisible(multi);
  const int c = listChannel();
  // m_shownMode is the mode whose check marks and widgets are on the form. They are stored before
  // showLinkChecks replaces them, or switching modes would lose the edits. When the index equals
  // the shown mode there is nothing to move.
  if (index != m_shownMode) {
    storeLinkState(m_record, m_shownMode);
    m_shownMode = index;
  }
  if (c >= 0 && c < channelCount()) showLinkChecks(c, index);
  noteFormEdit();
}

void CDigitalChannelConfig::onTourTimeChanged(const QString& text) {
  // setText runs this slot again, and the second pass ends there because the maximum is no longer
  // above itself. Just the upper limit is held while typing, since a low number may be the start
  // of a longer one.
  if (text.toInt() > kTourMaximum) m_tour->setText(QString::number(kTourMaximum));
  noteFormEdit();
}

void CDigitalChannelConfig::onTourTimeEditingFinished() {
  // An empty or non-numeric text reads as 0 here, so it is lifted to kTourMinimum if that is
  // higher.
  const int value = m_tour->text().toInt();
  if (value > kTourMaximum) m_tour->setText(QString::number(kTourMaximum));
  if (value < kTourMinimum) m_tour->setText(QString::number(kTourMinimum));
}

// Writes what belongs to one link mode into the shown channel's block of the given record, which
// need not be m_record. The single-link entry is not written here, since onClickedRow stores it at
// once.
void CDigitalChannelConfig::storeLinkState(char* record, int mode) const {
  if (mode < 0) return;
  // "All" shows channel 0's settings, so they go back to channel 0. Its table is empty, so the
  // loop below changes no entry flags.
  const int c = m_shownChannel == channelCount() ? 0 : m_shownChannel;
  if (c < 0 || c >= channelCount()) return;
  char* b = record + kBlocksAt + size_t(c) * kBlockBytes;
  if (mode != 0) {
    for (int r = 0; r < m_model->rowCount() && size_t(r) < m_rowEntries.size(); ++r) {
      char* entry = b + kEntriesAt + size_t(m_rowEntries[size_t(r)]) * R::kEntryBytes;
      const QStandardItem* item = m_model->item(r, 0);
      putFlag(entry, R::kEnable, item && item->checkState() == Qt::Checked);
    }
    // The tour time as the edit shows it, held to its range; an edit that
    // still shows the stored value leaves it.
    const QString text = m_tour->text().trimmed();
    const int64_t stored = RecordBytes::readInt(b, kBlockBytes, kTourTime, 4, true);
    if (text != QString::number(stored))
      RecordBytes::writeInt(b, kBlockBytes, kTourTime, 4,
                            std::clamp(text.toInt(), kTourMinimum, kTourMaximum));
  } else {
    // Stored inverted, as showLinkChecks reads it: a checked box writes 0.
    putFlag(b, kNoResolutionSync, !m_syncResolution->isChecked());
  }
}

void CDigitalChannelConfig::storeChannel(char* record, int c) const {
  if (c < 0 || c >= channelCount()) return;
  char* b = record + kBlocksAt + size_t(c) * kBlockBytes;
  putFlag(b, kEnable, m_enable->isChecked());
  bool sync = m_sync->isChecked();
  // With sync modes the flag follows the time list, so flag and mode word agree: index 0 is off
  // and a higher one is on.
  if (m_hasTimeSyncMode && m_time->currentIndex() >= 0) sync = m_time->currentIndex() > 0;
  putFlag(b, kTimeSync, sync);
  const int mode = m_mode->currentIndex();
  // A mode the device calls by another non-zero number stays as it is.
  if (mode >= 0 && (RecordBytes::readInt(b, kBlockBytes, kLinkMode, 4, true) != 0) != (mode != 0))
    RecordBytes::writeInt(b, kBlockBytes, kLinkMode, 4, mode);
  const int option = m_decode->currentIndex();
  const int levelAtC = kChannelDecodeLevel + 4 * c;
  // The level is rewritten when the option differs from the one the stored level falls under. With
  // levels 10 and 20, a stored 15 stays 15 while option 1 is shown; choosing option 0 writes 10.
  if (option >= 0 && option < kDecodeOptions && decodeOption(record, levelAt(record, levelAtC)) != option)
    putWord(record, levelAtC, levelAt(record, kDecodeLevels + 4 * option));
  if (m_hasTimeSyncMode && m_time->currentIndex() >= 0)
    putWord(record, kTimeSyncModes + 4 * c, m_time->currentIndex());
  // Uses the mode whose widgets are shown, so that check marks made for one mode are not stored as
  // the other's.
  storeLinkState(record, m_shownMode);
}

bool CDigitalChannelConfig::completeRecord(char* record, int size) {
  // There is nothing to spread for a single channel, and without a loaded record of full size
  // there is nothing to compare with; the record then passes unchanged.
  if (size != kSize || !allSelected() || !binder() || binder()->lastLoaded().size() != kSize) return true;
  const QByteArray& loaded = binder()->lastLoaded();
  // "All" shows channel 0's settings: each one the operator changed there
  // goes to every channel; every other setting and each channel's remote
  // devices, link entry and tour stay that channel's own.
  struct Setting {
    int at;  // in channel 0's block, or in the record for a per-channel word
    int width;
    bool inBlock;
  };
  constexpr Setting kSettings[] = {
      {kEnable, 1, true},         {kLinkMode, 4, true},         {kTourTime, 4, true},
      {kTimeSync, 1, true},       {kNoResolutionSync, 1, true}, {kChannelDecodeLevel, 4, false},
      {kTimeSyncModes, 4, false},
  };
  for (const Setting& setting : kSettings) {
    // Settings in a block are offset from the first block, and per-channel words from the start of
    // the record; either way this is channel 0's copy.
    const int at = setting.inBlock ? kBlocksAt + setting.at : setting.at;
    // Bytes equal to the loaded ones were not changed under "All", so the other channels keep
    // their own values.
    if (std::memcmp(record + at, loaded.constData() + at, size_t(setting.width)) == 0) continue;
    const int stride = setting.inBlock ? kBlockBytes : 4;
    // Starts at 1 because channel 0 is the source. For a changed decode level and 4 channels, the
    // word is copied to at + 4, at + 8 and at + 12.
    for (int i = 1; i < channelCount(); ++i)
      std::memcpy(record + at + size_t(i) * stride, record + at, size_t(setting.width));
  }
  return true;
}

void CDigitalChannelConfig::onSaveConfig() { CConfigPageBase::onSaveConfig(); }

void CDigitalChannelConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CDigitalChannelConfig::onBtnAdd() {
  const int c = listChannel();
  if (c < 0 || c >= channelCount()) return;
  char* b = block(c);
  int slot = -1;
  // Takes the lowest free slot, while the new row goes to the end of the table. With slots 0, 1
  // and 3 used, the new entry gets slot 2 and m_rowEntries becomes {0, 1, 3, 2}.
  for (int e = 0; e < kEntries && slot < 0; ++e)
    if (!R::entryUsed(b + kEntriesAt + size_t(e) * R::kEntryBytes)) slot = e;
  if (slot < 0) {
    FancyMessageBox::showMessage(tr("A channel holds at most %1 remote devices").arg(kEntries));
    return;
  }
  const int rows = m_model->rowCount();
  m_dialog->setChannelInfo(nullptr, rows, 0, m_deviceId, c);
  if (m_dialog->exec() != QDialog::Accepted) return;
  char entry[R::kEntryBytes];
  m_dialog->remoteDeviceEntry(entry);
  // The entry is built in a local buffer, so a cancelled dialog or an entry that counts as unused
  // leaves both record and table as they were.
  if (!R::entryUsed(entry)) return;
  m_model->insertRow(rows);
  m_rowEntries.push_back(slot);
  setRowCells(rows, slot, entry);
  // Written to the block at once, because storeLinkState later stores just the enable flags of the
  // entries, not their contents.
  std::memcpy(b + kEntriesAt + size_t(slot) * R::kEntryBytes, entry, R::kEntryBytes);
  // setRowCells works with m_quiet set, so the edit has to be marked here.
  noteFormEdit();
}

void CDigitalChannelConfig::onDoubleClickedRow(const QModelIndex& index) {
  const int c = listChannel();
  if (!index.isValid() || c < 0 || c >= channelCount() || size_t(index.row()) >= m_rowEntries.size()) return;
  const int r = index.row();
  // The row is turned into its slot first, since the two differ once an earlier slot is empty or
  // was filled later.
  const int e = m_rowEntries[size_t(r)];
  char* at = block(c) + kEntriesAt + size_t(e) * R::kEntryBytes;
  m_dialog->setChannelInfo(at, 0, 0, m_deviceId, c);
  if (m_dialog->exec() != QDialog::Accepted) return;
  char entry[R::kEntryBytes];
  m_dialog->remoteDeviceEntry(entry);
  if (!R::entryUsed(entry)) return;
  // Rewrites the cells with the same slot number; the row keeps its check mark.
  setRowCells(r, e, entry);
  std::memcpy(at, entry, R::kEntryBytes);
  noteFormEdit();
}

void CDigitalChannelConfig::onBtnDelete() {
  const int c = listChannel();
  // Works on the row last clicked. The index is checked against both the model and m_rowEntries,
  // as both are changed below.
  if (m_clickedRow < 0 || m_clickedRow >= m_model->rowCount() || c < 0 || c >= channelCount() ||
      size_t(m_clickedRow) >= m_rowEntries.size())
    return;
  char* b = block(c);
  const int e = m_rowEntries[size_t(m_clickedRow)];
  char* entries = b + kEntriesAt;
  // The entries after the deleted one move up; the last slot is emptied.
  std::memmove(entries + size_t(e) * R::kEntryBytes, entries + size_t(e + 1) * R::kEntryBytes,
               size_t(kEntries - 1 - e) * R::kEntryBytes);
  // After the move the last slot still holds a copy of its old entry; unless emptied, a full list
  // would show that device twice. When the last slot itself is deleted, nothing moves and it is
  // just cleared.
  std::memset(entries + size_t(kEntries - 1) * R::kEntryBytes, 0, R::kEntryBytes);
  {
    // The view follows the model; only the edit mark waits.
    const QScopedValueRollback<bool> quiet(m_quiet, true);
    m_model->removeRow(m_clickedRow);
  }
  m_rowEntries.erase(m_rowEntries.begin() + m_clickedRow);
  // Entries behind the gap moved up one slot, so their rows must follow. With {0, 2, 5} and slot 2
  // deleted, {0, 5} becomes {0, 4}.
  for (int& entry : m_rowEntries)
    if (entry > e) --entry;
  // The entry in use follows its device, or is none once it is deleted.
  const int64_t single = RecordBytes::readInt(b, kBlockBytes, kSingleLinkEntry, 4, true);
  // The stored number counts from 1, so slot e is e + 1. Deleting slot 1 turns a stored 2 into 0
  // and a stored 4 into 3. Both tests use the value read before, so the first write cannot set off
  // the second.
  if (single == e + 1) RecordBytes::writeInt(b, kBlockBytes, kSingleLinkEntry, 4, 0);
  if (single > e + 1) RecordBytes::writeInt(b, kBlockBytes, kSingleLinkEntry, 4, single - 1);
  // The rows below the deleted one moved up, so the flags by row are worked out again from the
  // corrected entry number.
  rebuildSingleLinkFlags(c);
  // Forgetting the row keeps a second press of Delete from removing the row that moved into its
  // place; a new click is needed.
  m_clickedRow = -1;
  noteFormEdit();
}

void CDigitalChannelConfig::onClickedRow(const QModelIndex& index) {
  if (!index.isValid()) return;
  m_clickedRow = index.row();
  const int c = listChannel();
  // In multi-link mode several rows may be checked at once and storeLinkState stores them, so only
  // single-link mode goes on to keep one choice.
  if (m_mode->currentIndex() != 0 || c < 0 || c >= channelCount()) return;
  std::bitset<64>& flags = m_singleLinkRowFlags[size_t(c)];
  int differs = -1;
  bool select = false;
  // Looks for the first box that no longer matches the flags, which is the one the click toggled.
  // With row 0 chosen and row 2 ticked, k = 2 differs and select is true; unticking row 0 gives k
  // = 0 and false.
  for (int k = 0; k < m_model->rowCount() && k < 64 && differs < 0; ++k) {
    const bool checked = m_model->item(k, 0) && m_model->item(k, 0)->checkState() == Qt::Checked;
    if (checked != flags.test(size_t(k))) {
      differs = k;
      select = checked;
    }
  }
  // A click that toggled no box just notes the row, which Delete uses, and leaves the choice
  // alone.
  if (differs < 0 || size_t(m_clickedRow) >= m_rowEntries.size()) return;
  {
    // The view follows the model; only the edit mark waits.
    const QScopedValueRollback<bool> quiet(m_quiet, true);
    // Both flags and boxes are cleared and then set together, so that the next click again finds a
    // single difference.
    flags.reset();
    for (int k = 0; k < m_model->rowCount(); ++k)
      if (QStandardItem* item = m_model->item(k, 0)) item->setCheckState(Qt::Unchecked);
    if (select) {
      flags.set(size_t(m_clickedRow));
      m_model->item(m_clickedRow, 0)->setCheckState(Qt::Checked);
    }
  }
  // Stores the slot from 1, not the row: a row that shows slot 2 writes 3, and unticking the
  // chosen row writes 0 for none.
  RecordBytes::writeInt(block(c), kBlockBytes, kSingleLinkEntry, 4,
                        select ? m_rowEntries[size_t(m_clickedRow)] + 1 : 0);
  noteFormEdit();
}

QVector<QWidget*> CDigitalChannelConfig::editShownChannel(QWidget* page) {
  auto* p = qobject_cast<CDigitalChannelConfig*>(page);
  // A widget of another class or a page with no channel selected gives an empty list, and nothing
  // is changed.
  if (!p || p->m_channel->currentIndex() < 0) return {};
  QVector<QWidget*> changed;
  // The link mode first: it shows the widgets of the other mode.
  p->m_mode->setCurrentIndex(p->m_mode->currentIndex() == 0 ? 1 : 0);
  changed.append(p->m_mode);
  if (p->m_mode->currentIndex() != 0) {
    // Switches between 45 and 50, so the text differs from what was there whatever the stored
    // value is.
    p->m_tour->setText(QString::number(p->m_tour->text().toInt() == 45 ? 50 : 45));
    changed.append(p->m_tour);
  } else {
    p->m_syncResolution->setChecked(!p->m_syncResolution->isChecked());
    changed.append(p->m_syncResolution);
  }
  // isVisibleTo(p) asks whether the widget would show if the page did, so this also works on a
  // page that is not on screen.
  if (p->m_decode->isVisibleTo(p) && p->m_decode->isEnabled()) {
    // Steps to the next option and wraps round: with seven options, 6 goes to 0, and no selection
    // (-1) also goes to 0.
    p->m_decode->setCurrentIndex((p->m_decode->currentIndex() + 1) % p->m_decode->count());
    changed.append(p->m_decode);
  }
  if (p->m_time->isVisibleTo(p) && p->m_time->isEnabled()) {
    // Moves between indexes 1 and 2, so sync stays on and the index changes. A list locked to zone
    // time is disabled and was skipped by the test above.
    p->m_time->setCurrentIndex(p->m_time->currentIndex() == 2 ? 1 : 2);
    changed.append(p->m_time);
  }
  return changed;
}
