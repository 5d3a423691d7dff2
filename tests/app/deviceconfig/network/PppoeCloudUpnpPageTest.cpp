// The PPPoE, cloud and UPnP tabs on the fake engine: PPPoE's account held
// to its 64 bytes without a terminator (a longer one refused, not cut) and
// its address shown only; the cloud MTU greyed with the service off and a
// stored "no MTU" saved as 0; the UPnP ports shown only while mapping works
// and never written.
#include <QCheckBox>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNetJorixCloudConfig.h"
#include "network/CNetPPOEConfig.h"
#include "network/CNetUPNPConfig.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace configtest {
namespace {

using P = CNetPPOEConfig;
using C = CNetJorixCloudConfig;
using U = CNetUPNPConfig;

class PppoePageTest : public NetworkTabTest<CNetPPOEConfig> {};
class CloudPageTest : public NetworkTabTest<CNetJorixCloudConfig> {};
class UpnpPageTest : public NetworkTabTest<CNetUPNPConfig> {};

QByteArray pppoeRecord() {
  QByteArray r = randomBytes(P::kSize, 11);
  r[P::kEnable] = 1;
  putFieldText(r, P::kUserName, P::kTextWidth, "dialer");
  putFieldText(r, P::kPassword, P::kTextWidth, "secret");
  r.replace(P::kAddress, 4, QByteArray("\x0a\x40\x01\x14", 4));
  return r;
}

TEST_F(PppoePageTest, TheAccountFillsItsFieldsWholeAndALongerOneIsRefused) {
  const QByteArray record = pppoeRecord();
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditUserName")->text(), QStringLiteral("dialer"));
  EXPECT_EQ(w<QLineEdit>("lineEditPassword")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w<CMyIpAddrEdit>("lineEditIP")->text(), QStringLiteral("10.64.1.20"));
  EXPECT_FALSE(w<CMyIpAddrEdit>("lineEditIP")->isEnabled());
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  // 64 bytes fill the field without a terminator and load back whole; the
  // password after it is untouched.
  const QString full(P::kTextWidth, QLatin1Char('u'));
  w<QLineEdit>("lineEditUserName")->setText(full);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(P::kUserName, P::kTextWidth), full.toUtf8());
  EXPECT_EQ(buffer().mid(P::kPassword, P::kTextWidth), record.mid(P::kPassword, P::kTextWidth));
  load(buffer());
  EXPECT_EQ(w<QLineEdit>("lineEditUserName")->text(), full);

  // More bytes than the field: refused with the field's name, nothing sent.
  const struct {
    const char* edit;
    QString text;
    const char* toast;
  } longer[] = {{"lineEditUserName", QString(33, QChar(0x00e9)), "Invalid value: UserName"},
                {"lineEditPassword", QString(22, QChar(0x4e2d)), "Invalid value: Password"}};
  for (const auto& c : longer) {
    SCOPED_TRACE(c.edit);
    load(record);
    w<QLineEdit>(c.edit)->setText(c.text);
    EXPECT_FALSE(save());
    EXPECT_EQ(toast(), QLatin1String(c.toast));
    EXPECT_TRUE(m_page.isEnabled());
  }
  // Characters beyond ASCII that fit survive a save and a load.
  load(record);
  w<QLineEdit>("lineEditPassword")->setText(QString(21, QChar(0x4e2d)));
  ASSERT_TRUE(save());
  load(buffer());
  EXPECT_EQ(w<QLineEdit>("lineEditPassword")->text(), QString(21, QChar(0x4e2d)));
}

TEST_F(PppoePageTest, WithDialUpOffTheAccountIsGreyedAndStillSaved) {
  load(pppoeRecord());
  w<QLineEdit>("lineEditUserName")->setText(QStringLiteral("other"));
  w<QCheckBox>("checkBoxEnable")->setChecked(false);
  EXPECT_FALSE(w<QLineEdit>("lineEditUserName")->isEnabled());
  EXPECT_FALSE(w<QLineEdit>("lineEditPassword")->isEnabled());
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), P::kEnable, 1), 0);
  EXPECT_EQ(buffer().mid(P::kUserName, 6), QByteArray("other\0", 6));
  EXPECT_EQ(buffer().mid(P::kAddress, 4), pppoeRecord().mid(P::kAddress, 4));
}

TEST_F(CloudPageTest, TheMtuFollowsTheSwitchAndNoMtuIsSavedAsZero) {
  QByteArray record = randomBytes(C::kSize, 4);
  record[C::kEnable] = 1;
  put(record, C::kMtu, 4, 1500);
  load(record);
  auto* mtu = w<QLineEdit>("lineEditMTU");
  EXPECT_EQ(mtu->text(), QStringLiteral("1500"));
  EXPECT_TRUE(mtu->isEnabled());
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);
  w<QCheckBox>("checkBoxEnabe")->setChecked(false);
  EXPECT_FALSE(mtu->isEnabled());
  mtu->clear();
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), C::kEnable, 1), 0);
  EXPECT_EQ(get(buffer(), C::kMtu), 0);

  // The device's "no MTU" shows as the 0 a save sends.
  put(record, C::kMtu, 4, -1);
  load(record);
  EXPECT_EQ(mtu->text(), QStringLiteral("0"));
  EXPECT_FALSE(m_page.isDirty());
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), C::kMtu), 0);
}

TEST_F(UpnpPageTest, PortsShowOnlyWhileMappingWorksAndOnlyTheSwitchIsWritten) {
  QByteArray record = randomBytes(U::kSize, 20);
  put(record, U::kHttpPort, 4, 80);
  put(record, U::kTcpPort, 4, 34567);
  put(record, U::kMobilePort, 4, 34599);
  const struct {
    int enable, mapped;
    const char* http;
  } cases[] = {{1, 1, "80"}, {1, 0, "0"}, {0, 1, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enable * 10 + c.mapped);
    record[U::kEnable] = char(c.enable);
    record[U::kMapped] = char(c.mapped);
    load(record);
    EXPECT_EQ(w<QLineEdit>("lineEditHttpPort")->text(), QLatin1String(c.http));
    for (const char* port : {"lineEditHttpPort", "lineEditTcpPort", "lineEditMobilePort"})
      EXPECT_TRUE(!w<QLineEdit>(port)->isEnabled() || w<QLineEdit>(port)->isReadOnly()) << port;
  }
  EXPECT_EQ(w<QLineEdit>("lineEditMobilePort")->text(), QStringLiteral("0"));
  record[U::kEnable] = 1;
  record[U::kMapped] = 1;
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditMobilePort")->text(), QStringLiteral("34599"));
  widgettest::saveScreenshot(m_page);
  w<QCheckBox>("checkBoxEnableUPNP")->setChecked(false);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected[U::kEnable] = 0;
  EXPECT_EQ(buffer(), expected);
}

}  // namespace
}  // namespace configtest
