// The encode page on the real engine against devicesim, as an operator
// uses it: Encode Config opened from the panel's button on a recorder's
// channel shows the channel's streams with the bit rates the engine
// qualifies; a new main resolution gets the engine's rates for it, a new
// I-frame interval goes out with Apply, reaches the simulated device's
// record for that channel, and shows again when the page is reopened;
// "ALL" in the page's chooser re-binds the dialog to the device itself.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "encode/CEncodeConfig.h"
#include "encode/CEncodeMediaConfig.h"
#include "encode/EncodeRecord.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigRouter.h"
#include "panel/CDeviceConfigPanel.h"
#include "tessel/TesselCommands.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kChannel = 1;
constexpr int kMainInterval = EncodeRecord::kLocalStreams + EncodeRecord::kSettingsBytes * kChannel +
                              EncodeRecord::kMainFormat + EncodeRecord::kIFrameInterval;

class EncodeOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  // Clicks the panel's Encode Config button and waits for the page with
  // its record and both streams' qualified rates.
  CEncodeMediaConfig* openEncode(CDeviceConfigWidget& dialog) {
    dialog.onReturnMainPanel();
    // The panel reads the device's capabilities again whenever it shows.
    CDeviceConfigPanel* panel = dialog.panel();
    if (!kelmtest::waitFor([&] {
          return panel->isEnabled() && panel->groupsEnabled() &&
                 panel->isFunctionShown(ConfigFunctionId::Encode);
        }))
      return nullptr;
    QAbstractButton* button = nullptr;
    for (QButtonGroup* group : dialog.panel()->findChildren<QButtonGroup*>())
      if (group->button(ConfigFunctionId::Encode)) button = group->button(ConfigFunctionId::Encode);
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto* container = qobject_cast<CEncodeConfig*>(dialog.page(ConfigFunctionId::Encode));
    if (!container || dialog.currentPage() != container) return nullptr;
    CEncodeMediaConfig* page = container->mediaPage();
    auto* main = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxBitRateMain"));
    auto* extra = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxBitRateExtra"));
    if (!kelmtest::waitFor([&] {
          return page->isEnabled() && page->holdsRecord() && main->count() > 0 && extra->count() > 0;
        }))
      return nullptr;
    return page;
  }
  static QComboBox* box(QWidget* page, const char* name) {
    return qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, name));
  }
};

