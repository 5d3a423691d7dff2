#include "alarm/CVDVideoLoss.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstring>

#include "alarm/CPtzActivationList.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "editors/WeekSchedule.h"
#include "framework/DeviceConfigContext.h"

namespace {

// Header of the record.
constexpr int kSupportPhoneReport = 0;
constexpr int kSupportRecord = 1;
constexpr int kSupportSnapshot = 2;
constexpr int kSupportFtp = 3;
constexpr int kSupportPtz = 4;
constexpr int kSupportWriteLog = 5;
constexpr int kChannelCount = 8;
constexpr int kChannelCount2 = 12;
constexpr int kAlarmOutCount = 16;
constexpr int kBlock = 24;
constexpr int kEnabledState = 2;  // Qt::Checked as stateChanged reports it
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;

// Widgets the enable rule leaves alone.
const char* const kSpared[] = {"checkBoxEnable", "toolButtonApply", "toolButtonOK", "toolButtonCancel",
                               "comboBoxCho"};

bool spared(const QWidget* widget) {
  const QVariant formName = widget->property(CVDVideoLoss::kFormName);
  const QString name = formName.isValid() ? formName.toString() : widget->objectName();
  for (const char* s : kSpared) {
    if (name == QLatin1String(s)) return true;
  }
  return false;
}

}  // namespace

AlarmLinkage::Layout CVDVideoLoss::layout() {
  AlarmLinkage::Layout l;
  l.block = kBlock;
  l.channelCount = kChannelCount;
  l.channelCount2 = kChannelCount2;
  l.alarmOutCount = kAlarmOutCount;
  l.supportRecord = kSupportRecord;
  l.supportSnapshot = kSupportSnapshot;
  l.supportPtz = kSupportPtz;
  l.supportWriteLog = kSupportWriteLog;
  l.supportPhoneReport = kSupportPhoneReport;
  l.supportFtp = kSupportFtp;
  return l;
}

RecordTable CVDVideoLoss::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::block(0, {BoundField::onOff("checkBoxEnable", kEnable, 1)}),
      BoundGroup::block(kBlock, AlarmLinkage::fields(layout())),
      AlarmLinkage::ptzGroup(layout()),
  };
  table.minimumChanged = 6;
  return table;
}

CVDVideoLoss::CVDVideoLoss(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CVDVideoLoss"));
  m_period = new CAlarmPeriod(this);
  initConfigBuffer(kType, &m_record, kSize);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 20, 20);
  grid->setSpacing(15);
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  m_channels = new QComboBox(this);
  m_channels->setObjectName(QStringLiteral("comboBoxCho"));
  grid->addWidget(label("label_2", tr("ChannelNo")), 0, 0);
  grid->addWidget(m_channels, 0, 1);
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 1, 0, 1, 2);
  auto* period = new QToolButton(this);
  period->setText(tr("Setting"));
  grid->addWidget(label("label", tr("Period")), 2, 0);
  grid->addWidget(period, 2, 1);
  m_ptz = AlarmLinkage::addRows(this, grid, 3);
  auto* apply = new QToolButton(this);
  auto* ok = new QToolButton(this);
  auto* cancel = new QToolButton(this);
  apply->setText(tr("Apply"));
  ok->setText(tr("OK"));
  cancel->setText(tr("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QToolButton* b : {apply, ok, cancel}) {
    b->setMinimumSize(kButtonWidth, kButtonHeight);
    buttons->addWidget(b);
  }
  grid->addLayout(buttons, 12, 0, 1, 6);
  grid->setRowStretch(11, 1);
  grid->setColumnStretch(5, 1);
  // The style names the four buttons alike; their form names stay as a
  // property, which the enable rule and tests go by.
  const std::pair<QToolButton*, const char*> named[] = {{period, "toolButtoPeriodSetting"},
                                                        {apply, "toolButtonApply"},
                                                        {ok, "toolButtonOK"},
                                                        {cancel, "toolButtonCancel"}};
  for (const auto& [button, name] : named) {
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    button->setProperty(kFormName, QLatin1String(name));
  }

  bindRecord(recordTable());
  keepUsableWithoutRecord({m_channels});
  connect(period, &QToolButton::clicked, this, &CVDVideoLoss::onBtnPeriodSetting);
  connect(m_enable, &QCheckBox::stateChanged, this, &CVDVideoLoss::onEnableCheckStatusChanged);
  connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, &CVDVideoLoss::onGetAlarmPeriod);
  connect(ok, &QToolButton::clicked, this, &CVDVideoLoss::onOK);
  connect(cancel, &QToolButton::clicked, this, &CVDVideoLoss::returnToMainPanel);
  connect(apply, &QToolButton::clicked, this, &CVDVideoLoss::onApply);
  connect(m_channels, &QComboBox::currentIndexChanged, this, &CVDVideoLoss::onChannelNoChanged);
}

void CVDVideoLoss::onEnableCheckStatusChanged(int state) {
  // Without a record read the base keeps the form locked.
  if (!holdsRecord()) return;
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() && !spared(child)) child->setEnabled(state == kEnabledState);
  }
}

void CVDVideoLoss::fillChannels(long device, int channels) {
  // Rebuilt quietly: filling the list is not the operator choosing a channel.
  const QSignalBlocker block(m_channels);
  if (device != m_loadedDevice) {
    m_channels->clear();
    for (int i = 0; i < channels; ++i) m_channels->addItem(QString::number(i + 1), i);
    if (m_channels->count() > 1) m_channels->addItem(tr("All"), -1);
    m_loadedDevice = device;
  }
  const int index = m_channels->findData(DeviceConfigContext::instance().channel);
  if (index >= 0) m_channels->setCurrentIndex(index);
}

void CVDVideoLoss::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qDebug() << "update VDVideoLoss";
  fillChannels(lDeviceID, AlarmLinkage::channelCount(layout(), m_record, kSize));
  m_ptz->setChannelCount(AlarmLinkage::channelCount(layout(), m_record, kSize));
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_ptz->setRowVisible(m_record[kSupportPtz] != 0);
  AlarmLinkage::syncRows(this, layout(), m_record, kSize);
  m_period->setAlarmPeriod(m_record + kBlock + AlarmLinkage::kAlarmPeriod);
  onEnableCheckStatusChanged(m_enable->isChecked() ? kEnabledState : 0);
}

bool CVDVideoLoss::completeRecord(char* record, int size) {
  AlarmLinkage::completeRecord(layout(), record, size);
  return true;
}

void CVDVideoLoss::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CVDVideoLoss::onBtnPeriodSetting() {
  m_period->setAlarmPeriod(m_record + kBlock + AlarmLinkage::kAlarmPeriod);
  m_period->exec();
}

void CVDVideoLoss::onGetAlarmPeriod() {
  std::memcpy(m_record + kBlock + AlarmLinkage::kAlarmPeriod, m_period->alarmPeriod().constData(),
              WeekSchedule::kWeekBytes);
  if (binder()) binder()->noteEdit();
}

void CVDVideoLoss::onChannelNoChanged(int index) {
  if (index < 0) return;
  emit updateConfigByChannelChanged(DeviceConfigContext::instance().deviceId,
                                    m_channels->itemData(index).toInt());
}
