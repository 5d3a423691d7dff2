// The TCP/IP tab on the fake engine: the form from the record and back,
// the checks of a save in their order (addresses, mask, subnet, ports with
// the RTSP port read from the device), the switches that grey the address
// editors, the port fields that mend themselves, the policy a camera alone
// is offered, and a record sent again while the tab stays shown.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "NetRecords.h"
#include "NetworkTabFixture.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/editors/CMyIpPartLineEdit.h"

namespace configtest {
namespace {

using T = CNetTCPIPConfig;

class TcpIpPageTest : public NetworkTabTest<CNetTCPIPConfig> {
 public:
  using NetworkTabTest::w;
  CMyIpAddrEdit* ip(const char* name) { return w<CMyIpAddrEdit>(name); }

 protected:
  // Saves; the toast when nothing went out, else an empty text.
  QString refusal() {
    if (save()) return {};
    EXPECT_TRUE(m_page.isEnabled());
    return toast();
  }
};

TEST_F(TcpIpPageTest, ARecordFillsTheFormAndGoesBackAsRead) {
  QByteArray record = netCommonRecord();
  // A MAC text that fills its field: read within it, never into the DHCP switch.
  record.replace(T::kMac, T::kMacWidth, QByteArray(T::kMacWidth, 'M'));
  record[T::kDhcp] = 7;
  load(record);
  EXPECT_EQ(ip("lineEditIP")->text(), QStringLiteral("192.168.1.10"));
  EXPECT_EQ(ip("lineEditSubmask")->text(), QStringLiteral("255.255.255.0"));
  EXPECT_EQ(ip("lineEditSecDNS")->text(), QStringLiteral("192.168.1.2"));
  EXPECT_EQ(w<QLineEdit>("lineEditTCPPort")->text(), QStringLiteral("34567"));
  EXPECT_EQ(w<QLineEdit>("lineEditOnvifPort")->text(), QStringLiteral("8899"));
  EXPECT_EQ(w<QLineEdit>("lineEditMAC")->text(), QString(T::kMacWidth, QLatin1Char('M')));
  EXPECT_FALSE(w<QLineEdit>("lineEditMAC")->isEnabled() && !w<QLineEdit>("lineEditMAC")->isReadOnly());
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableDHCP")->isChecked());
  EXPECT_FALSE(w<QCheckBox>("checkBoxIPV6")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QCheckBox>("checkBoxUDP")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QComboBox>("comboBoxInterfaces")->isEnabled());
  EXPECT_EQ(w<QComboBox>("comboBoxTransPolicy")->currentText(), QStringLiteral("QualityPre"));
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  // Edits land in their fields, the addresses first octet first.
  load(netCommonRecord());
  ip("lineEditIP")->setText(QStringLiteral("192.168.1.77"));
  ip("lineEditPrimaryDNS")->setText(QStringLiteral("8.8.4.4"));
  w<QLineEdit>("lineEditHttpPort")->setText(QStringLiteral("8080"));
  w<QCheckBox>("checkBoxEnableHSD")->setChecked(true);
  w<QComboBox>("comboBoxTransPolicy")->setCurrentIndex(2);
  ASSERT_TRUE(save());
  QByteArray expected = netCommonRecord();
  putAddress(expected, T::kAddress, "\xc0\xa8\x01\x4d");
  putAddress(expected, T::kPrimaryDns, "\x08\x08\x04\x04");
  put(expected, NetPortCheck::kHttpPort, 4, 8080);
  put(expected, T::kHighSpeedDownload, 1, 1);
  put(expected, T::kPolicy, 4, 2);
  EXPECT_EQ(buffer(), expected);
}

TEST_F(TcpIpPageTest, ASaveIsCheckedInOrderAndARefusalSendsNothing) {
  struct Case {
    const char* what;
    std::function<void(TcpIpPageTest&)> edit;
    const char* toast;  // null: the save goes
  };
  const auto address = [](const char* name, const char* text) {
    return [=](TcpIpPageTest& t) { t.ip(name)->setText(QLatin1String(text)); };
  };
  const auto port = [](const char* name, const char* text) {
    return [=](TcpIpPageTest& t) { t.w<QLineEdit>(name)->setText(QLatin1String(text)); };
  };
  const auto emptyOctet = [](const char* name) {
    return [=](TcpIpPageTest& t) { t.ip(name)->part(3)->clear(); };
  };
  const Case cases[] = {
      {"a contiguous mask", address("lineEditSubmask", "255.255.255.128"), nullptr},
      {"a mask of all ones",
       [](TcpIpPageTest& t) {
         t.ip("lineEditSubmask")->setText(QStringLiteral("255.255.255.255"));
         t.ip("lineEditGateway")->setText(QStringLiteral("192.168.1.10"));
       },
       nullptr},
      {"a mask with a hole", address("lineEditSubmask", "255.0.255.0"), "SetSubMarkFailed"},
      {"a mask of no ones", address("lineEditSubmask", "0.0.0.0"), "SetSubMarkFailed"},
      {"a gateway in another subnet", address("lineEditGateway", "192.168.2.1"), "SetGatewayFailed"},
      {"an empty octet of the address", emptyOctet("lineEditIP"), "IP address error"},
      {"an empty octet of the mask", emptyOctet("lineEditSubmask"), "Submask address error"},
      {"an empty octet of the gateway", emptyOctet("lineEditGateway"), "Gateway address error"},
      {"an empty octet of a DNS server", emptyOctet("lineEditSecDNS"), "DNS address error"},
      // Of two faults the one checked first shows: the address, the mask,
      // its ones, the gateway, the subnet, the DNS servers.
      {"a mask with a hole and a gateway that is no address",
       [](TcpIpPageTest& t) {
         t.ip("lineEditSubmask")->setText(QStringLiteral("255.0.255.0"));
         t.ip("lineEditGateway")->part(3)->clear();
       },
       "SetSubMarkFailed"},
      {"an address and a mask that are none",
       [](TcpIpPageTest& t) {
         t.ip("lineEditSubmask")->part(3)->clear();
         t.ip("lineEditIP")->part(3)->clear();
       },
       "IP address error"},
      {"a gateway in another subnet and a DNS server that is none",
       [](TcpIpPageTest& t) {
         t.ip("lineEditPrimaryDNS")->part(3)->clear();
         t.ip("lineEditGateway")->setText(QStringLiteral("192.168.2.1"));
       },
       "SetGatewayFailed"},
      // The subnet is checked before any port.
      {"a bad gateway and a bad port",
       [](TcpIpPageTest& t) {
         t.ip("lineEditGateway")->setText(QStringLiteral("10.0.0.1"));
         t.w<QLineEdit>("lineEditTCPPort")->setText(QStringLiteral("80"));
       },
       "SetGatewayFailed"},
      {"a port the device keeps", port("lineEditTCPPort", "34569"), "Port Conflict"},
      {"the last port it keeps", port("lineEditOnvifPort", "34570"), "Port Conflict"},
      {"the HTTP port on the device's RTSP port", port("lineEditHttpPort", "554"),
       "Http Port and RTSP Port Conflict"},
      {"TCP, HTTP and RTSP alike",
       [](TcpIpPageTest& t) {
         t.w<QLineEdit>("lineEditTCPPort")->setText(QStringLiteral("554"));
         t.w<QLineEdit>("lineEditHttpPort")->setText(QStringLiteral("554"));
       },
       "TCP Port and Http Port Conflict"},
      {"ONVIF on the TCP port", port("lineEditOnvifPort", "34567"), "TCP Port and Onvif Port Conflict"},
      {"ONVIF on the RTSP port", port("lineEditOnvifPort", "554"), "RTSP Port and Onvif Port Conflict"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray record = netCommonRecord();
    load(record);
    c.edit(*this);
    // A refusal sends nothing (save() says whether the record went out).
    EXPECT_EQ(refusal(), c.toast ? QLatin1String(c.toast) : QString());
  }
}

TEST_F(TcpIpPageTest, WithoutAnOnvifPortItIsNeitherShownNorCheckedNorWritten) {
  QByteArray record = netCommonRecord();
  put(record, T::kHasOnvifPort, 1, 0);
  put(record, NetPortCheck::kOnvifPort, 4, 80);  // the HTTP port: no conflict without the flag
  put(record, T::kHasDhcp, 1, 0);
  put(record, T::kHasOnvifProtect, 1, 0);
  load(record);
  EXPECT_FALSE(w<QLineEdit>("lineEditOnvifPort")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QLabel>("labelOnvifPort")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QCheckBox>("checkBoxEnableDHCP")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QCheckBox>("checkBoxEnableOnvifProtect")->isVisibleTo(&m_page));
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableADAP")->isVisibleTo(&m_page));
  w<QLineEdit>("lineEditOnvifPort")->setText(QStringLiteral("9000"));
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), NetPortCheck::kOnvifPort), 80);
  EXPECT_EQ(buffer(), record);
}

