// The NTP tab on the fake engine: the server choice kept in the time-zone
// word, the enable switch over its fields, a host name that survives a save,
// the port and interval bounds, and the bytes a save leaves alone.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "NetworkTabFixture.h"
#include "network/CNetNTPConfig.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace configtest {
namespace {

using N = CNetNTPConfig;
constexpr int kSize = N::kSize;
constexpr int kAddressBytes = N::kServerPort - N::kServerAddress;

// NTP on, server 10.1.2.3:123 named by the operator, every 30 minutes; the
// bytes the page does not bind are random.
QByteArray ntpRecord(int timeZone = N::kCustomServer) {
  QByteArray r = randomBytes(kSize, 16);
  r[N::kEnable] = 1;
  r.replace(N::kServerAddress, kAddressBytes, QByteArray(kAddressBytes, '\0'));
  r.replace(N::kServerAddress, 8, "10.1.2.3");
  RecordBytes::writeInt(r.data(), kSize, N::kServerPort, 4, 123);
  RecordBytes::writeInt(r.data(), kSize, N::kUpdatePeriod, 4, 30);
  RecordBytes::writeInt(r.data(), kSize, N::kTimeZone, 4, timeZone);
  return r;
}

class NtpPageTest : public NetworkTabTest<CNetNTPConfig> {
 protected:
  void SetUp() override {
    NetworkTabTest::SetUp();
    m_page.resize(607, 426);
  }
  bool serverRowsShown() {
    return !w<QWidget>("lineEditHostIP")->isHidden() && !w<QWidget>("lineEditHostPort")->isHidden() &&
           !w<QWidget>("labelHostIP")->isHidden() && !w<QWidget>("labelHostPort")->isHidden();
  }
  bool serverRowsHidden() {
    return w<QWidget>("lineEditHostIP")->isHidden() && w<QWidget>("lineEditHostPort")->isHidden() &&
           w<QWidget>("labelHostIP")->isHidden() && w<QWidget>("labelHostPort")->isHidden();
  }
};

TEST_F(NtpPageTest, ARecordFillsTheFormWithTheTimeZoneListHidden) {
  load(ntpRecord());
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableNtp")->isChecked());
  EXPECT_EQ(w<CMyIpAddrEdit>("lineEditHostIP")->text(), QStringLiteral("10.1.2.3"));
  EXPECT_EQ(w<QLineEdit>("lineEditHostPort")->text(), QStringLiteral("123"));
  EXPECT_EQ(w<QLineEdit>("lineEditUpdateInterval")->text(), QStringLiteral("30"));
  EXPECT_TRUE(w<QRadioButton>("radioButtonCustom")->isChecked());
  EXPECT_TRUE(serverRowsShown());
  auto* zones = w<QComboBox>("comboBoxTimeZone");
  ASSERT_EQ(zones->count(), 33);
  EXPECT_EQ(zones->itemText(0), QStringLiteral("GMT+00:00"));
  EXPECT_EQ(zones->itemText(9), QStringLiteral("GMT+05:45"));
  EXPECT_EQ(zones->itemText(19), QStringLiteral("GMT+13:00"));
  EXPECT_EQ(zones->itemText(23), QStringLiteral("GMT-03:30"));
  EXPECT_EQ(zones->itemText(32), QStringLiteral("GMT-12:00"));
  EXPECT_EQ(zones->currentIndex(), N::kCustomServer);
  EXPECT_TRUE(zones->isHidden());
  EXPECT_TRUE(w<QLabel>("labelTimeZone")->isHidden());
  widgettest::saveScreenshot(m_page);
}

TEST_F(NtpPageTest, TheServerChoiceIsTheTimeZoneWord) {
  // What a load shows for a stored value, then what each button stores.
  struct Case {
    int stored;
    bool custom, automatic;
    bool rowsShown;
  } cases[] = {
      {13, true, false, true},
      {14, false, true, false},
      // Another value checks neither button (never the previous load's
      // choice), leaves the rows as that load left them, and an unchanged
      // save keeps it.
      {5, false, false, true},
      {-2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    load(ntpRecord(13));
    load(ntpRecord(c.stored));
    EXPECT_EQ(w<QRadioButton>("radioButtonCustom")->isChecked(), c.custom);
    EXPECT_EQ(w<QRadioButton>("radioButtonAuto")->isChecked(), c.automatic);
    EXPECT_EQ(c.rowsShown ? serverRowsShown() : serverRowsHidden(), true);
    ASSERT_TRUE(save());
    EXPECT_EQ(get(buffer(), N::kTimeZone), c.stored);
  }
  struct Click {
    int stored;
    const char* button;
    int saved;
    bool rowsShown;
  } clicks[] = {
      {13, "radioButtonAuto", 14, false},
      {14, "radioButtonCustom", 13, true},
      {5, "radioButtonAuto", 14, false},
      {5, "radioButtonCustom", 13, true},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.button);
    load(ntpRecord(c.stored));
    w<QRadioButton>(c.button)->click();
    EXPECT_EQ(c.rowsShown ? serverRowsShown() : serverRowsHidden(), true);
    EXPECT_EQ(w<QComboBox>("comboBoxTimeZone")->currentIndex(), c.saved);
    ASSERT_TRUE(save());
    EXPECT_EQ(get(buffer(), N::kTimeZone), c.saved);
  }
  widgettest::saveScreenshot(m_page, QStringLiteral("_auto"));
}

TEST_F(NtpPageTest, TheEnableSwitchGovernsItsFields) {
  const char* dependents[] = {"lineEditHostIP",         "lineEditHostPort",  "comboBoxTimeZone",
                              "lineEditUpdateInterval", "radioButtonCustom", "radioButtonAuto"};
  QByteArray off = ntpRecord();
  put(off, N::kEnable, 1, 0);
  load(off);
  EXPECT_FALSE(w<QCheckBox>("checkBoxEnableNtp")->isChecked());
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableNtp")->isEnabled());
  for (const char* name : dependents) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  w<QCheckBox>("checkBoxEnableNtp")->click();
  for (const char* name : dependents) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), N::kEnable, 1), 1);
  w<QCheckBox>("checkBoxEnableNtp")->click();
  for (const char* name : dependents) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  // A record with NTP on after one with it off enables them again.
  load(ntpRecord());
  for (const char* name : dependents) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
}

