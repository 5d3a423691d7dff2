#include "channel/CChannelManagerConfig.h"

#include "channel/CDigitalChannelConfig.h"
#include "framework/ConfigFunctionId.h"
#include "widgets/frames/CTabWidget.h"

CChannelManagerConfig::CChannelManagerConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::ChannelManager, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CChannelManagerConfig"));
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"));
  startEveryShowOnTheFirstTab();
  if (CDigitalChannelConfig* digital = digitalPage()) {
    connect(this, &CChannelManagerConfig::updateDigRemoteChannelConfig, digital,
            &CDigitalChannelConfig::relayRemoteConfig);
    connect(this, &CChannelManagerConfig::updateDigRemoteChannelSearchDevice, digital,
            &CDigitalChannelConfig::relaySearchList);
    connect(this, &CChannelManagerConfig::updateDigitalChannelModifyDeviceIP, digital,
            &CDigitalChannelConfig::relayModifyIp);
  }
}

CDigitalChannelConfig* CChannelManagerConfig::digitalPage() const {
  for (int i = 0; i < tabCount(); ++i) {
    if (auto* digital = qobject_cast<CDigitalChannelConfig*>(tab(i))) return digital;
  }
  return nullptr;
}

void CChannelManagerConfig::onOk() {
  onApply();
  if (CDigitalChannelConfig* digital = digitalPage()) digital->clearLoaded();
  emit returnToMainPanel();
}

void CChannelManagerConfig::onCancel() {
  if (CDigitalChannelConfig* digital = digitalPage()) digital->clearLoaded();
}
