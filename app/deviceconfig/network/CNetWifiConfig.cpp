/*
 * Edits a 452-byte record and fills a list from a separate search answer of up to 32 entries. Two
 * paths meet in completeRecord: fields bound by the table, and the picked entry, which is copied
 * into the record only at save time. Row i of the list stands for entry i of m_search, and
 * m_chosen holds that index until clearList drops it. The key type is kept outside the table:
 * loads set it through setKeyType, which spares the key, while a change by the operator or by a
 * pick goes through onIndexChangedKeyType, which empties it.
 */
#include "network/CNetWifiConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "binding/RecordBytes.h"
#include "framework/DeviceConfigLog.h"
#include "framework/PageButton.h"
#include "network/NetworkPageForm.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace {

constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 150;
constexpr int kEditWidth = 150;
constexpr const char* kWep = "WEP";
constexpr const char* kAddressEditors[] = {"lineEditIPAddress", "lineEditNetMask", "lineEditDefaultGateWay"};

// Indexed by signal level, so the order matters. The context is spelled out because the array
// stands outside the class, while signalText looks the words up with the class's own tr().
constexpr const char* kSignals[] = {
    QT_TRANSLATE_NOOP("CNetWifiConfig", "NoSignal"), QT_TRANSLATE_NOOP("CNetWifiConfig", "VeryLow"),
    QT_TRANSLATE_NOOP("CNetWifiConfig", "Low"),      QT_TRANSLATE_NOOP("CNetWifiConfig", "Good"),
    QT_TRANSLATE_NOOP("CNetWifiConfig", "VeryGood"), QT_TRANSLATE_NOOP("CNetWifiConfig", "Excellent")};

// Unsigned, so that masks and addresses can be combined bit by bit. Byte order does not matter to
// the subnet check, as all three words are read alike.
uint32_t wordAt(const char* record, int size, int offset) {
  return uint32_t(RecordBytes::readInt(record, size, offset, 4, false));
}

// Copies a text field byte for byte up to its first zero, the rest of the
// target field zeroed; never beyond either field.
void copyText(char* to, int toWidth, const char* from, int fromWidth) {
  // strnlen stops at the end of the field when the source has no terminator. A text as long as the
  // target fills it and leaves no zero at the end, so readers must go by the field width. The two
  // fields must not overlap, since the target is cleared before the copy.
  const int length = int(strnlen(from, size_t(std::min(toWidth, fromWidth))));
  std::memset(to, 0, size_t(toWidth));
  std::memcpy(to, from, size_t(length));
}

}  // namespace

RecordTable CNetWifiConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // The SSID changes by a pick only (written by the save's own rule); the
  // key keeps its terminator and is refused when longer.
  // Wi-Fi off leaves key, key type and addresses unusable; DHCP on hands
  // the addresses to the device (a hidden DHCP box still does so).
  const char* wifi = "checkBoxEnableWifi";
  const char* dhcp = "checkBoxEnableNetDHCP";
  const auto address = [&](const char* widget, int offset) {
    return BoundField::ipv4(widget, offset).enabledWhile(wifi).enabledWhileOff(dhcp);
  };
  // The second group holds no fields: it only lets the Wi-Fi switch enable the key type box. The
  // value of that box is written by completeRecord, because it depends on the encryption and on
  // the pick.
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff(wifi, kEnable, 1),
              BoundField::onOff(dhcp, kDhcp, 1).gated(FieldGate{FieldGate::RecordByte, kHasDhcp}),
              BoundField::text("lineEditSSID", kSsid, kSsidWidth).readOnlyField(),
              BoundField::secret("lineEditPPPoEPassWord", kKey, kKeyWidth).enabledWhile(wifi),
              address(kAddressEditors[0], kAddress),
              address(kAddressEditors[1], kMask),
              address(kAddressEditors[2], kGateway),
          }),
      BoundGroup::block(0, {}).enabledWhile(wifi).alsoRuling({"comboBoxKeyType"}),
  };
  table.minimumChanged = 3;
  return table;
}

