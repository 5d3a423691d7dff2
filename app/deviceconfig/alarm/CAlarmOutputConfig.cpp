#include "alarm/CAlarmOutputConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <array>
#include <utility>

#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
constexpr int kFirstOutputColumn = 2;
constexpr const char* kFormName = "formName";

template <int K>
bool outputShown(const DeviceConfigContext&, const char* record, int size) {
  return K < CAlarmOutputConfig::shownOutputs(record, size);
}

template <int... K>
constexpr auto outputGates(std::integer_sequence<int, K...>) {
  using Gate = bool (*)(const DeviceConfigContext&, const char*, int);
  return std::array<Gate, sizeof...(K)>{&outputShown<K>...};
}

constexpr auto kOutputGates = outputGates(std::make_integer_sequence<int, CAlarmOutputConfig::kOutputs>());

QByteArray modeButtonName(int output, int mode) {
  return QStringLiteral("radioButton%1_%2").arg(output).arg(mode + 1).toLatin1();
}

}  // namespace

int CAlarmOutputConfig::shownOutputs(const char* record, int size) {
  const int64_t count = RecordBytes::readInt(record, size, kCount, 4, true);
  return count >= 1 && count <= kOutputs ? int(count) : 0;
}

RecordTable CAlarmOutputConfig::recordTable() {
  // The names live as long as the table: the binder keeps the pointers.
  static const QVector<QByteArray> modeNames = [] {
    QVector<QByteArray> names;
    for (int k = 0; k < kOutputs; ++k) names.append(modeButtonName(k + 1, Auto));
    return names;
  }();
  static const QVector<QByteArray> statusNames = [] {
    QVector<QByteArray> names;
    for (int k = 0; k < kOutputs; ++k) names.append(QStringLiteral("checkBox%1").arg(k + 1).toLatin1());
    return names;
  }();
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  for (int k = 0; k < kOutputs; ++k) {
    FieldGate gate{FieldGate::Custom};
    gate.custom = kOutputGates[size_t(k)];
    table.groups.append(
        BoundGroup::block(kEntries + kEntryBytes * k,
                          {BoundField::integer(modeNames[k].constData(), 0, FieldKind::ButtonGroupId),
                           BoundField::onOff(statusNames[k].constData(), kStatus).readOnlyField()})
            .gated(gate));
  }
  table.minimumChanged = 1;
  return table;
}

