// The device access server tab on the fake engine: the port's range and an
// empty port, texts held to 63 bytes and their terminator, a password that
// goes back byte for byte when unchanged and reads back as typed when
// changed, and the switch over the rows.
#include <QCheckBox>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNetDASConfig.h"

namespace configtest {
namespace {

using A = CNetDASConfig;

QByteArray dasRecord(int enable = 1) {
  QByteArray r = randomBytes(A::kSize, 3);
  r[A::kEnable] = char(enable);
  putFieldText(r, A::kServerAddress, A::kTextWidth, "das.example.net");
  RecordBytes::writeInt(r.data(), A::kSize, A::kServerPort, 4, 7700);
  putFieldText(r, A::kUserName, A::kTextWidth, "user");
  // A password in another code page than the form's: kept as it is unless typed over.
  putFieldText(r, A::kPassword, A::kTextWidth, "p\xe4ss");
  putFieldText(r, A::kSerialNumber, A::kTextWidth, "SN1");
  return r;
}

class DasPageTest : public NetworkTabTest<CNetDASConfig> {};

TEST_F(DasPageTest, TheFormGoesBackAsReadAndTextsStayInTheirFields) {
  const QByteArray record = dasRecord();
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditServerAddr")->text(), QStringLiteral("das.example.net"));
  EXPECT_EQ(w<QLineEdit>("lineEditPassword")->echoMode(), QLineEdit::Password);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);  // the password's bytes included

  w<QLineEdit>("lineEditUserName")->setText(QString(64, QLatin1Char('u')));     // held to 63
  w<QLineEdit>("lineEditServerAddr")->setText(QString(100, QLatin1Char('a')));  // held to 63
  w<QLineEdit>("lineEditPassword")->setText(QString::fromUtf8("n\xc3\xa4u"));
  w<QLineEdit>("lineEditServerPort")->clear();
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  putFieldText(expected, A::kUserName, A::kTextWidth, QByteArray(63, 'u'));
  putFieldText(expected, A::kServerAddress, A::kTextWidth, QByteArray(63, 'a'));
  put(expected, A::kServerPort, 4, 0);
  putFieldText(expected, A::kPassword, A::kTextWidth, "n\xc3\xa4u");
  EXPECT_EQ(buffer(), expected);
  load(buffer());
  EXPECT_EQ(w<QLineEdit>("lineEditPassword")->text(), QString::fromUtf8("n\xc3\xa4u"));
}

TEST_F(DasPageTest, ThePortTakesZeroToTheLastPortAndNoMore) {
  struct Case {
    const char* text;
    bool sent;
  } cases[] = {{"0", true}, {"65535", true}, {"65536", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    load(dasRecord());
    w<QLineEdit>("lineEditServerPort")->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(save(), c.sent);
    if (c.sent) {
      EXPECT_EQ(get(buffer(), A::kServerPort), QByteArray(c.text).toInt());
    } else {
      EXPECT_EQ(toast(), QStringLiteral("Invalid value: Server Port (0-65535)"));
    }
  }
}

TEST_F(DasPageTest, TheRowsFollowTheSwitch) {
  const char* rows[] = {"lineEditSerialNO", "lineEditServerAddr", "lineEditServerPort", "lineEditUserName",
                        "lineEditPassword"};
  for (int enable : {0, 1, 0}) {
    SCOPED_TRACE(enable);
    load(dasRecord(enable));
    for (const char* name : rows) EXPECT_EQ(w<QWidget>(name)->isEnabled(), enable != 0) << name;
  }
  w<QCheckBox>("checkBoxEnable")->click();
  for (const char* name : rows) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace configtest
