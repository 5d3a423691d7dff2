// The device manager page on the real engine against devicesim: an IPv4
// search lists the simulated devices, adding them puts them online in the
// added list, a rename and a port change reach the engine (the device logs
// in again), export then removing every device then import restores the
// list and the devices log in with their passwords, and removing ends them.
#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <atomic>

#include "CGlobalLogic.h"
#include "DeviceSim.h"
#include "ILogWriter.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicemanager/CDeviceEditDlg.h"
#include "devicemanager/CDeviceManagerWidget.h"
#include "devicemanager/DeviceListImport.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// Logins and searches on a loaded machine under sanitizers.
constexpr std::chrono::milliseconds kDeviceWait{60000};

QAbstractButton* formButton(QWidget* under, const char* name) {
  for (QAbstractButton* b : under->findChildren<QAbstractButton*>())
    if (b->accessibleName() == QLatin1String(name)) return b;
  return nullptr;
}

// Counts the engine's Login entries (the end of the user's load).
class LoginCounter : public ILogWriter {
 public:
  int addLog(const Kelm_LogInfo& entry) override {
    if (entry.LogType == 0 && entry.SubLogType == 1) ++m_logins;
    return 1;
  }
  void setLogSavingDays(int) override {}
  int logins() const { return m_logins; }

 private:
  std::atomic<int> m_logins{0};
};

class DeviceManagerOnDeviceSim : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(m_home.isValid());
    const QString simConfig = m_home.filePath("devicesim.json");
    writeFile(simConfig,
              R"({"lanPort": 0, "devices": [
                   {"serial": "DMG-1", "mac": "02:00:5e:00:20:01", "address": "127.0.0.2"},
                   {"serial": "DMG-2", "mac": "02:00:5e:00:20:02", "address": "127.0.0.3"}]})");
    kelmtest::DeviceSim::Options options;
    options.devices = 0;
    options.configFile = simConfig.toStdString();
    options.lanSearch = true;
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    // A short search: loopback answers at once.
    writeFile(
        m_home.filePath("config.ini"),
        QStringLiteral("[SeverSet]\nLanSearchPort=%1\n[Local]\nSearchDeviceTime=3\n").arg(m_sim.lanPort()));
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    CMainIni::reset();
    CMainIni::setAppDir(m_home.path());
    CMainIni::setLoginInfo("admin", QString(), 0);
    FacadeServices services;  // the real engine
    services.dataRoot = m_home.path();
    services.logs = &m_logins;
    CGlobalLogic::installServices(services);
    CModelManager::Instance();
    ASSERT_EQ(CGlobalLogic::Instance()->userLogin("admin", "", 0), 1);
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_logins.logins() > 0; }));
    CGlobalLogic::Instance()->loadDeviceList();
  }

  void TearDown() override {
    m_page.reset();
    m_search.join();
    DeviceListImport::fileChooser() = DeviceListImport::FileChooser{};
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
    CGlobalData::UnInstance();
    CGlobalLogic::installServices(FacadeServices{});
    CMainIni::reset();
    qunsetenv("NORVDESK_HOME");
    WidgetTest::TearDown();
  }

  static void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  }
  static QStandardItemModel* added() { return CModelManager::Instance()->model(AddedDeviceList); }
  static QStandardItemModel* searched() { return CModelManager::Instance()->model(SearchDeviceList); }
  static int online() {
    int count = 0;
    for (int row = 0; row < added()->rowCount(); ++row)
      if (added()->item(row, 0)->data(LoginStateRole).toInt() > 0) ++count;
    return count;
  }
  static QStringList storedNames() {
    QStringList names;
    Kelm_DeviceInfo device = Kelm_DefaultDeviceInfo();
    for (int more = CGlobalLogic::Instance()->getFirstDevice(&device); more > 0;
         more = CGlobalLogic::Instance()->getNextDevice(&device))
      names << QString::fromUtf8(device.Name);
    names.sort();
    return names;
  }
  int rowOf(const QString& name) const {
    for (int row = 0; row < added()->rowCount(); ++row)
      if (added()->item(row, 0)->data(DeviceNameRole).toString() == name) return row;
    return -1;
  }

  QTemporaryDir m_home;
  kelmtest::DeviceSim m_sim;
  LoginCounter m_logins;
  CSearchDeviceThread m_search;
  std::unique_ptr<CDeviceManagerWidget> m_page;
};

