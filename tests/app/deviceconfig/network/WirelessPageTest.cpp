// The wireless dial-up tab on the fake engine: the type list with and
// without 4G, a type the list cannot show kept on save, picking a type
// fills in its access point and dial number, texts held to their fields, the
// link's address only shown, and the switch over the rows.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNet3GConfig.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace configtest {
namespace {

using G = CNet3GConfig;

QByteArray dialRecord(int type) {
  QByteArray r = randomBytes(G::kSize, 9);
  r[G::kEnable] = 1;
  RecordBytes::writeInt(r.data(), G::kSize, G::kNetworkType, 4, type);
  putFieldText(r, G::kAccessPoint, G::kTextWidth, "own.apn");
  putFieldText(r, G::kDialNumber, G::kTextWidth, "*11#");
  putFieldText(r, G::kUserName, G::kTextWidth, "user");
  putFieldText(r, G::kPassword, G::kTextWidth, "pass");
  const char address[] = {10, 64, 0, 2};
  r.replace(G::kIpAddress, 4, QByteArray(address, 4));
  return r;
}

class WirelessPageTest : public NetworkTabTest<CNet3GConfig> {
 protected:
  QComboBox* types() { return w<QComboBox>("comboBoxWirelessType"); }
};

TEST_F(WirelessPageTest, TheTypeListAndATypeItCannotShow) {
  struct Case {
    bool with4G;
    int type;
    int items;
    const char* shown;
  } cases[] = {
      {false, 4, 5, "GPRS"},
      {true, 6, 6, "4G"},
      // No item for the stored type: none is selected, an unchanged save keeps it.
      {false, 6, 5, nullptr},
      {false, 0, 5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    m_capabilities[G::kCap4G] = c.with4G ? 1 : 0;
    const QByteArray record = dialRecord(c.type);
    load(record);
    EXPECT_EQ(types()->count(), c.items);
    if (c.shown)
      EXPECT_EQ(types()->currentText(), QString::fromLatin1(c.shown));
    else
      EXPECT_EQ(types()->currentIndex(), -1);
    // The record's own texts, not the type's defaults.
    EXPECT_EQ(w<QLineEdit>("lineEditWirelessAP")->text(), QStringLiteral("own.apn"));
    EXPECT_EQ(w<CMyIpAddrEdit>("lineEditIPAddress")->text(), QStringLiteral("10.64.0.2"));
    EXPECT_FALSE(w<QWidget>("lineEditIPAddress")->isEnabled());
    EXPECT_FALSE(m_page.isDirty());
    ASSERT_TRUE(save());
    EXPECT_EQ(buffer().toHex(), record.toHex());
  }
}

TEST_F(WirelessPageTest, PickingATypeFillsInItsAccessPointAndDialNumber) {
  m_capabilities[G::kCap4G] = 1;
  load(dialRecord(4));
  struct Case {
    int position;
    const char* accessPoint;
    const char* dial;
  } cases[] = {{0, "cmnet", "*99***1#"},
               {1, "3gnet", "*99#"},
               {3, "ChinaNet", "#777"},
               // 4G keeps what the fields hold.
               {5, "ChinaNet", "#777"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    types()->setCurrentIndex(c.position);
    EXPECT_EQ(w<QLineEdit>("lineEditWirelessAP")->text(), QString::fromLatin1(c.accessPoint));
    EXPECT_EQ(w<QLineEdit>("lineEditWirelessDialNum")->text(), QString::fromLatin1(c.dial));
  }
  w<QLineEdit>("lineEditPassWord")->setText(QString(70, QLatin1Char('p')));  // held to 63
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = dialRecord(6);
  putText(expected, G::kAccessPoint, G::kTextWidth, "ChinaNet");
  putText(expected, G::kDialNumber, G::kTextWidth, "#777");
  putText(expected, G::kPassword, G::kTextWidth, QByteArray(63, 'p'));
  EXPECT_EQ(buffer().toHex(), expected.toHex());
}

TEST_F(WirelessPageTest, TheRowsFollowTheSwitchButTheAddressIsOnlyShown) {
  const char* rows[] = {"comboBoxWirelessType", "lineEditWirelessAP", "lineEditWirelessDialNum",
                        "lineEditUserName", "lineEditPassWord"};
  for (int enable : {0, 1}) {
    SCOPED_TRACE(enable);
    QByteArray record = dialRecord(2);
    record[G::kEnable] = char(enable);
    load(record);
    for (const char* name : rows) EXPECT_EQ(w<QWidget>(name)->isEnabled(), enable != 0) << name;
    EXPECT_FALSE(w<QWidget>("lineEditIPAddress")->isEnabled());
  }
  w<QCheckBox>("checkBoxEnableWireless")->click();
  for (const char* name : rows) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  EXPECT_FALSE(w<QWidget>("lineEditIPAddress")->isEnabled());
}

}  // namespace
}  // namespace configtest