CAlarmOutputConfig::CAlarmOutputConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmOutputConfig"));
  setWindowTitle(QStringLiteral("CAlarmOutputConfig"));
  resize(617, 324);
  initConfigBuffer(kType, &m_record, kSize);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(40, 40, 40, 40);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(15);
  outer->addLayout(grid);
  auto label = [this](const QString& name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
  };
  grid->addWidget(label(QStringLiteral("labelAlarmMode"), tr("AlarmMode")), 0, 0);
  m_allLabel = label(QStringLiteral("labelAll"), tr("All"));
  grid->addWidget(m_allLabel, 0, 1, Qt::AlignCenter);
  const char* const rowNames[] = {"labelAuto", "labelManual", "labelClosed", "labelStatus"};
  const QString rowTexts[] = {tr("Auto"), tr("Manual"), tr("Closed"), tr("Status")};
  for (int row = 0; row < 4; ++row)
    grid->addWidget(label(QLatin1String(rowNames[row]), rowTexts[row]), row + 1, 0);

  m_modes.resize(3);
  for (int mode = Auto; mode <= Closed; ++mode) {
    auto* all = new QRadioButton(this);
    all->setObjectName(QString::fromLatin1(modeButtonName(0, mode)));
    all->setAutoExclusive(false);
    grid->addWidget(all, mode + 1, 1, Qt::AlignCenter);
    m_all.append(all);
  }
  for (int k = 0; k < kOutputs; ++k) {
    const int column = kFirstOutputColumn + k;
    QLabel* header = label(k == 0 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(k + 1),
                           QString::number(k + 1));
    grid->addWidget(header, 0, column, Qt::AlignCenter);
    m_headers.append(header);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    m_groups.append(group);
    for (int mode = Auto; mode <= Closed; ++mode) {
      auto* button = new QRadioButton(this);
      button->setObjectName(QString::fromLatin1(modeButtonName(k + 1, mode)));
      group->addButton(button, mode);
      grid->addWidget(button, mode + 1, column, Qt::AlignCenter);
      m_modes[mode].append(button);
    }
    auto* status = new QCheckBox(this);
    status->setObjectName(QStringLiteral("checkBox%1").arg(k + 1));
    status->setEnabled(false);
    grid->addWidget(status, 4, column, Qt::AlignCenter);
    m_status.append(status);
  }
  grid->setColumnStretch(kFirstOutputColumn + kOutputs, 1);
  outer->addStretch();

  auto* apply = new QToolButton(this);
  auto* ok = new QToolButton(this);
  auto* cancel = new QToolButton(this);
  apply->setText(tr("Apply"));
  ok->setText(tr("OK"));
  cancel->setText(tr("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // The style names the three buttons alike; their form names stay as a
  // property, which the tests and the round trip go by.
  const std::pair<QToolButton*, const char*> named[] = {
      {apply, "toolButtonApply"}, {ok, "toolButtonOK"}, {cancel, "toolButtonCancel"}};
  for (const auto& [button, name] : named) {
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    button->setProperty(kFormName, QLatin1String(name));
    buttons->addWidget(button);
  }
  outer->addLayout(buttons);

  bindRecord(recordTable());
  for (int k = 0; k < kOutputs; ++k) {
    connect(m_modes[Auto][k], &QRadioButton::toggled, this, &CAlarmOutputConfig::onAutoBtnToggled);
    connect(m_modes[Manual][k], &QRadioButton::toggled, this, &CAlarmOutputConfig::onManualBtnToggled);
    connect(m_modes[Closed][k], &QRadioButton::toggled, this, &CAlarmOutputConfig::onCloseBtnToggled);
  }
  connect(ok, &QToolButton::clicked, this, &CAlarmOutputConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CAlarmOutputConfig::returnToMainPanel);
  connect(apply, &QToolButton::clicked, this, &CAlarmOutputConfig::onApply);
  connect(m_all[Auto], &QRadioButton::toggled, this, &CAlarmOutputConfig::onAutoAllToggled);
  connect(m_all[Manual], &QRadioButton::toggled, this, &CAlarmOutputConfig::onManualAllToggled);
  connect(m_all[Closed], &QRadioButton::toggled, this, &CAlarmOutputConfig::onCloseAllToggled);
}

void CAlarmOutputConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update AlarmOutputConfig";
  // What an earlier count the page could not show locked, this load decides again.
  m_countLocked.release();
  m_shown = nResult == 1 ? shownOutputs(m_record, kSize) : 0;
  const bool allShown = context.alarmOutputs > 1;
  m_allLabel->setVisible(allShown);
  for (QRadioButton* all : m_all) all->setVisible(allShown);
  for (int k = 0; k < kOutputs; ++k) m_headers[k]->setVisible(k < m_shown);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // The binder shows an output by its Auto button; its other buttons follow.
  for (int k = 0; k < kOutputs; ++k) {
    for (int mode = Auto; mode <= Closed; ++mode) m_modes[mode][k]->setVisible(k < m_shown);
    m_status[k]->setVisible(k < m_shown);
    m_status[k]->setEnabled(false);
  }
  syncAllButtons();
  // A count the page cannot show: nothing but Cancel, and no save.
  if (nResult == 1 && m_shown == 0) m_countLocked.lock(this);
}

bool CAlarmOutputConfig::completeRecord(char* record, int size) {
  if (shownOutputs(record, size) == 0) return false;
  // The state is the device's to report: a save clears it for each output.
  for (int k = 0; k < shownOutputs(record, size); ++k)
    RecordBytes::writeInt(record, size, kEntries + kEntryBytes * k + kStatus, 4, 0);
  return true;
}

void CAlarmOutputConfig::onOK() {
  onApply();
  emit returnToMainPanel();
}

void CAlarmOutputConfig::applyToAll(int mode, bool checked) {
  if (!checked || m_applyingAll) return;
  m_applyingAll = true;
  for (int k = 0; k < m_shown; ++k) m_modes[mode][k]->setChecked(true);
  m_applyingAll = false;
  syncAllButtons();
}

void CAlarmOutputConfig::syncAllButtons() {
  if (m_applyingAll) return;
  for (int mode = Auto; mode <= Closed; ++mode) {
    int checked = 0;
    for (QRadioButton* button : m_modes[mode]) checked += button->isChecked() ? 1 : 0;
    const QSignalBlocker block(m_all[mode]);
    m_all[mode]->setChecked(m_shown > 0 && checked == m_shown);
  }
}