TEST_F(TcpIpPageTest, DhcpOrAdapGreyTheAddressButNotTheDnsAndGreyedValuesAreStillSaved) {
  QByteArray record = netCommonRecord();
  put(record, T::kAdap, 1, 1);
  load(record);
  const char* const assigned[] = {"lineEditIP", "lineEditSubmask", "lineEditGateway"};
  for (const char* name : assigned) EXPECT_FALSE(ip(name)->isEnabled()) << name;
  EXPECT_TRUE(ip("lineEditPrimaryDNS")->isEnabled());
  w<QCheckBox>("checkBoxEnableADAP")->setChecked(false);
  for (const char* name : assigned) EXPECT_TRUE(ip(name)->isEnabled()) << name;
  ip("lineEditIP")->setText(QStringLiteral("192.168.1.11"));
  w<QCheckBox>("checkBoxEnableDHCP")->setChecked(true);
  for (const char* name : assigned) EXPECT_FALSE(ip(name)->isEnabled()) << name;
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(T::kAddress, 4), QByteArray("\xc0\xa8\x01\x0b", 4));
  EXPECT_EQ(get(buffer(), T::kDhcp, 1), 1);
  EXPECT_EQ(get(buffer(), T::kAdap, 1), 0);
}

TEST_F(TcpIpPageTest, PortFieldsMendEmptyZeroAndTooLargeAtOnce) {
  load(netCommonRecord());
  const std::pair<const char*, const char*> cases[] = {{"", "1"}, {"0", "1"}, {"65535", "65535"}, {"8", "8"}};
  for (const char* name : {"lineEditTCPPort", "lineEditHttpPort", "lineEditOnvifPort"}) {
    for (const auto& [typed, shown] : cases) {
      w<QLineEdit>(name)->setText(QLatin1String(typed));
      EXPECT_EQ(w<QLineEdit>(name)->text(), QLatin1String(shown)) << name << " " << typed;
    }
  }
  // Past the validator (a paste of digits): held to the highest port.
  EXPECT_EQ(NetPortCheck::fixedPort(QStringLiteral("70000")), QStringLiteral("65535"));
  EXPECT_EQ(NetPortCheck::fixedPort(QStringLiteral("-3")), QStringLiteral("1"));
  EXPECT_TRUE(NetPortCheck::fixedPort(QStringLiteral("443")).isNull());
}

