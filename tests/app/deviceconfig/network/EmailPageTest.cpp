// The e-mail tab on the fake engine: a recipient "none" shows and goes back
// empty, the secure modes' ports, a mode the list cannot show kept, texts
// that may fill their fields, the recipient area behind its first 32 bytes
// kept, and the test with its three outcomes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "NetworkTabFixture.h"
#include "network/CNetEmailConfig.h"

namespace configtest {
namespace {

using E = CNetEmailConfig;

QByteArray mailRecord(int sslMode, int port) {
  QByteArray r = randomBytes(E::kSize, 11);
  r[E::kEnable] = 1;
  putFieldText(r, E::kServerAddress, E::kTextWidth, "smtp.example.net");
  RecordBytes::writeInt(r.data(), E::kSize, E::kServerPort, 4, port);
  putFieldText(r, E::kUserName, E::kTextWidth, "mailer");
  putFieldText(r, E::kPassword, E::kTextWidth, "p\xe4ss");  // not UTF-8: kept unless typed over
  r[E::kSslMode] = char(sslMode);
  putFieldText(r, E::kSender, E::kTextWidth, "cam@example.net");
  putFieldText(r, E::kRecipient, E::kRecipientWidth, "ops@example.net");
  putFieldText(r, E::kSubject, E::kTextWidth, "Alarm");
  return r;
}

class EmailPageTest : public NetworkTabTest<CNetEmailConfig> {
 protected:
  QComboBox* ssl() { return w<QComboBox>("comboBoxSSL"); }
  QString port() { return w<QLineEdit>("lineEditSMTPPort")->text(); }
  QPushButton* test() { return w<QPushButton>("pushButtonTest"); }
  QString status() { return w<QLabel>("labelStatus")->text(); }
};

TEST_F(EmailPageTest, ARecipientNoneShowsAndGoesBackEmpty) {
  QByteArray record = mailRecord(1, 2465);
  putText(record, E::kRecipient, E::kRecipientWidth, "none");
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditRecipient")->text(), QString());
  EXPECT_FALSE(m_page.isDirty());
  ASSERT_TRUE(save());
  putText(record, E::kRecipient, E::kRecipientWidth, "");
  EXPECT_EQ(buffer().toHex(), record.toHex());
}

TEST_F(EmailPageTest, EachSecureModeBringsItsPortButTheStoredOneKeepsTheRecords) {
  m_capabilities[E::kCapTsl] = 1;
  load(mailRecord(1, 2465));
  EXPECT_EQ(ssl()->count(), 3);
  EXPECT_EQ(port(), QStringLiteral("2465"));
  struct Case {
    int mode;
    const char* port;
  } cases[] = {{2, "587"}, {0, "25"}, {1, "2465"}, {2, "587"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ssl()->setCurrentIndex(c.mode);
    EXPECT_EQ(port(), QString::fromLatin1(c.port));
  }
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), E::kSslMode, 1), 2);
  EXPECT_EQ(get(buffer(), E::kServerPort), 587);
}

TEST_F(EmailPageTest, AModeTheListCannotShowIsKeptOnAnUnchangedSave) {
  m_capabilities[E::kCapTsl] = 0;
  const QByteArray record = mailRecord(2, 2587);
  load(record);
  EXPECT_EQ(ssl()->count(), 2);
  EXPECT_EQ(ssl()->currentIndex(), -1);  // never "NONE" for a mode it is not
  EXPECT_EQ(port(), QStringLiteral("2587"));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().toHex(), record.toHex());
}

TEST_F(EmailPageTest, TextsMayFillTheirFieldsAndTheRecipientAreaStays) {
  const QByteArray record = mailRecord(0, 25);
  load(record);
  w<QLineEdit>("lineEditSubject")->setText(QString(80, QLatin1Char('s')));    // held to 64
  w<QLineEdit>("lineEditRecipient")->setText(QString(40, QLatin1Char('r')));  // held to 32
  w<QLineEdit>("lineEditSMTPPort")->clear();                                  // empty: 0
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected.replace(E::kSubject, E::kTextWidth, QByteArray(E::kTextWidth, 's'));
  expected.replace(E::kRecipient, E::kRecipientWidth, QByteArray(E::kRecipientWidth, 'r'));
  put(expected, E::kServerPort, 4, 0);
  EXPECT_EQ(buffer().toHex(), expected.toHex());
}

// An address as long as a sender's usually is fits its field whole.
TEST_F(EmailPageTest, AddressesAreShownWhole) {
  load(mailRecord(0, 25));
  const QString address = QStringLiteral("surveillance.camera.hall@example.net");
  for (const char* name : {"lineEditSMTPServerAddr", "lineEditSender", "lineEditRecipient"}) {
    auto* edit = w<QLineEdit>(name);
    ASSERT_TRUE(edit) << name;
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(address) + 8) << name;
  }
  w<QLineEdit>("lineEditSender")->setText(address);
  widgettest::saveScreenshot(m_page);
}

TEST_F(EmailPageTest, TheTestSendsTheFormAndShowsItsOutcome) {
  const QByteArray record = mailRecord(0, 25);
  struct Case {
    long device;
    int result;
    const char* status;
  } cases[] = {{7, 1, "Test Success!"}, {7, -1, "Connect Server Failed!"}, {8, 1, "Checking Failed!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    load(record);
    EXPECT_EQ(status(), QString());
    w<QLineEdit>("lineEditSMTPServerAddr")->setText(QStringLiteral("mail.example.org"));
    const size_t before = callCount("SetDeviceConfig(7,0,6,");
    test()->click();
    EXPECT_EQ(callCount("SetDeviceConfig(7,0,6,"), before + 1);
    EXPECT_FALSE(test()->isEnabled());
    EXPECT_TRUE(m_page.isEnabled());  // only the button waits
    EXPECT_EQ(status(), QStringLiteral("Checking..."));
    // The record holds what was tested, saved or not.
    EXPECT_EQ(RecordBytes::readText(m_page.configBuffer(), E::kSize, E::kServerAddress, E::kTextWidth),
              QStringLiteral("mail.example.org"));
    m_page.onUpdateNetEmailTestResult(c.device, 0, c.result);
    EXPECT_TRUE(test()->isEnabled());
    EXPECT_EQ(status(), QString::fromLatin1(c.status));
  }
  // The test is nothing the base reports: no toast.
  saved(E::kTestType, 1);
  EXPECT_EQ(toast(), QString());
}

}  // namespace
}  // namespace configtest
