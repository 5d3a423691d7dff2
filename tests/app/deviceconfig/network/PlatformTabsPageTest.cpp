// The serial transfer, VPN and push message tabs on the fake engine: the
// serial server text full width and cut at a character boundary, values no
// item names carried; the VPN's rows by the device's mode, "IP" read and
// written at byte 8, "Address" only shown, the port saved as loaded, the
// account refused when longer than its field and the bytes after a shorter
// one's terminator kept; the push tab's one row and its hidden clear, whose
// success makes the next save send no subscribers.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "NetworkTabFixture.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "network/CNetPMSConfig.h"
#include "network/CNetSerialTransConfig.h"
#include "network/CNetTutkConfig.h"
#include "network/CNetVPNConfig.h"
#include "network/CNetworkConfig.h"

namespace configtest {
namespace {

using S = CNetSerialTransConfig;
using V = CNetVPNConfig;
using M = CNetPMSConfig;

class SerialTransPageTest : public NetworkTabTest<CNetSerialTransConfig> {};
class VpnPageTest : public NetworkTabTest<CNetVPNConfig> {};
class PmsPageTest : public NetworkTabTest<CNetPMSConfig> {};

TEST_F(SerialTransPageTest, TheFormGoesBackAsReadAndKeepsWhatItCannotShow) {
  QByteArray record = randomBytes(S::kSize, 188);
  record[S::kEnable] = 1;
  put(record, S::kSerialPort, 4, 1);
  put(record, S::kProtocol, 4, 1);
  putText(record, S::kServer, S::kServerWidth, "serial.example.net");
  put(record, S::kPort, 4, 50000);
  load(record);
  EXPECT_EQ(w<QComboBox>("comboBoxFunc")->currentText(), QStringLiteral("RS232"));
  EXPECT_EQ(w<QComboBox>("comboBoxType")->currentText(), QStringLiteral("UDP"));
  EXPECT_EQ(w<QLineEdit>("lineEditPort")->text(), QStringLiteral("50000"));
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  // A serial port or protocol no item names selects none and is carried.
  put(record, S::kSerialPort, 4, 7);
  put(record, S::kProtocol, 4, -2);
  load(record);
  EXPECT_EQ(w<QComboBox>("comboBoxFunc")->currentIndex(), -1);
  EXPECT_EQ(w<QComboBox>("comboBoxType")->currentIndex(), -1);
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), S::kSerialPort), 7);
  EXPECT_EQ(get(buffer(), S::kProtocol), -2);

  // The server fills its 64 bytes without a terminator, cut at a character
  // boundary; the port after it is untouched; an empty port is 0.
  load(record);
  w<QLineEdit>("lineEditName")->setText(QString(40, QChar(0x00e9)));
  w<QLineEdit>("lineEditPort")->clear();
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(S::kServer, S::kServerWidth), QString(32, QChar(0x00e9)).toUtf8());
  EXPECT_EQ(get(buffer(), S::kPort), 0);
  // Off, every row is greyed and still saved.
  load(record);
  w<QCheckBox>("checkBoxEnable")->setChecked(false);
  EXPECT_FALSE(w<QComboBox>("comboBoxFunc")->isEnabled());
  EXPECT_FALSE(w<QLineEdit>("lineEditPort")->isEnabled());
  w<QLineEdit>("lineEditPort")->setText(QStringLiteral("7000"));
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), S::kPort), 7000);
  EXPECT_EQ(get(buffer(), S::kEnable, 1), 0);
}

QByteArray vpnRecord(int nameMode) {
  QByteArray r = randomBytes(V::kSize, 33);
  r[V::kNameMode] = char(nameMode);
  r[V::kEnable] = 1;
  r.replace(V::kHostIp, 4, QByteArray("\x0a\x08\x00\x01", 4));
  r.replace(V::kAddress, 4, QByteArray("\x0a\x08\x00\x02", 4));
  putFieldText(r, V::kUserName, V::kTextWidth, "vpnuser");
  putFieldText(r, V::kPassword, V::kTextWidth, "vpnpass");
  putFieldText(r, V::kServerName, V::kTextWidth, "vpn.example.net");
  RecordBytes::writeInt(r.data(), V::kSize, V::kPort, 4, 1723);
  return r;
}

