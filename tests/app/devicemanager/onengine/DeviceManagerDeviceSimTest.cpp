// The device manager page on the real engine against devicesim. The
// operator's main path: an IPv4 search lists the simulated devices, adding
// them from the searched table puts them online in the added list, an edit
// renames one and moves it to another port, where it logs in again, export
// then removing every device (which ends their sessions on the devices) then
// import restores the list and the devices log in with their passwords. On
// the LAN: a factory-fresh device is initialised and logs in with its new
// account; single, in-table and batch address changes reach the devices and
// show in the next search; the IPv6 and ONVIF searches list their devices,
// which log in once added.
#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>

#include "CGlobalLogic.h"
#include "DeviceSim.h"
#include "ILogWriter.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicemanager/CDeviceEditDlg.h"
#include "devicemanager/CDeviceManagerWidget.h"
#include "devicemanager/CItemModifyIPDelegate.h"
#include "devicemanager/CModifyIPWidget.h"
#include "devicemanager/DeviceListImport.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "plivex/SoftwareSurface.h"
#include "vornet/JsonText.h"
#include "vornet/Socket.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CLoadingTableView.h"

namespace {

// The added-devices list's column of the device's connection count.
constexpr int kConnectionsColumn = 9;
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
    writeFile(simConfig, QStringLiteral(R"({"lanPort": 0, "devices": [%1]})").arg(simDevices()));
    kelmtest::DeviceSim::Options options;
    options.devices = 0;
    options.configFile = simConfig.toStdString();
    options.lanSearch = true;
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    // A short search: loopback answers at once.
    writeFile(
        m_home.filePath("config.ini"),
        QStringLiteral("[SeverSet]\nLanSearchPort=%1\n[Local]\nSearchDeviceTime=3\n").arg(m_sim.lanPort()) +
            extraSettings());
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
    // The engine stops first, as at the program's end: the device-status
    // requests whose buffers the model manager owns are answered or dropped
    // before those buffers go.
    CGlobalLogic::UnInstance();
    CModelManager::UnInstance();
    CGlobalData::UnInstance();
    CGlobalLogic::installServices(FacadeServices{});
    CMainIni::reset();
    qunsetenv("NORVDESK_HOME");
    WidgetTest::TearDown();
  }

  // Settings beyond the LAN search's, once devicesim runs.
  virtual QString extraSettings() { return {}; }
  // The simulated devices, as devicesim's configuration lists them.
  // The third shares the first one's address on a port of its own: offline
  // (so no search lists it) until the first is moved there.
  virtual QString simDevices() const {
    return R"({"serial": "DMG-1", "mac": "02:00:5e:00:20:01", "address": "127.0.0.2"},
              {"serial": "DMG-2", "mac": "02:00:5e:00:20:02", "address": "127.0.0.3"},
              {"serial": "DMG-3", "mac": "02:00:5e:00:20:03", "address": "127.0.0.2"})";
  }
  enum MainDevice { kFirst = 1, kSecond, kFirstsNewPort };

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
  ASSERT_TRUE(m_sim.offline(kFirstsNewPort, true));

  formButton(&page, "ReSearchBtn")->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return m_search.isFinished() && searched()->rowCount() == 2; }, kDeviceWait))
      << searched()->rowCount();
  widgettest::saveScreenshot(page, "-searched");

  for (int row = 0; row < 2; ++row) searched()->item(row, 0)->setCheckState(Qt::Checked);
  formButton(&page, "AddBtn")->click();
  EXPECT_EQ(searched()->rowCount(), 0);
  ASSERT_EQ(added()->rowCount(), 2);
  EXPECT_EQ(storedNames(), (QStringList{"127.0.0.2", "127.0.0.3"}));
  widgettest::saveScreenshot(page, "-added");

  // Devices found by the search are devices of the SDK: added from the
  // table as they are, they log in.
  Kelm_DeviceInfo device = Kelm_DefaultDeviceInfo();
  for (int more = CGlobalLogic::Instance()->getFirstDevice(&device); more > 0;
       more = CGlobalLogic::Instance()->getNextDevice(&device))
    EXPECT_EQ(device.Vendor, 0) << device.Name;
  ASSERT_TRUE(kelmtest::waitFor([&] { return online() == 2; }, kDeviceWait)) << "both log in";
  widgettest::saveScreenshot(page, "-online");

  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.sessions(kFirst) == 1 && m_sim.sessions(kSecond) == 1; },
                                kDeviceWait));

  // Rename and move the first device to another port through the edit
  // dialog: it logs in again there and leaves the old port.
  ASSERT_TRUE(m_sim.offline(kFirstsNewPort, false));
  const int newPort = m_sim.devicePort(kFirstsNewPort);
  const int row = rowOf("127.0.0.2");
  ASSERT_GE(row, 0);
  const int id = added()->item(row, 0)->data(IdRole).toInt();
  const int oldPort = m_sim.devicePort(kFirst);
  widgettest::whenModal([newPort, oldPort](QWidget* modal) {
    modal->findChild<QLineEdit*>("DeviceName")->setText("front gate");
    auto* port = modal->findChild<QLineEdit*>("Port");
    EXPECT_EQ(port->text(), QString::number(oldPort)) << "the dialog shows the device's port";
    port->setText(QString::number(newPort));
    widgettest::saveScreenshot(*modal, "-edit");
    formButton(modal, "AcceptBtn")->click();
  });
  page.onDeviceInfo(id);
  EXPECT_EQ(storedNames(), (QStringList{"127.0.0.3", "front gate"}));
  Kelm_DeviceInfo edited = Kelm_DefaultDeviceInfo();
  ASSERT_EQ(CGlobalLogic::Instance()->getDeviceInfo(id, &edited), 1);
  EXPECT_EQ(edited.Port, newPort);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.sessions(kFirstsNewPort) == 1; }, kDeviceWait))
      << "the edited device logs in on its new port";
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.sessions(kFirst) == 0; }, kDeviceWait))
      << "and leaves the old one";
  ASSERT_TRUE(kelmtest::waitFor([&] { return rowOf("front gate") >= 0 && online() == 2; }, kDeviceWait))
      << rowOf("front gate") << " " << online();

  // Export, remove everything, import: the list is back and logs in.
  const QString file = m_home.filePath("devices.xml");
  DeviceListImport::fileChooser().save = [&](const QString&, const QString&, const QString&) { return file; };
  DeviceListImport::fileChooser().open = [&](const QString&, const QString&, const QString&) { return file; };
  formButton(&page, "BackupBtn")->click();
  ASSERT_TRUE(QFile::exists(file));

  for (int r = 0; r < added()->rowCount(); ++r) added()->item(r, 0)->setCheckState(Qt::Checked);
  widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  formButton(&page, "RemoveBtn")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return added()->rowCount() == 0; }, kDeviceWait))
      << added()->rowCount();
  EXPECT_TRUE(storedNames().isEmpty());
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return m_sim.sessions(kSecond) == 0 && m_sim.sessions(kFirstsNewPort) == 0; }, kDeviceWait))
      << "removed devices are logged out on the devices";

  formButton(&page, "ImportBtn")->click();
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Imported 2 devices, 0 skipped");
  EXPECT_EQ(storedNames(), (QStringList{"127.0.0.3", "front gate"}));
  ASSERT_TRUE(kelmtest::waitFor([&] { return added()->rowCount() == 2 && online() == 2; }, kDeviceWait));
  EXPECT_TRUE(kelmtest::waitFor(
      [&] { return m_sim.sessions(kSecond) == 1 && m_sim.sessions(kFirstsNewPort) == 1; }, kDeviceWait))
      << "each on its own port";
  widgettest::saveScreenshot(page, "-imported");
}

