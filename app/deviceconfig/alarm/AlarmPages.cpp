// The alarm and detection pages of the configuration dialog in its page table.
#include <map>

#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CDVRHumanDetect.h"
#include "alarm/CExceptionHandling.h"
#include "alarm/CFaceMotionDetectConfig.h"
#include "alarm/CSmartAlertPage.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDMotionDetect.h"
#include "alarm/CVDVideoLoss.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "panel/PanelRules.h"

namespace {

// A tab shows where the panel's first pass offers its page for the bound
// device and channel.
template <int kFunction>
bool offeredByPanel(const DeviceConfigContext& c) {
  PanelInputs inputs;
  inputs.channel = c.channel;
  inputs.camera = c.isCamera();
  inputs.analog = c.analogChannels;
  inputs.digital = c.digitalChannels;
  inputs.alarmInputs = c.alarmInputs;
  inputs.alarmOutputs = c.alarmOutputs;
  inputs.capabilities = c.capabilities;
  std::map<int, bool> shown;
  PanelRules::apply(PanelRules::Pass::First, inputs, &shown);
  return shown[kFunction];
}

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
  // button offers; each tab where the panel offers its page.
  const int io = ConfigFunctionId::AlarmInOutTabs;
  table.add(containerRow(io, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Alarm Input and Output"),
                         ConfigPageRow::TestOnly));
  table.add(tabRow<CAlarmInputConfig>(io, 1, QT_TRANSLATE_NOOP("CAlarmIOConfig", "Alarm Input"),
                                      &offeredByPanel<ConfigFunctionId::AlarmInput>));
  table.add(tabRow<CAlarmOutputConfig>(io, 2, QT_TRANSLATE_NOOP("CAlarmIOConfig", "Alarm Output"),
                                       &offeredByPanel<ConfigFunctionId::AlarmOutput>));
  // The video detection pages as the three tabs of a container no button
  // offers (the panel offers the masking and video loss pages themselves,
  // and the smart alert page for motion); each tab where the device offers
  // its detection.
  const int vd = ConfigFunctionId::VideoDetectTabs;
  table.add(
      containerRow(vd, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Video Detection"), ConfigPageRow::TestOnly));
  table.add(tabRow<CVDMotionDetect>(vd, 1, QT_TRANSLATE_NOOP("CVideoDetectConfig", "Motion Detect"),
                                    &detectionOffered<kCapMotion>));
  table.add(tabRow<CVDBlindDetect>(vd, 2, QT_TRANSLATE_NOOP("CVideoDetectConfig", "Camera Masking"),
                                   &detectionOffered<kCapMasking>));
  table.add(tabRow<CVDVideoLoss>(vd, 3, QT_TRANSLATE_NOOP("CVideoDetectConfig", "Video Loss"),
                                 &detectionOffered<kCapVideoLoss>));
}
