/*
 * The constructor is the whole class: which tabs appear follows from the function id handed to the
 * base container.
 */
#include "alarm/CVideoDetectConfig.h"

#include "framework/ConfigFunctionId.h"

CVideoDetectConfig::CVideoDetectConfig(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::VideoDetectTabs, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CVideoDetectConfig"));
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"));
  startEveryShowOnTheFirstTab();
}
