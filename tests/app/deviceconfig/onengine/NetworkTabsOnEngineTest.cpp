// The network page and its tabs on the real engine against devicesim, as an
// operator uses them: the TCP/IP tab, reached by the panel's Network
// function, saves a port with the page's Apply and shows it again when
// reopened, refuses a gateway outside the subnet; the RTSP tab's port reads
// back in the network settings; the NTP tab takes a new server port; the NTP
// and PPPoE rows stay greyed once their service is saved off; the
// e-mail and FTP tests reach the device and show its answer; and each
// refusal shows its message and sends nothing.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <functional>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigTabContainer.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "network/CNetDDNSConfig.h"
#include "network/CNetEmailConfig.h"
#include "network/CNetFTPConfig.h"
#include "network/CNetNTPConfig.h"
#include "network/CNetPPOEConfig.h"
#include "network/CNetRTSPConfig.h"
#include "network/CNetTCPIPConfig.h"
#include "network/CNetWifiConfig.h"
#include "network/CNetworkConfig.h"
#include "network/NetworkCapability.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The configuration library's commands behind the NTP and PPPoE records
// (services 5 and 6).
constexpr int kNtpCommand = 21005;
constexpr int kPppoeCommand = 21006;
// The network settings and the RTSP service (19) kept inside them.
constexpr int kNetCommonCommand = 20001;
constexpr int kRtspCommand = 21019;
constexpr int kWifiCommand = 21013;

// A button of the network page by its form name.
QToolButton* pageButton(QWidget* page, const char* formName) {
  for (auto* button : page->findChildren<QToolButton*>())
    if (button->property("formName").toString() == QLatin1String(formName)) return button;
  return nullptr;
}

class NetworkTabsOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  // The e-mail and FTP tests, clicked on their tabs of the network page: the
  // form goes to the device under the test's own command, and the outcome the
  // device answers shows beside the button.
  template <class Page>
  void testServerTab(CDeviceConfigWidget& dialog, int device, int capability, const char* edit,
                     const char* button, int testCommand) {
    Page* page = openTab<Page>(dialog, device, capability);
    ASSERT_TRUE(page);
    auto* server = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, edit));
    auto* test = qobject_cast<QPushButton*>(ConfigRecordBinder::findNamed(page, button));
    auto* status = page->template findChild<QLabel*>(QStringLiteral("labelStatus"));
    ASSERT_TRUE(server && test && status);
    ASSERT_TRUE(test->isVisibleTo(page) && test->isEnabled());
    server->setText(QStringLiteral("tested.example.net"));
    ASSERT_TRUE(sim().ok("clear 1"));
    test->click();
    EXPECT_EQ(status->text(), QStringLiteral("Checking..."));
    ASSERT_TRUE(kelmtest::waitFor([&] { return status->text() != QStringLiteral("Checking..."); }));
    EXPECT_EQ(status->text(), QStringLiteral("Test Success!"));
    EXPECT_TRUE(test->isEnabled());
    const Json::Value writes = sim().received(1)["configWrites"];
    ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
    EXPECT_EQ(writes[0]["command"].asInt(), testCommand);
    // A device that cannot reach the server.
    ASSERT_TRUE(sim().ok("fail 1 -1 setconfig"));
    test->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return status->text() != QStringLiteral("Checking..."); }));
    EXPECT_EQ(status->text(), QStringLiteral("Connect Server Failed!"));
    widgettest::saveScreenshot(dialog, QStringLiteral("_test_%1").arg(testCommand));
  }

  // Opens the NTP tab of the network services for device, channel.
  CNetNTPConfig* openNtp(CDeviceConfigWidget& dialog, int device, int channel) {
    dialog.onReturnMainPanel();
    dialog.onBindDeviceChannel(device, channel);
    dialog.panel()->onBindDeviceChannel(device, channel);
    // The tab shows once the device's capability record offers the service.
    if (!kelmtest::waitFor(
            [] { return DeviceConfigContext::instance().capability(NetworkCapability::kNtp); }))
      return nullptr;
    dialog.onFunctionSelected(ConfigFunctionId::Network);
    auto* container = qobject_cast<CConfigTabContainer*>(dialog.page(ConfigFunctionId::Network));
    if (!container) return nullptr;
    CNetNTPConfig* ntp = nullptr;
    for (int i = 0; i < container->tabCount() && !ntp; ++i) {
      if (auto* page = qobject_cast<CNetNTPConfig*>(container->tab(i))) {
        if (!container->showTab(i)) return nullptr;
        ntp = page;
      }
    }
    if (!ntp || !kelmtest::waitFor([&] { return ntp->isEnabled() && ntp->holdsRecord(); })) return nullptr;
    return ntp;
  }

  // Opens the network page from the panel's function for the whole device,
  // once the device's capability record offers the tab's byte (-1: always);
  // the tab of Page shown and loaded, or null.
  template <class Page>
  Page* openTab(CDeviceConfigWidget& dialog, int device, int capability = -1) {
    dialog.onReturnMainPanel();
    dialog.onBindDeviceChannel(device, -1);
    dialog.panel()->onBindDeviceChannel(device, -1);
    if (!kelmtest::waitFor([&] {
          return dialog.panel()->isFunctionShown(ConfigFunctionId::Network) &&
                 (capability < 0 || DeviceConfigContext::instance().capability(capability));
        }))
      return nullptr;
    emit dialog.panel()->functionSelected(ConfigFunctionId::Network);
    auto* network = qobject_cast<CNetworkConfig*>(dialog.page(ConfigFunctionId::Network));
    if (!network || dialog.currentPage() != network) return nullptr;
    auto* page = network->tabOf<Page>();
    if (!page || !network->showTabOf(page) || !kelmtest::waitFor([&] {
          // Loaded once no read waits: the capability answer may ask again.
          DeviceConfigRouter* router = DeviceConfigRouter::current();
          return page->isEnabled() && page->holdsRecord() && router && !router->readsPending();
        }))
      return nullptr;
    return page;
  }
  // Apply of the network page; true when the save came back as a success.
  static bool apply(CDeviceConfigWidget& dialog, CConfigPageBase* page) {
    FancyMessageBox::Instance()->setText(QString());
    QToolButton* button = pageButton(dialog.page(ConfigFunctionId::Network), "toolButtonApply");
    if (!button) return false;
    button->click();
    if (page->isEnabled()) return false;
    return kelmtest::waitFor([&] { return page->isEnabled(); }) &&
           FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1));
  }
};

