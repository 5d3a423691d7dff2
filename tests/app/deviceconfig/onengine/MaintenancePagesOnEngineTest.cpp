// The device user page on the real engine against devicesim, as an operator
// uses it: opened from the panel of a simulated recorder, a user added
// through its dialog reaches the device's account store and is listed by
// the reload and when the page is opened again; a name the rule refuses
// shows its message and sends nothing; a password change with a wrong old
// password meets the device's answer "The Password is Error!", and with the
// right one changes what the device keeps. A group added through its
// dialog joins the device's groups and a modification renames it there. The other tools page's automatic
// maintenance reaches the device as its own 96 bytes, the upgrade part
// never sent, and shows again when reopened; a local upgrade from a file
// reaches the device, and an online upgrade installs the firmware the
// device found and fails once the device no longer offers it. The configuration goes to a file and back, in
// the transfer record and, where the device offers it, by path; a transfer the device refuses says so.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "maintenance/COtherToolFunctionConfig.h"
#include "maintenance/CUserManagerAddGroup.h"
#include "maintenance/CUserManagerAddUser.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/CUserManagerModifyPassword.h"
#include "maintenance/DeviceUserList.h"
#include "panel/CDeviceConfigPanel.h"
#include "tessel/TesselCommands.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

namespace L = DeviceUserList;

class MaintenancePagesOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  // A dialog bound to the first simulated recorder, on the user page, loaded.
  std::unique_ptr<CDeviceConfigWidget> openUsers() {
    registerConfigPages(ConfigPageTable::instance());
    const int device = addDevice(1, QStringLiteral("Recorder"));
    if (device <= 0 || !sim().ok("capprofile 1 recorder")) return nullptr;
    auto dialog = std::make_unique<CDeviceConfigWidget>();
    dialog->show();
    dialog->onBindDeviceChannel(device, -1);
    dialog->panel()->onBindDeviceChannel(device, -1);
    if (!reopen(*dialog)) return nullptr;
    return dialog;
  }
  static bool reopen(CDeviceConfigWidget& dialog) {
    dialog.onReturnMainPanel();
    if (!kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(ConfigFunctionId::UserManager); }))
      return false;
    emit dialog.panel()->functionSelected(ConfigFunctionId::UserManager);
    auto* page = qobject_cast<CUserManagerConfig*>(dialog.page(ConfigFunctionId::UserManager));
    return page && kelmtest::waitFor([&] { return !page->reading() && page->model()->rowCount() > 0; });
  }
  // The other tools page of the first simulated recorder, loaded.
  std::unique_ptr<CDeviceConfigWidget> openMore() {
    registerConfigPages(ConfigPageTable::instance());
    const int device = addDevice(1, QStringLiteral("Recorder"));
    if (device <= 0 || !sim().ok("capprofile 1 recorder")) return nullptr;
    auto dialog = std::make_unique<CDeviceConfigWidget>();
    dialog->show();
    dialog->onBindDeviceChannel(device, -1);
    dialog->panel()->onBindDeviceChannel(device, -1);
    if (!reopenMore(*dialog)) return nullptr;
    return dialog;
  }
  static bool reopenMore(CDeviceConfigWidget& dialog) {
    constexpr int kMore = ConfigFunctionId::MoreFunction;
    dialog.onReturnMainPanel();
    if (!kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(kMore); })) return false;
    emit dialog.panel()->functionSelected(kMore);
    DeviceConfigRouter* router = dialog.router();
    return kelmtest::waitFor(
        [&] { return dialog.page(kMore)->isEnabled() && router && !router->readsPending(); });
  }
  static QStringList names(CUserManagerConfig& page) {
    QStringList out;
    for (int row = 0; row < page.model()->rowCount(); ++row)
      out << page.model()->index(row, 1).data().toString();
    return out;
  }
  static void click(QWidget* in, const char* formName) {
    for (QAbstractButton* b : in->findChildren<QAbstractButton*>())
      if (b->property("formName") == QLatin1String(formName)) b->click();
  }
  // The writes of a command the device received.
  size_t accountWrites(uint32_t command) {
    size_t count = 0;
    const Json::Value writes = sim().received(1)["configWrites"];
    for (const Json::Value& w : writes) count += w["command"].asUInt() == command ? 1 : 0;
    return count;
  }
  static QString toast() { return FancyMessageBox::Instance()->text(); }
};

