// The intelligent analysis pages of the configuration dialog in its page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CVideoAnalyseConfig.h"

void registerConfigPages_intelligent(ConfigPageTable& table) {
  table.add(pageRow<CVideoAnalyseConfig>(ConfigFunctionId::VideoAnalysis,
                                         QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Analysis")));
  table.add(pageRow<CCarParkingConfig>(ConfigFunctionId::LicensePlate,
                                       QT_TRANSLATE_NOOP("CDeviceConfigWidget", "License Plate Detect")));
}