// Devices on the LAN that the page changes before adding them: one fresh from
// the factory, four to readdress, and one on 127.0.0.1 that also listens on
// the IPv6 loopback.
class DeviceManagerLanOnDeviceSim : public DeviceManagerOnDeviceSim {
 protected:
  static constexpr int kDevices = 6;
  enum Device { kFactory = 1, kSingle, kInTable, kBatchA, kBatchB, kBothFamilies };

  QString simDevices() const override {
    return R"({"serial": "FAC-1", "mac": "02:00:5e:00:21:01", "address": "127.0.0.4", "factoryAccount": true},
              {"serial": "LAN-2", "mac": "02:00:5e:00:21:02", "address": "127.0.0.5"},
              {"serial": "LAN-3", "mac": "02:00:5e:00:21:03", "address": "127.0.0.6"},
              {"serial": "LAN-4", "mac": "02:00:5e:00:21:04", "address": "127.0.0.7"},
              {"serial": "LAN-5", "mac": "02:00:5e:00:21:05", "address": "127.0.0.8"},
              {"serial": "V6-6", "mac": "02:00:5e:00:21:06", "address": "127.0.0.1", "onvif": true})";
  }
  // The ONVIF search asks the simulator's discovery port on loopback.
  QString extraSettings() override {
    return QStringLiteral("[Onvif]\nDiscoveryAddress=127.0.0.1\nDiscoveryPort=%1\n")
        .arg(m_sim.query("onvif " + std::to_string(kBothFamilies))["discovery"].asInt());
  }
  CDeviceManagerWidget& page() {
    if (!m_page) {
      m_page = std::make_unique<CDeviceManagerWidget>(nullptr, &m_search);
      m_page->resize(1200, 760);
      m_page->show();
    }
    return *m_page;
  }
  // Runs one search; the rows it listed.
  int search(const char* button, int expectedRows) {
    formButton(&page(), button)->click();
    EXPECT_TRUE(kelmtest::waitFor(
        [&] { return m_search.isFinished() && searched()->rowCount() >= expectedRows; }, kDeviceWait))
        << button << " listed " << searched()->rowCount();
    return searched()->rowCount();
  }
  static int searchedRow(const char* serial) {
    for (int row = 0; row < searched()->rowCount(); ++row)
      if (searched()->item(row, 0)->data(CloudIdRole).toString() == QLatin1String(serial)) return row;
    return -1;
  }
  static QString searchedAddress(const char* serial) {
    const int row = searchedRow(serial);
    return row < 0 ? QString() : searched()->item(row, 0)->data(AddressRole).toString();
  }
  QString lastChange(int device) {
    const Json::Value changes = m_sim.received(device)["netConfigs"];
    return changes.empty() ? QString()
                           : QString::fromStdString(changes[changes.size() - 1]["address"].asString());
  }
  static void setAddress(QWidget* dialog, const char* name, const QString& value) {
    dialog->findChild<CMyIpAddrEdit*>(QLatin1String(name))->setText(value);
  }
  static bool hasIpv6Loopback() {
    std::string ignored;
    return vornet::Socket::listenOn("::1", 0, &ignored).valid();
  }
};

