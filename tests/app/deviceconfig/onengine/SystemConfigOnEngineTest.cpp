// The General system page on the real engine against devicesim, as an
// operator sets daylight saving by date and the device clock: both reach
// the simulated device's records, and a reload shows them again.
// A save the device refuses halfway changes nothing on it and says why.
// The record page's Apply with a record length of 0 meets the device's refusal.
// The Overlay page renames a channel on the device, and says why a name is refused.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <memory>

#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigRouter.h"
#include "panel/CDeviceConfigPanel.h"
#include "record/CRecordConfig.h"
#include "system/CDSTSettingDlg.h"
#include "system/COutputModeConfig.h"
#include "system/CSystemConfig.h"
#include "system/GeneralConfigRecord.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

namespace R = GeneralConfigRecord;
// The configuration library's command for the typed part of the general
// record, and the device-time record, as devicesim stores them.
constexpr int kGeneralCommand = 20002;
constexpr int kDeviceTimeCommand = 18;

// int32 words of a record's bytes on the simulated device.
std::vector<int32_t> deviceWords(kelmtest::DeviceSim& sim, int command, int offset, int count,
                                 int channel = -1) {
  const std::string reply =
      sim.command("config 1 " + std::to_string(command) + " " + std::to_string(channel) + " " +
                  std::to_string(offset) + " " + std::to_string(4 * count));
  std::vector<int32_t> words;
  if (reply.rfind("OK ", 0) != 0) return words;
  const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(reply.substr(3)));
  for (int i = 0; i + 4 <= bytes.size(); i += 4) {
    int32_t w = 0;
    std::memcpy(&w, bytes.constData() + i, 4);
    words.push_back(w);
  }
  return words;
}

class SystemConfigOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  // A dialog bound to the first simulated recorder's channel, on the
  // function's page once the panel offers it; null on failure.
  std::unique_ptr<CDeviceConfigWidget> openFunction(int channel, int function) {
    registerConfigPages(ConfigPageTable::instance());
    const int device = addDevice(1, QStringLiteral("Recorder"));
    if (device <= 0 || !sim().ok("capprofile 1 recorder")) return nullptr;
    auto dialog = std::make_unique<CDeviceConfigWidget>();
    dialog->show();
    dialog->onBindDeviceChannel(device, channel);
    dialog->panel()->onBindDeviceChannel(device, channel);
    if (!kelmtest::waitFor([&] { return dialog->panel()->isFunctionShown(function); })) return nullptr;
    dialog->onFunctionSelected(function);
    return dialog;
  }
};