// Both search buffers get their full 4484 bytes here, the count word and 32 entries of 140.
// m_search starts zeroed, so entryCount() gives 0 before the first answer.
CNetWifiConfig::CNetWifiConfig(QWidget* parent)
    : CConfigPageBase(parent), m_search(kSearchSize, '\0'), m_searchTarget(kSearchSize, '\0') {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetWifiConfig"));
  resize(689, 581);
  initConfigBuffer(kType, &m_record, kSize);
  NetworkPageForm form(this);
  auto* grid = form.grid();

  m_list = form.named(new QTableView(this), "tableViewAPList");
  m_model = new QStandardItemModel(0, 3, this);
  m_model->setHorizontalHeaderLabels({tr("SSID"), tr("AuthMode"), tr("Signal")});
  m_list->setModel(m_model);
  m_list->setMinimumWidth(500);
  m_list->setContextMenuPolicy(Qt::NoContextMenu);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int c = 0; c < 3; ++c) m_list->setColumnWidth(c, kColumnWidth);
  m_list->horizontalHeader()->setStretchLastSection(true);
  m_list->verticalHeader()->setDefaultSectionSize(kRowHeight);
  m_list->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_list->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  grid->addWidget(m_list, 0, 0, 1, 3);
  QToolButton* search = PageButton::make(this, tr("Search"), "toolButtonSearch");
  search->setFixedSize(80, 30);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(search);
  searchRow->addStretch();
  grid->addLayout(searchRow, 1, 0, 1, 3);

  m_enable = form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnableWifi");
  grid->addWidget(m_enable, 3, 0);
  grid->addWidget(form.named(new QCheckBox(tr("DHCP"), this), "checkBoxEnableNetDHCP"), 3, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 4);
  m_ssid = form.named(new QLineEdit(this), "lineEditSSID");
  m_ssid->setMaximumWidth(kEditWidth);
  m_ssid->setContextMenuPolicy(Qt::NoContextMenu);
  m_ssid->setEnabled(false);
  grid->addWidget(form.label("labelSSID", tr("SSID")), 4, 0);
  grid->addWidget(m_ssid, 4, 1);
  m_keyTypeLabel = form.label("labelKeyType", tr("Key Type"));
  m_keyTypes = form.named(new QComboBox(this), "comboBoxKeyType");
  // The order must match kHex (0) and kAscii (1), since the combo index is what gets stored.
  m_keyTypes->addItems({tr("Hex"), tr("ASCII")});
  m_keyTypes->setMaximumWidth(kEditWidth);
  grid->addWidget(m_keyTypeLabel, 6, 0);
  grid->addWidget(m_keyTypes, 6, 1);
  m_key = form.named(new QLineEdit(this), "lineEditPPPoEPassWord");
  // One byte of the 128 is left for the terminator, so at most 127 characters can be typed.
  m_key->setMaxLength(kKeyWidth - 1);
  m_key->setMaximumWidth(kEditWidth);
  m_key->setEchoMode(QLineEdit::Password);
  m_key->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addWidget(form.label("labelPPPoEPassword", tr("Password")), 7, 0);
  grid->addWidget(m_key, 7, 1);
  const std::pair<const char*, const char*> labels[] = {
      {"labelIPAddress", QT_TR_NOOP("IP")},
      {"labelNetWask", QT_TR_NOOP("SubMask")},
      {"labelDefaultGateWay", QT_TR_NOOP("Default GateWay")}};
  for (int i = 0; i < 3; ++i) {
    auto* editor = form.named(new CMyIpAddrEdit(this), kAddressEditors[i]);
    editor->setMinimumHeight(kRowHeight);
    editor->setFixedWidth(kEditWidth);
    grid->addWidget(form.label(labels[i].first, tr(labels[i].second)), 8 + i, 0);
    grid->addWidget(editor, 8 + i, 1);
  }
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 11, 0);
  showKeyType(false);

  // Connected only after the form is built. addItems selects index 0 while m_keyType is kAscii, so
  // an earlier connection would run the slot, and that clears m_key before it has been created.
  connect(m_keyTypes, &QComboBox::currentIndexChanged, this, &CNetWifiConfig::onIndexChangedKeyType);
  connect(search, &QToolButton::clicked, this, &CNetWifiConfig::onbtnSearch);
  connect(m_list, &QTableView::clicked, this, &CNetWifiConfig::onClickedRow);
  bindRecord(recordTable());
}