TEST_F(VpnPageTest, TheModeChoosesTheRowsAndIpIsReadAndWrittenAtItsOwnBytes) {
  const auto shown = [&](const char* name) {
    return ConfigRecordBinder::findNamed(&m_page, name)->isVisibleTo(&m_page);
  };
  // Address mode: "IP" instead of the server name and port.
  QByteArray record = vpnRecord(0);
  load(record);
  EXPECT_TRUE(shown("lineEditHostIP"));
  EXPECT_TRUE(shown("labelHostIP"));
  EXPECT_TRUE(shown("lineEditIPAddress"));
  for (const char* hidden : {"lineEditServerName", "labelServerName", "lineEditPort", "labelPort"})
    EXPECT_FALSE(shown(hidden)) << hidden;
  EXPECT_EQ(w<QLineEdit>("lineEditHostIP")->text(), QStringLiteral("10.8.0.1"));
  EXPECT_EQ(w<QLineEdit>("lineEditIPAddress")->text(), QStringLiteral("10.8.0.2"));
  EXPECT_FALSE(w<QLineEdit>("lineEditIPAddress")->isEnabled());
  widgettest::saveScreenshot(m_page, QStringLiteral("_address"));
  w<QLineEdit>("lineEditHostIP")->setText(QStringLiteral("10.8.0.9"));
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected.replace(V::kHostIp, 4, QByteArray("\x0a\x08\x00\x09", 4));
  EXPECT_EQ(buffer(), expected);  // "Address" and the name mode's fields as read
  // Text that is no address is refused, never saved as 0.0.0.0.
  load(record);
  w<QLineEdit>("lineEditHostIP")->setText(QStringLiteral("vpn.host"));
  EXPECT_FALSE(save());
  EXPECT_EQ(toast(), QStringLiteral("Invalid value: IP"));

  // Name mode after it: the server name and port show again, the port as loaded.
  record = vpnRecord(1);
  load(record);
  EXPECT_FALSE(shown("lineEditHostIP"));
  EXPECT_TRUE(shown("lineEditServerName"));
  EXPECT_TRUE(shown("lineEditPort"));
  EXPECT_EQ(w<QLineEdit>("lineEditPort")->text(), QStringLiteral("1723"));
  EXPECT_FALSE(w<QLineEdit>("lineEditPort")->isEnabled());
  widgettest::saveScreenshot(m_page, QStringLiteral("_name"));
  w<QLineEdit>("lineEditServerName")->setText(QStringLiteral("vpn2"));
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), V::kPort), 1723);
  EXPECT_EQ(buffer().mid(V::kHostIp, 4), record.mid(V::kHostIp, 4));
  // A shorter name ends in one terminator; the bytes after it stay as read.
  EXPECT_EQ(buffer().mid(V::kServerName, 5), QByteArray("vpn2\0", 5));
  EXPECT_EQ(buffer().mid(V::kServerName + 5, V::kTextWidth - 5),
            record.mid(V::kServerName + 5, V::kTextWidth - 5));
}

TEST_F(VpnPageTest, TheSwitchGreysTheAccountAndALongerAccountIsRefused) {
  const QByteArray record = vpnRecord(0);
  load(record);
  w<QCheckBox>("checkBoxEnable")->setChecked(false);
  for (const char* name : {"lineEditUserName", "lineEditPassword", "lineEditHostIP"})
    EXPECT_FALSE(w<QLineEdit>(name)->isEnabled()) << name;
  w<QCheckBox>("checkBoxEnable")->setChecked(true);
  EXPECT_TRUE(w<QLineEdit>("lineEditUserName")->isEnabled());
  // 64 characters fill the field without a terminator and leave the password.
  w<QLineEdit>("lineEditUserName")->setText(QString(V::kTextWidth, QLatin1Char('v')));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(V::kUserName, V::kTextWidth), QByteArray(V::kTextWidth, 'v'));
  EXPECT_EQ(buffer().mid(V::kPassword, V::kTextWidth), record.mid(V::kPassword, V::kTextWidth));
  load(record);
  w<QLineEdit>("lineEditPassword")->setText(QString(33, QChar(0x00e9)));
  EXPECT_FALSE(save());
  EXPECT_EQ(toast(), QStringLiteral("Invalid value: Password"));
}

