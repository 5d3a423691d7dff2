// The device manager's tools on the real engine against devicesim: a password
// retrieval by the safety questions and one by the QR-code verification each
// end with a password the device accepts at login (the QR codes read back by a
// real decoder as the device's texts); a batch upgrade of three devices, one
// offline, runs device after device and re-enables Upgrade, and a "BAD" file
// fails with the device's text; a configuration export and its import are
// byte-equal, and an import the device applies after a reboot reboots it.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <map>

#include "CGlobalLogic.h"
#include "DeviceSim.h"
#include "QrRead.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicemanager/DeviceListImport.h"
#include "devicemanager/tools/CBatchUpgradeWidget.h"
#include "devicemanager/tools/CRetrievePswDlg.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// Logins, upgrades and reboots on a loaded machine under sanitizers.
constexpr std::chrono::milliseconds kDeviceWait{120000};
// The LoginResult the engine stores once a device has refused the password. The retrieval test
// waits for this value, not merely for a missing login, so an unreachable device cannot pass for a
// refused one.
constexpr int kWrongPassword = -7;

// Matches the accessible name, not the object name that findChild uses elsewhere here. It gives
// null when no button matches, and callers use the result directly, so the name must exist under
// the given widget.
QAbstractButton* formButton(QWidget* under, const char* name) {
  for (QAbstractButton* b : under->findChildren<QAbstractButton*>())
    if (b->accessibleName() == QLatin1String(name)) return b;
  return nullptr;
}

// Starts a fresh simulator and engine for each test and adds the three devices. One number names a
// device throughout: device n in the simulator's commands is m_ids[n] in the engine and "dev" plus
// n in the lists.
class DeviceToolsOnDeviceSim : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(m_home.isValid());
    const QString simConfig = m_home.filePath("devicesim.json");
    QFile config(simConfig);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // Only the first device has an account with a password. SetUp stores an empty password for all
    // three, so devices 2 and 3 log in by themselves while device 1 is refused until a test gives
    // it the right one.
    config.write(R"({"devices": [
        {"serial": "DTL-1", "address": "127.0.0.2", "users": [{"name": "admin", "password": "forgotten"}]},
        {"serial": "DTL-2", "address": "127.0.0.3"},
        {"serial": "DTL-3", "address": "127.0.0.4"}]})");
    config.close();
    kelmtest::DeviceSim::Options options;
    options.devices = 0;
    options.configFile = simConfig.toStdString();
    // The client retries the refused login; the user must not get locked meanwhile.
    options.extraArgs = {"--lock-after", "1000"};
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    CMainIni::reset();
    CMainIni::setAppDir(m_home.path());
    CMainIni::setLoginInfo("admin", QString(), 0);
    FacadeServices services;  // the real engine
    services.dataRoot = m_home.path();
    CGlobalLogic::installServices(services);
    CModelManager::Instance();
    // Connected before the devices are added, so their first status events are recorded too. The
    // context object ties the lambda to this thread: a signal emitted from another thread is
    // queued to it, so m_status needs no lock.
    QObject::connect(CGlobalLogic::Instance(), &CGlobalLogic::updateDeviceStatus, &m_statusWatch,
                     [this](int device, int status) { m_status[device] = status; });
    ASSERT_EQ(CGlobalLogic::Instance()->userLogin("admin", "", 0), 1);
    CGlobalLogic::Instance()->loadDeviceList();
    const int group = CGlobalLogic::Instance()->addGroup("Tools");
    ASSERT_GT(group, 0);
    for (int n = 1; n <= 3; ++n) {
      const QString address = QStringLiteral("127.0.0.%1").arg(n + 1);
      m_ids[n] = CGlobalLogic::Instance()->addDevice(group, 0, address, m_sim.devicePort(n), {}, "admin", "",
                                                     QStringLiteral("dev%1").arg(n), 0, 0, 0, false);
      ASSERT_GT(m_ids[n], 0) << n;
    }
    // The export file names carry the time to the minute, and the export test opens them by their
    // exact names, so the clock has to stand still.
    CBatchUpgradeWidget::clock() = [] { return QDateTime(QDate(2026, 12, 18), QTime(3, 30)); };
  }

  void TearDown() override {
    CBatchUpgradeWidget::clock() = [] { return QDateTime::currentDateTime(); };
    // The chooser functions set by the tests capture locals of the test body by reference. They
    // must be gone before anything else can open a file dialog.
    DeviceListImport::fileChooser() = DeviceListImport::FileChooser{};
    // With the signal and the method left null this drops every connection from the engine to the
    // watcher. The lambda writes to this fixture, so no status event may reach it after the test.
    QObject::disconnect(CGlobalLogic::Instance(), nullptr, &m_statusWatch, nullptr);
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
    CGlobalData::UnInstance();
    CGlobalLogic::installServices(FacadeServices{});
    CMainIni::reset();
    qunsetenv("NORVDESK_HOME");
    WidgetTest::TearDown();
  }

  // Asks the engine again on each call, so a wait that polls it sees changes. The record starts
  // zeroed: if the engine fills nothing in, LoginResult reads 0, which counts neither as online
  // nor as a wrong password.
  static Kelm_DeviceInfo device(int id) {
    Kelm_DeviceInfo d{};
    CGlobalLogic::Instance()->getDeviceInfo(id, &d);
    return d;
  }
  // The stored login result is set before the engine's modules count the
  // device as logged in; its login event comes after, as the pages see it.
  bool online(int id) const {
    // A device without any status event yet has no entry and counts as offline. Looking it up with
    // find keeps the method const and adds no entry for it.
    const auto status = m_status.find(id);
    return status != m_status.end() && status->second > 0 && device(id).LoginResult > 0;
  }
  // Gives the device a password and waits for the engine's login answer.
  bool logsInWith(int id, const char* password) {
    // Starts from the stored record so that the edit changes the password and leaves name, address
    // and port as they are.
    Kelm_DeviceInfo d = device(id);
    std::snprintf(d.Password, sizeof d.Password, "%s", password);
    CGlobalLogic::Instance()->editDevice(id, &d);
    return kelmtest::waitFor([&] { return online(id); }, kDeviceWait);
  }
  // The box keeps its last text until another message replaces it, so a test that waits for a text
  // must be sure an earlier step did not leave the same one there. Before the first message there
  // may be no box, which reads as empty.
  static QString notice() {
    return FancyMessageBox::Instance() ? FancyMessageBox::Instance()->text() : QString();
  }

  // Declared first and so destroyed last: the simulator's configuration file and the engine's data
  // lie in it.
  QTemporaryDir m_home;
  kelmtest::DeviceSim m_sim;
  // Engine ids by simulator number. Slot 0 is unused and stays 0, which is no valid id.
  int m_ids[4] = {};
  QObject m_statusWatch;
  // The latest status by engine id, written by the connection made in SetUp and read by online().
  std::map<int, int> m_status;
};