TEST_F(SystemConfigOnEngine, DaylightSavingByDateAndTheClockReachTheDevice) {
  const std::unique_ptr<CDeviceConfigWidget> opened = openFunction(-1, ConfigFunctionId::SystemConfig);
  ASSERT_TRUE(opened);
  CDeviceConfigWidget& dialog = *opened;
  auto* page = qobject_cast<CSystemConfig*>(dialog.page(ConfigFunctionId::SystemConfig));
  ASSERT_TRUE(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  auto named = [&](QWidget* root, const char* name) { return ConfigRecordBinder::findNamed(root, name); };

  // The operator turns daylight saving on and sets its points by date.
  qobject_cast<QCheckBox*>(named(page, "checkBoxDST"))->setChecked(true);
  qobject_cast<QToolButton*>(named(page, "toolButtonDSTSetting"))->click();
  auto* dst = qobject_cast<CDSTSettingDlg*>(page->binder()->subForm());
  ASSERT_TRUE(dst);
  qobject_cast<QRadioButton*>(named(dst, "radioButtonDate"))->setChecked(true);
  qobject_cast<QDateEdit*>(named(dst, "dateEditBegin"))->setDate(QDate(2031, 3, 30));
  qobject_cast<QTimeEdit*>(named(dst, "timeEditBegin"))->setTime(QTime(2, 0));
  qobject_cast<QDateEdit*>(named(dst, "dateEditEnd"))->setDate(QDate(2031, 10, 26));
  qobject_cast<QTimeEdit*>(named(dst, "timeEditEnd"))->setTime(QTime(3, 0));
  // The rows laid out again for the mode, as the next paint would.
  QCoreApplication::processEvents();
  widgettest::saveScreenshot(*dst, QStringLiteral("_dialog"));
  qobject_cast<QToolButton*>(named(dst, "toolButtonOK"))->click();
  // And the device clock.
  qobject_cast<QDateEdit*>(named(page, "dateEditDate"))->setDate(QDate(2031, 7, 1));
  qobject_cast<QToolButton*>(named(page, "toolButtonApply"))->click();
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));

  EXPECT_EQ(deviceWords(sim(), kGeneralCommand, R::kDstEnabled, 1), std::vector<int32_t>({1}));
  EXPECT_EQ(deviceWords(sim(), kGeneralCommand, R::kDstBegin, 12),
            std::vector<int32_t>({2031, 3, 0, 30, 2, 0, 2031, 10, 0, 26, 3, 0}));
  EXPECT_EQ(deviceWords(sim(), kDeviceTimeCommand, 0, 3), std::vector<int32_t>({2031, 7, 1}));

  // Read back from the device: the clock runs on from what was set, and the
  // dialog opens on the points by date.
  page->refresh();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  const QDate shown = qobject_cast<QDateEdit*>(named(page, "dateEditDate"))->date();
  EXPECT_GE(shown, QDate(2031, 7, 1));
  EXPECT_LE(shown, QDate(2031, 7, 2));
  qobject_cast<QToolButton*>(named(page, "toolButtonDSTSetting"))->click();
  dst = qobject_cast<CDSTSettingDlg*>(page->binder()->subForm());
  ASSERT_TRUE(dst);
  EXPECT_TRUE(qobject_cast<QRadioButton*>(named(dst, "radioButtonDate"))->isChecked());
  EXPECT_EQ(qobject_cast<QDateEdit*>(named(dst, "dateEditBegin"))->date(), QDate(2031, 3, 30));
  qobject_cast<QToolButton*>(named(dst, "toolButtonCancel"))->click();
  widgettest::saveScreenshot(dialog);
}

// The device takes the general settings and then times out on the location
// settings: what it took goes back, the page says the save timed out, and
// every part of the record on the device reads back as it was.
TEST_F(SystemConfigOnEngine, ASaveTheDeviceRefusesHalfwayChangesNothingOnIt) {
  const std::unique_ptr<CDeviceConfigWidget> opened = openFunction(-1, ConfigFunctionId::SystemConfig);
  ASSERT_TRUE(opened);
  auto* page = qobject_cast<CSystemConfig*>(opened->page(ConfigFunctionId::SystemConfig));
  ASSERT_TRUE(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled() && page->holdsRecord(); }));
  auto* standby = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditStandbyTime"));
  auto* dst = qobject_cast<QCheckBox*>(ConfigRecordBinder::findNamed(page, "checkBoxDST"));
  ASSERT_TRUE(standby && dst);
  const QString standbyBefore = standby->text();
  const bool dstBefore = dst->isChecked();
  const std::string typedBefore = sim().command("config 1 " + std::to_string(kGeneralCommand) + " -1");
  ASSERT_EQ(typedBefore.rfind("OK ", 0), 0u);
  standby->setText(standbyBefore == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7"));
  dst->setChecked(!dstBefore);
  ASSERT_TRUE(sim().ok("fail 1 -10005 jsonset:General.Location"));
  ASSERT_TRUE(sim().ok("clear 1"));
  FancyMessageBox::showMessage({});
  qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(page, "toolButtonApply"))->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("System Save Config Timeout"));
  // The general settings went out and back again.
  const Json::Value received = sim().received(1);
  int generalWrites = 0;
  for (const Json::Value& w : received["jsonWrites"])
    generalWrites += w["name"].asString() == "General.General";
  EXPECT_EQ(generalWrites, 2);
  EXPECT_EQ(sim().command("config 1 " + std::to_string(kGeneralCommand) + " -1"), typedBefore);
  page->refresh();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled() && page->holdsRecord(); }));
  EXPECT_EQ(standby->text(), standbyBefore);
  EXPECT_EQ(dst->isChecked(), dstBefore);
}

