// The alarm and detection pages of the configuration dialog in its page table.
#include <map>

#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CDVRHumanDetect.h"
#include "alarm/CExceptionHandling.h"
#include "alarm/CFaceMotionDetectConfig.h"
#include "alarm/CVDBlindDetect.h"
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
}
