// The alarm and detection pages of the configuration dialog in its page table.
#include "alarm/CAlarmIOConfig.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CDVRHumanDetect.h"
#include "alarm/CExceptionHandling.h"
#include "alarm/CFaceMotionDetectConfig.h"
#include "alarm/CSmartAlertPage.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDMotionDetect.h"
#include "alarm/CVDVideoLoss.h"
#include "alarm/CVideoDetectConfig.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"

namespace {

// A video detection tab shows where the device offers its detection.
template <int kCapability>
bool detectionOffered(const DeviceConfigContext& c) {
  return c.capability(kCapability);
}

constexpr int kCapMotion = 13;
constexpr int kCapMasking = 14;
constexpr int kCapVideoLoss = 15;

}  // namespace

void registerConfigPages_alarm(ConfigPageTable& table) {
  table.add(pageRow<CVDVideoLoss>(ConfigFunctionId::VideoLoss,
                                  QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Loss")));
  table.add(pageRow<CVDBlindDetect>(ConfigFunctionId::CameraMasking,
                                    QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Camera Masking")));
  table.add(pageRow<CExceptionHandling>(ConfigFunctionId::Abnormality,
                                        QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Abnormality")));
  table.add(pageRow<CDVRHumanDetect>(ConfigFunctionId::HumanDetect,
                                     QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Human Detect")));
  table.add(pageRow<CSmartAlertPage>(ConfigFunctionId::SmartAlert,
                                     QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Smart alert")));
  table.add(pageRow<CAlarmInputConfig>(ConfigFunctionId::AlarmInput,
                                       QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Alarm Input")));
  table.add(pageRow<CAlarmOutputConfig>(ConfigFunctionId::AlarmOutput,
                                        QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Alarm Output")));

  // The face motion page, which no button offers.
  table.add(pageRow<CFaceMotionDetectConfig>(ConfigFunctionId::FaceMotion,
                                             QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Face Motion")));
  // The alarm input and output pages as the two tabs of a container no
  // button offers, both on every device.
  const int io = ConfigFunctionId::AlarmInOutTabs;
  ConfigPageRow alarmIO = containerRow(io, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Alarm Input and Output"),
                                       ConfigPageRow::TestOnly);
  alarmIO.factory = [](QWidget* parent) -> QWidget* { return new CAlarmIOConfig(parent); };
  table.add(std::move(alarmIO));
  table.add(tabRow<CAlarmInputConfig>(io, 1, QT_TRANSLATE_NOOP("CAlarmIOConfig", "Alarm Input")));
  table.add(tabRow<CAlarmOutputConfig>(io, 2, QT_TRANSLATE_NOOP("CAlarmIOConfig", "Alarm Output")));
  // The video detection pages as the three tabs of a container no button
  // offers (the panel offers the masking and video loss pages themselves,
  // and the smart alert page for motion); each tab where the device offers
  // its detection.
  const int vd = ConfigFunctionId::VideoDetectTabs;
  ConfigPageRow videoDetect =
      containerRow(vd, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Detection"), ConfigPageRow::TestOnly);
  videoDetect.factory = [](QWidget* parent) -> QWidget* { return new CVideoDetectConfig(parent); };
  table.add(std::move(videoDetect));
  table.add(tabRow<CVDMotionDetect>(vd, 1, QT_TRANSLATE_NOOP("CVideoDetectConfig", "Motion Detect"),
                                    &detectionOffered<kCapMotion>));
  table.add(tabRow<CVDBlindDetect>(vd, 2, QT_TRANSLATE_NOOP("CVideoDetectConfig", "Camera Masking"),
                                   &detectionOffered<kCapMasking>));
  table.add(tabRow<CVDVideoLoss>(vd, 3, QT_TRANSLATE_NOOP("CVideoDetectConfig", "Video Loss"),
                                 &detectionOffered<kCapVideoLoss>));
}