TEST_F(NetworkTabsOnEngine, TheTcpIpAndRtspTabsReachTheDeviceAndARefusedSaveSendsNothing) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  auto* tcpIp = openTab<CNetTCPIPConfig>(dialog, device);
  ASSERT_TRUE(tcpIp);
  auto* http = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(tcpIp, "lineEditHttpPort"));
  ASSERT_TRUE(http);
  EXPECT_EQ(http->text(), QStringLiteral("80"));  // the device's default
  ASSERT_TRUE(sim().ok("clear 1"));
  http->setText(QStringLiteral("8081"));
  ASSERT_TRUE(apply(dialog, tcpIp)) << FancyMessageBox::Instance()->text().toStdString();
  Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kNetCommonCommand);
  EXPECT_EQ(sim().command("config 1 " + std::to_string(kNetCommonCommand) + " -1 84 4"), "OK 911f0000");
  widgettest::saveScreenshot(dialog, QStringLiteral("_tcpip"));

  // Reopened, the tab shows the device's new port; a gateway outside the
  // subnet is refused with its message and nothing goes out.
  tcpIp = openTab<CNetTCPIPConfig>(dialog, device);
  ASSERT_TRUE(tcpIp);
  EXPECT_EQ(http->text(), QStringLiteral("8081"));
  ASSERT_TRUE(sim().ok("clear 1"));
  auto* gateway = qobject_cast<CMyIpAddrEdit*>(ConfigRecordBinder::findNamed(tcpIp, "lineEditGateway"));
  ASSERT_TRUE(gateway);
  gateway->setText(QStringLiteral("192.168.2.1"));
  EXPECT_FALSE(apply(dialog, tcpIp));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("SetGatewayFailed"));
  EXPECT_TRUE(tcpIp->isEnabled());
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);

  // The RTSP tab's port goes out as the RTSP service and reads back in the
  // network settings, where the TCP/IP tab's port check then finds it.
  auto* rtsp = openTab<CNetRTSPConfig>(dialog, device, NetworkCapability::kRtsp);
  ASSERT_TRUE(rtsp);
  auto* port = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(rtsp, "lineEditPort"));
  ASSERT_TRUE(port);
  EXPECT_EQ(port->text(), QStringLiteral("554"));
  port->setText(QStringLiteral("555"));
  ASSERT_TRUE(apply(dialog, rtsp)) << FancyMessageBox::Instance()->text().toStdString();
  writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kRtspCommand);
  EXPECT_EQ(writes[0]["size"].asInt(), 412);
  EXPECT_EQ(sim().command("config 1 " + std::to_string(kNetCommonCommand) + " -1 2680 4"), "OK 2b020000");
  widgettest::saveScreenshot(dialog, QStringLiteral("_rtsp"));
  port->setText(QStringLiteral("34570"));
  EXPECT_FALSE(apply(dialog, rtsp));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Port Conflict"));

  tcpIp = openTab<CNetTCPIPConfig>(dialog, device);
  ASSERT_TRUE(tcpIp);
  ASSERT_TRUE(sim().ok("clear 1"));
  http->setText(QStringLiteral("555"));
  EXPECT_FALSE(apply(dialog, tcpIp));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Http Port and RTSP Port Conflict"));
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
}

TEST_F(NetworkTabsOnEngine, AWifiSearchListsTheDevicesAccessPointsAndThePickedOneIsSaved) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  auto* wifi = openTab<CNetWifiConfig>(dialog, device, NetworkCapability::kWifi);
  ASSERT_TRUE(wifi);
  auto* ssid = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(wifi, "lineEditSSID"));
  ASSERT_TRUE(ssid);
  EXPECT_EQ(ssid->text(), QStringLiteral("HomeAP"));  // the device's default
  QToolButton* search = pageButton(wifi, "toolButtonSearch");
  ASSERT_TRUE(search);
  auto* list = wifi->findChild<QTableView*>(QStringLiteral("tableViewAPList"));
  ASSERT_TRUE(list);
  search->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return list->isEnabled() && list->model()->rowCount() == 3; }));
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("Office"));
  widgettest::saveScreenshot(dialog, QStringLiteral("_wifi_search"));

  // The WEP access point: the key-type row shows "Hex"; a key typed, Apply.
  wifi->onClickedRow(list->model()->index(1, 0));
  EXPECT_EQ(ssid->text(), QStringLiteral("Office"));
  auto* keyTypes = wifi->findChild<QComboBox*>(QStringLiteral("comboBoxKeyType"));
  ASSERT_TRUE(keyTypes);
  EXPECT_TRUE(keyTypes->isVisibleTo(wifi));
  EXPECT_EQ(keyTypes->currentText(), QStringLiteral("Hex"));
  auto* key = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(wifi, "lineEditPPPoEPassWord"));
  ASSERT_TRUE(key);
  key->setText(QStringLiteral("0a0b0c0d0e"));
  ASSERT_TRUE(sim().ok("clear 1"));
  ASSERT_TRUE(apply(dialog, wifi)) << FancyMessageBox::Instance()->text().toStdString();
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kWifiCommand);
  EXPECT_EQ(sim().command("config 1 " + std::to_string(kWifiCommand) + " -1 169 7"), "OK 4f666669636500");

  // Reopened, the tab shows the access point joined; a gateway outside the
  // subnet is refused and sends nothing.
  wifi = openTab<CNetWifiConfig>(dialog, device, NetworkCapability::kWifi);
  ASSERT_TRUE(wifi);
  EXPECT_EQ(ssid->text(), QStringLiteral("Office"));
  EXPECT_EQ(list->model()->rowCount(), 0);
  ASSERT_TRUE(sim().ok("clear 1"));
  auto* gateway = qobject_cast<CMyIpAddrEdit*>(ConfigRecordBinder::findNamed(wifi, "lineEditDefaultGateWay"));
  ASSERT_TRUE(gateway);
  gateway->setText(QStringLiteral("10.9.9.1"));
  EXPECT_FALSE(apply(dialog, wifi));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("SetGatewayFailed!"));
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
}

