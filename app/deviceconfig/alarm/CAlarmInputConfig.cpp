/*
 * Edits the alarm inputs of the bound channel, for which the record offers up to two entries: a
 * local one and a camera's. onUpdateConfig works out both from the record's header, fills the type
 * list, and moves the hidden entry selector before the base class handles the load. The binder's
 * groups follow that selector while the page's own code goes by m_entry, so the two must move
 * together. The period is outside the field table: its dialog is filled from m_record, and
 * onGetAlarmPeriod copies the result back.
 */
#include "alarm/CAlarmInputConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstring>

#include "alarm/AlarmPageForm.h"
#include "alarm/CPtzActivationList.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "editors/WeekSchedule.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"

namespace {

namespace L = AlarmLinkage;
using Page = CAlarmInputConfig;

// The first row of switches, after the linkage rows from row 5 on.
constexpr int kSwitchRow = 11;
constexpr int kIntervalMax = 600;
constexpr int kButtonHeight = 30;
constexpr int kButtonRow = 15;
// Named in the widget, the entry group, the PTZ group and the form rule, which must all mean the
// same combo.
constexpr const char* kEntrySelector = "comboBoxAlarmEntry";

int64_t headerWord(const char* record, int size, int at) {
  return RecordBytes::readInt(record, size, at, 4, true);
}

int entryBase(int entry) { return Page::kEntries + Page::kEntryBytes * entry; }

// Gates both groups with the same tests that fill the type list, so fields are offered exactly
// when the list has an item.
bool anyEntryOffered(const DeviceConfigContext& context, const char* record, int size) {
  return Page::localEntryOffered(record, size, context.channel) >= 0 ||
         Page::ipcEntryOffered(record, size, context.channel) >= 0;
}

// The PTZ table lies inside the entry, so its place moves by kEntryBytes with each selector row. A
// row outside the entries, such as the -1 of an empty choice, has no place.
int ptzAt(const DeviceConfigContext&, int row) {
  if (row < 0 || row >= Page::kEntryCount) return -1;
  return entryBase(row) + Page::kLinkage + L::kPtzTable;
}

}  // namespace

// Only the block's offset depends on the entry. Counts and support bytes sit at fixed places in
// the record, which is why layout(0) serves wherever the block's position doesn't matter.
AlarmLinkage::Layout CAlarmInputConfig::layout(int entry) {
  L::Layout l;
  l.block = entryBase(entry) + kLinkage;
  // An offset, not a switch: 0 means the record's first byte, while -1 would mean that the row is
  // always shown.
  l.supportPhoneReport = 0;
  l.supportBuzzer = 3;
  l.supportFtp = 4;
  l.supportWriteLog = 5;
  l.supportPtz = 8;
  l.supportRecord = 9;
  l.supportSnapshot = 10;
  l.channelCount = kDigitalChannels;
  l.channelCount2 = kAnalogChannels;
  l.alarmOutCount = kAlarmOutputs;
  l.phoneReportBelow = true;
  return l;
}

// With 4 local inputs, channels 0 to 3 get the local entry and channel 4 gets -1.
int CAlarmInputConfig::localEntryOffered(const char* record, int size, int channel) {
  const int64_t local = headerWord(record, size, kLocalInputs);
  return local != 0 && local > channel ? kLocalEntry : -1;
}

// Cameras are numbered after the analog channels: with 8 analog ones, channel 10 has entry 2 and
// channel 7 has none. The difference is taken in 64 bits, so an odd count in the record can't
// overflow it. A channel may have a local entry as well.
int CAlarmInputConfig::ipcEntryOffered(const char* record, int size, int channel) {
  const int64_t digital = headerWord(record, size, kDigitalChannels);
  const int64_t analog = headerWord(record, size, kAnalogChannels);
  const int64_t entry = int64_t(channel) - analog;
  // A channel past the cameras' 64 entries has none: never written.
  if (digital <= 0 || channel < 0 || entry < 0 || entry >= kIpcEntries) return -1;
  return int(entry);
}

RecordTable CAlarmInputConfig::recordTable() {
  const FieldGate offered{FieldGate::Custom, 0, false, &anyEntryOffered};
  QVector<BoundField> entry{
      BoundField::onOff("checkBoxEnable", kEnable, 1),
      // A contact type outside the list selects nothing and is carried.
      BoundField::combo("comboBoxType", kSensorType),
      BoundField::integer("lineEditInterval", kLinkage + L::kInterval, FieldKind::Int32),
  };
  // The shared fields count from the start of the linkage block but the group counts from the
  // start of an entry, so each moves by kLinkage.
  entry += L::shifted(L::fields(layout(0)), kLinkage);
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::selectorEntries(kEntrySelector, kEntries, kEntryBytes, kEntryCount, entry)
          .droppingEditOnSwitch()
          .gated(offered),
      L::ptzGroup(layout(0)).movingWith(&ptzAt, kEntrySelector).gated(offered),
  };
  // The entry's Enable rules every row of the page; the alarm type row and
  // the buttons always work.
  table.formRule = FormRule{EnableRule{"checkBoxEnable"},
                            {"comboBoxAlarmType", "labelAlarmType", kEntrySelector, "toolButtonApply",
                             "toolButtonOK", "toolButtonCancel"}};
  table.minimumChanged = 6;
  return table;
}

