// The alarm pages on the real engine against devicesim, as an operator uses
// them: the camera masking page of a channel takes a new sensitivity, which
// reaches the simulated device's record and shows again on a reload, and a
// delay below its bound shows its message and sends nothing; the alarm
// output page sets an output's mode on the device; the alarm input page
// writes the local input's entry of the one input record.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "OpenConfigPage.h"
#include "WaitFor.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CVDBlindDetect.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The configuration library's commands behind the two records.
constexpr int kMaskingCommand = 20015;
constexpr int kAlarmOutCommand = 20019;
constexpr int kAlarmInCommand = 20017;

// One int32 of a record as the simulated device holds it, as hex text.
std::string wordOnDevice(kelmtest::DeviceSim& sim, int command, int channel, int offset) {
  return sim.command("config 1 " + std::to_string(command) + " " + std::to_string(channel) + " " +
                     std::to_string(offset) + " 4");
}

class AlarmPagesOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  // Opens the function's page from the panel of device, channel.
  static CConfigPageBase* open(CDeviceConfigWidget& dialog, int device, int channel, int function) {
    return configtest::openConfigPage(dialog, device, channel, function);
  }
  static void apply(CConfigPageBase* page) {
    qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(page, "toolButtonApply"))->click();
  }
};

TEST_F(AlarmPagesOnEngine, MaskingSensitivityReachesTheDeviceAndAShortDelayIsRefused) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = open(dialog, device, 0, ConfigFunctionId::CameraMasking);
  ASSERT_TRUE(page);
  auto* sensitivity = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxSensitivity"));
  ASSERT_TRUE(sensitivity);
  EXPECT_EQ(sensitivity->currentIndex(), 3);  // the device's 4
  ASSERT_TRUE(sim().ok("clear 1"));

  sensitivity->setCurrentIndex(5);
  FancyMessageBox::Instance()->setText(QString());
  apply(page);
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
      << FancyMessageBox::Instance()->text().toStdString();
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kMaskingCommand);
  EXPECT_EQ(wordOnDevice(sim(), kMaskingCommand, 0, CVDBlindDetect::kSensitivity), "OK 06000000");

  // Reopened, the page shows the device's new value.
  page = open(dialog, device, 0, ConfigFunctionId::CameraMasking);
  ASSERT_TRUE(page);
  EXPECT_EQ(sensitivity->currentIndex(), 5);

  // The recorder has an alarm output, so its delay is shown and checked.
  auto* delay = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditAlarmOutDelay"));
  ASSERT_TRUE(delay && !delay->isHidden());
  ASSERT_TRUE(sim().ok("clear 1"));
  delay->setText(QStringLiteral("9"));
  apply(page);
  EXPECT_EQ(FancyMessageBox::Instance()->text(),
            QStringLiteral("The time of alarmout delay must be more than the 10!"));
  EXPECT_TRUE(page->isEnabled());
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
  widgettest::saveScreenshot(dialog, QStringLiteral("_masking"));
}

TEST_F(AlarmPagesOnEngine, AnOutputsModeReachesTheDevice) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = open(dialog, device, -1, ConfigFunctionId::AlarmOutput);
  ASSERT_TRUE(page);
  auto* closed = qobject_cast<QRadioButton*>(ConfigRecordBinder::findNamed(page, "radioButton1_3"));
  ASSERT_TRUE(closed && !closed->isHidden());
  EXPECT_TRUE(
      qobject_cast<QRadioButton*>(ConfigRecordBinder::findNamed(page, "radioButton1_1"))->isChecked());
  ASSERT_TRUE(sim().ok("clear 1"));
  closed->click();
  apply(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kAlarmOutCommand);
  EXPECT_EQ(wordOnDevice(sim(), kAlarmOutCommand, -1, CAlarmOutputConfig::kEntries), "OK 02000000");
  page = open(dialog, device, -1, ConfigFunctionId::AlarmOutput);
  ASSERT_TRUE(page);
  EXPECT_TRUE(closed->isChecked());
  widgettest::saveScreenshot(dialog, QStringLiteral("_alarmout"));
}

TEST_F(AlarmPagesOnEngine, TheLocalInputsRecordDelayReachesTheDeviceAndAShortOneIsRefused) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = open(dialog, device, 0, ConfigFunctionId::AlarmInput);
  ASSERT_TRUE(page);
  auto* type = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxAlarmType"));
  auto* delay = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditRecordDelay"));
  ASSERT_TRUE(type && delay);
  ASSERT_EQ(type->count(), 1);
  EXPECT_EQ(type->itemText(0), QStringLiteral("Local Alarm"));
  EXPECT_EQ(delay->text(), QStringLiteral("30"));
  ASSERT_TRUE(sim().ok("clear 1"));

  delay->setText(QStringLiteral("45"));
  FancyMessageBox::Instance()->setText(QString());
  apply(page);
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
      << FancyMessageBox::Instance()->text().toStdString();
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kAlarmInCommand);
  const int localDelay = CAlarmInputConfig::kEntries +
                         CAlarmInputConfig::kEntryBytes * CAlarmInputConfig::kLocalEntry +
                         CAlarmInputConfig::kLinkage + AlarmLinkage::kRecordDelay;
  EXPECT_EQ(wordOnDevice(sim(), kAlarmInCommand, 0, localDelay), "OK 2d000000");

  page = open(dialog, device, 0, ConfigFunctionId::AlarmInput);
  ASSERT_TRUE(page);
  EXPECT_EQ(delay->text(), QStringLiteral("45"));
  ASSERT_TRUE(sim().ok("clear 1"));
  delay->setText(QStringLiteral("5"));
  apply(page);
  EXPECT_EQ(FancyMessageBox::Instance()->text(),
            QStringLiteral("The time of record delay must be more than the 10!"));
  EXPECT_TRUE(page->isEnabled());
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
  widgettest::saveScreenshot(dialog, QStringLiteral("_alarmin"));
}

}  // namespace