TEST_F(NetworkTabsOnEngine, AnNtpPortReachesTheDeviceAndAnEmptyOneIsRefused) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CNetNTPConfig* page = openNtp(dialog, device, -1);
  ASSERT_TRUE(page);
  auto* port = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditHostPort"));
  ASSERT_TRUE(port);
  EXPECT_EQ(port->text(), QStringLiteral("123"));  // the device's default
  ASSERT_TRUE(sim().ok("clear 1"));

  port->setText(QStringLiteral("1123"));
  FancyMessageBox::Instance()->setText(QString());
  page->onSaveConfig();
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
      << FancyMessageBox::Instance()->text().toStdString();
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kNtpCommand);
  EXPECT_EQ(sim().command("config 1 " + std::to_string(kNtpCommand) + " -1 " +
                          std::to_string(CNetNTPConfig::kServerPort) + " 4"),
            "OK 63040000");  // 1123

  // Reopened, the tab shows the device's new port.
  page = openNtp(dialog, device, -1);
  ASSERT_TRUE(page);
  EXPECT_EQ(port->text(), QStringLiteral("1123"));

  ASSERT_TRUE(sim().ok("clear 1"));
  port->clear();
  page->onSaveConfig();
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Invalid value: Port (1-65535)"));
  EXPECT_TRUE(page->isEnabled());
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
  widgettest::saveScreenshot(dialog, QStringLiteral("_ntp"));
}

// A tab's service switched off and saved: the device holds it off, and the
// rows under the switch stay greyed after the save's reload and when the tab
// is opened again, until the switch is on again.
TEST_F(NetworkTabsOnEngine, TheNtpAndPppoeRowsStayGreyedAfterTheirServiceIsSavedOff) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  struct Tab {
    const char* name;
    std::function<CConfigPageBase*()> open;
    const char* control;
    QVector<const char*> rows;
    int command;
  } tabs[] = {
      {"ntp",
       [&]() -> CConfigPageBase* { return openNtp(dialog, device, -1); },
       "checkBoxEnableNtp",
       {"lineEditHostIP", "lineEditHostPort", "lineEditUpdateInterval", "radioButtonCustom",
        "radioButtonAuto"},
       kNtpCommand},
      {"pppoe",
       [&]() -> CConfigPageBase* {
         return openTab<CNetPPOEConfig>(dialog, device, NetworkCapability::kPppoe);
       },
       "checkBoxEnable",
       {"lineEditUserName", "lineEditPassword"},
       kPppoeCommand},
  };
  for (const Tab& tab : tabs) {
    SCOPED_TRACE(tab.name);
    CConfigPageBase* page = tab.open();
    ASSERT_TRUE(page);
    const auto usable = [&] {
      QVector<bool> states;
      for (const char* row : tab.rows) {
        QWidget* widget = ConfigRecordBinder::findNamed(page, row);
        states << (widget && widget->isEnabled());
      }
      return states;
    };
    const QVector<bool> on(tab.rows.size(), true), off(tab.rows.size(), false);
    auto* control = qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(page, tab.control));
    ASSERT_TRUE(control);
    if (!control->isChecked()) control->click();
    EXPECT_EQ(usable(), on);
    control->click();
    ASSERT_EQ(usable(), off);
    ASSERT_TRUE(sim().ok("clear 1"));
    FancyMessageBox::Instance()->setText(QString());
    page->onSaveConfig();
    ASSERT_FALSE(page->isEnabled());
    ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
    ASSERT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
        << FancyMessageBox::Instance()->text().toStdString();
    EXPECT_EQ(sim().command("config 1 " + std::to_string(tab.command) + " -1 0 1"), "OK 00");
    EXPECT_EQ(usable(), off);
    widgettest::saveScreenshot(dialog, QStringLiteral("_%1_saved_off").arg(QLatin1String(tab.name)));
    page = tab.open();
    ASSERT_TRUE(page);
    EXPECT_FALSE(control->isChecked());
    EXPECT_EQ(usable(), off);
    control->click();
    EXPECT_EQ(usable(), on);
  }
}

