// The camera and storage pages on the real engine against a simulated
// camera, as an operator uses them: the camera parameter page's AE
// reference reaches the device's record and shows again when reopened,
// exposure limits outside 0.1..80 ms show their message and send nothing,
// and the debug console's text goes out as a command of its own length;
// the disk page recovers a partition on the device's disk model and says
// why when the device refuses.
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "camera/CCameraParamConfig.h"
#include "camera/CameraParamRecord.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigRouter.h"
#include "panel/CDeviceConfigPanel.h"
#include "storage/CDiskConfig.h"
#include "tessel/TesselCommands.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr const char* kCamera = R"({"devices": [
    {"deviceType": 2, "analog": 1, "digital": 0, "capabilityProfile": "camera"}]})";
// The console's command as the device's SDK numbers it.
constexpr int kDebugCommand = 96;
// The AE reference of channel 0's exposure entry.
constexpr int kAeReference = CameraParamRecord::kExposure + 8;
// Status of the second disk's second partition in the disk record.
constexpr int kSecondDiskStatus = 8 + 696 + 56 + 160 + 16;

QToolButton* formButton(QWidget* page, const char* formName) {
  for (auto* button : page->findChildren<QToolButton*>())
    if (button->property("formName").toString() == QLatin1String(formName)) return button;
  return nullptr;
}

class CameraStorageOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  static void SetUpTestSuite() { startDeviceList(kCamera); }
  static void TearDownTestSuite() { stopDeviceList(); }
  // The dialog on the camera's function page, reached from its panel button.
  std::unique_ptr<CDeviceConfigWidget> openFunction(int function) {
    registerConfigPages(ConfigPageTable::instance());
    m_device = addDevice(1, QStringLiteral("Camera"));
    if (m_device <= 0) return nullptr;
    auto dialog = std::make_unique<CDeviceConfigWidget>();
    dialog->show();
    dialog->onBindDeviceChannel(m_device, 0);
    dialog->panel()->onBindDeviceChannel(m_device, 0);
    if (!reopen(*dialog, function)) return nullptr;
    return dialog;
  }
  // Back to the panel and the function's page again, loaded.
  static bool reopen(CDeviceConfigWidget& dialog, int function) {
    dialog.onReturnMainPanel();
    if (!kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(function); })) return false;
    emit dialog.panel()->functionSelected(function);
    DeviceConfigRouter* router = dialog.router();
    return kelmtest::waitFor(
        [&] { return dialog.page(function)->isEnabled() && router && !router->readsPending(); });
  }
  std::string record(int command, int offset, int length) {
    return sim().command("config 1 " + std::to_string(command) + " 0 " + std::to_string(offset) + " " +
                         std::to_string(length));
  }
  int m_device = 0;

 private:
};

TEST_F(CameraStorageOnEngine, TheCameraParameterPageSavesRefusesAndSendsTheConsoleText) {
  const std::unique_ptr<CDeviceConfigWidget> dialog = openFunction(ConfigFunctionId::CameraParam);
  ASSERT_TRUE(dialog);
  auto* page = qobject_cast<CCameraParamConfig*>(dialog->page(ConfigFunctionId::CameraParam));
  ASSERT_TRUE(page);
  auto* ae = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditAEReference"));
  ASSERT_TRUE(ae);
  EXPECT_EQ(ae->text(), QStringLiteral("50"));
  ASSERT_TRUE(sim().ok("clear 1"));
  ae->setText(QStringLiteral("42"));
  FancyMessageBox::Instance()->setText(QString());
  formButton(page, "toolButtonApply")->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return page->isEnabled() && !FancyMessageBox::Instance()->text().isEmpty(); }));
  Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), TESSEL_CMD_CAMERA_PARAM);
  EXPECT_EQ(writes[0]["size"].asInt(), CameraParamRecord::kSize);
  EXPECT_EQ(record(TESSEL_CMD_CAMERA_PARAM, kAeReference, 4), "OK 2a000000");
  ASSERT_TRUE(reopen(*dialog, ConfigFunctionId::CameraParam));
  EXPECT_EQ(ae->text(), QStringLiteral("42"));
  widgettest::saveScreenshot(*dialog, QStringLiteral("_camera"));

  // Automatic exposure with a lower limit of 0: the message, nothing sent.
  ASSERT_TRUE(sim().ok("clear 1"));
  qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditExposureModeTimeLower"))
      ->setText(QStringLiteral("0"));
  FancyMessageBox::Instance()->setText(QString());
  formButton(page, "toolButtonApply")->click();
  EXPECT_EQ(FancyMessageBox::Instance()->text(),
            QStringLiteral("The exposure time must be more than 0.1 ms and less than 80 ms"));
  EXPECT_TRUE(page->isEnabled());

  // The console: "abc" goes out as three bytes.
  qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditDebugInfo"))
      ->setText(QStringLiteral("abc"));
  formButton(page, "btnSend")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return FancyMessageBox::Instance()->text() == QLatin1String("Send Success");
  })) << FancyMessageBox::Instance()->text().toStdString();
  writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kDebugCommand);
  EXPECT_EQ(writes[0]["size"].asInt(), 3);
}

