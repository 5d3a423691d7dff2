#include "CLogInfoWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>

#include "CLogInfoClient.h"
#include "CLogInfoDevice.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/LogRecordText.h"

CLogInfoWidget::CLogInfoWidget(QWidget* parent) : CDropWidget(parent) {
  setObjectName(QStringLiteral("MainWidget_CLogInfoWidget"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(35, 30, 35, 30);
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("LogTabs"));
  m_tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
  m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(m_tabs);
  m_client = new CLogInfoClient(this);
  m_client->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tabs->addTab(m_client, tr("Client"));
  m_device = new CLogInfoDevice(this);
  m_device->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_tabs->addTab(m_device, tr("Device"));
  connect(m_tabs, &QTabWidget::currentChanged, this, &CLogInfoWidget::ontabShowChanged);
  connect(this, &CLogInfoWidget::updateDevicesInfo, m_device, &CLogInfoDevice::onUpdateDevicesInfo);
}

void CLogInfoWidget::loadOnlineDevices() {
  m_online.clear();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  Kelm_DeviceInfo info{};
  for (int more = logic->getFirstDevice(&info, 1); more > 0; more = logic->getNextDevice(&info, 1))
    if (info.LoginHandle > 0) m_online.insert(info.ID, LogRecordText::fromField(info.Name, sizeof info.Name));
}

void CLogInfoWidget::refreshDevices() {
  loadOnlineDevices();
  emit updateDevicesInfo(0);
  QComboBox* selector = m_device->deviceSelector();
  selector->clear();
  for (auto it = m_online.cbegin(); it != m_online.cend(); ++it) {
    selector->addItem(it.value());
    selector->setItemData(selector->count() - 1, it.key(), Qt::UserRole);
  }
  emit updateDevicesInfo(1);
}

void CLogInfoWidget::showEvent(QShowEvent*) { refreshDevices(); }

void CLogInfoWidget::ontabShowChanged(int) { refreshDevices(); }
