#include "intelligent/CIntelligentAlarmConfig.h"

#include "framework/ConfigFunctionId.h"

namespace {
const QSize kButtonSize(80, 35);
}  // namespace

CIntelligentAlarmConfig::CIntelligentAlarmConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::IntelligentAlarm, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CIntelligentAlarmConfig"));
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"), kButtonSize, kButtonSize);
  startEveryShowOnTheFirstTab();
}