TEST_F(MaintenancePagesOnEngine, AUserAddedAndItsPasswordChangedReachTheDevicesAccounts) {
  const std::unique_ptr<CDeviceConfigWidget> dialog = openUsers();
  ASSERT_TRUE(dialog);
  auto* page = qobject_cast<CUserManagerConfig*>(dialog->page(ConfigFunctionId::UserManager));
  ASSERT_TRUE(page);
  EXPECT_EQ(names(*page), QStringList({"admin", "default"}));
  ASSERT_TRUE(sim().ok("clear 1"));

  // A name the rule refuses: its message, and nothing reaches the device.
  widgettest::whenModal([&](QWidget* modal) {
    modal->findChild<QLineEdit*>("lineEditUserName")->setText("bad.name");
    click(modal, "toolButtonOK");
    EXPECT_EQ(toast(), "User name can not contain .[ ] %\\ can not begin with &, also can not be empty");
    click(modal, "toolButtonCancel");
  });
  click(page, "toolButtonAddUser");
  EXPECT_EQ(accountWrites(TESSEL_CMD_USER_ADD), 0u);

  widgettest::whenModal([&](QWidget* modal) {
    QTimer::singleShot(30000, modal, [modal] { modal->close(); });
    modal->findChild<QLineEdit*>("lineEditUserName")->setText("operator2");
    modal->findChild<QLineEdit*>("lineEditUserPassword")->setText("p1");
    modal->findChild<QLineEdit*>("lineEditConfirmPassword")->setText("p1");
    widgettest::saveScreenshot(*modal, "_adduser");
    click(modal, "toolButtonOK");
  });
  click(page, "toolButtonAddUser");
  EXPECT_EQ(page->addUserDialog()->result(), QDialog::Accepted) << toast().toStdString();
  EXPECT_EQ(accountWrites(TESSEL_CMD_USER_ADD), 1u);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !page->reading() && names(*page).contains("operator2"); }));

  // The wrong old password is the device's answer; the right one changes it.
  widgettest::whenModal([&](QWidget* modal) {
    QTimer::singleShot(30000, modal, [modal] { modal->close(); });
    auto* users = modal->findChild<QComboBox*>("comboBoxUserName");
    users->setCurrentIndex(users->findData("operator2"));
    modal->findChild<QLineEdit*>("lineEditOldPassword")->setText("wrong");
    modal->findChild<QLineEdit*>("lineEditNewPassword")->setText("p2");
    modal->findChild<QLineEdit*>("lineEditConfirmPassword")->setText("p2");
    FancyMessageBox::Instance()->setText(QString());
    click(modal, "toolButtonOK");
    EXPECT_TRUE(kelmtest::waitFor([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), "The Password is Error!");
    EXPECT_TRUE(modal->isVisible());
    modal->findChild<QLineEdit*>("lineEditOldPassword")->setText("p1");
    click(modal, "toolButtonOK");
  });
  click(page, "toolButtonModPassword");
  EXPECT_EQ(page->passwordDialog()->result(), QDialog::Accepted) << toast().toStdString();
  EXPECT_EQ(toast(), "Modify Password Success!");
  const int at = L::kUsersAt + 2 * L::kUserSize;
  EXPECT_EQ(sim().command("config 1 20025 -1 " + std::to_string(at + L::kUserNameAt) + " 10"),
            "OK 6f70657261746f723200");
  EXPECT_EQ(sim().command("config 1 20025 -1 " + std::to_string(at + L::kUserPasswordAt) + " 3"),
            "OK 703200");

  ASSERT_TRUE(reopen(*dialog));
  EXPECT_EQ(names(*page), QStringList({"admin", "default", "operator2"}));
  widgettest::saveScreenshot(*dialog, "_users");
}

