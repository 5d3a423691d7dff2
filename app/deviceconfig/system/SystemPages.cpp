// The system, display and encode pages of the configuration dialog in its
// page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "system/CSystemConfig.h"
#include "system/GeneralConfigRecord.h"

void registerConfigPages_system(ConfigPageTable& table) {
  table.add(pageRow<CSystemConfig>(ConfigFunctionId::SystemConfig,
                                   QT_TRANSLATE_NOOP("CDeviceConfigWidget", "System Config"),
                                   GeneralConfigRecord::kType, GeneralConfigRecord::kSize));
}