TEST_F(DeviceManagerLanOnDeviceSim, AFactoryFreshDeviceIsInitialisedAndLogsInWithTheNewAccount) {
  search("ReSearchBtn", kDevices);
  const int row = searchedRow("FAC-1");
  ASSERT_GE(row, 0);
  const QString randomUser = searched()->item(row, 0)->data(SearchTextRole1).toString();
  EXPECT_FALSE(randomUser.isEmpty()) << "the device announces its factory account";
  EXPECT_TRUE(searched()->item(searchedRow("LAN-2"), 0)->data(SearchTextRole1).toString().isEmpty());

  searched()->item(row, 0)->setCheckState(Qt::Checked);
  bool asked = false;
  widgettest::whenModal([&](QWidget* modal) {
    asked = true;
    EXPECT_EQ(modal->findChild<QLineEdit*>("lineEditUserName")->text(), randomUser);
    modal->findChild<QLineEdit*>("lineEditUserName")->setText("keeper");
    modal->findChild<QLineEdit*>("lineEditPassword")->setText("Gate7way!");
    modal->findChild<QLineEdit*>("lineEditConfirm")->setText("Gate7way!");
    widgettest::saveScreenshot(*modal, "-init");
    formButton(modal, "btnOK")->click();
  });
  formButton(&page(), "AddBtn")->click();
  EXPECT_TRUE(asked);
  EXPECT_EQ(searchedRow("FAC-1"), -1);
  ASSERT_EQ(added()->rowCount(), 1);
  Kelm_DeviceInfo device = Kelm_DefaultDeviceInfo();
  ASSERT_GT(CGlobalLogic::Instance()->getFirstDevice(&device), 0);
  EXPECT_STREQ(device.UserName, "keeper");
  EXPECT_EQ(device.Vendor, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return online() == 1; }, kDeviceWait))
      << "logs in with the new account";
  const std::string restores = vornet::toJson(m_sim.received(kFactory)["restores"]);
  EXPECT_NE(restores.find("ChangeRandomUser"), std::string::npos) << restores;
  widgettest::saveScreenshot(page(), "-added");
}

