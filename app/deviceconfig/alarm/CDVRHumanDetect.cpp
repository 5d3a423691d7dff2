#include "alarm/CDVRHumanDetect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cstring>

#include "alarm/AlarmPageForm.h"
#include "alarm/CChannelAlarmPage.h"
#include "alarm/CPtzActivationList.h"
#include "binding/ConfigRecordBinder.h"
#include "editors/CAlarmPeriod.h"
#include "editors/WeekSchedule.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"

namespace {

namespace L = AlarmLinkage;
using Page = CDVRHumanDetect;

constexpr int kIntervalMax = 600;
constexpr int kButtonRow = 15;

int entryBase(int entry) { return Page::kEntries + Page::kEntryBytes * entry; }

int ptzAt(const DeviceConfigContext& context, int) {
  const int entry = Page::entryOf(context);
  return entry < 0 ? -1 : entryBase(entry) + Page::kLinkage + L::kPtzTable;
}

}  // namespace

int CDVRHumanDetect::entryOf(const DeviceConfigContext& context) {
  const int entry = context.channel < 0 ? 0 : context.channel;
  return entry < kEntryCount ? entry : -1;
}

AlarmLinkage::Layout CDVRHumanDetect::layout(int entry) {
  // The header of the channel alarm records, with the block in the entry.
  AlarmLinkage::Layout l = CChannelAlarmPage::sharedLayout(entryBase(entry) + kLinkage);
  l.cameraLightsAtMessage = true;
  l.alarmOutSeconds = "labelSecondsAlarmOut";
  l.recordSeconds = "labelSecondsRecord";
  l.switches = AlarmLinkage::Switches::MessageFirst;
  l.alarmSoundWithBuzzer = true;
  return l;
}

RecordTable CDVRHumanDetect::recordTable() {
  QVector<BoundField> entry{
      BoundField::onOff("checkBoxEnable", kEnable, 1),
      // A stored time outside 1..50 shows at the nearer end and is carried until changed.
      BoundField::integer("spinBoxWanderingTime", kWanderingTime, FieldKind::Int32),
      // A level outside 1..6 selects nothing and is carried.
      AlarmPageForm::sensitivityField("comboBoxSensitivity", kSensitivity)
          .gated({FieldGate::Capability, kCapSensitivity}),
      BoundField::integer("lineEditInterval", kLinkage + L::kInterval, FieldKind::Int32),
  };
  QVector<BoundField> block = L::fields(layout(0));
  block.append(L::alarmSound("comboBoxAlarmSound"));
  block.append(L::alarmLights("checkBoxAlarmLights", FieldGate{}));
  entry += L::shifted(block, kLinkage);
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::channelEntries(kEntries, kEntryBytes, kEntryCount, entry, &entryOf),
      L::ptzGroup(layout(0)).movingWith(&ptzAt),
  };
  // Enable rules every row; the buttons stay.
  table.formRule = FormRule{EnableRule{"checkBoxEnable"}, {"btnApply", "btnOK", "btnCancel"}};
  table.minimumChanged = 8;
  return table;
}

CDVRHumanDetect::CDVRHumanDetect(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CDVRHumanDetect"));
  m_period = new CAlarmPeriod(this);
  initConfigBuffer(kType, &m_record, kSize);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 20, 20);
  grid->setSpacing(12);
  auto label = [this](const char* name, const QString& text) {
    return AlarmPageForm::label(this, name, text);
  };
  auto* enable = new QCheckBox(tr("Enable"), this);
  enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(enable, 0, 0, 1, 2);
  auto* lights = new QCheckBox(tr("AlarmLights"), this);
  lights->setObjectName(QStringLiteral("checkBoxAlarmLights"));
  grid->addWidget(lights, 1, 0, 1, 2);
  QComboBox* sensitivity = AlarmPageForm::sensitivityBox(this);
  grid->addWidget(label("labelSensitive", tr("Sensitivity")), 2, 0);
  grid->addWidget(sensitivity, 2, 1);
  auto* period = new QToolButton(this);
  period->setText(tr("Setting"));
  grid->addWidget(label("label_2", tr("Period")), 3, 0);
  grid->addWidget(period, 3, 1);
  auto* wandering = new QSpinBox(this);
  wandering->setObjectName(QStringLiteral("spinBoxWanderingTime"));
  wandering->setRange(1, kWanderingMax);
  wandering->setButtonSymbols(QAbstractSpinBox::NoButtons);
  grid->addWidget(label("label_3", tr("Wanderingtime")), 4, 0);
  grid->addWidget(wandering, 4, 1);
  grid->addWidget(label("label_7", tr("Seconds")), 4, 2);
  auto* interval = new QLineEdit(this);
  interval->setObjectName(QStringLiteral("lineEditInterval"));
  interval->setValidator(new QIntValidator(0, kIntervalMax, interval));
  interval->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addWidget(label("label_4", tr("Interval")), 5, 0);
  grid->addWidget(interval, 5, 1);
  grid->addWidget(label("label_5", tr("Seconds")), 5, 2);
  m_ptz = L::addRows(this, grid, 6, layout(0));
  const QVector<QAbstractButton*> buttons =
      AlarmPageForm::addButtons(this, grid, kButtonRow + 1, 6, {"btnApply", "btnOK", "btnCancel"}, true, 30);
  AlarmPageForm::restyle(period, "toolButtonPeriodSetting");
  grid->setRowStretch(kButtonRow, 1);
  grid->setColumnStretch(5, 1);

  bindRecord(recordTable());
  connect(period, &QToolButton::clicked, this, &CDVRHumanDetect::onBtnPeriodSetting);
  connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, &CDVRHumanDetect::onGetAlarmPeriod);
  connect(buttons[0], &QAbstractButton::clicked, this, &CDVRHumanDetect::onApply);
  connect(buttons[1], &QAbstractButton::clicked, this, &CDVRHumanDetect::onOK);
  connect(buttons[2], &QAbstractButton::clicked, this, &CDVRHumanDetect::returnToMainPanel);
}

void CDVRHumanDetect::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != configType() || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update VDMotionDetect";
  m_entry = entryOf(context);
  const L::Layout l = layout(m_entry >= 0 ? m_entry : 0);
  m_ptz->setChannelCount(L::channelCount(l, m_record, kSize));
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_ptz->setRowVisible(m_entry >= 0 && m_record[l.supportPtz] != 0);
  L::nameMessageRow(this);
  L::syncRows(this, l, m_record, kSize);
  findChild<QWidget*>(QStringLiteral("labelSensitive"))
      ->setHidden(findChild<QWidget*>(QStringLiteral("comboBoxSensitivity"))->isHidden());
  if (m_entry >= 0) m_period->setAlarmPeriod(m_record + l.block + L::kAlarmPeriod);
}

bool CDVRHumanDetect::completeRecord(char* record, int size) {
  if (m_entry < 0) return false;
  L::completeRecord(layout(m_entry), record, size);
  return true;
}

void CDVRHumanDetect::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CDVRHumanDetect::onBtnPeriodSetting() {
  if (m_entry < 0) return;
  m_period->setAlarmPeriod(m_record + layout(m_entry).block + L::kAlarmPeriod);
  m_period->exec();
}

void CDVRHumanDetect::onGetAlarmPeriod() {
  if (m_entry < 0) return;
  std::memcpy(m_record + layout(m_entry).block + L::kAlarmPeriod, m_period->alarmPeriod().constData(),
              WeekSchedule::kWeekBytes);
  if (binder()) binder()->noteEdit();
}
