// The configuration dialog when its device goes away, on the real engine
// against devicesim: a dropped connection closes the open page with the
// words why, and the dialog is bound to that device and channel again as
// soon as the engine has it logged in again; a restore of the default
// settings says the device restarts, and the device is logged in again
// once it answers logins again; a device that answers later than a read
// waits shows the time-out and "Read again", which then gets its record.
#include <QAbstractButton>
#include <QCheckBox>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "OpenConfigPage.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigPageBase.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

class DeviceDropOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  // The dialog bound to device and channel again, its panel offering function.
  static bool boundAgain(CDeviceConfigWidget& dialog, int device, int channel, int function) {
    return kelmtest::waitFor(
        [&] {
          return dialog.currentDevice() == device && dialog.currentChannel() == channel &&
                 dialog.currentPage() == dialog.panel() && dialog.panel()->isFunctionShown(function);
        },
        std::chrono::minutes(1));
  }
};

TEST_F(DeviceDropOnEngine, ADroppedDeviceClosesThePageWithWordsAndTheDialogComesBackWithIt) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = configtest::openConfigPage(dialog, device, 1, ConfigFunctionId::VideoLoss);
  ASSERT_TRUE(page);
  QObject watcher;
  QList<int> statuses;
  QObject::connect(CGlobalLogic::Instance(), &CGlobalLogic::updateDeviceDisconnectStatus, &watcher,
                   [&](int from, int status) {
                     if (from == device) statuses << status;
                   });
  FancyMessageBox::Instance()->setText(QString());
  ASSERT_TRUE(sim().drop(1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return dialog.currentPage() == dialog.panel(); }));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Device not connected"));
  widgettest::saveScreenshot(dialog, QStringLiteral("_dropped"));
  // The engine logs the device in again; the dialog follows it, channel and all.
  ASSERT_TRUE(boundAgain(dialog, device, 1, ConfigFunctionId::VideoLoss)) << statuses.size();
  EXPECT_TRUE(statuses.contains(1));
  dialog.onFunctionSelected(ConfigFunctionId::VideoLoss);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled() && page->holdsRecord(); }));
}

TEST_F(DeviceDropOnEngine, RestoredDefaultsSayTheDeviceRestartsAndItIsLoggedInOnceItAnswers) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = configtest::openConfigPage(dialog, device, -1, ConfigFunctionId::Default);
  ASSERT_TRUE(page);
  auto* record = qobject_cast<QCheckBox*>(ConfigRecordBinder::findNamed(page, "checkBoxRecordConfig"));
  ASSERT_TRUE(record);
  ASSERT_TRUE(kelmtest::waitFor([&] { return record->isEnabled(); })) << "the offer was read";
  record->click();
  // The restarting device answers no login for a while.
  ASSERT_TRUE(sim().refuse(1, "timeout"));
  FancyMessageBox::Instance()->setText(QString());
  qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(page, "toolButtonApply"))->click();
  ASSERT_FALSE(page->isEnabled()) << "the restore was sent";
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return FancyMessageBox::Instance()->text().endsWith(QStringLiteral("the device restarts"));
  })) << FancyMessageBox::Instance()->text().toStdString();
  EXPECT_TRUE(FancyMessageBox::Instance()->text().contains(CGlobalLogic::errorString(1)));
  EXPECT_EQ(dialog.currentPage(), dialog.panel());
  widgettest::saveScreenshot(dialog, QStringLiteral("_restarts"));
  // Logged out, and not logged in while logins go unanswered.
  ASSERT_TRUE(kelmtest::waitFor([&] { return dialog.currentDevice() == 0; }));
  // Answering again, the device is logged in and the dialog bound to it.
  ASSERT_TRUE(sim().refuse(1, "none"));
  ASSERT_TRUE(boundAgain(dialog, device, -1, ConfigFunctionId::Default));
}

TEST_F(DeviceDropOnEngine, ADeviceThatAnswersAfterFourSecondsIsConfiguredByReadingAgain) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  dialog.onBindDeviceChannel(device, 1);
  dialog.panel()->onBindDeviceChannel(device, 1);
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(ConfigFunctionId::VideoLoss); }));
  ASSERT_TRUE(sim().delay(1, 4000));
  FancyMessageBox::Instance()->setText(QString());
  dialog.onFunctionSelected(ConfigFunctionId::VideoLoss);
  auto* page = qobject_cast<CConfigPageBase*>(dialog.page(ConfigFunctionId::VideoLoss));
  ASSERT_TRUE(page);
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }, std::chrono::minutes(1)));
  EXPECT_FALSE(page->holdsRecord());
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(-4)))
      << FancyMessageBox::Instance()->text().toStdString();
  auto* again = qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(page, "toolButtonReadAgain"));
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->isVisible() && again->isEnabled());
  widgettest::saveScreenshot(dialog, QStringLiteral("_slow"));
  // Asked again, the read waits long enough for the device (a few times at most).
  for (int attempt = 0; attempt < 4 && !page->holdsRecord(); ++attempt) {
    again->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }, std::chrono::minutes(1)));
  }
  EXPECT_TRUE(page->holdsRecord());
  EXPECT_FALSE(again->isVisible());
  ASSERT_TRUE(sim().delay(1, 0));
}

}  // namespace
