// The smart alert page's advanced dialog on the real engine against
// devicesim, as an operator uses it: opened from the page's motion and face
// Setting buttons over the record the device sent, a record delay below 10
// refused with its message while the dialog stays open, an accepted interval
// and record delay reaching the device with the page's Apply (the motion
// block, or the channel's face block), and a cancelled opening leaving the
// page's record as it was.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "ConfigOnEngineTest.h"
#include "OpenConfigPage.h"
#include "WaitFor.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CSetSoundPlayType.h"
#include "alarm/CSmartAlertAdvanced.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigPageBase.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

namespace L = AlarmLinkage;
namespace M = MotionAlarmRecord;

// The configuration library's command of the motion alarm record.
constexpr int kMotionCommand = 20012;

// One int32 of channel 0's motion record as the device holds it.
int wordOnDevice(kelmtest::DeviceSim& sim, int offset) {
  const std::string hex =
      sim.command("config 1 " + std::to_string(kMotionCommand) + " 0 " + std::to_string(offset) + " 4");
  if (hex.size() != 11 || hex.rfind("OK ", 0) != 0) return -1;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | uint32_t(std::stoul(hex.substr(3 + 2 * size_t(i), 2), nullptr, 16));
  return int(v);
}

class SmartAlertAdvancedOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  template <typename T>
  static T* named(QWidget* root, const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(root, name));
  }
  // Runs the advanced dialog opened by the page's button `opener` with act.
  static void withAdvanced(CConfigPageBase* page, const char* opener,
                           std::function<void(CSmartAlertAdvanced&)> act) {
    bool ran = false;
    widgettest::whenModal([&](QWidget* modal) {
      auto* advanced = qobject_cast<CSmartAlertAdvanced*>(modal);
      ran = advanced != nullptr;
      if (advanced) act(*advanced);
      if (modal->isVisible()) qobject_cast<QDialog*>(modal)->reject();
    });
    // The page's own button, not one of its dialog's.
    for (QToolButton* b : page->findChildren<QToolButton*>()) {
      if (b->window() == page->window() && b->property(ConfigRecordBinder::kFormNameProperty) == opener) {
        b->click();
        break;
      }
    }
    EXPECT_TRUE(ran) << opener;
  }
  static void apply(CConfigPageBase* page) {
    for (QToolButton* b : page->findChildren<QToolButton*>()) {
      if (b->window() == page->window() &&
          b->property(ConfigRecordBinder::kFormNameProperty) == "toolButtonApply")
        b->click();
    }
  }
};

TEST_F(SmartAlertAdvancedOnEngine, AnAcceptedBlockReachesTheDeviceWithThePagesApply) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = configtest::openConfigPage(dialog, device, 0, ConfigFunctionId::SmartAlert);
  ASSERT_TRUE(page);
  ASSERT_TRUE(sim().ok("clear 1"));

  withAdvanced(page, "btnAdvance", [](CSmartAlertAdvanced& advanced) {
    EXPECT_EQ(advanced.blockOffset(), M::kLinkage);
    named<QLineEdit>(&advanced, "lineEditInterval")->setText(QStringLiteral("45"));
    named<QLineEdit>(&advanced, "lineEditRecordDelay")->setText(QStringLiteral("5"));
    FancyMessageBox::Instance()->setText(QString());
    named<QToolButton>(&advanced, "toolButtonOK")->click();
    EXPECT_EQ(FancyMessageBox::Instance()->text(),
              QStringLiteral("The time of record delay must be more than the 10!"));
    EXPECT_TRUE(advanced.isVisible());
    named<QLineEdit>(&advanced, "lineEditRecordDelay")->setText(QStringLiteral("40"));
    named<QToolButton>(&advanced, "toolButtonOK")->click();
    EXPECT_EQ(advanced.result(), QDialog::Accepted);
  });
  // The dialog sent nothing by itself.
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
  // The face block of channel 0 takes its own interval.
  withAdvanced(page, "btnAdvanceFace", [](CSmartAlertAdvanced& advanced) {
    EXPECT_EQ(advanced.blockOffset(), M::faceLinkageAt(0));
    named<QLineEdit>(&advanced, "lineEditInterval")->setText(QStringLiteral("33"));
    named<QToolButton>(&advanced, "toolButtonOK")->click();
  });
  // A cancelled opening changes nothing.
  withAdvanced(page, "btnAdvance", [](CSmartAlertAdvanced& advanced) {
    EXPECT_EQ(named<QLineEdit>(&advanced, "lineEditInterval")->text(), QStringLiteral("45"));
    named<QLineEdit>(&advanced, "lineEditInterval")->setText(QStringLiteral("99"));
    named<QToolButton>(&advanced, "toolButtonCancel")->click();
  });

  apply(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return sim().received(1)["configWrites"].size() == 1; }))
      << sim().received(1).toStyledString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(sim().received(1)["configWrites"][0]["command"].asInt(), kMotionCommand);
  EXPECT_EQ(wordOnDevice(sim(), M::kLinkage + L::kInterval), 45);
  EXPECT_EQ(wordOnDevice(sim(), M::kLinkage + L::kRecordDelay), 40);
  EXPECT_EQ(wordOnDevice(sim(), M::faceLinkageAt(0) + L::kInterval), 33);
}