CAlarmInputConfig::CAlarmInputConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmInputConfig"));
  m_period = new CAlarmPeriod(this);
  // Not modal: the page stays usable while the dialog is open.
  m_period->setModal(false);
  initConfigBuffer(kType, &m_record, kSize);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 20, 20);
  grid->setSpacing(12);
  auto label = [this](const char* name, const QString& text) {
    return AlarmPageForm::label(this, name, text);
  };
  m_alarmType = new QComboBox(this);
  m_alarmType->setObjectName(QStringLiteral("comboBoxAlarmType"));
  m_alarmType->setMinimumWidth(140);
  m_entrySelector = new QComboBox(this);
  m_entrySelector->setObjectName(QLatin1String(kEntrySelector));
  // One item per entry, so that an index is the entry number and any offered entry can be
  // selected.
  for (int i = 0; i < kEntryCount; ++i) m_entrySelector->addItem(QString::number(i));
  m_entrySelector->hide();
  grid->addWidget(label("labelAlarmType", tr("AlarmType")), 0, 0);
  grid->addWidget(m_alarmType, 0, 1);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 1, 0, 1, 2);
  auto* type = new QComboBox(this);
  type->setObjectName(QStringLiteral("comboBoxType"));
  type->addItem(tr("Normal Close"));
  type->addItem(tr("Normal Open"));
  grid->addWidget(label("labelType", tr("Type")), 2, 0);
  grid->addWidget(type, 2, 1);
  auto* period = new QToolButton(this);
  period->setText(tr("Setting"));
  grid->addWidget(label("labelPeriod", tr("Period")), 3, 0);
  grid->addWidget(period, 3, 1);
  auto* interval = new QLineEdit(this);
  interval->setObjectName(QStringLiteral("lineEditInterval"));
  interval->setValidator(new QIntValidator(0, kIntervalMax, interval));
  grid->addWidget(label("label", tr("Interval")), 4, 0);
  grid->addWidget(interval, 4, 1);
  grid->addWidget(label("label_2", tr("Seconds")), 4, 2);
  // Kept because the page itself sets the list's channel count and visibility on each load.
  m_ptz = L::addRows(this, grid, 5, layout(0));
  // Shown by no load: the device keeps these switches, a save carries them.
  // The mobile message beside the FTP switch, the multimedia one beside
  // the phone report.
  for (QWidget* hidden :
       {L::addSwitch(this, grid, kSwitchRow + 1, 4, "comboBoxMobileMsg", "labelMobileMsg", "MobileMsg"),
        L::addSwitch(this, grid, kSwitchRow + 2, 2, "comboBoxMultiMedia", "labelMultiMedia", "MultiMedia")})
    hidden->hide();
  // addSwitch returns only the combo, so the labels are found by name.
  for (const char* name : {"labelMobileMsg", "labelMultiMedia"}) {
    if (QWidget* l = findChild<QWidget*>(QLatin1String(name))) l->hide();
  }
  const QVector<QAbstractButton*> buttons = AlarmPageForm::addButtons(
      this, grid, kButtonRow, 6, {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}, false,
      kButtonHeight);
  // The row above the buttons takes the spare height and keeps them at the bottom.
  grid->setRowStretch(kButtonRow - 1, 1);
  grid->setColumnStretch(5, 1);
  AlarmPageForm::restyle(period, "toolButtoPeriodSetting");

  // The table refers to widgets by name, so binding waits until all of them are made and named.
  bindRecord(recordTable());
  keepUsableWithoutRecord({m_alarmType});
  connect(period, &QToolButton::clicked, this, &CAlarmInputConfig::onBtnPeriodSetting);
  connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, &CAlarmInputConfig::onGetAlarmPeriod);
  connect(buttons[0], &QAbstractButton::clicked, this, &CAlarmInputConfig::onApply);
  connect(buttons[1], &QAbstractButton::clicked, this, &CAlarmInputConfig::onOK);
  connect(buttons[2], &QAbstractButton::clicked, this, &CAlarmInputConfig::returnToMainPanel);
  connect(m_alarmType, &QComboBox::currentIndexChanged, this, &CAlarmInputConfig::onAlarmTypeSelected);
}

// Must match the order in which onUpdateConfig adds the items. Index 0 is the local entry if there
// is one; without it the camera's entry moves up to index 0. The result is -1 when nothing is
// offered.
int CAlarmInputConfig::entryOf(int typeIndex) const {
  if (typeIndex < 0) return -1;
  if (typeIndex == 0 && m_localEntry >= 0) return m_localEntry;
  return m_ipcEntry;
}

void CAlarmInputConfig::closePeriodDialog() {
  // The dialog edits the entry it was opened for; once another entry shows
  // its OK would write there, so it goes without writing.
  m_periodEntry = -1;
  // With m_periodEntry already cleared, onGetAlarmPeriod would ignore a signal sent during the
  // cancel.
  if (m_period->isVisible()) m_period->onbtnCancel();
}

