#include "maintenance/CToolManagerConfig.h"

#include "framework/ConfigFunctionId.h"
#include "maintenance/COtherToolFunctionConfig.h"

CToolManagerConfig::CToolManagerConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::MaintenanceTabs, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CToolManagerConfig"));
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"));
  startEveryShowOnTheFirstTab();
  if (COtherToolFunctionConfig* tools = toolsPage()) {
    connect(tools, &COtherToolFunctionConfig::startUpgrade, this, &CToolManagerConfig::startUpgrade);
    connect(tools, &CConfigPageBase::returnToMainPanel, this, &CConfigTabContainer::returnToMainPanel);
  }
}

COtherToolFunctionConfig* CToolManagerConfig::toolsPage() const {
  for (int i = 0; i < tabCount(); ++i) {
    if (auto* tools = qobject_cast<COtherToolFunctionConfig*>(tab(i))) return tools;
  }
  return nullptr;
}
