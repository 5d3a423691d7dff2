#include "alarm/CChannelAlarmPage.h"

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

constexpr int kButtonHeight = 30;
constexpr int kTailRow = 14;  // after the linkage rows
constexpr int kButtonRow = 16;

}  // namespace

AlarmLinkage::Layout CChannelAlarmPage::sharedLayout(int block) {
  AlarmLinkage::Layout l;
  l.block = block;
  l.supportPhoneReport = 0;
  l.supportRecord = 1;
  l.supportSnapshot = 2;
  l.supportFtp = 3;
  l.supportPtz = 4;
  l.supportWriteLog = 5;
  l.channelCount = 8;
  l.channelCount2 = 12;
  l.alarmOutCount = 16;
  return l;
}

RecordTable CChannelAlarmPage::recordTable(const Shape& shape) {
  RecordTable table;
  table.type = shape.type;
  table.size = shape.size;
  table.perChannel = true;
  QVector<BoundField> front{BoundField::onOff("checkBoxEnable", shape.enableAt, 1)};
  front += shape.ownFields;
  table.groups = {
      BoundGroup::block(0, front),
      BoundGroup::block(shape.layout.block, AlarmLinkage::fields(shape.layout)),
      AlarmLinkage::ptzGroup(shape.layout),
  };
  table.groups += shape.ownGroups;
  // Enable rules every row of the page; the channel and the buttons stay.
  table.formRule = FormRule{EnableRule{"checkBoxEnable"},
                            {"toolButtonApply", "toolButtonOK", "toolButtonCancel", shape.channelList}};
  table.minimumChanged = shape.minimumChanged;
  return table;
}

CChannelAlarmPage::CChannelAlarmPage(const Shape& shape, QWidget* parent)
    : CConfigPageBase(parent), m_layout(shape.layout), m_trace(shape.trace) {
  setObjectName(QLatin1String(shape.objectName));
  m_period = new CAlarmPeriod(this);
  initConfigBuffer(shape.type, &m_record, shape.size);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(shape.margins);
  grid->setSpacing(15);
  auto label = [this](const char* name, const QString& text) {
    return AlarmPageForm::label(this, name, text);
  };
  m_channels = new QComboBox(this);
  m_channels->setObjectName(QLatin1String(shape.channelList));
  QLabel* channelLabel = label(shape.channelLabel, tr("ChannelNo"));
  grid->addWidget(channelLabel, 0, 0);
  grid->addWidget(m_channels, 0, 1);
  channelLabel->setHidden(shape.boundChannelOnly);
  m_channels->setHidden(shape.boundChannelOnly);
  auto* enable = new QCheckBox(tr("Enable"), this);
  enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(enable, 1, 0, 1, 2);
  int row = shape.ownRows ? shape.ownRows(this, grid, 2) : 2;
  auto* period = new QToolButton(this);
  period->setText(tr("Setting"));
  grid->addWidget(label(shape.periodLabel, tr("Period")), row, 0);
  grid->addWidget(period, row, 1);
  row = shape.rowsAfterPeriod ? shape.rowsAfterPeriod(this, grid, row + 1) : row + 1;
  m_ptz = AlarmLinkage::addRows(this, grid, row, m_layout);
  if (shape.tailRows) shape.tailRows(this, grid, kTailRow);
  const QVector<QAbstractButton*> buttons = AlarmPageForm::addButtons(
      this, grid, kButtonRow, 6, {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}, false,
      kButtonHeight);
  for (QAbstractButton* b : buttons) b->setHidden(shape.buttonsHidden);
  grid->setRowStretch(kButtonRow - 1, 1);
  grid->setColumnStretch(5, 1);
  AlarmPageForm::restyle(period, shape.periodButton);

  bindRecord(recordTable(shape));
  keepUsableWithoutRecord({m_channels});
  connect(period, &QToolButton::clicked, this, &CChannelAlarmPage::onBtnPeriodSetting);
  connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, &CChannelAlarmPage::onGetAlarmPeriod);
  connect(buttons[0], &QAbstractButton::clicked, this, &CChannelAlarmPage::onApply);
  connect(buttons[1], &QAbstractButton::clicked, this, &CChannelAlarmPage::onOK);
  connect(buttons[2], &QAbstractButton::clicked, this, &CChannelAlarmPage::returnToMainPanel);
  connect(m_channels, &QComboBox::currentIndexChanged, this, &CChannelAlarmPage::onChannelNoChanged);
}

void CChannelAlarmPage::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != configType() || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << m_trace;
  const int channels = AlarmLinkage::channelCount(m_layout, m_record, configSize());
  AlarmPageForm::fillChannels(m_channels, lDeviceID, channels, &m_loadedDevice);
  m_ptz->setChannelCount(channels);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_ptz->setRowVisible(m_layout.supportPtz < 0 || m_record[m_layout.supportPtz] != 0);
  AlarmLinkage::syncRows(this, m_layout, m_record, configSize());
  m_period->setAlarmPeriod(m_record + periodAt());
}

bool CChannelAlarmPage::completeRecord(char* record, int size) {
  AlarmLinkage::completeRecord(m_layout, record, size);
  return true;
}

void CChannelAlarmPage::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CChannelAlarmPage::onBtnPeriodSetting() {
  m_period->setAlarmPeriod(m_record + periodAt());
  m_period->exec();
}

void CChannelAlarmPage::onGetAlarmPeriod() {
  std::memcpy(m_record + periodAt(), m_period->alarmPeriod().constData(), WeekSchedule::kWeekBytes);
  if (binder()) binder()->noteEdit();
}

void CChannelAlarmPage::onChannelNoChanged(int index) {
  if (index < 0) return;
  emit updateConfigByChannelChanged(DeviceConfigContext::instance().deviceId,
                                    m_channels->itemData(index).toInt());
}