TEST_F(CameraStorageOnEngine, TheDiskPageRecoversAPartitionAndSaysWhyADeviceRefuses) {
  const std::unique_ptr<CDeviceConfigWidget> dialog = openFunction(ConfigFunctionId::DiskManager);
  ASSERT_TRUE(dialog);
  auto* page = qobject_cast<CDiskConfig*>(dialog->page(ConfigFunctionId::DiskManager));
  ASSERT_TRUE(page);
  ASSERT_EQ(page->model()->rowCount(), 5);
  EXPECT_EQ(page->model()->item(4, 2)->text(), QStringLiteral("Error"));
  dialog->router()->setConfirm([](const QString&, const QString&) { return true; });
  auto* table = page->findChild<QTableView*>(QStringLiteral("tableViewDisk"));
  ASSERT_TRUE(table);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(page->model()->index(4, 0)).center());
  FancyMessageBox::Instance()->setText(QString());
  formButton(page, "toolButtonRecover")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return page->isEnabled() && page->model()->rowCount() == 5 &&
           page->model()->item(4, 2)->text() == QLatin1String("Normal");
  })) << FancyMessageBox::Instance()->text().toStdString();
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Save success"));
  EXPECT_EQ(record(TESSEL_CMD_DISK_INFO, kSecondDiskStatus, 4), "OK 00000000");
  widgettest::saveScreenshot(*dialog, QStringLiteral("_disks"));

  // A device that refuses for want of power: its text, the table as it was.
  ASSERT_TRUE(sim().ok("fail 1 -11300 setconfig"));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(page->model()->index(3, 0)).center());
  FancyMessageBox::Instance()->setText(QString());
  formButton(page, "toolButtonFormat")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return FancyMessageBox::Instance()->text() == QLatin1String("No power");
  })) << FancyMessageBox::Instance()->text().toStdString();
  EXPECT_EQ(page->model()->item(3, 4)->text(), QStringLiteral("1023MB"));
}

// Bound to the recorder itself, as the panel offers the page: every disk
// operation the device refuses or never answers in time shows its text,
// and the table stays as the device holds it.
TEST_F(CameraStorageOnEngine, EveryRefusedOrTimedOutDiskOperationSaysWhy) {
  registerConfigPages(ConfigPageTable::instance());
  m_device = addDevice(1, QStringLiteral("Recorder"));
  ASSERT_GT(m_device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  dialog.onBindDeviceChannel(m_device, -1);
  dialog.panel()->onBindDeviceChannel(m_device, -1);
  ASSERT_TRUE(reopen(dialog, ConfigFunctionId::DiskManager));
  auto* page = qobject_cast<CDiskConfig*>(dialog.page(ConfigFunctionId::DiskManager));
  ASSERT_TRUE(page);
  dialog.router()->setConfirm([](const QString&, const QString&) { return true; });
  auto* table = page->findChild<QTableView*>(QStringLiteral("tableViewDisk"));
  ASSERT_TRUE(table && page->model()->rowCount() >= 4);
  const QString freeBefore = page->model()->item(3, 4)->text();
  struct Answer {
    const char* fault;
    const char* text;
  } answers[] = {
      {"-11300", "No power"},
      {"-10005", "Timeout"},
      {"-11200", "Save config failed!"},
  };
  for (const char* operation : {"toolButtonRWDisk", "toolButtonFormat", "toolButtonRecover"}) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(operation) + " " + a.fault);
      ASSERT_TRUE(sim().ok(std::string("fail 1 ") + a.fault + " setconfig"));
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                        table->visualRect(page->model()->index(3, 0)).center());
      FancyMessageBox::Instance()->setText(QString());
      formButton(page, operation)->click();
      ASSERT_TRUE(kelmtest::waitFor([&] {
        return page->isEnabled() && FancyMessageBox::Instance()->text() == QLatin1String(a.text);
      })) << FancyMessageBox::Instance()->text().toStdString();
      EXPECT_EQ(page->model()->item(3, 4)->text(), freeBefore);
      ASSERT_TRUE(sim().ok("fail 1 off"));
    }
  }
}

}  // namespace
