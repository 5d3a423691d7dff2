/*
 * Sets up the container with its tab group's id, three buttons and the first-tab rule.
 */
#include "alarm/CAlarmIOConfig.h"

#include "framework/ConfigFunctionId.h"

CAlarmIOConfig::CAlarmIOConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::AlarmInOutTabs, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CAlarmIOConfig"));
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"));
  startEveryShowOnTheFirstTab();
}