TEST_F(DeviceManagerLanOnDeviceSim, SingleInTableAndBatchAddressChangesShowInTheNextSearch) {
  search("ReSearchBtn", kDevices);

  // One device through the dialog.
  page().searchedTable()->setCurrentIndex(searched()->index(searchedRow("LAN-2"), 1));
  widgettest::whenModal([](QWidget* modal) {
    setAddress(modal, "editIP", "127.0.0.25");
    setAddress(modal, "editNetMask", "255.0.0.0");
    setAddress(modal, "editGateway", "127.0.0.1");
    widgettest::saveScreenshot(*modal, "-single");
    formButton(modal, "btnModify")->click();
  });
  formButton(&page(), "btnModifyIP")->click();
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Modify device's IP success!");
  EXPECT_EQ(searchedAddress("LAN-2"), "127.0.0.25");
  EXPECT_EQ(lastChange(kSingle), "127.0.0.25");

  // One in its row, through the table's own editor.
  const QModelIndex cell = searched()->index(searchedRow("LAN-3"), 3);
  auto* delegate = static_cast<CItemModifyIPDelegate*>(page().searchedTable()->itemDelegateForColumn(3));
  std::unique_ptr<QWidget> editorOwner(delegate->createEditor(page().searchedTable()->viewport(), {}, cell));
  auto* editor = static_cast<CModifyIPWidget*>(editorOwner.get());
  delegate->setEditorData(editor, cell);
  editor->findChild<QLineEdit*>("lineEditIP")->setText("127.0.0.26");
  editor->findChild<QLineEdit*>("lineEditSubmask")->setText("255.0.0.0");
  editor->findChild<QLineEdit*>("lineEditGateway")->setText("127.0.0.1");
  editor->findChild<QAbstractButton*>("btnOK")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !editor->busy(); }, kDeviceWait));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Success!");
  EXPECT_EQ(searchedAddress("LAN-3"), "127.0.0.26");
  EXPECT_EQ(lastChange(kInTable), "127.0.0.26");
  editorOwner.reset();

  // Two in one batch: consecutive addresses from the start.
  for (const char* serial : {"LAN-4", "LAN-5"})
    searched()->item(searchedRow(serial), 0)->setCheckState(Qt::Checked);
  widgettest::whenModal([](QWidget* modal) {
    setAddress(modal, "editStartIP", "127.0.0.40");
    setAddress(modal, "editSubMask", "255.0.0.0");
    setAddress(modal, "editGateway", "127.0.0.1");
    formButton(modal, "btnModify")->click();
  });
  formButton(&page(), "btnBatchModify")->click();
  const QSet<QString> batch{lastChange(kBatchA), lastChange(kBatchB)};
  EXPECT_EQ(batch, (QSet<QString>{"127.0.0.40", "127.0.0.41"}));
  EXPECT_EQ((QSet<QString>{searchedAddress("LAN-4"), searchedAddress("LAN-5")}), batch);
  widgettest::saveScreenshot(page(), "-changed");

  // The devices answer the next search from where they are now, and one
  // added from there logs in.
  search("ReSearchBtn", kDevices);
  EXPECT_EQ(searchedAddress("LAN-2"), "127.0.0.25");
  EXPECT_EQ(searchedAddress("LAN-3"), "127.0.0.26");
  EXPECT_EQ((QSet<QString>{searchedAddress("LAN-4"), searchedAddress("LAN-5")}), batch);
  page().onDoubleClickedSearchedDevicesTable(searched()->index(searchedRow("LAN-2"), 1));
  ASSERT_EQ(added()->rowCount(), 1);
  EXPECT_EQ(added()->item(0, 0)->data(AddressRole).toString(), "127.0.0.25");
  ASSERT_TRUE(kelmtest::waitFor([&] { return online() == 1; }, kDeviceWait));
}