TEST_F(NtpPageTest, AServerNamedByHostSurvivesASaveAndATypedAddressReplacesIt) {
  QByteArray record = ntpRecord();
  const QByteArray host("time.example.org");  // longer than a dotted address
  putText(record, N::kServerAddress, kAddressBytes, host);
  load(record);
  EXPECT_EQ(w<CMyIpAddrEdit>("lineEditHostIP")->text(), QStringLiteral("..."));
  w<QLineEdit>("lineEditHostPort")->setText(QStringLiteral("1123"));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(N::kServerAddress, kAddressBytes), record.mid(N::kServerAddress, kAddressBytes));
  EXPECT_EQ(get(buffer(), N::kServerPort), 1123);

  w<CMyIpAddrEdit>("lineEditHostIP")->setText(QStringLiteral("172.16.100.200"));
  ASSERT_TRUE(save());
  EXPECT_EQ(QByteArray(buffer().constData() + N::kServerAddress), QByteArray("172.16.100.200"));
  // Only the address field's own bytes change: the old name's tail past it stays.
  const int tail = N::kServerAddress + N::kServerAddressWidth;
  EXPECT_EQ(buffer().mid(tail, N::kServerPort - tail), record.mid(tail, N::kServerPort - tail));
}

TEST_F(NtpPageTest, PortAndIntervalOutsideTheirRangesSendNothing) {
  struct Case {
    const char* widget;
    const char* text;
    bool sent;
    int offset;
    int value;
  } cases[] = {
      {"lineEditHostPort", "1", true, N::kServerPort, 1},
      {"lineEditHostPort", "65535", true, N::kServerPort, 65535},
      {"lineEditHostPort", "", false, N::kServerPort, 123},
      {"lineEditHostPort", "0", false, N::kServerPort, 123},
      {"lineEditUpdateInterval", "99999", true, N::kUpdatePeriod, 99999},
      {"lineEditUpdateInterval", "", false, N::kUpdatePeriod, 30},
      {"lineEditUpdateInterval", "100000", false, N::kUpdatePeriod, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.widget) + "=" + c.text);
    const QByteArray record = ntpRecord();
    load(record);
    w<QLineEdit>(c.widget)->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(save(), c.sent);
    if (!c.sent) {
      EXPECT_EQ(toast(), c.offset == N::kServerPort
                             ? QStringLiteral("Invalid value: Port (1-65535)")
                             : QStringLiteral("Invalid value: Update Interval (1-99999)"));
    }
    EXPECT_EQ(get(buffer(), c.offset), c.value);
    // Nothing else moved, the bytes the page does not bind included.
    QByteArray expected = record;
    put(expected, c.offset, 4, c.value);
    EXPECT_EQ(buffer(), expected);
  }
}

}  // namespace
}  // namespace configtest