// Takes device 1 from "forgotten" to "by-questions" to "by-code" and proves each change with a
// login. The dialog's pages are 0 for the questions, 1 for the verification code and 2 for the new
// password.
TEST_F(DeviceToolsOnDeviceSim, RetrievalByQuestionsThenByQrCodeGivesPasswordsThatLogIn) {
  if (!qrread::available()) GTEST_SKIP() << "zbarimg missing: scripts/install-deps.sh installs zbar-tools";
  const int id = m_ids[1];
  ASSERT_TRUE(kelmtest::waitFor([&] { return device(id).LoginResult == kWrongPassword; }, kDeviceWait));

  CRetrievePswDlg dialog;
  dialog.setDeviceID(id);
  dialog.show();
  // The page number alone would not show that the questions have arrived, so the wait also
  // requires the first box to hold its one question.
  ASSERT_TRUE(kelmtest::waitFor(
      [&] {
        return dialog.currentPage() == 0 && dialog.findChild<QComboBox*>("comboBoxQuestion")->count() == 1;
      },
      kDeviceWait));
  EXPECT_EQ(dialog.findChild<QComboBox*>("comboBoxQuestion2")->currentText(), "Town you were born in?");
  dialog.findChild<QLineEdit*>("lineEditAnswer")->setText("Rex");
  // Only the second answer is wrong. After the refusal just that one is corrected, so the next
  // attempt also shows that the dialog stayed on its page and kept the first answer.
  dialog.findChild<QLineEdit*>("lineEditAnswer2")->setText("Paris");
  formButton(&dialog, "btnSafeQsConfirm")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return notice() == "wrong answer"; }, kDeviceWait));
  dialog.findChild<QLineEdit*>("lineEditAnswer2")->setText("Rome");
  formButton(&dialog, "btnSafeQsConfirm")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return dialog.currentPage() == 2; }, kDeviceWait));
  dialog.findChild<QLineEdit*>("lineEditPsw")->setText("by-questions");
  dialog.findChild<QLineEdit*>("lineEditConfirmPsw")->setText("by-questions");
  formButton(&dialog, "btnModifyPsw")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !dialog.isVisible(); }, kDeviceWait)) << notice().toStdString();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(logsInWith(id, "by-questions"));

  // The QR-code way: a device that offers only the verification code.
  ASSERT_TRUE(m_sim.ok("restore 1 {\"question\": 0, \"verifyQRCode\": 1, \"iosApp\": true}"));
  // The same dialog object is reused. It has to ask the device again when shown, since it now must
  // open on page 1 instead of the questions.
  dialog.show();
  ASSERT_TRUE(kelmtest::waitFor(
      [&] {
        return dialog.currentPage() == 1 && dialog.findChild<QLabel*>("labelAPP")->text() == "Android APP";
      },
      kDeviceWait));
  // Pairs each label with the command whose picture it should show. The decoded text ends with
  // that command, for example "devicesim:DTL-1:GetAppQRCode" for labAppQRCode, so two swapped
  // pictures would fail.
  const struct {
    const char* label;
    const char* command;
  } codes[] = {{"labVertifyRSCode", "GetVerifyQRCode"},
               {"labAppQRCode", "GetAppQRCode"},
               {"labelIosQRCode", "GetIOSAppQRCode"}};
  for (const auto& c : codes) {
    const QPixmap picture = dialog.findChild<QLabel*>(c.label)->pixmap();
    ASSERT_FALSE(picture.isNull()) << c.label;
    // scaled() uses the fast transformation by default, which blends no pixels, so the edges of
    // the code stay sharp for the decoder.
    EXPECT_EQ(qrread::decode(picture.toImage().scaled(360, 360)), QByteArray("devicesim:DTL-1:") + c.command);
  }
  widgettest::saveScreenshot(dialog, "-codes");
  dialog.findChild<QLineEdit*>("editQSCode")->setText("731946");
  formButton(&dialog, "btnQSCodeConfirm")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return dialog.currentPage() == 2; }, kDeviceWait));
  dialog.findChild<QLineEdit*>("lineEditPsw")->setText("by-code");
  dialog.findChild<QLineEdit*>("lineEditConfirmPsw")->setText("by-code");
  formButton(&dialog, "btnModifyPsw")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !dialog.isVisible(); }, kDeviceWait)) << notice().toStdString();
  // The client still logs in with the first new password until it is told the second.
  ASSERT_TRUE(logsInWith(id, "by-code"));
}

