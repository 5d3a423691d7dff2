// A per-channel record saved for "All" on the real engine against devicesim:
// the video loss page bound to channel -1 sends one save, which the device
// applies to every channel's record, so the page on any one channel then
// shows the saved value.
#include <QCheckBox>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "alarm/CVDVideoLoss.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The configuration library's command behind the video loss record.
constexpr int kVideoLossCommand = 20016;
constexpr int kChannels = 4;

// The enable byte of channel's record as the simulated device holds it.
std::string enableOnDevice(kelmtest::DeviceSim& sim, int channel) {
  return sim.command("config 1 " + std::to_string(kVideoLossCommand) + " " + std::to_string(channel) + " " +
                     std::to_string(CVDVideoLoss::kEnable) + " 1");
}

class AllChannelsOnEngine : public configtest::ConfigOnEngineTest {};

TEST_F(AllChannelsOnEngine, ASaveForAllChannelsIsEveryChannelsRecord) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  for (int c = 0; c < kChannels; ++c) ASSERT_EQ(enableOnDevice(sim(), c), "OK 01") << c;
  CDeviceConfigWidget dialog;
  dialog.show();
  const auto bindTo = [&](int channel) {
    dialog.onReturnMainPanel();
    dialog.onBindDeviceChannel(device, channel);
    dialog.panel()->onBindDeviceChannel(device, channel);
    ASSERT_TRUE(
        kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(ConfigFunctionId::VideoLoss); }));
    dialog.onFunctionSelected(ConfigFunctionId::VideoLoss);
  };
  bindTo(DeviceConfigContext::kWholeDevice);
  auto* page = qobject_cast<CVDVideoLoss*>(dialog.page(ConfigFunctionId::VideoLoss));
  ASSERT_TRUE(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled() && page->holdsRecord(); }));
  auto* enable = qobject_cast<QCheckBox*>(ConfigRecordBinder::findNamed(page, "checkBoxEnable"));
  ASSERT_TRUE(enable && enable->isChecked());
  ASSERT_TRUE(sim().ok("clear 1"));

  enable->setChecked(false);
  FancyMessageBox::Instance()->setText(QString());
  qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(page, "toolButtonApply"))->click();
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
      << FancyMessageBox::Instance()->text().toStdString();
  // One save, for all channels; every channel's record holds it.
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kVideoLossCommand);
  EXPECT_EQ(writes[0]["channel"].asInt(), -1);
  for (int c = -1; c < kChannels; ++c) EXPECT_EQ(enableOnDevice(sim(), c), "OK 00") << c;

  // The page on the second channel shows it.
  bindTo(1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled() && page->holdsRecord(); }));
  EXPECT_FALSE(enable->isChecked());
  widgettest::saveScreenshot(dialog);
}

}  // namespace