// The Connections column says what the device's status block says: the
// streams the recorder sends now, here one per window that shows it.
TEST_F(DeviceManagerOnDeviceSim, TheConnectionsColumnCountsTheStreamsTheRecorderSends) {
  constexpr int kWindows = 4;
  m_page = std::make_unique<CDeviceManagerWidget>(nullptr, &m_search);
  m_page->resize(1200, 760);
  m_page->show();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  const int device =
      logic->addDevice(0, 0, QStringLiteral("127.0.0.2"), m_sim.devicePort(kFirst), QString(),
                       QStringLiteral("admin"), QString(), QStringLiteral("Rec"), 0, 0, 0, false);
  ASSERT_GT(device, 0) << CGlobalLogic::errorString(device).toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return online() == 1; }, kDeviceWait));
  const auto connections = [&] {
    const int row = rowOf(QStringLiteral("Rec"));
    QStandardItem* cell = row < 0 ? nullptr : added()->item(row, kConnectionsColumn);
    return cell ? cell->text() : QString();
  };

  std::vector<std::unique_ptr<plivex::SoftwareSurface>> surfaces;
  for (int window = 0; window < kWindows; ++window) {
    surfaces.push_back(std::make_unique<plivex::SoftwareSurface>());
    ASSERT_EQ(logic->createPlayWindow(window, static_cast<plivex::IVideoSurface*>(surfaces.back().get()), 0),
              0);
    ASSERT_GE(logic->startPreview(device, window, window, 1), 0);
  }
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.streams(kFirst) == kWindows; }, kDeviceWait));
  // The status loop's next pass asks for the block again.
  logic->getOemDeviceStatusInfo(device);
  EXPECT_TRUE(kelmtest::waitFor([&] { return connections() == QString::number(kWindows); }, kDeviceWait))
      << connections().toStdString();
  widgettest::saveScreenshot(*m_page);

  logic->stopPreviewByWnd(0, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sim.streams(kFirst) == kWindows - 1; }, kDeviceWait));
  logic->getOemDeviceStatusInfo(device);
  EXPECT_TRUE(kelmtest::waitFor([&] { return connections() == QString::number(kWindows - 1); }, kDeviceWait))
      << connections().toStdString();
  for (int window = 0; window < kWindows; ++window) {
    logic->stopPreviewByWnd(window, 0);
    logic->releasePlayWindow(window, static_cast<plivex::IVideoSurface*>(surfaces[size_t(window)].get()), 0);
  }
}

