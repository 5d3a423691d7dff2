/*
 * Edits the platform registration in two ways: plain fields go through the record table, while the
 * channel and alarm ID tables are handled by the page, one entry at a time. A box picks the entry,
 * showEntry loads it from the config buffer, and storeEntry writes it back when the operator moves
 * on or the page saves. Each table remembers its current entry and the texts last shown, which
 * lets hasOwnEdits tell a change from a load. Texts are loaded with signals blocked, so that
 * filling the form is not taken for an edit.
 */
#include "network/CNetSPVMNConfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>

#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "network/NetworkCapability.h"
#include "network/NetworkPageForm.h"

namespace {
constexpr int kListHeight = 25;

BoundField platformText(const char* widget, int offset) {
  return BoundField::text(widget, offset, CNetSPVMNConfig::kTextWidth).fullWidth();
}
}  // namespace

RecordTable CNetSPVMNConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // Empty ports and numbers are 0; the ports are 16-bit.
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBoxEnable", kEnable, 1),
              platformText("lineEditSerSerialNo", kServerId),
              platformText("lineEditSerDNS", kDomain),
              platformText("lineEditSerIP", kServerAddress),
              BoundField::integer("lineEditSerPort", kServerPort, FieldKind::UInt16).range(0, 65535, nullptr),
              platformText("lineEditDevNo", kDeviceId),
              BoundField::secret("lineEditRegPasswd", kPassword, kTextWidth).fullWidth(),
              BoundField::integer("lineEditLocalSer", kLocalPort, FieldKind::UInt16).range(0, 65535, nullptr),
              BoundField::integer("lineEditEffect", kValidity, FieldKind::Int32)
                  .range(INT32_MIN, INT32_MAX, nullptr),
              BoundField::integer("lineEditHeartBeat", kHeartbeat, FieldKind::Int32)
                  .range(INT32_MIN, INT32_MAX, nullptr),
          })
          .enabledWhile("checkBoxEnable")
          // The SIP address and the ID tables are the page's own editors.
          .alsoRuling({"lineEditSip", "comboBoxChannel", "lineEditChanSerialNo", "lineEditChannelAlarmLevel",
                       "comboBoxAlarm", "lineEditAlarmSerialNo", "lineEditAlarmLevel"})};
  table.minimumChanged = 8;
  return table;
}

