// A first start on the real engine: with no device stored and the LAN search
// sent to devicesim's search port (config.ini, loopback only), the LAN search
// thread fills the search list and the wizard adds every simulated device
// under its address.
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>

#include "CGlobalLogic.h"
#include "DeviceSim.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "devicetree/wizard/CWaitingWidget.h"
#include "devicetree/wizard/CWizardDlg.h"

namespace {

// The search listens this long for answers (loopback answers at once).
constexpr int kSearchMs = 1500;
// A day: the count moves only when the test steps it.
constexpr int kManualTickMs = 24 * 3600 * 1000;

class WizardOnDeviceSim : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(m_home.isValid());
    // Two devices on addresses of their own, answering the LAN search.
    const QString simConfig = m_home.filePath("devicesim.json");
    writeFile(simConfig,
              R"({"lanPort": 0, "devices": [
                   {"serial": "WIZ-1", "mac": "02:00:5e:00:10:01", "address": "127.0.0.2"},
                   {"serial": "WIZ-2", "mac": "02:00:5e:00:10:02", "address": "127.0.0.3"}]})");
    kelmtest::DeviceSim::Options options;
    options.devices = 0;
    options.configFile = simConfig.toStdString();
    options.lanSearch = true;
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    ASSERT_NE(m_sim.lanPort(), 0);

    writeFile(m_home.filePath("config.ini"),
              QStringLiteral("[SeverSet]\nLanSearchPort=%1\n").arg(m_sim.lanPort()));
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    CMainIni::reset();
    CMainIni::setAppDir(m_home.path());
    CMainIni::setLoginInfo("admin", QString(), 0);
    FacadeServices services;  // the real engine
    services.dataRoot = m_home.path();
    CGlobalLogic::installServices(services);
    CModelManager::Instance();
    ASSERT_EQ(CGlobalLogic::Instance()->userLogin("admin", "", 0), 1);
    // As the main window's start: the groups (the default one) reach the trees.
    CGlobalLogic::Instance()->loadDeviceList();
  }

  void TearDown() override {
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

  QTemporaryDir m_home;
  kelmtest::DeviceSim m_sim;
};

TEST_F(WizardOnDeviceSim, AFirstStartAddsTheDevicesTheLanSearchFound) {
  Kelm_DeviceInfo first = Kelm_DefaultDeviceInfo();
  ASSERT_LE(CGlobalLogic::Instance()->getFirstDevice(&first), 0) << "no device stored yet";

  CSearchDeviceThread search;
  search.setSearchTimeout(kSearchMs);
  search.start();
  CWizardDlg wizard;
  CWaitingWidget* box = wizard.waitingWidget();
  box->setTickInterval(kManualTickMs);
  QStandardItemModel* found = CModelManager::Instance()->model(SearchDeviceList);
  int rowsFound = 0;
  widgettest::whenModal([&](QWidget*) {
    // The count runs out only once the search has answered.
    kelmtest::waitFor([&] { return search.isFinished(); });
    kelmtest::waitFor([&] { return found->rowCount() == 2; });
    rowsFound = found->rowCount();
    while (box->counting()) box->tick();
  });
  wizard.onNext();
  EXPECT_EQ(rowsFound, 2);
  EXPECT_EQ(found->rowCount(), 0) << "every found device was added";

  // The engine stores both, each named after its address.
  QStringList names;
  Kelm_DeviceInfo device = Kelm_DefaultDeviceInfo();
  for (int more = CGlobalLogic::Instance()->getFirstDevice(&device); more > 0;
       more = CGlobalLogic::Instance()->getNextDevice(&device))
    names << QString::fromUtf8(device.Name);
  names.sort();
  EXPECT_EQ(names, (QStringList{"127.0.0.2", "127.0.0.3"}));
  EXPECT_GT(CGlobalLogic::Instance()->getFirstDevice(&first), 0);
}

}  // namespace
