// The disk and snapshot pages of the configuration dialog in its page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "storage/CDiskConfig.h"
#include "storage/CSnapConfig.h"
#include "storage/CSnapScheduleConfig.h"

void registerConfigPages_storage(ConfigPageTable& table) {
  // Its operations are actions on the disks; the table is shown only.
  ConfigPageRow disks = pageRow<CDiskConfig>(ConfigFunctionId::DiskManager,
                                             QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Disk Manager"));
  disks.kind = ConfigPageRow::Action;
  table.add(disks);
  table.add(pageRow<CSnapConfig>(ConfigFunctionId::SnapConfig,
                                 QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Snap Config")));
  ConfigPageRow timed = pageRow<CSnapScheduleConfig>(ConfigFunctionId::SnapSchedule,
                                                     QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Snap Config"));
  // Its entry is the list and the intervals the page keeps itself.
  timed.roundTripEdit = &CSnapScheduleConfig::editEntry;
  table.add(timed);
}