TEST_F(EncodeOnEngine, AChannelsStreamsTakeTheEnginesBitRatesAndANewIntervalReachesTheDevice) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  dialog.onBindDeviceChannel(device, kChannel);
  dialog.panel()->onBindDeviceChannel(device, kChannel);
  CEncodeMediaConfig* page = openEncode(dialog);
  ASSERT_TRUE(page);
  // The device's streams: 1080P at quality 4 (4096 Kb/s), CIF at 3 (384).
  EXPECT_EQ(box(page, "comboBoxResolutionMain")->currentText(), QStringLiteral("1080P"));
  EXPECT_EQ(box(page, "comboBoxBitRateMain")->currentText(), QStringLiteral("4096"));
  EXPECT_EQ(box(page, "comboBoxBitRateExtra")->currentText(), QStringLiteral("384"));
  EXPECT_EQ(box(page, "comboBoxCho")->currentText(), QStringLiteral("2"));

  // 720P: the engine's rates for it, the proposed one chosen.
  box(page, "comboBoxResolutionMain")->setCurrentText(QStringLiteral("720P"));
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return box(page, "comboBoxBitRateMain")->currentText() == QLatin1String("2560"); }));
  EXPECT_EQ(box(page, "comboBoxBitRateMain")->count(), 6);
  ASSERT_TRUE(sim().ok("clear 1"));
  box(page, "comboBoxIFrameInterMain")->setCurrentIndex(4);
  FancyMessageBox::Instance()->setText(QString());
  QAbstractButton* apply = nullptr;
  for (QAbstractButton* b : dialog.page(ConfigFunctionId::Encode)->findChildren<QAbstractButton*>())
    if (b->property("formName").toString() == QLatin1String("toolButtonEncodeApply")) apply = b;
  ASSERT_TRUE(apply);
  apply->click();
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
      << FancyMessageBox::Instance()->text().toStdString();
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), int(TESSEL_CMD_ENCODE));
  EXPECT_EQ(writes[0]["channel"].asInt(), kChannel);
  EXPECT_EQ(sim().command("config 1 " + std::to_string(TESSEL_CMD_ENCODE) + " " + std::to_string(kChannel) +
                          " " + std::to_string(kMainInterval) + " 4"),
            "OK 05000000");

  // Reopened, the page shows what the device now holds.
  page = openEncode(dialog);
  ASSERT_TRUE(page);
  EXPECT_EQ(box(page, "comboBoxIFrameInterMain")->currentText(), QStringLiteral("5"));
  EXPECT_EQ(box(page, "comboBoxResolutionMain")->currentText(), QStringLiteral("720P"));
  EXPECT_EQ(box(page, "comboBoxBitRateMain")->currentText(), QStringLiteral("2560"));
  widgettest::saveScreenshot(dialog, QStringLiteral("_encode"));

  // "ALL" re-binds the dialog to the device itself; the reply shows
  // channel 1's values with "1" chosen.
  QComboBox* chooser = box(page, "comboBoxCho");
  ASSERT_EQ(chooser->itemText(chooser->count() - 1), QStringLiteral("ALL"));
  chooser->setCurrentIndex(chooser->count() - 1);
  EXPECT_EQ(dialog.router()->currentChannel(), -1);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return page->isEnabled() && page->holdsRecord() && chooser->currentText() == QLatin1String("1");
  }));
  EXPECT_EQ(page->shownChannel(), 0);
  EXPECT_EQ(box(page, "comboBoxIFrameInterMain")->currentText(), QStringLiteral("2"));
}

// Apply without an edit sends the device's record back as it came: the
// second channel's extra stream keeps its audio (once switched off by the
// load's order of rules).
TEST_F(EncodeOnEngine, AnApplyWithoutAnEditLeavesTheDevicesRecordAsItWas) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  constexpr int kExtraAudio = EncodeRecord::kLocalStreams + EncodeRecord::kSettingsBytes * kChannel +
                              EncodeRecord::kExtraFormat + EncodeRecord::kAudioEnable;
  // The device's own default, whatever an earlier save of this suite left.
  ASSERT_TRUE(sim().ok("config-set 1 " + std::to_string(TESSEL_CMD_ENCODE) + " " + std::to_string(kChannel) +
                       " " + std::to_string(kExtraAudio) + " 01"));
  const std::string before = recordOnDevice(1, TESSEL_CMD_ENCODE, kChannel);
  ASSERT_EQ(before.rfind("OK ", 0), 0u) << before.substr(0, 80);
  CDeviceConfigWidget dialog;
  dialog.show();
  dialog.onBindDeviceChannel(device, kChannel);
  dialog.panel()->onBindDeviceChannel(device, kChannel);
  CEncodeMediaConfig* page = openEncode(dialog);
  ASSERT_TRUE(page);
  auto* audio = qobject_cast<QCheckBox*>(ConfigRecordBinder::findNamed(page, "checkBoxAudioExtra"));
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->isChecked());
  EXPECT_TRUE(audio->isEnabled());
  ASSERT_TRUE(sim().ok("clear 1"));
  QAbstractButton* apply = nullptr;
  for (QAbstractButton* b : dialog.page(ConfigFunctionId::Encode)->findChildren<QAbstractButton*>())
    if (b->property("formName").toString() == QLatin1String("toolButtonEncodeApply")) apply = b;
  ASSERT_TRUE(apply);
  apply->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  ASSERT_EQ(sim().received(1)["configWrites"].size(), 1u);
  EXPECT_EQ(firstDifference(before, recordOnDevice(1, TESSEL_CMD_ENCODE, kChannel)), "");
}

}  // namespace