// Recorders in the list by address alone, as a hand-made or older list holds
// them: a search hides them while they are listed, and one removed is found
// again by the next search, so it can be added back from there.
TEST_F(DeviceManagerLanOnDeviceSim, ARemovedRecorderIsListedByTheNextSearch) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (int device : {kSingle, kInTable}) {
    const int id = logic->addDevice(0, 0, QString::fromStdString(m_sim.address(device)),
                                    m_sim.devicePort(device), QString(), QStringLiteral("admin"), QString(),
                                    QStringLiteral("Simulated recorder %1").arg(device), 0, 0, 0, false);
    ASSERT_GT(id, 0) << CGlobalLogic::errorString(id).toStdString();
  }
  ASSERT_TRUE(kelmtest::waitFor([&] { return added()->rowCount() == 2 && online() == 2; }, kDeviceWait))
      << added()->rowCount() << " " << online();

  search("ReSearchBtn", kDevices - 2);
  EXPECT_EQ(searched()->rowCount(), kDevices - 2);
  EXPECT_EQ(searchedRow("LAN-2"), -1) << "a listed recorder is not offered again";
  EXPECT_EQ(searchedRow("LAN-3"), -1);

  const int row = rowOf("Simulated recorder 2");
  ASSERT_GE(row, 0);
  added()->item(row, 0)->setCheckState(Qt::Checked);
  widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  formButton(&page(), "RemoveBtn")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return added()->rowCount() == 1; }, kDeviceWait))
      << added()->rowCount();

  search("ReSearchBtn", kDevices - 1);
  EXPECT_EQ(searched()->rowCount(), kDevices - 1);
  ASSERT_GE(searchedRow("LAN-2"), 0) << "the removed recorder is found again";
  EXPECT_EQ(searchedAddress("LAN-2"), QString::fromStdString(m_sim.address(kSingle)));
  EXPECT_EQ(searchedRow("LAN-3"), -1) << "the one still listed stays hidden";
  widgettest::saveScreenshot(page(), "-removed-found");

  page().onDoubleClickedSearchedDevicesTable(searched()->index(searchedRow("LAN-2"), 1));
  ASSERT_EQ(added()->rowCount(), 2);
  EXPECT_TRUE(kelmtest::waitFor([&] { return online() == 2; }, kDeviceWait)) << "added back, it logs in";
}

TEST_F(DeviceManagerLanOnDeviceSim, TheIpv6AndOnvifSearchesListTheirDevicesAndAddedOnesLogIn) {
  if (hasIpv6Loopback()) {
    search("pushButtonipv6Search", 1);
    ASSERT_EQ(searched()->rowCount(), 1) << "only the device that listens on ::1";
    EXPECT_EQ(searched()->item(0, 0)->data(CloudIdRole).toString(), "V6-6");
    EXPECT_EQ(searched()->item(0, 1)->text(), "::1");
    EXPECT_TRUE(searched()->item(0, 0)->data(SearchTextRole1).toString().isEmpty())
        << "an IPv6 answer's network texts are no account to replace";
    widgettest::saveScreenshot(page(), "-ipv6");
    searched()->item(0, 0)->setCheckState(Qt::Checked);
    formButton(&page(), "AddBtn")->click();
    ASSERT_EQ(added()->rowCount(), 1);
    Kelm_DeviceInfo device = Kelm_DefaultDeviceInfo();
    ASSERT_GT(CGlobalLogic::Instance()->getFirstDevice(&device), 0);
    EXPECT_STREQ(device.Address, "::1");
    EXPECT_EQ(device.LoginType, 5);
    ASSERT_TRUE(kelmtest::waitFor([&] { return online() == 1; }, kDeviceWait)) << "logs in over IPv6";
  } else {
    std::printf("this machine has no IPv6 loopback: the IPv6 search is not tried\n");
  }

  const int before = added()->rowCount();
  search("pushButtonOnvifSearch", 1);
  ASSERT_EQ(searched()->rowCount(), 1) << "the one ONVIF device";
  EXPECT_EQ(searched()->item(0, 0)->data(VendorRole).toInt(), 1);
  widgettest::saveScreenshot(page(), "-onvif");
  page().onDoubleClickedSearchedDevicesTable(searched()->index(0, 1));
  ASSERT_EQ(added()->rowCount(), before + 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return online() == before + 1; }, kDeviceWait)) << "logs in over ONVIF";
}

}  // namespace