TEST_F(DeviceToolsOnDeviceSim, BatchUpgradeRunsDeviceAfterDevice) {
  ASSERT_TRUE(logsInWith(m_ids[1], "forgotten"));
  // The second device goes offline whether or not it logged in first.
  ASSERT_TRUE(m_sim.offline(2, true));
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(m_ids[3]); }, kDeviceWait));
  // True at once if device 2 never logged in, otherwise it waits for the engine to notice the
  // loss. Without it the upgrade could start while the device still counts as connected.
  ASSERT_TRUE(kelmtest::waitFor([&] { return !online(m_ids[2]); }, kDeviceWait));

  const QString firmware = m_home.filePath("firmware.bin");
  QFile file(firmware);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(64 * 1024, 'f'));
  file.close();
  CBatchUpgradeWidget dialog;
  dialog.show();
  QStandardItemModel* list = CModelManager::Instance()->model(UpgradeDeviceList);
  for (int row = 0; row < list->rowCount(); ++row) list->item(row, 0)->setCheckState(Qt::Checked);
  auto rowOf = [&](int id) {
    for (int row = 0; row < list->rowCount(); ++row)
      if (list->item(row, 0)->data(IdRole).toInt() == id) return row;
    return -1;
  };
  // Column 5 holds the outcome and column 6 its detail. An id that is not listed gives row -1,
  // hence an invalid index and an empty text, so the comparison fails instead of crashing.
  auto cell = [&](int id, int column) { return list->index(rowOf(id), column).data().toString(); };
  DeviceListImport::fileChooser().open = [&](const QString&, const QString&, const QString&) {
    return firmware;
  };
  formButton(&dialog, "toolButtonBroswe")->click();
  formButton(&dialog, "toolButtonUpgrade")->click();
  // The button must be disabled before click() returns. Both waits for the end of a run watch for
  // it to be enabled again, and would otherwise be met before the run had begun.
  EXPECT_FALSE(formButton(&dialog, "toolButtonUpgrade")->isEnabled());
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return formButton(&dialog, "toolButtonUpgrade")->isEnabled(); }, kDeviceWait));
  EXPECT_EQ(cell(m_ids[2], 5), "Upgrade Failed");
  EXPECT_EQ(cell(m_ids[2], 6), "Device is not connected");
  EXPECT_EQ(cell(m_ids[1], 5), "Upgrade Success");
  EXPECT_EQ(cell(m_ids[3], 5), "Upgrade Success");
  EXPECT_EQ(m_sim.received(1)["upgrades"].size(), 1u);
  EXPECT_EQ(m_sim.received(3)["upgrades"].size(), 1u);
  widgettest::saveScreenshot(dialog);

  // Overwrites the file under the path already chosen, so no second browse is needed, but the
  // dialog has to read the file anew for this run.
  QFile bad(firmware);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write("BAD firmware");
  bad.close();
  for (int row = 0; row < list->rowCount(); ++row)
    list->item(row, 0)->setCheckState(rowOf(m_ids[3]) == row ? Qt::Checked : Qt::Unchecked);
  formButton(&dialog, "toolButtonUpgrade")->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return formButton(&dialog, "toolButtonUpgrade")->isEnabled(); }, kDeviceWait));
  EXPECT_EQ(cell(m_ids[3], 5), "Upgrade Failed");
  EXPECT_FALSE(cell(m_ids[3], 6).isEmpty());
}

