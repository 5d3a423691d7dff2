#include "system/CPTZConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "framework/PageButton.h"
#include "system/SerialLineLists.h"

namespace {

constexpr int kDesignedWidth = 778;
constexpr int kDesignedHeight = 520;
constexpr int kFieldWidth = 100;
constexpr int kRowHeight = 25;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
constexpr int kAddressChars = 4;
constexpr int kAddressBelowZero = 1;

struct StateList {
  int first;
  int count;
  int selectedAt;  // flag
  int numberAt;
};
constexpr StateList kStates[] = {
    {21, 100, CPTZConfig::kOffStateSelected, CPTZConfig::kOffStateNumber},
    {1, 64, CPTZConfig::kPresetSelected, CPTZConfig::kPresetNumber},
    {1, 4, CPTZConfig::kTourSelected, CPTZConfig::kTourNumber},
};

RecordItemList protocolList(int countAt, int firstAt) {
  RecordItemList list;
  list.countAt = countAt;
  list.firstAt = firstAt;
  list.stride = CPTZConfig::kNameBytes;
  list.capacity = CPTZConfig::kNameRoom;
  return list;
}

QVector<BoundField> lineFields(const char* protocol, const char* address, const char* baud, const char* data,
                               const char* stop, const char* parity, const RecordItemList& protocols) {
  QVector<BoundField> fields = {
      BoundField::comboText(protocol, 0, CPTZConfig::kNameBytes).listedIn(protocols),
      // The address rule keeps the text to 0..255 or no number, which is 0.
      BoundField::integer(address, CPTZConfig::kAddress, FieldKind::Int32)
          .range(0, CPTZConfig::kHighestAddress, nullptr),
  };
  fields += SerialLineLists::fields(baud, data, stop, parity, CPTZConfig::kDataBits);
  return fields;
}

bool flag(const char* record, int at) {
  return RecordBytes::readInt(record, CPTZConfig::kSize, at, 1, false) != 0;
}
int32_t number(const char* record, int at) {
  return int32_t(RecordBytes::readInt(record, CPTZConfig::kSize, at, 4, true));
}

}  // namespace

RecordTable CPTZConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = false;
  table.groups = {
      BoundGroup::channelEntries(
          kPtzBlocks, kBlockBytes, kChannelBlocks,
          lineFields("comboBoxProtocol", "lineEditAddress", "comboBoxBaudRate", "comboBoxDataBits",
                     "comboBoxStopBits", "comboBoxPartity", protocolList(kPtzProtocolCount, kPtzProtocols))),
      BoundGroup::channelEntries(
          kRs485Blocks, kBlockBytes, kChannelBlocks,
          lineFields("comboBoxProtocol485", "lineEditAddress485", "comboBoxBaudRate485",
                     "comboBoxDataBits485", "comboBoxStopBits485", "comboBoxPartity485",
                     protocolList(kRs485ProtocolCount, kRs485Protocols))),
  };
  table.minimumChanged = 8;
  return table;
}

