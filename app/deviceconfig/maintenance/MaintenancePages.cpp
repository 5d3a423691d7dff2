// The maintenance and device user pages of the configuration dialog in its
// page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "maintenance/CDeviceLogInfo.h"

void registerConfigPages_maintenance(ConfigPageTable& table) {
  // The log travels as entries, not as a record: the page reads none.
  ConfigPageRow log =
      pageRow<CDeviceLogInfo>(ConfigFunctionId::Log, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Log"));
  log.kind = ConfigPageRow::Action;
  table.add(std::move(log));
}
