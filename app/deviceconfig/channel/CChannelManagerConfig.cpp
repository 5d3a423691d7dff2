#include "channel/CChannelManagerConfig.h"

#include "channel/CDigitalChannelConfig.h"
#include "framework/ConfigFunctionId.h"
#include "widgets/frames/CTabWidget.h"

CChannelManagerConfig::CChannelManagerConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::ChannelManager, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CChannelManagerConfig"));
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"));
  startEveryShowOnTheFirstTab();
}

CDigitalChannelConfig* CChannelManagerConfig::digitalPage() { return tabOf<CDigitalChannelConfig>(); }

void CChannelManagerConfig::onTabBuilt(int, QWidget* page) {
  auto* digital = qobject_cast<CDigitalChannelConfig*>(page);
  if (!digital) return;
  connect(this, &CChannelManagerConfig::updateDigRemoteChannelConfig, digital,
          &CDigitalChannelConfig::relayRemoteConfig);
  connect(this, &CChannelManagerConfig::updateDigRemoteChannelSearchDevice, digital,
          &CDigitalChannelConfig::relaySearchList);
  connect(this, &CChannelManagerConfig::updateDigitalChannelModifyDeviceIP, digital,
          &CDigitalChannelConfig::relayModifyIp);
}

void CChannelManagerConfig::onOk() {
  onApply();
  if (auto* digital = builtTabOf<CDigitalChannelConfig>()) digital->clearLoaded();
  emit returnToMainPanel();
}

void CChannelManagerConfig::onCancel() {
  if (auto* digital = builtTabOf<CDigitalChannelConfig>()) digital->clearLoaded();
}