TEST_F(DeviceToolsOnDeviceSim, ConfigExportAndImportAreByteEqual) {
  ASSERT_TRUE(logsInWith(m_ids[1], "forgotten"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(m_ids[3]); }, kDeviceWait));
  QStandardItemModel* list = CModelManager::Instance()->model(UpgradeDeviceList);
  auto result = [&](int id) {
    for (int row = 0; row < list->rowCount(); ++row)
      if (list->item(row, 0)->data(IdRole).toInt() == id) return list->index(row, 6).data().toString();
    return QString();
  };
  // Unticks all other rows as well, because ticks stay from one step to the next.
  auto only = [&](int id) {
    for (int row = 0; row < list->rowCount(); ++row)
      list->item(row, 0)->setCheckState(list->item(row, 0)->data(IdRole).toInt() == id ? Qt::Checked
                                                                                       : Qt::Unchecked);
  };
  // 15 bytes repeated 300 times make 4500. The text differs from the device's own settings, so
  // finding it in the second export proves that the import reached the device.
  const QByteArray content = QByteArray("config of dev1\n").repeated(300);
  const QString source = m_home.filePath("source.cfg");
  QFile file(source);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  QTemporaryDir exports;
  DeviceListImport::fileChooser().open = [&](const QString&, const QString&, const QString&) {
    return source;
  };
  DeviceListImport::fileChooser().folder = [&](const QString&, const QString&) { return exports.path(); };

  CBatchUpgradeWidget dialog;
  dialog.show();
  only(m_ids[1]);
  // Before any import the device exports its own settings: a real file.
  formButton(&dialog, "btnBrowseExport")->click();
  formButton(&dialog, "btnExport")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return notice() == "Export Config Finish!"; }, kDeviceWait));
  EXPECT_EQ(result(m_ids[1]), "Export Config Success!");
  QFile fresh(exports.filePath("Cfg_dev1_202612180330_.cfg"));
  ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
  const QByteArray settings = fresh.readAll();
  EXPECT_TRUE(settings.startsWith("[Device]\nType=")) << settings.left(80).toStdString();
  // Empties the notice, so the next wait can only be met by a message shown from here on.
  FancyMessageBox::showMessage({});

  formButton(&dialog, "btnBrowseImport")->click();
  formButton(&dialog, "btnImport")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return notice() == "Import Config Finish!"; }, kDeviceWait));
  EXPECT_EQ(result(m_ids[1]), "Import Config Success!");
  formButton(&dialog, "btnExport")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return notice() == "Export Config Finish!"; }, kDeviceWait));
  EXPECT_EQ(result(m_ids[1]), "Export Config Success!");
  // The clock stands still, so this export would get the first one's name. The "_2" keeps them
  // apart and leaves the earlier file in place.
  QFile exported(exports.filePath("Cfg_dev1_202612180330_2_.cfg"));
  ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
  EXPECT_EQ(exported.readAll(), content);

  // A device that applies the file after a reboot: the dialog reboots it.
  only(m_ids[3]);
  // Makes device 3 answer the import with this code, which the dialog must take as success with a
  // reboot still to come, not as a failure.
  ASSERT_TRUE(m_sim.fail(3, -11400, "setconfig"));
  FancyMessageBox::showMessage({});
  formButton(&dialog, "btnImport")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return notice() == "Import Config Finish!"; }, kDeviceWait));
  const int row = [&] {
    for (int r = 0; r < list->rowCount(); ++r)
      if (list->item(r, 0)->data(IdRole).toInt() == m_ids[3]) return r;
    return -1;
  }();
  EXPECT_EQ(list->index(row, 6).data().toString(), "Import Config Success!Wait Reboot");
  // The finish notice does not promise that the reboot command has already arrived, so the
  // simulator's record is polled rather than read once.
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.received(3)["controls"].size() > 0; }, kDeviceWait))
      << "the reboot reached the device";
  widgettest::saveScreenshot(dialog);
}

}  // namespace