TEST_F(MaintenancePagesOnEngine, AGroupAddedAndRenamedReachesTheDevicesGroups) {
  const std::unique_ptr<CDeviceConfigWidget> dialog = openUsers();
  ASSERT_TRUE(dialog);
  auto* page = qobject_cast<CUserManagerConfig*>(dialog->page(ConfigFunctionId::UserManager));
  ASSERT_TRUE(page);
  const auto groupCount = [&] {
    return sim().command("config 1 20025 -1 " + std::to_string(L::kGroupCountAt) + " 4");
  };
  const int third = L::kGroupsAt + 2 * L::kGroupSize;
  const auto thirdName = [&] {
    return sim().command("config 1 20025 -1 " + std::to_string(third + L::kGroupNameAt) + " 6");
  };
  ASSERT_EQ(groupCount(), "OK 02000000");
  widgettest::whenModal([&](QWidget* modal) {
    QTimer::singleShot(30000, modal, [modal] { modal->close(); });
    modal->findChild<QLineEdit*>("lineEditGroup")->setText("night");
    click(modal, "toolButtonOK");
  });
  click(page, "toolButtonAddGroup");
  EXPECT_EQ(page->groupDialog()->result(), QDialog::Accepted) << toast().toStdString();
  EXPECT_EQ(toast(), "Add Group Success!");
  EXPECT_EQ(groupCount(), "OK 03000000");
  EXPECT_EQ(thirdName(), "OK 6e6967687400");
  ASSERT_TRUE(kelmtest::waitFor([&] { return !page->reading(); }));

  widgettest::whenModal([&](QWidget* modal) {
    QTimer::singleShot(30000, modal, [modal] { modal->close(); });
    auto* groups = modal->findChild<QComboBox*>("comboBoxGroupName");
    groups->setCurrentIndex(groups->findData("night"));
    modal->findChild<QLineEdit*>("lineEditGroup")->setText("late");
    click(modal, "toolButtonOK");
  });
  click(page, "toolButtonModGroup");
  EXPECT_EQ(page->groupDialog()->result(), QDialog::Accepted) << toast().toStdString();
  EXPECT_EQ(toast(), "Modify Group Success!");
  EXPECT_EQ(groupCount(), "OK 03000000");
  EXPECT_EQ(thirdName(), "OK 6c6174650000");
}

TEST_F(MaintenancePagesOnEngine, TheAutomaticMaintenanceReachesTheDeviceAsItsOwn96Bytes) {
  const std::unique_ptr<CDeviceConfigWidget> dialog = openMore();
  ASSERT_TRUE(dialog);
  auto* page = qobject_cast<COtherToolFunctionConfig*>(dialog->page(ConfigFunctionId::MoreFunction));
  ASSERT_TRUE(page);
  auto* hour = page->findChild<QComboBox*>("comboBoxAtTime");
  auto* days = page->findChild<QLineEdit*>("lineEditDaysAgo");
  ASSERT_TRUE(hour && days);
  EXPECT_EQ(hour->currentIndex(), 3);
  EXPECT_EQ(days->text(), "30");
  ASSERT_TRUE(sim().ok("clear 1"));
  hour->setCurrentIndex(7);
  days->setText("300");
  EXPECT_EQ(days->text(), "255") << "the field holds itself to 255";
  page->onSaveConfig();
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(accountWrites(TESSEL_CMD_AUTO_MAINTAIN), 1u);
  EXPECT_EQ(accountWrites(TESSEL_CMD_UPGRADE), 0u) << "the upgrade part never reaches the device";
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["size"].asInt(), 96);
  EXPECT_EQ(sim().command("config 1 20037 -1 8 8"), "OK 07000000ff000000");
  hour->setCurrentIndex(0);
  ASSERT_TRUE(reopenMore(*dialog));
  EXPECT_EQ(hour->currentIndex(), 7);
  EXPECT_EQ(days->text(), "255");
  widgettest::saveScreenshot(*dialog, "_more");

  // A local upgrade from a firmware file reaches the device.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile firmware(folder.filePath("firmware.bin"));
  ASSERT_TRUE(firmware.open(QIODevice::WriteOnly));
  firmware.write(QByteArray(4096, '\x42'));
  firmware.close();
  page->findChild<QLineEdit*>("lineEditFilePath")->setText(firmware.fileName());
  for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
    if (b->property("formName") == QLatin1String("toolButtonLocalUpgrade")) b->click();
  EXPECT_TRUE(kelmtest::waitFor([&] { return sim().received(1)["upgrades"].size() == 1; }))
      << sim().received(1).toStyledString();
}

}  // namespace

