// The local SDK platform tab on the fake engine: the operator list and a
// value it does not hold, the server address in its record order, texts
// held to their 32-byte fields, and the switch over the rows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNetLocalSDKPlatformConfig.h"

namespace configtest {
namespace {

using L = CNetLocalSDKPlatformConfig;

QByteArray platformRecord(int enable = 1, int isp = 2) {
  QByteArray r = randomBytes(L::kSize, 31);
  RecordBytes::writeInt(r.data(), L::kSize, L::kEnable, 4, enable);
  RecordBytes::writeInt(r.data(), L::kSize, L::kIspType, 4, isp);
  putFieldText(r, L::kNetService, L::kTextWidth, "svc");
  putFieldText(r, L::kPlatformId, L::kTextWidth, "dev-7");
  putFieldText(r, L::kUserName, L::kTextWidth, "user");
  putFieldText(r, L::kPassword, L::kTextWidth, "pass");
  r.replace(L::kServerIp, 4, QByteArray("\x0a\x00\x00\x07", 4));  // 10.0.0.7, first octet first
  RecordBytes::writeInt(r.data(), L::kSize, L::kServerPort, 4, 7660);
  return r;
}

class LocalSdkPlatformPageTest : public NetworkTabTest<CNetLocalSDKPlatformConfig> {};

TEST_F(LocalSdkPlatformPageTest, ARecordFillsTheFormAndGoesBackAsRead) {
  const QByteArray record = platformRecord();
  load(record);
  auto* isps = w<QComboBox>("comboBoxNetISP");
  ASSERT_EQ(isps->count(), 6);
  EXPECT_EQ(isps->itemText(5), QStringLiteral("ISP_USER"));
  EXPECT_EQ(isps->currentText(), QStringLiteral("ISP_UNIONCOM"));
  EXPECT_EQ(w<QLineEdit>("lineEditIPAddress")->text(), QStringLiteral("10.0.0.7"));
  EXPECT_EQ(w<QLineEdit>("lineEditID")->text(), QStringLiteral("dev-7"));
  EXPECT_EQ(w<QLineEdit>("lineEditPassWord")->echoMode(), QLineEdit::Password);
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  w<QLineEdit>("lineEditIPAddress")->setText(QStringLiteral("192.168.3.4"));
  isps->setCurrentIndex(5);
  w<QLineEdit>("lineEditHostPort")->clear();
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected.replace(L::kServerIp, 4, QByteArray("\xc0\xa8\x03\x04", 4));
  put(expected, L::kIspType, 4, 5);
  put(expected, L::kServerPort, 4, 0);
  EXPECT_EQ(buffer(), expected);
}

TEST_F(LocalSdkPlatformPageTest, ValuesTheFormCannotHoldAreKeptOrRefused) {
  // An operator outside the list shows none and is kept unless one is picked.
  QByteArray record = platformRecord(1, 9);
  load(record);
  EXPECT_EQ(w<QComboBox>("comboBoxNetISP")->currentIndex(), -1);
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), L::kIspType), 9);
  // An address that is no dotted IPv4 address is refused, never stored as 0;
  // the form stays for the operator to mend.
  for (const char* text : {"", "platform.example.net", "fe80::1", "1.2.3.256"}) {
    SCOPED_TRACE(text);
    load(record);
    w<QLineEdit>("lineEditIPAddress")->setText(QString::fromLatin1(text));
    const size_t before = callCount("SetDeviceConfig(7,0,31,");
    m_page.onSaveConfig();
    EXPECT_EQ(callCount("SetDeviceConfig(7,0,31,"), before);
    EXPECT_EQ(buffer().mid(L::kServerIp, 4), record.mid(L::kServerIp, 4));
    EXPECT_TRUE(m_page.isEnabled());
    EXPECT_EQ(toast(), QStringLiteral("Invalid value: IP"));
  }
  // Sixteen characters of two bytes each stay inside the 32-byte field with
  // its terminator: the user name after the ID is untouched.
  load(record);
  w<QLineEdit>("lineEditID")->setText(QString(16, QChar(0x00e9)));
  if (save()) {
    const QByteArray id = buffer().mid(L::kPlatformId, L::kTextWidth);
    EXPECT_TRUE(id.contains('\0'));
  }
  EXPECT_EQ(buffer().mid(L::kUserName, L::kTextWidth), record.mid(L::kUserName, L::kTextWidth));
}

TEST_F(LocalSdkPlatformPageTest, TheRowsFollowTheSwitch) {
  const char* rows[] = {"comboBoxNetISP",     "lineEditHostPort", "lineEditID",      "lineEditIPAddress",
                        "lineEditNetService", "lineEditPassWord", "lineEditUserName"};
  for (int enable : {0, 1, 0}) {
    SCOPED_TRACE(enable);
    load(platformRecord(enable));
    for (const char* name : rows) EXPECT_EQ(w<QWidget>(name)->isEnabled(), enable != 0) << name;
  }
  w<QCheckBox>("checkBoxEnable")->click();
  for (const char* name : rows) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace configtest
