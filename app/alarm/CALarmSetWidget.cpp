#include "CALarmSetWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <cstring>

#include "CAlarmLinkWidget.h"
#include "CDeviceTreeWidget.h"
#include "CGlobalLogic.h"
#include "widgets/frames/CTabWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// The alarm linkage page's tree: channels only, no extra buttons.
constexpr int kLinkageTreeUsage = 3;
// Blur (7) and the spare entry (10) have no form; their entries are written
// back as loaded.
bool hasForm(int type) { return type != 7 && type != 10; }

QString tabText(int type) {
  switch (type) {
    case 0: return CALarmSetWidget::tr("Video Loss");
    case 1: return CALarmSetWidget::tr("Exteranl");
    case 2: return CALarmSetWidget::tr("Motion Detect");
    case 3: return CALarmSetWidget::tr("Video Analyse");
    case 4: return CALarmSetWidget::tr("Video Blind");
    case 5: return CALarmSetWidget::tr("Disk Full");
    case 6: return CALarmSetWidget::tr("Disk Error");
    case 8: return CALarmSetWidget::tr("Human Detect");
    case 9: return CALarmSetWidget::tr("Face Detect");
    default: return {};
  }
}
}  // namespace

CALarmSetWidget::CALarmSetWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setSpacing(10);
  layout->setContentsMargins(10, 10, 10, 10);
  m_tree = new CDeviceTreeWidget(this, kLinkageTreeUsage);
  m_tree->setMinimumSize(200, 200);
  m_tree->setMaximumSize(200, 65535);
  m_tree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  m_frame = new QFrame(this);
  m_frame->setObjectName(QStringLiteral("MainFrame"));
  auto* frameLayout = new QHBoxLayout(m_frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  m_tabs = new CTabWidget(m_frame);
  m_tabs->setObjectName(QStringLiteral("tabWidgetAlarmLink"));
  frameLayout->addWidget(m_tabs);
  for (int type = 0; type < KELM_ALARM_TYPE_COUNT; ++type) {
    if (!hasForm(type)) continue;
    auto* form = new CAlarmLinkWidget(this);
    form->setObjectName(QStringLiteral("AlarmLink%1").arg(type));
    m_forms[size_t(type)] = form;
    form->setAlarmType(type);
    m_tabs->addTab(form, tabText(type));
    connect(form, &CAlarmLinkWidget::saveAlarmUnit, this, &CALarmSetWidget::onSaveAlarmUnit);
  }
  layout->addWidget(m_tree);
  layout->addWidget(m_frame);
  m_frame->setEnabled(false);
  connect(m_tree, &CDeviceTreeWidget::channelClicked, this, &CALarmSetWidget::onClickedDeviceChannel);
}

CALarmSetWidget::~CALarmSetWidget() = default;

CAlarmLinkWidget* CALarmSetWidget::form(int alarmType) const {
  return alarmType >= 0 && alarmType < KELM_ALARM_TYPE_COUNT ? m_forms[size_t(alarmType)] : nullptr;
}

void CALarmSetWidget::onClickedDeviceChannel(int deviceId, int channel) {
  m_deviceId = deviceId;
  m_channel = channel;
  if (deviceId <= 0 || channel < 0) {
    FancyMessageBox::showMessage(tr("Please select an available channel!"));
    m_frame->setEnabled(false);
    return;
  }
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceInfo device{};
  if (logic->getDeviceInfo(deviceId, &device) <= 0 || !supportsLinkage(device.Vendor)) {
    FancyMessageBox::showMessage(tr("Device does not support!"));
    m_frame->setEnabled(false);
    return;
  }
  if (!m_settings) m_settings = std::make_unique<ChannelAlarmSettings>();
  std::memset(m_settings.get(), 0, sizeof(ChannelAlarmSettings));
  if (logic->getDeviceAlarmSettingConfig(deviceId, channel, m_settings.get()) <= 0) {
    m_frame->setEnabled(false);
    FancyMessageBox::showMessage(tr("Get channel alarm configuration failed!"));
    return;
  }
  m_frame->setEnabled(true);
  for (int i = 0; i < m_tabs->count(); ++i)
    if (auto* form = qobject_cast<CAlarmLinkWidget*>(m_tabs->widget(i)))
      form->loadAlarmUnit(m_settings.get());
}

void CALarmSetWidget::onSaveAlarmUnit(int alarmType) {
  CAlarmLinkWidget* form = nullptr;
  for (int i = 0; i < m_tabs->count() && !form; ++i) {
    auto* candidate = qobject_cast<CAlarmLinkWidget*>(m_tabs->widget(i));
    if (candidate && candidate->alarmType() == alarmType) form = candidate;
  }
  // Apply is reachable only after a load, but a stray signal must not write
  // an empty record over the store.
  if (!form || !m_settings) return;
  form->storeAlarmUnit(m_settings.get());
  const int written =
      CGlobalLogic::Instance()->setDeviceAlarmSettingConfig(m_deviceId, m_channel, m_settings.get());
  FancyMessageBox::showMessage(written != 0 ? tr("Save Success!") : tr("Save Failed!"));
}