QString CNetWifiConfig::signalText(int level) {
  return tr(level >= 0 && level < int(std::size(kSignals)) ? kSignals[level] : kSignals[0]);
}

// The count comes from the answer and is not taken as it stands: read as signed, -1 becomes 0, and
// 40 becomes 32. Entry 31 then starts at 4 + 31 * 140 = 4344 and ends exactly at 4484, so loops up
// to this count stay inside m_search.
int CNetWifiConfig::entryCount() const {
  return int(std::clamp<int64_t>(RecordBytes::readInt(m_search.constData(), kSearchSize, 0, 4, true), 0,
                                 kMaxEntries));
}

// The terminator is compared too, so this is an exact, case-sensitive match: "WEP" passes, "WEP2"
// and "wep" do not. The comparison ends at the first difference or at the zero after "WEP", so a
// field without a terminator is not overrun.
bool CNetWifiConfig::encryptionIsWep(const char* at) const {
  return strncmp(at, kWep, size_t(kTextWidth)) == 0;
}

void CNetWifiConfig::showKeyType(bool shown) {
  m_keyTypes->setVisible(shown);
  m_keyTypeLabel->setVisible(shown);
}

void CNetWifiConfig::setKeyType(int index) {
  // Set before the combo moves. setCurrentIndex emits currentIndexChanged at once, and the slot
  // returns early only because the index already equals m_keyType; in the other order the key just
  // loaded would be emptied.
  m_keyType = index;
  m_keyTypes->setCurrentIndex(index);
}

// Empties the rows but leaves m_search as it is, so entryCount() still counts the old answer until
// the next one arrives.
void CNetWifiConfig::clearList() {
  m_model->removeRows(0, m_model->rowCount());
  // A pick names a row of a list that is gone.
  m_chosen = -1;
}

void CNetWifiConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  qCDebug(lcDeviceConfig) << "updateWIFIConfig";
  // Before the base call and the result test, so a failed load drops the pick as well.
  clearList();
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_ssid->setEnabled(false);
  if (!holdsRecord() || nResult == 0) return;
  // The key type a load shows empties no key.
  const bool wep = encryptionIsWep(m_record + kEncryption);
  const auto stored = int(RecordBytes::readInt(m_record, kSize, kKeyType, 4, true));
  // A stored value other than 0 or 1 shows as ASCII, and so does any value when the encryption is
  // not WEP.
  setKeyType(wep && (stored == kHex || stored == kAscii) ? stored : kAscii);
  showKeyType(wep);
}

void CNetWifiConfig::onIndexChangedKeyType(int index) {
  if (index < 0 || index == m_keyType) return;
  // A key of the other type is no key of this one.
  m_key->clear();
  m_keyType = index;
}

void CNetWifiConfig::onbtnSearch() {
  clearList();
  // No row can be clicked while the search runs; ongetSeviceWifiDevices enables the list again.
  m_list->setEnabled(false);
  emit emitSearchWifiDevices(m_searchTarget.data());
}

void CNetWifiConfig::ongetSeviceWifiDevices(const QByteArray& record) {
  m_list->setEnabled(true);
  // Cleared again although onbtnSearch did so, because a second answer would otherwise add its
  // rows below those of the first.
  clearList();
  // Read from the answer's own copy, never more than it holds.
  m_search.fill('\0');
  // A short answer leaves zeros behind it. If 144 bytes arrive with a count of 3, entry 0 is real
  // and rows 1 and 2 show empty texts and "NoSignal", since their level reads as 0.
  std::memcpy(m_search.data(), record.constData(), size_t(std::min<qsizetype>(record.size(), kSearchSize)));
  const int count = entryCount();
  for (int i = 0; i < count; ++i) {
    const int at = 4 + i * kEntrySize;
    const char* entry = m_search.constData() + at;
    const QList<QStandardItem*> cells = {
        new QStandardItem(RecordBytes::readText(m_search.constData(), kSearchSize, at, kSsidWidth)),
        new QStandardItem(
            RecordBytes::readText(m_search.constData(), kSearchSize, at + kEntryAuthentication, kTextWidth)),
        new QStandardItem(signalText(int(RecordBytes::readInt(entry, kEntrySize, kEntrySignal, 4, true))))};
    for (QStandardItem* cell : cells) cell->setTextAlignment(Qt::AlignCenter);
    // Every entry gets a row, even an empty one; skipping any would break the match between row
    // and entry on which onClickedRow relies.
    m_model->appendRow(cells);
  }
}

