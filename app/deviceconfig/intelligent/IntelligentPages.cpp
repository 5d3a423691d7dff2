// The intelligent analysis pages of the configuration dialog in its page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CVideoAnalyseConfig.h"

namespace {
constexpr int kCapBlur = 31;
}  // namespace

void registerConfigPages_intelligent(ConfigPageTable& table) {
  table.add(pageRow<CVideoAnalyseConfig>(ConfigFunctionId::VideoAnalysis,
                                         QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Analysis")));
  table.add(pageRow<CCarParkingConfig>(ConfigFunctionId::LicensePlate,
                                       QT_TRANSLATE_NOOP("CDeviceConfigWidget", "License Plate Detect")));
  // The intelligent alarm container: no button offers it.
  table.add(containerRow(ConfigFunctionId::IntelligentAlarm,
                         QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Intelligent Alarm"),
                         ConfigPageRow::TestOnly));
  table.add(tabRow<CBlurCheckAlarmConfig>(ConfigFunctionId::IntelligentAlarm, 1,
                                          QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Blur Detect"),
                                          // A channel's detection: shown with a channel bound.
                                          [](const DeviceConfigContext& context) {
                                            return context.capability(kCapBlur) && context.channelSelected();
                                          }));
}
