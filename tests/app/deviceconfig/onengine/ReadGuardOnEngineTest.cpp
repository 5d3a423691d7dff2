// A failed read on the real engine against devicesim: the video loss page
// whose read the device refused sends nothing on Apply, OK or a copy, so the
// device's settings stay as they were; once a read succeeds, Apply reaches
// the device again.
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QToolButton>

#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "alarm/CVDVideoLoss.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The configuration library's command behind the video loss record.
constexpr int kVideoLossCommand = 20016;

// The writes of the video loss record the simulated device received.
int videoLossWrites(kelmtest::DeviceSim& sim) {
  const std::string reply = sim.command("received 1");
  if (reply.rfind("OK ", 0) != 0) return -1;
  const QJsonObject received = QJsonDocument::fromJson(QByteArray::fromStdString(reply.substr(3))).object();
  int writes = 0;
  for (const QJsonValue& write : received.value(QStringLiteral("configWrites")).toArray())
    writes += write.toObject().value(QStringLiteral("command")).toInt() == kVideoLossCommand ? 1 : 0;
  return writes;
}

class ReadGuardOnEngine : public configtest::ConfigOnEngineTest {};

TEST_F(ReadGuardOnEngine, APageWhoseReadFailedLeavesTheDevicesSettingsAlone) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  dialog.onBindDeviceChannel(device, 0);
  dialog.panel()->onBindDeviceChannel(device, 0);
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(ConfigFunctionId::VideoLoss); }));
  const std::string stored = sim().command("config 1 " + std::to_string(kVideoLossCommand) + " 0");
  ASSERT_EQ(stored.rfind("OK ", 0), 0u) << stored;
  ASSERT_TRUE(sim().ok("clear 1"));
  ASSERT_TRUE(sim().ok("fail 1 -11400 getconfig"));

  FancyMessageBox::Instance()->setText(QString());
  dialog.onFunctionSelected(ConfigFunctionId::VideoLoss);
  auto* page = qobject_cast<CVDVideoLoss*>(dialog.page(ConfigFunctionId::VideoLoss));
  ASSERT_TRUE(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !FancyMessageBox::Instance()->text().isEmpty(); }));
  ASSERT_TRUE(page->isEnabled());
  EXPECT_FALSE(page->holdsRecord());
  auto named = [&](const char* name) { return ConfigRecordBinder::findNamed(page, name); };
  EXPECT_FALSE(named("toolButtonApply")->isEnabled());
  EXPECT_FALSE(named("toolButtonOK")->isEnabled());
  EXPECT_FALSE(named("checkBoxEnable")->isEnabled());
  EXPECT_TRUE(named("toolButtonCancel")->isEnabled());
  EXPECT_TRUE(named("comboBoxCho")->isEnabled());
  EXPECT_EQ(dialog.title(), QStringLiteral("Device Config"));
  widgettest::saveScreenshot(dialog, QStringLiteral("_failed"));

  // Whichever way a save is asked for, nothing goes out; OK still leaves.
  page->onApply();
  EXPECT_FALSE(page->copyToChannels({1, 2}));
  page->onOK();
  EXPECT_EQ(dialog.currentPage(), dialog.panel());

  // The next read succeeds; it travels after anything sent before it.
  dialog.onFunctionSelected(ConfigFunctionId::VideoLoss);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled() && page->holdsRecord(); }));
  EXPECT_EQ(videoLossWrites(sim()), 0);
  EXPECT_EQ(sim().command("config 1 " + std::to_string(kVideoLossCommand) + " 0"), stored);

  auto* enable = qobject_cast<QCheckBox*>(named("checkBoxEnable"));
  ASSERT_TRUE(enable && enable->isEnabled());
  enable->setChecked(!enable->isChecked());
  qobject_cast<QToolButton*>(named("toolButtonApply"))->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return videoLossWrites(sim()) == 1 && page->isEnabled(); }));
  EXPECT_NE(sim().command("config 1 " + std::to_string(kVideoLossCommand) + " 0"), stored);
}

}  // namespace