CNetSPVMNConfig::CNetSPVMNConfig(QWidget* parent) : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetSPVMNConfig"));
  resize(730, 505);
  addTextRow("labelSerSerialNo", tr("SerSerialNo"), "lineEditSerSerialNo", kTextWidth);
  addTextRow("labelSerDNS", tr("SerDomain"), "lineEditSerDNS", kTextWidth);
  addTextRow("labelSerIP", tr("SerIP"), "lineEditSerIP", kTextWidth);
  addNumberRow("labelSerPort", tr("SerPort"), "lineEditSerPort", 1, 65535);
  addTextRow("labelDevNo", tr("DevNo"), "lineEditDevNo", kTextWidth);
  addTextRow("labelRegPasswd", tr("RegPasswd"), "lineEditRegPasswd", kTextWidth)
      ->setEchoMode(QLineEdit::Password);
  addNumberRow("labelLocalSer", tr("LocalSer"), "lineEditLocalSer", 1, 65535);
  addNumberRow("labelRegEffect", tr("RegEffect"), "lineEditEffect", INT_MIN, INT_MAX);
  addNumberRow("labelHeartBeat", tr("HeartBeat"), "lineEditHeartBeat", INT_MIN, INT_MAX);
  // Shown where the device offers it; no record field holds it.
  m_sipRows << addTextRow("labelSip", tr("SipIP"), "lineEditSip", kTextWidth);
  // The label is collected with its edit so that onUpdateConfig can show or hide the row as a
  // whole.
  m_sipRows << findChild<QLabel*>(QStringLiteral("labelSip"));
  NetworkPageForm form(this);
  grid()->addWidget(form.label("label_16", QString(80, QLatin1Char('-'))), grid()->rowCount(), 0, 1, 2);
  // Builds the three rows of one ID table, an entry box, an ID and an alarm level, and keeps the
  // widgets in the Table passed by reference. Channels and alarms share it and differ in names and
  // record offsets.
  const auto table = [&](Table& t, const char* box, const char* boxLabel, const QString& boxCaption,
                         const char* id, const char* idLabel, const QString& idCaption, const char* level,
                         const char* levelLabel) {
    t.box = form.named(new QComboBox(this), box);
    t.box->setFixedHeight(kListHeight);
    addRow(boxLabel, boxCaption, t.box);
    t.id = addTextRow(idLabel, idCaption, id, kTextWidth);
    t.level = addNumberRow(levelLabel, tr("AlarmLevel"), level, INT_MIN, INT_MAX);
  };
  table(m_channels, "comboBoxChannel", "labelChannel", tr("Channel"), "lineEditChanSerialNo",
        "labelChanSerialNo", tr("ChanSerialNo"), "lineEditChannelAlarmLevel", "labelChannelAlarmLevel");
  table(m_alarms, "comboBoxAlarm", "labelAlarm", tr("Alarm"), "lineEditAlarmSerialNo", "labelAlarmSerialNo",
        tr("AlarmSerialNo"), "lineEditAlarmLevel", "labelAlarmLevel");
  // Start offsets of the two arrays behind each table: entry n has its ID at idsAt + n *
  // kTextWidth and its level at levelsAt + n * 4.
  m_channels.idsAt = kChannelIds;
  m_channels.levelsAt = kChannelLevels;
  m_alarms.idsAt = kAlarmIds;
  m_alarms.levelsAt = kAlarmLevels;
  for (const char* name : {"labelAlarm", "comboBoxAlarm", "labelAlarmSerialNo", "lineEditAlarmSerialNo",
                           "labelAlarmLevel", "lineEditAlarmLevel"})
    m_alarmRows << findChild<QWidget*>(QLatin1String(name));
  connect(m_channels.box, &QComboBox::currentIndexChanged, this,
          &CNetSPVMNConfig::onChangeCurrentIndexChannel);
  connect(m_alarms.box, &QComboBox::currentIndexChanged, this, &CNetSPVMNConfig::onChangeCurrentIndexAlarm);
  // The tables are the page's own editors: their changes are edits.
  for (QLineEdit* edit : {m_channels.id, m_channels.level, m_alarms.id, m_alarms.level})
    connect(edit, &QLineEdit::textChanged, this, &CNetSPVMNConfig::noteOwnEdit);
  finish(recordTable());
}

// Sets which rows are visible and fills both tables from the device context and the config buffer,
// and only then passes the result to the base.
void CNetSPVMNConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  for (QWidget* row : std::as_const(m_sipRows))
    row->setVisible(context.capability(NetworkCapability::kSipAddress));
  for (QWidget* row : std::as_const(m_alarmRows)) row->setVisible(context.alarmInputs > 0);
  // The device's counts, held to the tables' entries.
  loadTable(m_channels, context.channelCount());
  loadTable(m_alarms, context.alarmInputs);
  CNetSwitchedPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

// Rebuilds the box for a device with count entries; a negative count becomes 0 and a large one
// stops at kEntries. "All" is added last, so its index equals table.count: with 4 entries they
// take 0 to 3 and "All" is 4. With no entries "All" stands alone and the edits are emptied.
void CNetSPVMNConfig::loadTable(Table& table, int count) {
  table.count = std::clamp(count, 0, kEntries);
  table.current = -1;
  {
    // Without the block, the first addItem would select index 0 and run switchEntry, which notes
    // an edit the operator never made.
    const QSignalBlocker block(table.box);
    table.box->clear();
    for (int i = 0; i < table.count; ++i) table.box->addItem(QStringLiteral("%1").arg(i + 1));
    table.box->addItem(tr("All"));
    table.box->setCurrentIndex(0);
  }
  if (table.count > 0) {
    showEntry(table, 0);
  } else {
    showTexts(table, QString(), QString());
  }
}