TEST_F(TcpIpPageTest, TheCameraPolicyIsACamerasAndAPolicyNoItemHasIsCarried) {
  QByteArray record = netCommonRecord();
  put(record, T::kPolicy, 4, T::kCameraPolicy);
  load(record);
  auto* policies = w<QComboBox>("comboBoxTransPolicy");
  // Three policies and an empty item for the stored one no item names.
  ASSERT_EQ(policies->count(), 4);
  EXPECT_EQ(policies->itemText(2), QStringLiteral("FluencyPre"));
  EXPECT_EQ(policies->currentText(), QString());
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), T::kPolicy), T::kCameraPolicy);
  put(record, T::kPolicy, 4, 99);
  load(record);
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), T::kPolicy), 99);
  // Picking a policy replaces it, and the next load offers three again.
  policies->setCurrentIndex(0);
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), T::kPolicy), 0);
  put(record, T::kPolicy, 4, 0);
  load(record);
  EXPECT_EQ(policies->count(), 3);

  // A camera is offered the fourth.
  addDevice(8, 1, 0, 0, DeviceConfigContext::kCameraDeviceType);
  bind(8, 0);
  m_page.hide();
  m_page.show();
  emit m_logic->deviceConfigUpdated(8, 0, T::kType, record, T::kSize, 1);
  ASSERT_EQ(policies->count(), 4);
  EXPECT_EQ(policies->itemText(3), QStringLiteral("TransMission"));
}

TEST_F(TcpIpPageTest, TheSameRecordAgainWhileShownLeavesTheFormAndAHideLoadsItAgain) {
  const QByteArray record = netCommonRecord();
  load(record);
  ip("lineEditIP")->setText(QStringLiteral("192.168.1.99"));
  // Asked again while shown (a refresh): the same record keeps the edit.
  m_page.refresh();
  answer(T::kType, record);
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_EQ(ip("lineEditIP")->text(), QStringLiteral("192.168.1.99"));
  // Another record fills the form.
  QByteArray other = record;
  putAddress(other, T::kAddress, "\xc0\xa8\x01\x0c");
  m_page.refresh();
  answer(T::kType, other);
  EXPECT_EQ(ip("lineEditIP")->text(), QStringLiteral("192.168.1.12"));
  // After a hide the first answer always fills it.
  ip("lineEditIP")->setText(QStringLiteral("192.168.1.98"));
  load(other);
  EXPECT_EQ(ip("lineEditIP")->text(), QStringLiteral("192.168.1.12"));
}

TEST_F(TcpIpPageTest, ATimeOutOfTheSaveIsReportedAsSuccessAndAFailedReadSendsNothing) {
  load(netCommonRecord());
  ip("lineEditIP")->setText(QStringLiteral("192.168.1.20"));
  clearToast();
  m_page.onSaveConfig();
  ASSERT_FALSE(m_page.isEnabled());
  // The device takes a new address and drops the link before it answers.
  saved(T::kType, -4);
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_EQ(toast(), QStringLiteral("TCP/IP Save Config ") + CGlobalLogic::errorString(1));

  m_page.hide();
  m_page.show();
  answer(T::kType, QByteArray(), 0);
  const size_t before = callCount("SetDeviceConfig(7,0,2,");
  m_page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(7,0,2,"), before);
}

}  // namespace
}  // namespace configtest
