// The alarm and detection pages of the configuration dialog in its page table.
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CDVRHumanDetect.h"
#include "alarm/CExceptionHandling.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDVideoLoss.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"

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
}
