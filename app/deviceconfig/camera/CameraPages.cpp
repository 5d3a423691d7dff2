// The camera pages of the configuration dialog in its page table: the
// camera parameter page and the camera tabs (function 58).
#include "camera/CCamearAdvanceWidget.h"
#include "camera/CCameraImageWidget.h"
#include "camera/CCameraParamConfig.h"
#include "camera/CCameraSystemWidget.h"
#include "camera/CCameraVersionInfoWidget.h"
#include "camera/CCameraWhiteLightWidget.h"
#include "camera/CIPCParamConfigWidget.h"
#include "encode/CEncodeConfig.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"

void registerConfigPages_camera(ConfigPageTable& table) {
  table.add(pageRow<CCameraParamConfig>(ConfigFunctionId::CameraParam,
                                        QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Camera Param")));
  ConfigPageRow tabs =
      containerRow(ConfigFunctionId::IpcParam, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "IPC Param"));
  tabs.factory = [](QWidget* parent) -> QWidget* { return new CIPCParamConfigWidget(parent); };
  table.add(tabs);
  table.add(tabRow<CCameraVersionInfoWidget>(ConfigFunctionId::IpcParam, 0,
                                             QT_TRANSLATE_NOOP("CDeviceConfigWidget", "VersionInfo")));
  ConfigPageRow image = tabRow<CCameraImageWidget>(
      ConfigFunctionId::IpcParam, 1, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Image Settings"));
  // Section 1's period follows section 2's: both ends move together.
  image.roundTripEdit = &CCameraImageWidget::editPeriod;
  table.add(image);
  table.add(tabRow<CCameraWhiteLightWidget>(ConfigFunctionId::IpcParam, 2,
                                            QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Light Settings")));
  // The encode pages of the camera behind the channel, without their own
  // channel chooser: the version tab chose the camera.
  ConfigPageRow encode;
  encode.containerId = ConfigFunctionId::IpcParam;
  encode.tabOrder = 3;
  encode.title = QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Encode Settings");
  encode.container = true;
  encode.factory = [](QWidget* parent) -> QWidget* { return new CEncodeConfig(parent, 1); };
  table.add(encode);
  table.add(tabRow<CCamearAdvanceWidget>(ConfigFunctionId::IpcParam, 4,
                                         QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Advance")));
  // A command to the camera: nothing to load or compare.
  ConfigPageRow maintenance = tabRow<CCameraSystemWidget>(
      ConfigFunctionId::IpcParam, 5, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "System Maintenance"));
  maintenance.kind = ConfigPageRow::Action;
  table.add(maintenance);
}