TEST_F(PmsPageTest, OnlyTheSwitchShowsAndIsWrittenAndAClearThatSucceedsZeroesTheCount) {
  QByteArray record = randomBytes(M::kSize, 24);
  record[M::kEnable] = 1;
  put(record, M::kSubscribers, 4, 3);
  load(record);
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnable")->isChecked());
  for (QWidget* child : m_page.findChildren<QWidget*>()) {
    if (child->objectName() == QLatin1String("checkBoxEnable")) continue;
    EXPECT_FALSE(child->isVisibleTo(&m_page)) << child->objectName().toStdString();
  }
  widgettest::saveScreenshot(m_page);
  w<QCheckBox>("checkBoxEnable")->setChecked(false);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected[M::kEnable] = 0;
  EXPECT_EQ(buffer(), expected);

  // A clear answered 0 changes nothing; answered 1 the count is 0 and says so.
  QSignalSpy clears(&m_page, &CNetPMSConfig::emitclearPhoneInfoNum);
  m_page.onbtnClear();
  ASSERT_EQ(clears.count(), 1);
  EXPECT_EQ(clears[0][0].toInt(), M::kClearType);
  EXPECT_EQ(clears[0][2].toInt(), M::kClearSize);
  m_page.onUpdateNetPMSClearPhoneInfoNum(0);
  EXPECT_EQ(get(buffer(), M::kSubscribers), 3);
  m_page.onUpdateNetPMSClearPhoneInfoNum(1);
  EXPECT_EQ(get(buffer(), M::kSubscribers), 0);
  EXPECT_EQ(w<QLabel>("labelMaxSub")->text(), QStringLiteral("MaxSub 0"));
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), M::kSubscribers), 0);
}

class TutkPageTest : public NetworkTabTest<CNetTutkConfig> {};

TEST_F(TutkPageTest, TheUidIsShownWithinItsFieldAndTheEnableWordGoesBackAsZeroOrOne) {
  using T = CNetTutkConfig;
  QByteArray record = randomBytes(T::kSize, 35);
  // A UID that fills its 320 bytes: shown within them, never written.
  record.replace(T::kUid, T::kUidWidth, QByteArray(T::kUidWidth, 'U'));
  const struct { int stored, saved; } words[] = {{7, 1}, {1, 1}, {0, 0}, {-3, 1}};
  for (const auto& c : words) {
    SCOPED_TRACE(c.stored);
    put(record, T::kEnable, 4, c.stored);
    load(record);
    EXPECT_EQ(w<QLineEdit>("lineEditTUTKUUID")->text(), QString(T::kUidWidth, QLatin1Char('U')));
    EXPECT_FALSE(w<QCheckBox>("checkBoxEnable")->isVisibleTo(&m_page));
    ASSERT_TRUE(save());
    EXPECT_EQ(get(buffer(), T::kEnable), c.saved);
    EXPECT_EQ(buffer().mid(4), record.mid(4));
  }
  widgettest::saveScreenshot(m_page);
  registerConfigPages(ConfigPageTable::instance());
  const ConfigPageRow* row = ConfigPageTable::instance().find(ConfigFunctionId::NetworkTutk);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->kind, ConfigPageRow::TestOnly);
}

class PmsInNetworkPageTest : public ConfigTest {};

TEST_F(PmsInNetworkPageTest, TheClearGoesOutForThePushTabAndItsResultComesBackToIt) {
  registerConfigPages(ConfigPageTable::instance());
  addDevice(7, 4, 0);
  bind(7, -1);
  m_capabilities[72] = 1;
  CNetworkConfig page;
  page.show();
  auto* pms = page.tabOf<CNetPMSConfig>();
  ASSERT_TRUE(pms);
  QByteArray record(M::kSize, '\0');
  RecordBytes::writeInt(record.data(), M::kSize, M::kSubscribers, 4, 5);
  ASSERT_TRUE(page.showTabOf(pms));
  answer(M::kType, record);
  pms->onbtnClear();
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,25,"), 1u);
  saved(M::kClearType, 1);
  EXPECT_EQ(pms->findChild<QLabel*>(QStringLiteral("labelMaxSub"))->text(), QStringLiteral("MaxSub 0"));
  EXPECT_EQ(RecordBytes::readInt(pms->configBuffer(), M::kSize, M::kSubscribers, 4, true), 0);
  // Its result is no save result of the tab: no toast of type 24.
  EXPECT_TRUE(pms->isEnabled());
}

}  // namespace
}  // namespace configtest
