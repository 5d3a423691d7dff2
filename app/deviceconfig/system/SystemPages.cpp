// The system, display and encode pages of the configuration dialog in its
// page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "system/COutputModeConfig.h"
#include "system/CPTZConfig.h"
#include "system/CSystemConfig.h"
#include "system/CSystemVersion.h"
#include "system/GeneralConfigRecord.h"
#include "system/cuartconfig.h"

void registerConfigPages_system(ConfigPageTable& table) {
  table.add(pageRow<CSystemConfig>(ConfigFunctionId::SystemConfig,
                                   QT_TRANSLATE_NOOP("CDeviceConfigWidget", "System Config"),
                                   GeneralConfigRecord::kType, GeneralConfigRecord::kSize));
  ConfigPageRow version = pageRow<CSystemVersion>(ConfigFunctionId::VersionInfo,
                                                  QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Version Info"));
  version.kind = ConfigPageRow::ReadOnly;
  table.add(version);
  table.add(pageRow<COutputModeConfig>(ConfigFunctionId::OutputMode,
                                       QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Overlay")));
  table.add(
      pageRow<CPTZConfig>(ConfigFunctionId::Ptz, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "PTZ Config")));
  table.add(
      pageRow<cuartconfig>(ConfigFunctionId::Uart, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "UART Config")));
}