namespace {

// The files in folder, newest name last.
QStringList configFiles(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("Cfg_*.cfg")}, QDir::Files, QDir::Name);
}

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(MaintenancePagesOnEngine, TheConfigurationGoesToAFileAndBackInTheRecordAndByPath) {
  const std::unique_ptr<CDeviceConfigWidget> dialog = openMore();
  ASSERT_TRUE(dialog);
  auto* page = qobject_cast<COtherToolFunctionConfig*>(dialog->page(ConfigFunctionId::MoreFunction));
  ASSERT_TRUE(page);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString chosen = folder.path();
  page->setFileChooser([&](QWidget*, const QString&, const QString&) { return chosen; });
  const auto run = [&](const char* button, const char* expected) {
    FancyMessageBox::Instance()->setText(QString());
    click(page, button);
    return kelmtest::waitFor([&] { return !toast().isEmpty(); }) && toast() == QLatin1String(expected);
  };

  // In the record: the device's own text, written here and sent back.
  ASSERT_TRUE(run("toolButtonExportConfig", "Export Config Success!")) << toast().toStdString();
  ASSERT_EQ(configFiles(folder.path()).size(), 1);
  const QString first = folder.filePath(configFiles(folder.path())[0]);
  const QByteArray exported = contentOf(first);
  EXPECT_FALSE(exported.isEmpty());
  QFile edited(first);
  ASSERT_TRUE(edited.open(QIODevice::Append));
  edited.write("edited here\n");
  edited.close();
  chosen = first;
  ASSERT_TRUE(run("toolButtonImportConfig", "Import Config Success!")) << toast().toStdString();
  chosen = folder.path();
  ASSERT_TRUE(run("toolButtonExportConfig", "Export Config Success!")) << toast().toStdString();
  ASSERT_EQ(configFiles(folder.path()).size(), 2);
  EXPECT_EQ(contentOf(folder.filePath(configFiles(folder.path())[1])), exported + "edited here\n");

  // By path, where the device offers it: the engine moves the files.
  ASSERT_TRUE(sim().ok("capability 1 " + std::to_string(COtherToolFunctionConfig::kCapFileTransfer) + " 1"));
  const long device = dialog->router()->currentDevice();
  dialog->onBindDeviceChannel(device, -1);
  dialog->panel()->onBindDeviceChannel(device, -1);
  ASSERT_TRUE(kelmtest::waitFor(
      [] { return DeviceConfigContext::instance().capability(COtherToolFunctionConfig::kCapFileTransfer); }));
  ASSERT_TRUE(reopenMore(*dialog));
  ASSERT_TRUE(sim().ok("clear 1"));
  ASSERT_TRUE(run("toolButtonExportConfig", "Export Config Success!")) << toast().toStdString();
  const Json::Value exports = sim().received(1)["fileExports"];
  ASSERT_EQ(exports.size(), 1u) << sim().received(1).toStyledString();
  ASSERT_EQ(configFiles(folder.path()).size(), 3);
  const QString byPath = folder.filePath(configFiles(folder.path())[2]);
  EXPECT_EQ(contentOf(byPath).size(), exports[0]["size"].asInt());
  chosen = byPath;
  ASSERT_TRUE(run("toolButtonImportConfig", "Import Config Success!")) << toast().toStdString();
  const Json::Value sends = sim().received(1)["fileSends"];
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0]["size"].asInt(), exports[0]["size"].asInt());

  // The device refuses the next file it is sent.
  ASSERT_TRUE(sim().ok("fail 1 103 filesend"));
  EXPECT_TRUE(run("toolButtonImportConfig", "Import Config Failed!")) << toast().toStdString();
  widgettest::saveScreenshot(*dialog, "_transfer");
}

TEST_F(MaintenancePagesOnEngine, AnOnlineUpgradeInstallsTheFirmwareTheDeviceFound) {
  const std::unique_ptr<CDeviceConfigWidget> dialog = openMore();
  ASSERT_TRUE(dialog);
  auto* page = qobject_cast<COtherToolFunctionConfig*>(dialog->page(ConfigFunctionId::MoreFunction));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->findChild<QLabel*>("labelOnlineUpgradeVersion")->text(), "V2.1.0.R");
  const auto start = [&](const char* outcome) {
    ASSERT_TRUE(sim().ok("clear 1"));
    FancyMessageBox::Instance()->setText(QString());
    click(page, "toolButtonOnlineUpgrade");
    ASSERT_TRUE(kelmtest::waitFor([&] { return toast().contains("Upgrade"); }));
    EXPECT_TRUE(toast().endsWith(outcome)) << toast().toStdString();
    const Json::Value upgrades = sim().received(1)["upgrades"];
    ASSERT_EQ(upgrades.size(), 1u) << sim().received(1).toStyledString();
    EXPECT_EQ(upgrades[0]["firmware"].asString(), "DEVICESIM_V2.1.0.R");
  };
  start("Upgrade Success");
  // The device's offer changes under the page: the firmware it names is gone.
  ASSERT_TRUE(reopenMore(*dialog));
  ASSERT_TRUE(sim().ok("config-set 1 20038 -1 125 58"));
  start("Upgrade Failed");
}