// Order matters: the selector must stand on the right entry before the base class runs, and
// showEntry comes last because it sets rows and the enable box according to what was loaded.
void CAlarmInputConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  // An answer for another record type, or for a device or channel since left, must not touch the
  // page.
  if (nType != configType() || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update AlarmInputConfig";
  closePeriodDialog();
  m_localEntry = localEntryOffered(m_record, kSize, nChannel);
  m_ipcEntry = ipcEntryOffered(m_record, kSize, nChannel);
  {
    // Rebuilt quietly: the list is the record's offer, not the operator's choice.
    const QSignalBlocker block(m_alarmType);
    m_alarmType->clear();
    if (m_localEntry >= 0) m_alarmType->addItem(tr("Local Alarm"));
    if (m_ipcEntry >= 0) m_alarmType->addItem(tr("IPC Alarm"));
    // Every load returns to the first entry offered, local before camera.
    m_alarmType->setCurrentIndex(m_alarmType->count() > 0 ? 0 : -1);
  }
  const bool typeRow = m_record[kSupportAlarmType] != 0;
  m_alarmType->setVisible(typeRow);
  if (QWidget* l = findChild<QWidget*>(QStringLiteral("labelAlarmType"))) l->setVisible(typeRow);
  // Taken directly, since the blocked list could not trigger onAlarmTypeSelected. It also holds
  // while the type row is hidden.
  m_entry = entryOf(m_alarmType->currentIndex());
  {
    const QSignalBlocker block(m_entrySelector);
    // With nothing offered the selector rests on entry 0, but m_entry stays -1 and completeRecord
    // then refuses the save.
    m_entrySelector->setCurrentIndex(m_entry >= 0 ? m_entry : 0);
  }
  m_ptz->setChannelCount(L::channelCount(layout(0), m_record, kSize));
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  showEntry(m_entry);
}

// Entry -1 borrows entry 0's layout just to set the rows, with the PTZ list hidden and the period
// left alone.
void CAlarmInputConfig::showEntry(int entry) {
  const L::Layout l = layout(entry >= 0 ? entry : 0);
  m_ptz->setRowVisible(entry >= 0 && m_record[l.supportPtz] != 0);
  L::syncRows(this, l, m_record, kSize);
  if (entry >= 0) m_period->setAlarmPeriod(m_record + l.block + L::kAlarmPeriod);
  // The enable box has a rule of its own: a camera's input is switched on
  // and off from here only where the device allows it.
  if (!holdsRecord()) return;
  const bool ipcShown = entry >= 0 && entry != kLocalEntry;
  // The local entry can always be switched, a camera's only if kSupportIpcEnable is set, and
  // without an entry the box is off.
  m_enable->setEnabled(entry >= 0 && (!ipcShown || m_record[kSupportIpcEnable] != 0));
}

void CAlarmInputConfig::onAlarmTypeSelected(int index) {
  const int entry = entryOf(index);
  // Choosing the entry already shown does nothing, so its unsaved edit survives.
  if (entry < 0 || entry == m_entry) return;
  closePeriodDialog();
  // Set before the selector moves, so that whatever its signal sets off already finds the new
  // entry. The signal is not blocked here, unlike during a load, because the binder has to notice
  // the switch.
  m_entry = entry;
  // The binder drops the unsaved edit of the entry left and shows this one.
  m_entrySelector->setCurrentIndex(entry);
  showEntry(entry);
}

bool CAlarmInputConfig::completeRecord(char* record, int size) {
  // Nothing offered for this channel: there is no entry to write.
  if (m_entry < 0) return false;
  // Derives the enable bytes of the shown entry alone; the other entries' bytes are not touched
  // here.
  L::completeRecord(layout(m_entry), record, size);
  return true;
}

void CAlarmInputConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CAlarmInputConfig::onBtnPeriodSetting() {
  if (m_entry < 0) return;
  // The dialog isn't modal, so the page may change entry while it is open; this remembers whose
  // period it holds.
  m_periodEntry = m_entry;
  // Read from the record at each opening, so changes left in a cancelled dialog don't come back.
  m_period->setAlarmPeriod(m_record + layout(m_entry).block + L::kAlarmPeriod);
  m_period->show();
  m_period->raise();
}

// Takes the period only if the dialog was opened for the entry still shown. Clearing m_periodEntry
// afterwards makes a second signal without a new opening do nothing.
void CAlarmInputConfig::onGetAlarmPeriod() {
  if (m_periodEntry < 0 || m_periodEntry != m_entry) return;
  std::memcpy(m_record + layout(m_periodEntry).block + L::kAlarmPeriod, m_period->alarmPeriod().constData(),
              WeekSchedule::kWeekBytes);
  m_periodEntry = -1;
  // The bytes changed without any bound widget, so the binder has to be told that there is
  // something to save.
  if (binder()) binder()->noteEdit();
}
