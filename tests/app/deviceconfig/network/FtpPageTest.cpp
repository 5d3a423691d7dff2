// The FTP tab on the fake engine: the test offered by capability, the port
// held to 1..65535 when its cursor moves, an anonymous login that keeps the
// user and password, the switches over the rows, texts that may fill their
// fields, and the test's outcome.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "NetworkTabFixture.h"
#include "network/CNetFTPConfig.h"

namespace configtest {
namespace {

using F = CNetFTPConfig;

QByteArray ftpRecord(int anonymous = 0) {
  QByteArray r = randomBytes(F::kSize, 13);
  r[F::kEnable] = 1;
  r[F::kAnonymous] = char(anonymous);
  putFieldText(r, F::kServerAddress, F::kTextWidth, "ftp.example.net");
  RecordBytes::writeInt(r.data(), F::kSize, F::kServerPort, 4, 21);
  putFieldText(r, F::kUserName, F::kTextWidth, "uploader");
  putFieldText(r, F::kPassword, F::kTextWidth, "secret");
  putFieldText(r, F::kRemotePath, F::kRemotePathWidth, "/upload");
  RecordBytes::writeInt(r.data(), F::kSize, F::kMaxFileLength, 4, 128);
  return r;
}

class FtpPageTest : public NetworkTabTest<CNetFTPConfig> {
 protected:
  QPushButton* test() { return w<QPushButton>("btnTest"); }
  QLineEdit* port() { return w<QLineEdit>("lineEditServerPort"); }
};

TEST_F(FtpPageTest, TheTestIsOfferedByCapabilityAndTellsItsOutcome) {
  m_capabilities[F::kCapTest] = 0;
  load(ftpRecord());
  EXPECT_FALSE(test()->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QLabel>("labelStatus")->isVisibleTo(&m_page));

  m_capabilities[F::kCapTest] = 1;
  load(ftpRecord());
  ASSERT_TRUE(test()->isVisibleTo(&m_page));
  w<QLineEdit>("lineEditRemotePath")->setText(QStringLiteral("/tested"));
  const size_t before = callCount("SetDeviceConfig(7,0,347,");
  test()->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,0,347,"), before + 1);
  EXPECT_EQ(w<QLabel>("labelStatus")->text(), QStringLiteral("Checking..."));
  EXPECT_EQ(RecordBytes::readText(m_page.configBuffer(), F::kSize, F::kRemotePath, F::kRemotePathWidth),
            QStringLiteral("/tested"));
  m_page.onUpdateNetFtpTestResult(7, 0, 1);
  EXPECT_EQ(w<QLabel>("labelStatus")->text(), QStringLiteral("Test Success!"));
  EXPECT_TRUE(test()->isEnabled());
  // A reload keeps the last outcome shown.
  load(ftpRecord());
  EXPECT_EQ(w<QLabel>("labelStatus")->text(), QStringLiteral("Test Success!"));
  m_page.onUpdateNetFtpTestResult(7, 1, 1);
  EXPECT_EQ(w<QLabel>("labelStatus")->text(), QStringLiteral("Checking Failed!"));
}

TEST_F(FtpPageTest, ThePortIsHeldToItsRangeWhenItsCursorMoves) {
  load(ftpRecord());
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"0", "1"}, {"", "1"}, {"70000", "65535"}, {"2121", "2121"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    port()->setText(QStringLiteral("2121"));
    // The new text moves the cursor, and so does the click after it.
    port()->setText(QString::fromLatin1(c.typed));
    port()->setCursorPosition(0);
    EXPECT_EQ(port()->text(), QString::fromLatin1(c.shown));
  }
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), F::kServerPort), 2121);
}

TEST_F(FtpPageTest, AnonymousLoginKeepsTheLoginAndTheSwitchesGovernIt) {
  struct Case {
    int enable;
    int anonymous;
    bool login;
  } cases[] = {{1, 0, true}, {1, 1, false}, {0, 0, false}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enable << c.anonymous);
    QByteArray record = ftpRecord(c.anonymous);
    record[F::kEnable] = char(c.enable);
    load(record);
    EXPECT_EQ(w<QWidget>("lineEditUserName")->isEnabled(), c.login);
    EXPECT_EQ(w<QWidget>("lineEditPassword")->isEnabled(), c.login);
    EXPECT_EQ(w<QWidget>("lineEditServerAddr")->isEnabled(), c.enable != 0);
    EXPECT_EQ(w<QWidget>("checkBoxAnonymous")->isEnabled(), c.enable != 0);
    ASSERT_TRUE(save());
    EXPECT_EQ(buffer().toHex(), record.toHex());  // the login kept as it was
  }
  // Switching on again gives the login back only without anonymous login.
  w<QCheckBox>("checkBoxEnable")->click();
  EXPECT_FALSE(w<QWidget>("lineEditUserName")->isEnabled());
  w<QCheckBox>("checkBoxAnonymous")->click();
  EXPECT_TRUE(w<QWidget>("lineEditUserName")->isEnabled());
}

TEST_F(FtpPageTest, TextsMayFillTheirFieldsAndAnEmptyLengthIsZero) {
  const QByteArray record = ftpRecord();
  load(record);
  w<QLineEdit>("lineEditRemotePath")->setText(QString(300, QLatin1Char('p')));  // held to 260
  w<QLineEdit>("lineEditMaxFileLen")->clear();
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected.replace(F::kRemotePath, F::kRemotePathWidth, QByteArray(F::kRemotePathWidth, 'p'));
  put(expected, F::kMaxFileLength, 4, 0);
  EXPECT_EQ(buffer().toHex(), expected.toHex());
}

}  // namespace
}  // namespace configtest
