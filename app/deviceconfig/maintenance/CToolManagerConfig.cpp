#include "maintenance/CToolManagerConfig.h"

#include "framework/ConfigFunctionId.h"
#include "maintenance/COtherToolFunctionConfig.h"

CToolManagerConfig::CToolManagerConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::MaintenanceTabs, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CToolManagerConfig"));
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"));
  startEveryShowOnTheFirstTab();
}

COtherToolFunctionConfig* CToolManagerConfig::toolsPage() { return tabOf<COtherToolFunctionConfig>(); }

void CToolManagerConfig::onTabBuilt(int, QWidget* page) {
  auto* tools = qobject_cast<COtherToolFunctionConfig*>(page);
  if (!tools) return;
  connect(tools, &COtherToolFunctionConfig::startUpgrade, this, &CToolManagerConfig::startUpgrade);
  connect(tools, &CConfigPageBase::returnToMainPanel, this, &CConfigTabContainer::returnToMainPanel);
}
