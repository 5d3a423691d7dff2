#include "intelligent/CIntelligentAlarmConfig.h"

#include "framework/ConfigFunctionId.h"

CIntelligentAlarmConfig::CIntelligentAlarmConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::IntelligentAlarm, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CIntelligentAlarmConfig"));
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"));
  startEveryShowOnTheFirstTab();
}