CPTZConfig::CPTZConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CPTZConfig"));
  initConfigBuffer(kType, &m_record, kSize);
  resize(kDesignedWidth, kDesignedHeight);

  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(15);
  grid->setContentsMargins(40, 40, 40, 40);
  auto label = [this, grid](int row, int column, const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    grid->addWidget(l, row, column);
    return l;
  };
  auto combo = [this, grid](int row, int column, const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(kFieldWidth);
    box->setMaximumHeight(kRowHeight);
    grid->addWidget(box, row, column);
    return box;
  };
  label(0, 1, "label_7", tr("PTZ"))->setAlignment(Qt::AlignCenter);
  label(0, 2, "label_8", tr("RS485"))->setAlignment(Qt::AlignCenter);
  label(1, 0, "label", tr("Protocol"));
  label(2, 0, "label_2", tr("Address"));
  label(3, 0, "label_3", tr("Baud Rate"));
  label(4, 0, "label_4", tr("Data Bits"));
  label(5, 0, "label_5", tr("Stop Bits"));
  label(6, 0, "label_6", tr("Parity"));
  combo(1, 1, "comboBoxProtocol");
  combo(1, 2, "comboBoxProtocol485");
  m_address = new QLineEdit(this);
  m_address->setObjectName(QStringLiteral("lineEditAddress"));
  m_address->setFixedWidth(kFieldWidth);
  m_address->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addWidget(m_address, 2, 1);
  m_address485 = new QLineEdit(this);
  m_address485->setObjectName(QStringLiteral("lineEditAddress485"));
  m_address485->setMaximumWidth(kFieldWidth);
  grid->addWidget(m_address485, 2, 2);
  for (QLineEdit* edit : {m_address, m_address485}) edit->setMaxLength(kAddressChars);
  SerialLineLists::fill({combo(3, 1, "comboBoxBaudRate"), combo(4, 1, "comboBoxDataBits"),
                         combo(5, 1, "comboBoxStopBits"), combo(6, 1, "comboBoxPartity")},
                        "CPTZConfig");
  SerialLineLists::fill({combo(3, 2, "comboBoxBaudRate485"), combo(4, 2, "comboBoxDataBits485"),
                         combo(5, 2, "comboBoxStopBits485"), combo(6, 2, "comboBoxPartity485")},
                        "CPTZConfig");
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 3);

  m_powerboot = new QCheckBox(tr("Powerboot"), this);
  m_powerboot->setObjectName(QStringLiteral("checkBoxPowerboot"));
  grid->addWidget(m_powerboot, 7, 1);
  m_state = new QComboBox(this);
  m_state->setObjectName(QStringLiteral("comboBoxState"));
  m_state->setMaximumHeight(kRowHeight);
  m_state->addItems({tr("PoweroffState"), tr("PresetState"), tr("TourState")});
  grid->addWidget(m_state, 8, 1);
  m_stateId = new QComboBox(this);
  m_stateId->setObjectName(QStringLiteral("comboBoxStateId"));
  m_stateId->setMaximumHeight(kRowHeight);
  grid->addWidget(m_stateId, 8, 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 2);

  const QSize buttonSize(kButtonWidth, kButtonHeight);
  auto* apply = PageButton::make(this, tr("Apply"), "toolButtonApply", buttonSize);
  auto* ok = PageButton::make(this, tr("OK"), "toolButtonOK", buttonSize);
  auto* cancel = PageButton::make(this, tr("Cancel"), "toolButtonCancel", buttonSize);
  QHBoxLayout* buttons = PageButton::rowFor(grid);
  buttons->addStretch();
  for (QToolButton* button : {apply, ok, cancel}) buttons->addWidget(button);
  grid->addLayout(buttons, 10, 0, 1, 5);

  bindRecord(recordTable());
  connect(ok, &QToolButton::clicked, this, &CPTZConfig::onOK);
  connect(apply, &QToolButton::clicked, this, &CPTZConfig::onApply);
  connect(cancel, &QToolButton::clicked, this, &CPTZConfig::returnToMainPanel);
  connect(m_address, &QLineEdit::textChanged, this, [this] { applyAddressRule(m_address); });
  connect(m_address485, &QLineEdit::textChanged, this, [this] { applyAddressRule(m_address485); });
  connect(m_state, &QComboBox::currentIndexChanged, this, &CPTZConfig::OnCbnSelchangeComboState);
  connect(m_powerboot, &QCheckBox::stateChanged, this, &CPTZConfig::onPowerbootEnabled);
  // The power-up rows are the page's own editors: their changes are edits.
  const auto edited = [this] {
    if (!m_showingRecord) noteOwnEdit();
  };
  connect(m_powerboot, &QCheckBox::stateChanged, this, edited);
  connect(m_state, &QComboBox::currentIndexChanged, this, edited);
  connect(m_stateId, &QComboBox::currentIndexChanged, this, edited);
}

QString CPTZConfig::correctedAddress(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) return text;
  if (value > CPTZConfig::kHighestAddress) return QString::number(CPTZConfig::kHighestAddress);
  if (value < 0) return QString::number(kAddressBelowZero);
  return text;
}

void CPTZConfig::applyAddressRule(QLineEdit* edit) {
  const QString corrected = correctedAddress(edit->text());
  if (corrected != edit->text()) edit->setText(corrected);
}

bool CPTZConfig::channelInRecord() const {
  const int channel = DeviceConfigContext::instance().channel;
  return channel >= 0 && channel < kChannelBlocks;
}

void CPTZConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "Update PTZ Config";
  const bool offered = flag(m_record, kPowerUpOffered);
  for (QWidget* w :
       {static_cast<QWidget*>(m_powerboot), static_cast<QWidget*>(m_state), static_cast<QWidget*>(m_stateId)})
    w->setVisible(offered);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (!offered) return;
  // The last selected state shows: tour over preset over power-off state.
  int state = -1;
  for (int s : {OffState, Preset, Tour})
    if (flag(m_record, kStates[s].selectedAt)) state = s;
  m_showingRecord = true;
  m_powerboot->setChecked(state >= 0);
  showState(std::max(state, 0), state >= 0 ? storedIndex(state) : 0);
  m_showingRecord = false;
  onPowerbootEnabled(state >= 0 ? Qt::Checked : Qt::Unchecked);
  m_shownPowerUp = powerUpChoice();
  noteOwnEdit();
}

std::pair<int, int> CPTZConfig::powerUpChoice() const {
  // The state and number count only while power-up is on: that is all a save writes.
  if (!m_powerboot->isChecked()) return {-1, 0};
  return {m_state->currentIndex(), std::max(0, m_stateId->currentIndex())};
}

bool CPTZConfig::hasOwnEdits() const {
  return flag(m_record, kPowerUpOffered) && !m_showingRecord && powerUpChoice() != m_shownPowerUp;
}

void CPTZConfig::showState(int state, int index) {
  {
    const QSignalBlocker quiet(m_state);
    m_state->setCurrentIndex(state);
  }
  ChangeStateID();
  m_stateId->setCurrentIndex(std::clamp(index, 0, std::max(0, m_stateId->count() - 1)));
}

int CPTZConfig::storedIndex(int state) const {
  if (state < 0 || state >= int(std::size(kStates)) || !flag(m_record, kStates[state].selectedAt)) return 0;
  return std::max(0, number(m_record, kStates[state].numberAt) - kStates[state].first);
}

void CPTZConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CPTZConfig::onPowerbootEnabled(int state) {
  // After a failed read they stay locked with the rest of the form.
  m_state->setEnabled(state != 0 && holdsRecord());
  m_stateId->setEnabled(state != 0 && holdsRecord());
}

void CPTZConfig::ChangeStateID() {
  m_stateId->clear();
  const int state = m_state->currentIndex();
  if (state < 0 || state >= int(std::size(kStates))) return;
  for (int i = 0; i < kStates[state].count; ++i)
    m_stateId->addItem(QString::number(kStates[state].first + i));
}

void CPTZConfig::OnCbnSelchangeComboState(int index) {
  if (index < 0) return;
  ChangeStateID();
  m_stateId->setCurrentIndex(std::clamp(storedIndex(index), 0, std::max(0, m_stateId->count() - 1)));
}

bool CPTZConfig::completeRecord(char* record, int size) {
  // The address goes as the edit shows it: a stored 1000 was shown as 255
  // and is saved so.
  if (channelInRecord()) {
    const int channel = DeviceConfigContext::instance().channel;
    RecordBytes::writeInt(record, size, kPtzBlocks + channel * kBlockBytes + kAddress, 4,
                          m_address->text().toInt());
    RecordBytes::writeInt(record, size, kRs485Blocks + channel * kBlockBytes + kAddress, 4,
                          m_address485->text().toInt());
  }
  if (flag(record, kPowerUpOffered)) storePowerUp(record, size);
  return true;
}

void CPTZConfig::storePowerUp(char* record, int size) const {
  auto setFlag = [&](int at, bool on) { RecordBytes::writeInt(record, size, at, 1, on ? 1 : 0); };
  auto setNumber = [&](int at, int value) { RecordBytes::writeInt(record, size, at, 4, value); };
  const int chosen = m_powerboot->isChecked() ? m_state->currentIndex() : -1;
  for (int s : {OffState, Preset, Tour}) {
    if (s == chosen) continue;
    // Another state's flag is cleared and its number goes back to the first.
    if (chosen < 0 || flag(record, kStates[s].selectedAt)) {
      setFlag(kStates[s].selectedAt, false);
      setNumber(kStates[s].numberAt, kStates[s].first);
    }
  }
  setFlag(kPowerUpEnabled, chosen >= 0);
  if (chosen < 0 || chosen >= int(std::size(kStates))) return;
  setFlag(kStates[chosen].selectedAt, true);
  setNumber(kStates[chosen].numberAt, kStates[chosen].first + std::max(0, m_stateId->currentIndex()));
}
