// The system, display and encode pages of the configuration dialog in its
// page table.
#include "ConfigFunctionId.h"
#include "ConfigPageTable.h"
#include "system/CSystemConfig.h"
#include "system/GeneralConfigRecord.h"

void registerConfigPages_system(ConfigPageTable& table) {
  ConfigPageRow general;
  general.functionId = ConfigFunctionId::SystemConfig;
  general.title = QT_TRANSLATE_NOOP("CDeviceConfigWidget", "System Config");
  general.type = GeneralConfigRecord::kType;
  general.size = GeneralConfigRecord::kSize;
  general.factory = [](QWidget* parent) { return new CSystemConfig(parent); };
  table.add(general);
}
