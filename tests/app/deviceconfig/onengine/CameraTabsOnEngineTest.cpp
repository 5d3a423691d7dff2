// The camera tabs on the real engine against a simulated recorder, as an
// operator uses them: the camera chosen on the version tab becomes every
// tab's, the light tab lists the modes that camera's lamp offers, its "OK"
// saves the mode and duration into that camera's settings and stays, and
// the tab shows them again when reopened. Opened on a recorder's camera
// channel, the tabs show and write that camera, no other.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <memory>

#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "camera/CCameraWhiteLightWidget.h"
#include "camera/CIPCParamConfigWidget.h"
#include "camera/CameraParamRecord.h"
#include "framework/CConfigPageBase.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "panel/CDeviceConfigPanel.h"
#include "tessel/TesselCommands.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kVersionTab = 0;
constexpr int kImageTab = 1;
constexpr int kLightTab = 2;

class CameraTabsOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  template <typename T>
  static T* named(QWidget* page, const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(page, name));
  }
  // The tab shown and loaded: enabled with no read waiting.
  static bool shown(CIPCParamConfigWidget& tabs, int tab, CDeviceConfigWidget& dialog) {
    DeviceConfigRouter* router = dialog.router();
    return tabs.showTab(tab) &&
           kelmtest::waitFor([&] { return tabs.tab(tab)->isEnabled() && router && !router->readsPending(); });
  }
};

TEST_F(CameraTabsOnEngine, TheVersionTabsCameraIsTheLightTabsAndItsSettingsReachThatCamera) {
  const int device = addRecorder("ipcparam");
  ASSERT_GT(device, 0);
  // The third camera's lamp has no warm light: its basic list is offered.
  ASSERT_TRUE(
      sim().ok("ability 1 ChannelSystemFunction@SupportDoubleLightBoxCamera [false,false,false,false]"));
  CDeviceConfigWidget dialog;
  dialog.show();
  dialog.onBindDeviceChannel(device, 0);
  dialog.panel()->onBindDeviceChannel(device, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(ConfigFunctionId::IpcParam); }));
  emit dialog.panel()->functionSelected(ConfigFunctionId::IpcParam);
  auto* tabs = qobject_cast<CIPCParamConfigWidget*>(dialog.page(ConfigFunctionId::IpcParam));
  ASSERT_TRUE(tabs);
  ASSERT_TRUE(shown(*tabs, kVersionTab, dialog));
  EXPECT_EQ(tabs->header()->text(), QStringLiteral("IPC Parameters:01"));
  auto* cameras = named<QComboBox>(tabs->tab(kVersionTab), "comboBoxChannel");
  ASSERT_TRUE(cameras);
  const int third = cameras->findData(2);
  ASSERT_GE(third, 0);
  cameras->setCurrentIndex(third);
  EXPECT_EQ(DeviceConfigContext::instance().channel, 2);
  EXPECT_EQ(tabs->header()->text(), QStringLiteral("IPC Parameters:03"));

  ASSERT_TRUE(shown(*tabs, kLightTab, dialog));
  QWidget* light = tabs->tab(kLightTab);
  auto* mode = named<QComboBox>(light, "comboBoxWorkMode");
  auto* duration = named<QSlider>(light, "sliderDuration");
  ASSERT_TRUE(mode && duration);
  ASSERT_EQ(mode->count(), 4);
  EXPECT_EQ(mode->itemText(2), QStringLiteral("Timing"));
  EXPECT_EQ(duration->maximum(), 60);
  widgettest::saveScreenshot(dialog, QStringLiteral("_light"));
  ASSERT_TRUE(sim().ok("clear 1"));
  mode->setCurrentIndex(2);
  duration->setValue(45);
  FancyMessageBox::Instance()->setText(QString());
  named<QToolButton>(light, "toolButtonOK")->click();
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return light->isEnabled() && !FancyMessageBox::Instance()->text().isEmpty(); }));
  // "OK" stays on the tab.
  EXPECT_TRUE(light->isVisible());
  const Json::Value writes = sim().received(1)["jsonWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["name"].asString(), "Camera.WhiteLight");
  EXPECT_EQ(writes[0]["channel"].asInt(), 2);
  EXPECT_EQ(writes[0]["value"]["WorkMode"].asString(), "Timing");
  EXPECT_EQ(writes[0]["value"]["MoveTrigLight"]["Duration"].asInt(), 45);

  // Reopened from the version tab, which keeps the chosen camera.
  ASSERT_TRUE(shown(*tabs, kVersionTab, dialog));
  EXPECT_EQ(DeviceConfigContext::instance().channel, 2);
  ASSERT_TRUE(shown(*tabs, kLightTab, dialog));
  EXPECT_EQ(mode->currentText(), QStringLiteral("Timing"));
  EXPECT_EQ(duration->value(), 45);
  ASSERT_TRUE(sim().ok("ability 1 ChannelSystemFunction@SupportDoubleLightBoxCamera null"));
}

