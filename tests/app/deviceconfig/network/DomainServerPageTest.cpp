// The domain server tab on the fake engine: texts that fill their fields,
// a negative or empty port, the heartbeat edit no field holds, the switch
// over the rows, and a password an unchanged save never rewrites.
#include <QCheckBox>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNetDomainServerSetConfig.h"

namespace configtest {
namespace {

using D = CNetDomainServerSetConfig;

QByteArray domainRecord(int enable = 1) {
  QByteArray r = randomBytes(D::kSize, 28);
  r[D::kEnable] = char(enable);
  putFieldText(r, D::kServerName, D::kNameWidth, "ds.example.net");
  RecordBytes::writeInt(r.data(), D::kSize, D::kServerPort, 4, 6060);
  putFieldText(r, D::kUserName, D::kNameWidth, "device01");
  // The password's bytes after its terminator are the device's own.
  r.replace(D::kPassword, 9, QByteArray("secret01\0", 9));
  return r;
}

class DomainServerPageTest : public NetworkTabTest<CNetDomainServerSetConfig> {};

TEST_F(DomainServerPageTest, TextsFillTheirFieldsAndTheRestStaysAsRead) {
  const QByteArray record = domainRecord();
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditServerName")->text(), QStringLiteral("ds.example.net"));
  EXPECT_EQ(w<QLineEdit>("lineEditPassword")->echoMode(), QLineEdit::Password);
  w<QLineEdit>("lineEdit_3")->setText(QStringLiteral("30"));
  // Unchanged, the password and every byte the page does not name go back as read.
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  struct Case {
    const char* port;
    int saved;
  } ports[] = {{"-5", -5}, {"", 0}, {"65535", 65535}};
  for (const Case& c : ports) {
    SCOPED_TRACE(c.port);
    load(record);
    const QByteArray full(D::kNameWidth, 's');
    w<QLineEdit>("lineEditServerName")->setText(QString::fromLatin1(full + "more"));  // held to 64
    w<QLineEdit>("lineEditHostPort")->setText(QString::fromLatin1(c.port));
    ASSERT_TRUE(save());
    QByteArray expected = record;
    expected.replace(D::kServerName, D::kNameWidth, full);
    put(expected, D::kServerPort, 4, c.saved);
    EXPECT_EQ(buffer(), expected);
    // The heartbeat text is nobody's field: a load leaves it.
    EXPECT_EQ(w<QLineEdit>("lineEdit_3")->text(), QStringLiteral("30"));
  }
  widgettest::saveScreenshot(m_page);
}

TEST_F(DomainServerPageTest, TheRowsFollowTheSwitch) {
  const char* rows[] = {"lineEditServerName", "lineEditHostPort", "lineEdit_3", "lineEditUserName",
                        "lineEditPassword"};
  for (int enable : {0, 1, 0}) {
    SCOPED_TRACE(enable);
    load(domainRecord(enable));
    for (const char* name : rows) EXPECT_EQ(w<QWidget>(name)->isEnabled(), enable != 0) << name;
  }
  w<QCheckBox>("checkBoxEnable")->click();
  for (const char* name : rows) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  w<QCheckBox>("checkBoxEnable")->click();
  for (const char* name : rows) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnable")->isEnabled());
}

}  // namespace
}  // namespace configtest