// Fills both edits silently and records the texts as the baseline for hasOwnEdits.
void CNetSPVMNConfig::showTexts(Table& table, const QString& id, const QString& level) {
  const QSignalBlocker quietId(table.id);
  const QSignalBlocker quietLevel(table.level);
  table.id->setText(id);
  table.level->setText(level);
  // Read back from the edits, not copied from the arguments: a line edit can cut a text to its
  // maximum length, and the cut text would then look like a change.
  table.shownId = table.id->text();
  table.shownLevel = table.level->text();
}

void CNetSPVMNConfig::showEntry(Table& table, int entry) {
  table.current = entry;
  showTexts(
      table, RecordBytes::readText(configBuffer(), kSize, table.idsAt + entry * kTextWidth, kTextWidth),
      QString::number(RecordBytes::readInt(configBuffer(), kSize, table.levelsAt + entry * 4, 4, true)));
}

// Compares the texts with the baseline, so typing something and undoing it is no edit. It sees
// just the entry on show; entries left earlier are already in the buffer.
bool CNetSPVMNConfig::hasOwnEdits() const {
  for (const Table* table : {&m_channels, &m_alarms})
    if (table->id->text() != table->shownId || table->level->text() != table->shownLevel) return true;
  return false;
}

// Writes the edits' texts into one entry of the given record, which is the page's buffer on a
// switch and the save's record in completeRecord. An entry of -1, as loadTable sets it, or one
// past the count writes nothing. A level that is empty or not a number is stored as 0, as toInt
// returns.
void CNetSPVMNConfig::storeEntry(const Table& table, int entry, char* record) const {
  if (entry < 0 || entry >= table.count) return;
  RecordBytes::writeText(record, kSize, table.idsAt + entry * kTextWidth, kTextWidth, table.id->text(),
                         RecordBytes::TextFill::FullWidth);
  RecordBytes::writeInt(record, kSize, table.levelsAt + entry * 4, 4, table.level->text().toInt());
}

void CNetSPVMNConfig::switchEntry(Table& table, int index) {
  // Going from "All" back to the entry it was opened from also ends here, so the texts typed
  // meanwhile stay in the edits.
  if (index < 0 || index == table.current) return;
  // Must come before showEntry, which overwrites the edits and the current entry.
  storeEntry(table, table.current, configBuffer());
  // The entry left keeps its edits in the record: they count as the form's.
  noteOwnEdit();
  // "All" keeps the edits shown and the entry they came from.
  if (index >= table.count) return;
  showEntry(table, index);
  // showEntry blocks the edits' signals, so the page has to be told by hand after the new entry is
  // shown.
  noteOwnEdit();
}

void CNetSPVMNConfig::onChangeCurrentIndexChannel(int index) { switchEntry(m_channels, index); }

void CNetSPVMNConfig::onChangeCurrentIndexAlarm(int index) { switchEntry(m_alarms, index); }

// With "All" selected, the one ID and level on show are written to each entry from 0 to count - 1;
// with a count of 0 the loop writes nothing. Otherwise just the current entry is stored.
void CNetSPVMNConfig::storeTable(const Table& table, char* record) const {
  if (table.box->currentIndex() == table.count) {
    for (int entry = 0; entry < table.count; ++entry) storeEntry(table, entry, record);
  } else {
    storeEntry(table, table.current, record);
  }
}

// Adds the ID tables to the record being saved, since the bound fields do not cover them. It does
// not refuse a save.
bool CNetSPVMNConfig::completeRecord(char* record, int) {
  storeTable(m_channels, record);
  storeTable(m_alarms, record);
  return true;
}
