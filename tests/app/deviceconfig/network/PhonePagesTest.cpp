// The phone and multimedia message report tabs on the fake engine: numbers
// and domains that fill their fields without a terminator, empty texts and
// counts, the switch over the rows after every load, and the bytes a save
// leaves alone.
#include <QCheckBox>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNetPhoneConfig.h"
#include "network/CNetPhoneMultiMediaMsgConfig.h"

namespace configtest {
namespace {

using P = CNetPhoneConfig;
using S = CNetPhoneMultiMediaMsgConfig;

QByteArray phoneRecord(int size, quint32 draw, int enable) {
  QByteArray r = randomBytes(size, draw);
  r[0] = char(enable);
  putFieldText(r, 1, 16, "1234567890123456");  // full width, no terminator
  putFieldText(r, 17, 16, "555");
  putFieldText(r, 33, 16, "");
  return r;
}

class PhonePageTest : public NetworkTabTest<CNetPhoneConfig> {};

TEST_F(PhonePageTest, NumbersFillTheirFieldsAndTheCountTakesEmptyAsZero) {
  QByteArray record = phoneRecord(P::kSize, 26, 1);
  put(record, P::kSendTimes, 4, 4);
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditPhoneNum1")->text(), QStringLiteral("1234567890123456"));
  EXPECT_EQ(w<QLineEdit>("lineEditPhoneNum2")->text(), QStringLiteral("555"));
  EXPECT_EQ(w<QLineEdit>("lineEditSendTimes")->text(), QStringLiteral("4"));
  // Unchanged: byte for byte, the bytes the page does not use included.
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  w<QLineEdit>("lineEditPhoneNum2")->setText(QStringLiteral("6543210987654321"));
  w<QLineEdit>("lineEditPhoneNum1")->clear();
  w<QLineEdit>("lineEditPhoneNum3")->setText(QStringLiteral("12345678901234567"));  // cut by the edit
  w<QLineEdit>("lineEditSendTimes")->clear();
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  putFieldText(expected, 1, 16, "");
  putFieldText(expected, 17, 16, "6543210987654321");
  putFieldText(expected, 33, 16, "1234567890123456");
  put(expected, P::kSendTimes, 4, 0);
  EXPECT_EQ(buffer(), expected);
  EXPECT_EQ(buffer().at(49), record.at(49));  // the unused bytes after the numbers stay
}

TEST_F(PhonePageTest, TheRowsFollowTheSwitchAfterEveryLoad) {
  const char* rows[] = {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditSendTimes"};
  for (int enable : {0, 1, 0, 2}) {
    SCOPED_TRACE(enable);
    load(phoneRecord(P::kSize, 26, enable));
    EXPECT_EQ(w<QCheckBox>("checkBoxEnable")->isChecked(), enable != 0);
    EXPECT_TRUE(w<QCheckBox>("checkBoxEnable")->isEnabled());
    for (const char* name : rows) EXPECT_EQ(w<QWidget>(name)->isEnabled(), enable != 0) << name;
  }
  w<QCheckBox>("checkBoxEnable")->click();
  for (const char* name : rows) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
}

class MessagePageTest : public NetworkTabTest<CNetPhoneMultiMediaMsgConfig> {};

TEST_F(MessagePageTest, DomainsFillTheirFieldsAndNeverSpillIntoThePorts) {
  QByteArray record = phoneRecord(S::kSize, 27, 1);
  putFieldText(record, S::kGatewayDomain, S::kGatewayDomainWidth, "gw.example.net");
  put(record, S::kGatewayPort, 4, 8080);
  putFieldText(record, S::kCentreDomain, S::kCentreDomainWidth, "mmsc.example.net");
  put(record, S::kCentrePort, 4, 80);
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditGateWayDomain")->text(), QStringLiteral("gw.example.net"));
  EXPECT_EQ(w<QLineEdit>("lineEditMmscPort")->text(), QStringLiteral("80"));
  for (const char* name : {"lineEditGateWayDomain", "lineEditGateWayPort", "lineEditMmscDomain",
                           "lineEditMmscPort", "lineEditPhoneNum1"})
    EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  const QByteArray gateway(S::kGatewayDomainWidth, 'g');                      // 43 bytes: no terminator
  const QByteArray centre = QByteArray(S::kCentreDomainWidth, 'c') + "tail";  // cut to 40 by the edit
  w<QLineEdit>("lineEditGateWayDomain")->setText(QString::fromLatin1(gateway));
  w<QLineEdit>("lineEditMmscDomain")->setText(QString::fromLatin1(centre));
  w<QLineEdit>("lineEditGateWayPort")->clear();
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected.replace(S::kGatewayDomain, S::kGatewayDomainWidth, gateway);
  put(expected, S::kGatewayPort, 4, 0);
  expected.replace(S::kCentreDomain, S::kCentreDomainWidth, centre.left(S::kCentreDomainWidth));
  EXPECT_EQ(buffer(), expected);
  EXPECT_EQ(get(buffer(), S::kCentrePort), 80);
}

}  // namespace
}  // namespace configtest
