// The camera pages of the configuration dialog in its page table.
#include "camera/CCameraParamConfig.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"

void registerConfigPages_camera(ConfigPageTable& table) {
  table.add(pageRow<CCameraParamConfig>(ConfigFunctionId::CameraParam,
                                        QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Camera Param")));
}
