// The mobile monitoring and network keyboard tabs on the fake engine: the
// enable switch over its fields after every load, the keyboard's protocols
// from the record's own lists (matched case-sensitively, counts held to the
// lists, a transfer name that would reach the port never offered), and the
// bytes a save leaves alone.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <climits>

#include "NetworkTabFixture.h"
#include "network/CNetKeyBoardConfig.h"
#include "network/CNetMobileConfig.h"

namespace configtest {
namespace {

using M = CNetMobileConfig;
using K = CNetKeyBoardConfig;

QByteArray mobileRecord(int enable, int port) {
  QByteArray r = randomBytes(M::kSize, 19);
  r[M::kEnable] = char(enable);
  RecordBytes::writeInt(r.data(), M::kSize, M::kPort, 4, port);
  return r;
}

class MobilePageTest : public NetworkTabTest<CNetMobileConfig> {};

TEST_F(MobilePageTest, ThePortFollowsTheSwitchAndKeepsWhatItWasNotGiven) {
  struct Case {
    int enable;
    int port;
    bool portEnabled;
  } cases[] = {{1, 8888, true}, {1, 8888, true}, {0, 8888, false}, {0, 9000, false}, {1, 70000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    const QByteArray record = mobileRecord(c.enable, c.port);
    load(record);
    EXPECT_EQ(w<QCheckBox>("checkBoxEnableMobile")->isChecked(), c.enable != 0);
    EXPECT_EQ(w<QLineEdit>("lineEditHostPort")->isEnabled(), c.portEnabled);
    EXPECT_EQ(w<QLineEdit>("lineEditHostPort")->text(), QString::number(c.port));
    // Unchanged, even a port outside the range goes back as it was.
    ASSERT_TRUE(save());
    EXPECT_EQ(buffer(), record);
  }
  w<QCheckBox>("checkBoxEnableMobile")->click();
  EXPECT_FALSE(w<QLineEdit>("lineEditHostPort")->isEnabled());
  w<QCheckBox>("checkBoxEnableMobile")->click();
  EXPECT_TRUE(w<QLineEdit>("lineEditHostPort")->isEnabled());
  w<QLineEdit>("lineEditHostPort")->setText(QStringLiteral("7070"));
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), M::kPort), 7070);
  widgettest::saveScreenshot(m_page);
  // An emptied port is no port: refused, nothing sent.
  w<QLineEdit>("lineEditHostPort")->clear();
  EXPECT_FALSE(save());
  EXPECT_EQ(toast(), QStringLiteral("Invalid value: Port (1-65535)"));
}

// The keyboard service on, transfer "TCP" on port 9000, keyboard protocol
// "PELCO_K" at address 3, with the lists given.
// A count of kListed is the list's own length.
constexpr int kListed = INT_MIN;
QByteArray keyboardRecord(const QList<QByteArray>& transfers, const QList<QByteArray>& protocols,
                          int transferCount = kListed, int protocolCount = kListed) {
  QByteArray r = randomBytes(K::kSize, 30);
  // Unused list slots are empty names.
  r.replace(K::kTransferProtocols, K::kProtocolCount - K::kTransferProtocols,
            QByteArray(K::kProtocolCount - K::kTransferProtocols, '\0'));
  r.replace(K::kProtocols, K::kSize - K::kProtocols, QByteArray(K::kSize - K::kProtocols, '\0'));
  r[K::kEnable] = 1;
  putFieldText(r, K::kTransferProtocol, K::kTransferProtocolWidth, "TCP");
  RecordBytes::writeInt(r.data(), K::kSize, K::kPort, 4, 9000);
  putFieldText(r, K::kProtocol, K::kNameWidth, "PELCO_K");
  RecordBytes::writeInt(r.data(), K::kSize, K::kAddress, 4, 3);
  RecordBytes::writeInt(r.data(), K::kSize, K::kTransferProtocolCount, 4,
                        transferCount == kListed ? int(transfers.size()) : transferCount);
  for (int i = 0; i < transfers.size(); ++i)
    putFieldText(r, K::kTransferProtocols + i * K::kNameWidth, K::kNameWidth, transfers[i]);
  RecordBytes::writeInt(r.data(), K::kSize, K::kProtocolCount, 4,
                        protocolCount == kListed ? int(protocols.size()) : protocolCount);
  for (int i = 0; i < protocols.size(); ++i)
    putFieldText(r, K::kProtocols + i * K::kNameWidth, K::kNameWidth, protocols[i]);
  return r;
}

