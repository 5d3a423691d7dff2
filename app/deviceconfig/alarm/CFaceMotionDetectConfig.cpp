#include "alarm/CFaceMotionDetectConfig.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <cstring>

#include "alarm/AlarmPageForm.h"
#include "alarm/CPtzActivationList.h"
#include "binding/ConfigRecordBinder.h"
#include "editors/CAlarmPeriod.h"
#include "editors/WeekSchedule.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"

namespace {

namespace L = AlarmLinkage;
constexpr int kButtonRow = 16;

// The block's rows this page has; the others are made but never shown.
const char* const kOwnRows[] = {"tourFrame",        "comboBoxShowMessage", "comboBoxSendEmail",
                                "comboBoxWriteLog", "comboBoxPhoneReport", "comboBoxBuzzer"};
const char* const kOtherRows[] = {"alarmOutFrame", "lineEditAlarmOutDelay",
                                  "recordFrame",   "lineEditRecordDelay",
                                  "snapFrame",     "comboBoxFTP"};

bool ownRow(const char* widget) {
  for (const char* name : kOwnRows) {
    if (qstrcmp(widget, name) == 0) return true;
  }
  return false;
}

}  // namespace

AlarmLinkage::Layout CFaceMotionDetectConfig::layout() {
  L::Layout l;
  l.block = kBlock;
  l.supportPhoneReport = 0;
  l.supportPtz = 4;
  l.supportWriteLog = 5;
  l.channelCount = 8;
  l.channelCount2 = 12;
  l.alarmOutCount = 16;
  // The buzzer whatever the device says, on the first of the two rows.
  l.buzzerAlwaysShown = true;
  l.switches = L::Switches::BuzzerFirst;
  return l;
}

RecordTable CFaceMotionDetectConfig::recordTable() {
  QVector<BoundField> block;
  for (const BoundField& field : L::fields(layout())) {
    if (ownRow(field.widget)) block.append(field);
  }
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::block(0, {BoundField::onOff("checkBoxEnable", kEnable, 1)}),
      BoundGroup::block(kBlock, block),
      L::ptzGroup(layout()),
  };
  // Enable rules every row; the buttons stay.
  table.formRule =
      FormRule{EnableRule{"checkBoxEnable"}, {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}};
  table.minimumChanged = 4;
  return table;
}

CFaceMotionDetectConfig::CFaceMotionDetectConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CFaceDetectConfig"));
  m_period = new CAlarmPeriod(this);
  initConfigBuffer(kType, &m_record, kSize);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 20, 20);
  grid->setSpacing(20);
  auto* enable = new QCheckBox(tr("Enable"), this);
  enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(enable, 0, 0, 1, 2);
  auto* period = new QToolButton(this);
  period->setObjectName(QStringLiteral("toolButtonPeriodSetting"));
  period->setText(tr("Setting"));
  grid->addWidget(AlarmPageForm::label(this, "label_2", tr("Period")), 1, 0);
  grid->addWidget(period, 1, 1);
  m_ptz = L::addRows(this, grid, 2, layout());
  // Without the rows it leaves out, the columns take their width from these.
  m_ptz->channelList()->setMinimumWidth(160);
  m_ptz->operationList()->setMinimumWidth(100);
  grid->setColumnMinimumWidth(3, 100);
  for (const char* name : kOtherRows) {
    if (QWidget* row = findChild<QWidget*>(QLatin1String(name))) row->hide();
  }
  const QVector<QAbstractButton*> buttons = AlarmPageForm::addButtons(
      this, grid, kButtonRow, 6, {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}, false, 35);
  // This page's buttons keep their form names as object names.
  for (QAbstractButton* b : buttons) b->setObjectName(AlarmPageForm::formName(b));
  grid->setRowStretch(kButtonRow - 1, 1);
  grid->setColumnStretch(5, 1);

  bindRecord(recordTable());
  connect(period, &QToolButton::clicked, this, &CFaceMotionDetectConfig::onBtnPeriodSetting);
  connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, &CFaceMotionDetectConfig::onGetAlarmPeriod);
  connect(buttons[0], &QAbstractButton::clicked, this, &CFaceMotionDetectConfig::onApply);
  connect(buttons[1], &QAbstractButton::clicked, this, &CFaceMotionDetectConfig::onOK);
  connect(buttons[2], &QAbstractButton::clicked, this, &CFaceMotionDetectConfig::returnToMainPanel);
}

void CFaceMotionDetectConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                             int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != configType() || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update FaceMotionDetect";
  m_ptz->setChannelCount(L::channelCount(layout(), m_record, kSize));
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_ptz->setRowVisible(m_record[layout().supportPtz] != 0);
  L::syncRows(this, layout(), m_record, kSize);
  m_period->setAlarmPeriod(m_record + kBlock + L::kAlarmPeriod);
}

bool CFaceMotionDetectConfig::completeRecord(char* record, int size) {
  // Only the tour and PTZ switches follow this page's rows: the record,
  // snapshot and alarm output switches stay as read.
  const int channels = L::channelCount(layout(), record, size);
  bool tour = false;
  for (int k = 0; k < channels; ++k) tour = tour || record[kBlock + L::kTourChannels + k] != 0;
  record[kBlock + L::kTourEnable] = tour ? 1 : 0;
  record[kBlock + L::kPtzEnable] = 1;
  return true;
}

void CFaceMotionDetectConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CFaceMotionDetectConfig::onBtnPeriodSetting() {
  m_period->setAlarmPeriod(m_record + kBlock + L::kAlarmPeriod);
  m_period->exec();
}

void CFaceMotionDetectConfig::onGetAlarmPeriod() {
  std::memcpy(m_record + kBlock + L::kAlarmPeriod, m_period->alarmPeriod().constData(),
              WeekSchedule::kWeekBytes);
  if (binder()) binder()->noteEdit();
}