TEST_F(NetworkTabsOnEngine, TheEmailAndFtpTestsReachTheDeviceAndTellTheirOutcome) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  testServerTab<CNetEmailConfig>(dialog, device, NetworkCapability::kEmail, "lineEditSMTPServerAddr",
                                 "pushButtonTest", 21106);
  testServerTab<CNetFTPConfig>(dialog, device, NetworkCapability::kFtp, "lineEditServerAddr", "btnTest",
                               21107);
}

// The DDNS tab of a device that lists no DDNS type: Apply registers the
// domain with the provider through the engine, which waits out the device's
// restart of its client (3 s for this answer), shows the provider's answer
// and reads the client's status, 44 bytes of the device's 1,024.
TEST_F(NetworkTabsOnEngine, ADdnsApplyShowsTheProvidersAnswerAndTheClientsStatus) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  // No DDNS type listed (the state service's count word), so Apply shows.
  constexpr int kDdnsStateCommand = 21101;
  ASSERT_TRUE(sim().ok("config-set 1 " + std::to_string(kDdnsStateCommand) + " -1 0 00000000"));
  CDeviceConfigWidget dialog;
  dialog.show();
  auto* ddns = openTab<CNetDDNSConfig>(dialog, device, NetworkCapability::kDdns);
  ASSERT_TRUE(ddns);
  auto* apply = qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(ddns, "toolButtonApplyDomain"));
  auto* domain = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(ddns, "lineEditDomain"));
  auto* enable = qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(ddns, "checkBoxEnable"));
  auto* status = ddns->findChild<QLabel*>(QStringLiteral("labelDDNSStatusText"));
  ASSERT_TRUE(apply && domain && enable && status);
  // Apply and the domain are usable while the switch is on.
  enable->setChecked(false);
  ASSERT_TRUE(apply->isVisibleTo(ddns) && !domain->isEnabled() && !apply->isEnabled());
  enable->setChecked(true);
  ASSERT_TRUE(domain->isEnabled() && apply->isEnabled());
  domain->setText(QStringLiteral("camhome"));
  ASSERT_TRUE(sim().ok("clear 1"));
  // The provider creates the domain; its positive code comes back negated.
  ASSERT_TRUE(sim().ok("fail 1 910 setconfig"));
  FancyMessageBox::Instance()->setText(QString());
  apply->click();
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Connecting..."));
  const QString created = QStringLiteral("Domain name successfully created (910)");
  ASSERT_TRUE(kelmtest::waitFor([&] { return FancyMessageBox::Instance()->text() == created; }));
  // The injected answer stood for the apply, which the device did not carry
  // out: its client stays disconnected.
  ASSERT_TRUE(kelmtest::waitFor([&] { return status->text() == QStringLiteral("DisConnected"); }));

  // An apply the device carries out connects its client with the domain.
  FancyMessageBox::Instance()->setText(QString());
  apply->click();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return FancyMessageBox::Instance()->text() == QStringLiteral("Failed!"); }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return status->text() == QStringLiteral("Connected(camhome)"); }));
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), 229);  // the SDK's DDNS apply
  EXPECT_EQ(writes[0]["size"].asInt(), 1680);
  widgettest::saveScreenshot(dialog, QStringLiteral("_ddns"));
}

}  // namespace