class KeyboardPageTest : public NetworkTabTest<CNetKeyBoardConfig> {
 protected:
  QStringList items(const char* name) {
    QStringList out;
    auto* box = w<QComboBox>(name);
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
};

TEST_F(KeyboardPageTest, TheListsComeFromTheRecordAndTheCurrentNamesMatchExactly) {
  struct Case {
    const char* what;
    QList<QByteArray> transfers, protocols;
    int transferCount, protocolCount;
    QStringList transferItems, protocolItems;
    QString transfer, protocol;
  } cases[] = {
      {"both listed",
       {"UDP", "TCP"},
       {"PELCO_D", "PELCO_K"},
       kListed,
       kListed,
       {"UDP", "TCP"},
       {"PELCO_D", "PELCO_K"},
       "TCP",
       "PELCO_K"},
      // Another case is another name: no item shows, the stored name is kept.
      {"case differs", {"tcp", "UDP"}, {"pelco_k"}, kListed, kListed, {"tcp", "UDP"}, {"pelco_k"}, "", ""},
      {"empty lists", {}, {}, 0, 0, {}, {}, "", ""},
      // Counts past the lists' 32 entries are held to them; negative ones list nothing.
      {"counts out of range", {"UDP", "TCP"}, {"PELCO_K"}, 1000, -5, {}, {}, "", ""},
      // A transfer name of seven characters would run into the port.
      {"too long for the field",
       {"TCPLONG", "TCP"},
       {"PELCO_K"},
       kListed,
       kListed,
       {"TCP"},
       {"PELCO_K"},
       "TCP",
       "PELCO_K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray record = keyboardRecord(c.transfers, c.protocols, c.transferCount, c.protocolCount);
    load(record);
    if (QLatin1String(c.what) == QLatin1String("counts out of range")) {
      EXPECT_EQ(items("comboBoxTransferPro").size(), K::kListCapacity);
      EXPECT_EQ(items("comboBoxProtocol").size(), 0);
    } else {
      EXPECT_EQ(items("comboBoxTransferPro"), c.transferItems);
      EXPECT_EQ(items("comboBoxProtocol"), c.protocolItems);
      EXPECT_EQ(w<QComboBox>("comboBoxTransferPro")->currentText(), c.transfer);
      EXPECT_EQ(w<QComboBox>("comboBoxProtocol")->currentText(), c.protocol);
    }
    // Unchanged, the record goes back byte for byte: lists, counts, names.
    ASSERT_TRUE(save());
    EXPECT_EQ(buffer(), record);
  }
}

TEST_F(KeyboardPageTest, APickedNameIsStoredInItsFieldAndTheRestStays) {
  const QByteArray record = keyboardRecord({"UDP", "TCP", "RS485"}, {"PELCO_D", "PELCO_K"});
  load(record);
  EXPECT_TRUE(w<QWidget>("comboBoxProtocol")->isEnabled());
  w<QComboBox>("comboBoxTransferPro")->setCurrentIndex(2);
  w<QComboBox>("comboBoxProtocol")->setCurrentIndex(0);
  w<QLineEdit>("lineEditHostPort")->setText(QStringLiteral("1"));
  w<QLineEdit>("lineEditAddress")->setText(QStringLiteral("200"));
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  putText(expected, K::kTransferProtocol, 6, "RS485");
  put(expected, K::kPort, 4, 1);
  putText(expected, K::kProtocol, 8, "PELCO_D");
  put(expected, K::kAddress, 4, 200);
  EXPECT_EQ(buffer(), expected);
  EXPECT_EQ(get(buffer(), K::kPort), 1);  // the port untouched by the name before it
}

TEST_F(KeyboardPageTest, TheSwitchGovernsItsFieldsAfterEveryLoad) {
  const char* dependents[] = {"comboBoxProtocol", "comboBoxTransferPro", "lineEditAddress",
                              "lineEditHostPort"};
  QByteArray off = keyboardRecord({"TCP"}, {"PELCO_K"});
  off[K::kEnable] = 0;
  // The first load leaves the box unchecked without a change of its state.
  load(off);
  EXPECT_FALSE(w<QCheckBox>("checkBox")->isChecked());
  for (const char* name : dependents) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  w<QCheckBox>("checkBox")->click();
  for (const char* name : dependents) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  load(off);
  for (const char* name : dependents) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace configtest
