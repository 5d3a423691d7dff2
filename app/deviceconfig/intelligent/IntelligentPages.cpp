// The intelligent analysis pages of the configuration dialog in its page table.
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CIntelligentAlarmConfig.h"
#include "intelligent/CLPRDetectConfig.h"
#include "intelligent/CVideoAnalyseConfig.h"

namespace {
constexpr int kCapBlur = 31;
constexpr int kCapPlateDetect = 178;
constexpr int kCapFaceDetect = 181;

// A detection tab: shown where the device offers it, whatever is bound.
template <int Capability>
bool detectionTab(const DeviceConfigContext& context) {
  return context.capability(Capability);
}
}  // namespace

void registerConfigPages_intelligent(ConfigPageTable& table) {
  table.add(pageRow<CVideoAnalyseConfig>(ConfigFunctionId::VideoAnalysis,
                                         QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Analysis")));
  table.add(pageRow<CCarParkingConfig>(ConfigFunctionId::LicensePlate,
                                       QT_TRANSLATE_NOOP("CDeviceConfigWidget", "License Plate Detect")));
  // The intelligent alarm container: no button offers it.
  ConfigPageRow alarm =
      containerRow(ConfigFunctionId::IntelligentAlarm,
                   QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Intelligent Alarm"), ConfigPageRow::TestOnly);
  alarm.factory = [](QWidget* parent) -> QWidget* { return new CIntelligentAlarmConfig(parent); };
  table.add(alarm);
  table.add(tabRow<CBlurCheckAlarmConfig>(ConfigFunctionId::IntelligentAlarm, 1,
                                          QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Blur Detect"),
                                          &detectionTab<kCapBlur>));
  table.add(tabRow<CLPRDetectConfig>(ConfigFunctionId::IntelligentAlarm, 2,
                                     QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Plate Detect"),
                                     &detectionTab<kCapPlateDetect>));
  table.add(tabRow<CFaceDetectConfig>(ConfigFunctionId::IntelligentAlarm, 3,
                                      QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Face Detect"),
                                      &detectionTab<kCapFaceDetect>));
}