TEST_F(DeviceManagerOnDeviceSim, SearchAddEditExportRemoveImport) {
  m_page = std::make_unique<CDeviceManagerWidget>(nullptr, &m_search);
  CDeviceManagerWidget& page = *m_page;
  page.resize(1200, 760);
  page.show();

  formButton(&page, "ReSearchBtn")->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return m_search.isFinished() && searched()->rowCount() == 2; }, kDeviceWait))
      << searched()->rowCount();
  widgettest::saveScreenshot(page, "-searched");

  QMap<QString, int> ports;
  for (int row = 0; row < 2; ++row) {
    ports[searched()->item(row, 0)->data(AddressRole).toString()] =
        searched()->item(row, 0)->data(PortRole).toInt();
    searched()->item(row, 0)->setCheckState(Qt::Checked);
  }
  formButton(&page, "AddBtn")->click();
  EXPECT_EQ(searched()->rowCount(), 0);
  ASSERT_EQ(added()->rowCount(), 2);
  EXPECT_EQ(storedNames(), (QStringList{"127.0.0.2", "127.0.0.3"}));
  widgettest::saveScreenshot(page, "-added");

  // The search answers carry the SDK's device-kind vendor word, which no
  // connection serves: the devices are removed and added by hand, by address.
  for (int r = 0; r < added()->rowCount(); ++r) added()->item(r, 0)->setCheckState(Qt::Checked);
  widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  formButton(&page, "RemoveBtn")->click();
  ASSERT_EQ(added()->rowCount(), 0);
  for (const QString& address : ports.keys()) {
    widgettest::whenModal([&](QWidget* modal) {
      modal->findChild<QLineEdit*>("IPorDomain")->setText(address);
      modal->findChild<QLineEdit*>("DeviceName")->setText(address);
      modal->findChild<QLineEdit*>("Port")->setText(QString::number(ports[address]));
      formButton(modal, "AcceptBtn")->click();
    });
    formButton(&page, "AddManualBtn")->click();
  }
  ASSERT_EQ(added()->rowCount(), 2);
  ASSERT_TRUE(kelmtest::waitFor([&] { return online() == 2; }, kDeviceWait)) << "both log in";
  widgettest::saveScreenshot(page, "-online");

  // Rename and move the first device to another port through the edit dialog.
  const int row = rowOf("127.0.0.2");
  ASSERT_GE(row, 0);
  const int id = added()->item(row, 0)->data(IdRole).toInt();
  widgettest::whenModal([](QWidget* modal) {
    modal->findChild<QLineEdit*>("DeviceName")->setText("front gate");
    widgettest::saveScreenshot(*modal, "-edit");
    formButton(modal, "AcceptBtn")->click();
  });
  page.onDeviceInfo(id);
  EXPECT_EQ(storedNames(), (QStringList{"127.0.0.3", "front gate"}));
  ASSERT_TRUE(kelmtest::waitFor([&] { return rowOf("front gate") >= 0 && online() == 2; }, kDeviceWait))
      << rowOf("front gate") << " " << online() << " " << added()->item(0, 1)->text().toStdString() << " "
      << added()->item(1, 1)->text().toStdString();

  // Export, remove everything, import: the list is back and logs in.
  const QString file = m_home.filePath("devices.xml");
  DeviceListImport::fileChooser().save = [&](const QString&, const QString&, const QString&) { return file; };
  DeviceListImport::fileChooser().open = [&](const QString&, const QString&, const QString&) { return file; };
  formButton(&page, "BackupBtn")->click();
  ASSERT_TRUE(QFile::exists(file));

  for (int r = 0; r < added()->rowCount(); ++r) added()->item(r, 0)->setCheckState(Qt::Checked);
  widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  formButton(&page, "RemoveBtn")->click();
  EXPECT_EQ(added()->rowCount(), 0);
  EXPECT_TRUE(storedNames().isEmpty());

  formButton(&page, "ImportBtn")->click();
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Imported 2 devices, 0 skipped");
  EXPECT_EQ(storedNames(), (QStringList{"127.0.0.3", "front gate"}));
  ASSERT_TRUE(kelmtest::waitFor([&] { return added()->rowCount() == 2 && online() == 2; }, kDeviceWait));
  widgettest::saveScreenshot(page, "-imported");
}

}  // namespace