// On "All" the page edits channel 0's entries, and the custom voice
// recorded from its advanced dialog goes to channel 0 as well: the device
// hears of no channel -1.
TEST_F(SmartAlertAdvancedOnEngine, TheCustomVoiceOfAllGoesToTheFirstChannel) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  {
    QFile voice(CSetSoundPlayType::voiceFilePath());
    ASSERT_TRUE(voice.open(QIODevice::WriteOnly | QIODevice::Truncate));
    voice.write(QByteArray(CSetSoundPlayType::kMaxVoiceBytes, '\xd5'));
  }
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = configtest::openConfigPage(dialog, device, -1, ConfigFunctionId::SmartAlert);
  ASSERT_TRUE(page);
  ASSERT_EQ(DeviceConfigContext::instance().channel, -1);
  // The alarm sound on, so the dialog offers the sound to play.
  auto* sound = named<QCheckBox>(page, "checkBoxAlarmSound");
  ASSERT_TRUE(sound && sound->isVisibleTo(page));
  sound->setChecked(true);
  ASSERT_TRUE(sim().ok("clear 1"));
  QString shown;
  withAdvanced(page, "btnAdvance", [&](CSmartAlertAdvanced& advanced) {
    auto* sounds = named<QComboBox>(&advanced, "comboBoxSoundPlayType");
    ASSERT_TRUE(sounds);
    sounds->setCurrentIndex(sounds->findData(L::kCustomVoiceSound));
    auto* set = named<QToolButton>(&advanced, "btnSetSound");
    ASSERT_TRUE(set && set->isVisible() && set->isEnabled());
    widgettest::whenModal([&](QWidget* modal) {
      auto* voice = qobject_cast<CSetSoundPlayType*>(modal);
      if (voice) {
        FancyMessageBox::Instance()->setText(QString());
        named<QPushButton>(voice, "btnSend")->click();
        kelmtest::waitFor([] { return !FancyMessageBox::Instance()->text().isEmpty(); });
        shown = FancyMessageBox::Instance()->text();
      }
      qobject_cast<QDialog*>(modal)->reject();
    });
    set->click();
  });
  EXPECT_EQ(shown, QStringLiteral("Save Success !"));
  const Json::Value received = sim().received(1);
  ASSERT_EQ(received["fileSends"].size(), 1u) << received.toStyledString();
  const Json::Value announced = received["jsonWrites"][received["jsonWrites"].size() - 1];
  EXPECT_EQ(announced["name"].asString(), "OPFile");
  ASSERT_TRUE(announced["value"]["Channel"].isArray()) << announced.toStyledString();
  ASSERT_EQ(announced["value"]["Channel"].size(), 1u);
  EXPECT_EQ(announced["value"]["Channel"][0].asInt(), 0);
}

}  // namespace