// Apply sends a record length of 0 without OK's checks; the device refuses
// it, and the page says why, keeping the device's length.
TEST_F(SystemConfigOnEngine, ARecordLengthOfZeroIsRefusedByTheDeviceWithItsText) {
  constexpr int kRecordCommand = 20020;
  const std::unique_ptr<CDeviceConfigWidget> opened = openFunction(0, ConfigFunctionId::RecordConfig);
  ASSERT_TRUE(opened);
  CDeviceConfigWidget& dialog = *opened;
  auto* page = qobject_cast<CRecordConfig*>(dialog.page(ConfigFunctionId::RecordConfig));
  ASSERT_TRUE(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  auto named = [&](const char* name) { return ConfigRecordBinder::findNamed(page, name); };
  const std::vector<int32_t> length = deviceWords(sim(), kRecordCommand, CRecordConfig::kRecordLength, 1, 0);
  ASSERT_EQ(length.size(), 1u);
  ASSERT_GT(length[0], 0);

  FancyMessageBox::showMessage({});
  qobject_cast<QLineEdit*>(named("lineEditRecordLen"))->setText(QStringLiteral("0"));
  qobject_cast<QToolButton*>(named("toolButtonApply"))->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return FancyMessageBox::Instance() &&
           FancyMessageBox::Instance()->text() == QStringLiteral("this time  must be greater than 0 seconds");
  }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(deviceWords(sim(), kRecordCommand, CRecordConfig::kRecordLength, 1, 0), length);
  widgettest::saveScreenshot(dialog, QStringLiteral("_refused"));

  // A length the device takes reaches it.
  qobject_cast<QLineEdit*>(named("lineEditRecordLen"))->setText(QStringLiteral("45"));
  qobject_cast<QToolButton*>(named("toolButtonApply"))->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return deviceWords(sim(), kRecordCommand, CRecordConfig::kRecordLength, 1, 0) == std::vector<int32_t>{45};
  }));
}

// The Overlay page as an operator renames a channel: the name reaches the
// device's output mode record and shows again on a reload; a name with a
// backslash shows its message and keeps the accepted one; a save the
// device refuses (the engine's -40) says the name is too long and stores
// nothing.
TEST_F(SystemConfigOnEngine, AChannelNameReachesTheDeviceAndItsRefusalsSayWhy) {
  constexpr int kDisplayCommand = 20007;
  namespace M = OutputModeRecord;
  const std::unique_ptr<CDeviceConfigWidget> opened = openFunction(1, ConfigFunctionId::OutputMode);
  ASSERT_TRUE(opened);
  CDeviceConfigWidget& dialog = *opened;
  auto* page = qobject_cast<COutputModeConfig*>(dialog.page(ConfigFunctionId::OutputMode));
  ASSERT_TRUE(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  auto* name = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditChannelName"));
  auto* apply = qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(page, "toolButtonApply"));
  ASSERT_TRUE(name && apply);
  EXPECT_EQ(name->text(), QStringLiteral("CAM2"));
  const auto storedName = [&] {
    const std::string reply =
        sim().command("config 1 " + std::to_string(kDisplayCommand) + " -1 " + std::to_string(M::nameAt(1)) +
                      " " + std::to_string(M::kNameBytes));
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(reply.substr(3)));
    return QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), size_t(bytes.size()))));
  };

  name->setText(QStringLiteral("Gate A"));
  apply->click();
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(storedName(), QStringLiteral("Gate A"));
  page->refresh();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(name->text(), QStringLiteral("Gate A"));

  FancyMessageBox::showMessage({});
  name->setText(QStringLiteral("Gate\\B"));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Unsupport character"));
  EXPECT_EQ(name->text(), QStringLiteral("Gate A"));

  // The device's refusal -11404 is the engine's -40.
  ASSERT_TRUE(sim().ok("fail 1 -11404 setconfig"));
  name->setText(QStringLiteral("Gate C"));
  FancyMessageBox::showMessage({});
  apply->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return FancyMessageBox::Instance() &&
           FancyMessageBox::Instance()->text() == QStringLiteral("channel name is too long");
  })) << FancyMessageBox::Instance()->text().toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(storedName(), QStringLiteral("Gate A"));
  widgettest::saveScreenshot(dialog, QStringLiteral("_refused"));
}

}  // namespace