void CNetWifiConfig::onClickedRow(const QModelIndex& index) {
  if (!index.isValid()) return;
  // Both limits are needed: entryCount() covers the bytes in m_search, and rowCount() covers a
  // list that was cleared while the old answer stayed.
  if (index.row() < 0 || index.row() >= entryCount() || index.row() >= m_model->rowCount()) {
    m_chosen = -1;
    return;
  }
  m_chosen = index.row();
  const int at = 4 + m_chosen * kEntrySize;
  const bool wep = encryptionIsWep(m_search.constData() + at + kEntryEncryption);
  showKeyType(wep);
  // Goes through the combo and not through setKeyType, so if it stood on ASCII the slot runs and
  // empties the key typed for another access point.
  if (wep) m_keyTypes->setCurrentIndex(kHex);
  m_ssid->setText(RecordBytes::readText(m_search.constData(), kSearchSize, at, kSsidWidth));
}

// Adds to the outgoing record what the table does not cover, and returns false to refuse the save.
// The subnet check precedes every write, so a refusal leaves the record as it was passed in.
bool CNetWifiConfig::completeRecord(char* record, int size) {
  const bool wep = encryptionIsWep(record + kEncryption);
  int keyType = wep && m_keyTypes->currentIndex() == kHex && m_enable->isChecked() ? kHex : kAscii;
  const uint32_t mask = wordAt(record, size, kMask);
  // Under a mask ending in 255.0, an address ending in 3.20 and a gateway ending in 3.1 both
  // reduce to 3.0 and pass; a gateway ending in 4.1 gives 4.0 and is refused. A zero mask makes
  // both sides 0 and passes.
  if ((wordAt(record, size, kAddress) & mask) != (wordAt(record, size, kGateway) & mask)) {
    reportProblem(QStringLiteral("lineEditDefaultGateWay"), tr("SetGatewayFailed!"));
    return false;
  }
  if (m_chosen >= 0 && m_chosen < entryCount()) {
    const char* entry = m_search.constData() + 4 + m_chosen * kEntrySize;
    // Judged by the entry, since the value worked out above came from the encryption of the access
    // point the record held before the pick.
    keyType = encryptionIsWep(entry + kEntryEncryption) ? m_keyTypes->currentIndex() : kAscii;
    RecordBytes::writeInt(record, size, kChannelWord, 4, 0);
    copyText(record + kAuthentication, kTextWidth, entry + kEntryAuthentication, kTextWidth);
    copyText(record + kEncryption, kTextWidth, entry + kEntryEncryption, kTextWidth);
    // Copied from the entry's bytes and not from the text shown, so a name that does not survive
    // conversion to text is still saved exactly.
    copyText(record + kSsid, kSsidWidth, entry, kSsidWidth);
    copyText(record + kEntryText, kTextWidth, entry + kEntryTextAt, kTextWidth);
  }
  RecordBytes::writeInt(record, size, kKeyType, 4, keyType);
  return true;
}

QVector<QWidget*> CNetWifiConfig::roundTripEdit(QWidget* page) {
  QVector<QWidget*> changed;
  auto* address = page->findChild<CMyIpAddrEdit*>(QStringLiteral("lineEditIPAddress"));
  // Picks the set whose address differs from the one shown, so the edit is a real change. In both
  // sets address and gateway agree under the mask, as completeRecord demands.
  const bool first = address && address->text() != QLatin1String("192.168.3.20");
  const std::pair<const char*, const char*> values[] = {
      {"lineEditIPAddress", first ? "192.168.3.20" : "192.168.4.20"},
      {"lineEditNetMask", first ? "255.255.255.0" : "255.255.0.0"},
      {"lineEditDefaultGateWay", first ? "192.168.3.1" : "192.168.4.1"}};
  for (const auto& [name, text] : values) {
    if (auto* editor = page->findChild<CMyIpAddrEdit*>(QLatin1String(name))) {
      editor->setText(QLatin1String(text));
      changed << editor;
    }
  }
  return changed;
}