// A camera that has none of the basic day/night modes holds one it has: the
// image tab shows that very mode, and an Apply without an edit sends the
// camera's record back as it came.
TEST_F(CameraTabsOnEngine, TheImageTabShowsTheCamerasOwnDayNightModeAndSendsItBackAsItCame) {
  const int device = addRecorder("ipcparam");
  ASSERT_GT(device, 0);
  constexpr int kChannel = 1;
  // The camera's mode as its record holds it: one it offers.
  const int modeAt =
      CameraParamRecord::entryAt(CameraParamRecord::kExposure, CameraParamRecord::kExposureBytes, kChannel) +
      CameraParamRecord::kDayNightMode;
  const std::string mode = sim().command("config 1 " + std::to_string(TESSEL_CMD_CAMERA_PARAM) + " " +
                                         std::to_string(kChannel) + " " + std::to_string(modeAt) + " 4");
  ASSERT_EQ(mode.size(), 11u) << mode;
  const int held = std::stoi(mode.substr(3, 2), nullptr, 16);
  const std::string before = recordOnDevice(1, TESSEL_CMD_CAMERA_PARAM, kChannel);
  ASSERT_EQ(before.rfind("OK ", 0), 0u) << before.substr(0, 80);
  CDeviceConfigWidget dialog;
  dialog.show();
  dialog.onBindDeviceChannel(device, kChannel);
  dialog.panel()->onBindDeviceChannel(device, kChannel);
  ASSERT_TRUE(kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(ConfigFunctionId::IpcParam); }));
  emit dialog.panel()->functionSelected(ConfigFunctionId::IpcParam);
  auto* tabs = qobject_cast<CIPCParamConfigWidget*>(dialog.page(ConfigFunctionId::IpcParam));
  ASSERT_TRUE(tabs);
  ASSERT_TRUE(shown(*tabs, kVersionTab, dialog));
  auto* cameras = named<QComboBox>(tabs->tab(kVersionTab), "comboBoxChannel");
  ASSERT_TRUE(cameras);
  cameras->setCurrentIndex(cameras->findData(kChannel));
  ASSERT_EQ(DeviceConfigContext::instance().channel, kChannel);
  ASSERT_TRUE(shown(*tabs, kImageTab, dialog));
  ASSERT_EQ(DeviceConfigContext::instance().channel, kChannel);
  auto* image = qobject_cast<CConfigPageBase*>(tabs->tab(kImageTab));
  ASSERT_TRUE(image);
  auto* dayNight = named<QComboBox>(image, "comboBoxDayNightMode");
  ASSERT_TRUE(dayNight);
  EXPECT_EQ(dayNight->findData(1), -1) << "no basic mode is offered";
  EXPECT_EQ(dayNight->currentData().toInt(), held);
  EXPECT_EQ(dayNight->currentText(), QStringLiteral("IntellMotionDetect"));
  widgettest::saveScreenshot(dialog, QStringLiteral("_image"));
  ASSERT_TRUE(sim().ok("clear 1"));
  image->onSaveConfig();
  ASSERT_TRUE(kelmtest::waitFor([&] { return image->isEnabled(); }));
  ASSERT_EQ(sim().received(1)["configWrites"].size(), 1u);
  EXPECT_EQ(firstDifference(before, recordOnDevice(1, TESSEL_CMD_CAMERA_PARAM, kChannel)), "");

  // A mode the device does not offer (full colour, as another client may
  // leave it) shows the first offered, as the page's rule says, and an
  // unchanged save leaves the camera's own mode as it was.
  ASSERT_TRUE(sim().ok("config-set 1 " + std::to_string(TESSEL_CMD_CAMERA_PARAM) + " " +
                       std::to_string(kChannel) + " " + std::to_string(modeAt) + " 01000000"));
  const std::string fullColour = recordOnDevice(1, TESSEL_CMD_CAMERA_PARAM, kChannel);
  image->refresh();
  ASSERT_TRUE(kelmtest::waitFor([&] { return image->isEnabled() && image->holdsRecord(); }));
  EXPECT_EQ(dayNight->currentIndex(), 0);
  image->onSaveConfig();
  ASSERT_TRUE(kelmtest::waitFor([&] { return image->isEnabled(); }));
  EXPECT_EQ(firstDifference(fullColour, recordOnDevice(1, TESSEL_CMD_CAMERA_PARAM, kChannel)), "");
}

TEST_F(CameraTabsOnEngine, OpenedOnACameraChannelTheTabsShowAndWriteThatCamera) {
  const int device = addRecorder("ipcparam");
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  // The recorder's third camera, picked in the tree.
  dialog.onBindDeviceChannel(device, 2);
  dialog.panel()->onBindDeviceChannel(device, 2);
  ASSERT_TRUE(kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(ConfigFunctionId::IpcParam); }));
  emit dialog.panel()->functionSelected(ConfigFunctionId::IpcParam);
  auto* tabs = qobject_cast<CIPCParamConfigWidget*>(dialog.page(ConfigFunctionId::IpcParam));
  ASSERT_TRUE(tabs);
  ASSERT_TRUE(shown(*tabs, kVersionTab, dialog));
  EXPECT_EQ(tabs->header()->text(), QStringLiteral("IPC Parameters:03"));
  EXPECT_EQ(named<QComboBox>(tabs->tab(kVersionTab), "comboBoxChannel")->currentData().toInt(), 2);
  EXPECT_EQ(DeviceConfigContext::instance().channel, 2);

  ASSERT_TRUE(shown(*tabs, kImageTab, dialog));
  QWidget* image = tabs->tab(kImageTab);
  auto* flip = named<QCheckBox>(image, "checkBoxFlip");
  ASSERT_TRUE(flip && flip->isEnabled());
  ASSERT_TRUE(sim().ok("clear 1"));
  flip->setChecked(!flip->isChecked());
  named<QToolButton>(image, "toolButtonApply")->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return image->isEnabled() && sim().received(1)["configWrites"].size() == 1; }));
  const Json::Value writes = sim().received(1)["configWrites"];
  EXPECT_EQ(writes[0]["command"].asInt(), TESSEL_CMD_CAMERA_PARAM);
  EXPECT_EQ(writes[0]["channel"].asInt(), 2) << "the camera the title names";
  widgettest::saveScreenshot(dialog, QStringLiteral("_camera3"));
}

}  // namespace
