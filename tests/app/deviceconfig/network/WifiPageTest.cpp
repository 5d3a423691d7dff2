// The Wi-Fi tab on the fake engine: the key-type row for "WEP" only and
// the key type a save writes, a change of key type emptying the key, the
// DHCP switch the record may not offer, the gateway check, the search
// answer (held to 32 entries, signal texts) and the access point picked
// from it, which a new search or load drops; and the search going out
// through the network page for this tab and its answer coming back to it.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "NetworkTabFixture.h"
#include "network/CNetWifiConfig.h"
#include "network/CNetworkConfig.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace configtest {
namespace {

using W = CNetWifiConfig;

// Tests the tab against two kinds of made-up bytes: the stored record, built here, and the search
// answer. load() fills the form from the record, ongetSeviceWifiDevices() fills the list, pick()
// plays a click on a row, and save() with buffer() shows the bytes that go out. A pick lasts until
// the next search or load, so a test has to load, list, pick and save in that order. The last test
// drives the same tab through the whole network page instead of calling it directly.
QByteArray wifiRecord(const char* encryption = "AES", int keyType = 1) {
  // Filler in the bytes that no field below sets lets a whole-record comparison notice a save that
  // alters them. It must be the same on each call, since a saved buffer is compared with a second
  // record made from the same arguments.
  QByteArray r = randomBytes(W::kSize, 21);
  r[W::kHasDhcp] = 1;
  r[W::kDhcp] = 0;
  r[W::kEnable] = 1;
  putFieldText(r, W::kSsid, W::kSsidWidth, "HomeAP");
  putFieldText(r, W::kEncryption, W::kTextWidth, encryption);
  putFieldText(r, W::kAuthentication, W::kTextWidth, "WPA2");
  RecordBytes::writeInt(r.data(), W::kSize, W::kKeyType, 4, keyType);
  putFieldText(r, W::kKey, W::kKeyWidth, "secretkey");
  r.replace(W::kAddress, 4, QByteArray("\xc0\xa8\x01\x0a", 4));
  // The length is given because the mask ends in a zero byte: taken as a plain string it would be
  // three bytes long and shorten the record.
  r.replace(W::kMask, 4, QByteArray("\xff\xff\xff\x00", 4));
  r.replace(W::kGateway, 4, QByteArray("\xc0\xa8\x01\x01", 4));
  return r;
}

// What a test chooses for one access point; searchAnswer() derives the other texts from the ssid.
struct Point {
  const char* ssid;
  int signal;
  const char* encryption;
};

// With count left at -1 the number of points is written. A count of 0 or more is written as given,
// even if it does not match the points; a negative one has to be put into the finished answer.
QByteArray searchAnswer(std::initializer_list<Point> points, int count = -1) {
  QByteArray r(W::kSearchSize, '\0');
  RecordBytes::writeInt(r.data(), W::kSearchSize, 0, 4, count >= 0 ? count : int(points.size()));
  int i = 0;
  for (const Point& p : points) {
    // Entries follow the four-byte count: the first is at 4, the second at 4 + kEntrySize.
    const int at = 4 + i++ * W::kEntrySize;
    putFieldText(r, at, W::kSsidWidth, p.ssid);
    RecordBytes::writeInt(r.data(), W::kSearchSize, at + W::kEntrySignal, 4, p.signal);
    // Texts made from the ssid show which entry a saved field came from: "Office" gives "x-Office"
    // here and "auth-Office" below.
    putFieldText(r, at + W::kEntryTextAt, W::kTextWidth, QByteArray("x-") + p.ssid);
    putFieldText(r, at + W::kEntryEncryption, W::kTextWidth, p.encryption);
    putFieldText(r, at + W::kEntryAuthentication, W::kTextWidth, QByteArray("auth-") + p.ssid);
  }
  return r;
}

class WifiPageTest : public NetworkTabTest<CNetWifiConfig> {
 protected:
  QStandardItemModel* list() {
    return qobject_cast<QStandardItemModel*>(w<QTableView>("tableViewAPList")->model());
  }
  // Calls the tab's slot with the index a click on the first column would give.
  void pick(int row) { m_page.onClickedRow(list()->index(row, 0)); }
  QLineEdit* key() { return w<QLineEdit>("lineEditPPPoEPassWord"); }
  QComboBox* keyTypes() { return w<QComboBox>("comboBoxKeyType"); }
};

TEST_F(WifiPageTest, TheKeyTypeRowIsWepsAndASaveWritesTheKeyTypeItsRuleGives) {
  load(wifiRecord("WEP", W::kHex));
  EXPECT_TRUE(keyTypes()->isVisibleTo(&m_page));
  EXPECT_EQ(keyTypes()->currentText(), QStringLiteral("Hex"));
  EXPECT_EQ(key()->text(), QStringLiteral("secretkey"));
  EXPECT_EQ(w<QLineEdit>("lineEditSSID")->text(), QStringLiteral("HomeAP"));
  EXPECT_FALSE(w<QLineEdit>("lineEditSSID")->isEnabled());
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  // Nothing was edited, so the whole record must come back, filler included.
  EXPECT_EQ(buffer(), wifiRecord("WEP", W::kHex));
  // WEP and Hex with Wi-Fi off, nothing picked: key type 1.
  w<QCheckBox>("checkBoxEnableWifi")->setChecked(false);
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), W::kKeyType), W::kAscii);
  // Any other encryption, none included, hides the row and saves key type 1.
  for (const char* encryption : {"AES", ""}) {
    SCOPED_TRACE(encryption);
    // Stored as Hex on purpose: the ASCII found after the save can then come only from the rule
    // and not from the record.
    load(wifiRecord(encryption, W::kHex));
    EXPECT_FALSE(keyTypes()->isVisibleTo(&m_page));
    EXPECT_EQ(key()->text(), QStringLiteral("secretkey"));
    ASSERT_TRUE(save());
    EXPECT_EQ(get(buffer(), W::kKeyType), W::kAscii);
  }
}

TEST_F(WifiPageTest, AnotherKeyTypeEmptiesTheKeyAndALongerKeyIsRefused) {
  load(wifiRecord("WEP", W::kAscii));
  // The key type's number is also its index in the combo box, which the next steps rely on.
  EXPECT_EQ(keyTypes()->currentIndex(), W::kAscii);
  // Choosing the index already shown is no change for a combo box, so the key stays.
  keyTypes()->setCurrentIndex(W::kAscii);
  EXPECT_EQ(key()->text(), QStringLiteral("secretkey"));
  keyTypes()->setCurrentIndex(W::kHex);
  EXPECT_EQ(key()->text(), QString());
  key()->setText(QStringLiteral("abcd"));
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), W::kKeyType), W::kHex);
  // Five bytes are compared to see the terminator; the old key "secretkey" had an "e" in that
  // place.
  EXPECT_EQ(buffer().mid(W::kKey, 5), QByteArray("abcd\0", 5));
  // 127 bytes and the terminator fit; more are refused, never cut.
  key()->setText(QString(127, QLatin1Char('k')));
  EXPECT_TRUE(save());
  // The limit counts bytes, not characters: this letter takes two in UTF-8, so 64 of them make
  // 128, one more than fits.
  key()->setText(QString(64, QChar(0x00e9)));
  EXPECT_FALSE(save());
  EXPECT_EQ(toast(), QStringLiteral("Invalid value: Password"));
}

TEST_F(WifiPageTest, SwitchesGreyTheirFieldsAndAnUnofferedDhcpIsKeptAsRead) {
  load(wifiRecord());
  const char* const addresses[] = {"lineEditIPAddress", "lineEditNetMask", "lineEditDefaultGateWay"};
  auto* wifi = w<QCheckBox>("checkBoxEnableWifi");
  auto* dhcp = w<QCheckBox>("checkBoxEnableNetDHCP");
  EXPECT_TRUE(dhcp->isVisibleTo(&m_page));
  for (const char* a : addresses) EXPECT_TRUE(w<QWidget>(a)->isEnabled()) << a;
  // With Wi-Fi off the addresses are greyed although DHCP is off.
  wifi->setChecked(false);
  EXPECT_FALSE(key()->isEnabled());
  EXPECT_FALSE(keyTypes()->isEnabled());
  for (const char* a : addresses) EXPECT_FALSE(w<QWidget>(a)->isEnabled()) << a;
  // Switched on while Wi-Fi is off, so that once Wi-Fi is back DHCP alone keeps the addresses
  // greyed.
  dhcp->setChecked(true);
  wifi->setChecked(true);
  EXPECT_TRUE(key()->isEnabled());
  EXPECT_TRUE(keyTypes()->isEnabled());
  for (const char* a : addresses) EXPECT_FALSE(w<QWidget>(a)->isEnabled()) << a;
  ASSERT_TRUE(save());
  // One byte is read here, where the key type above is read at the default width of get().
  EXPECT_EQ(get(buffer(), W::kDhcp, 1), 1);

  // Not offered: hidden, and its byte goes back as read; set, it still greys.
  QByteArray record = wifiRecord();
  record[W::kHasDhcp] = 0;
  record[W::kDhcp] = 1;
  load(record);
  EXPECT_FALSE(dhcp->isVisibleTo(&m_page));
  for (const char* a : addresses) EXPECT_FALSE(w<QWidget>(a)->isEnabled()) << a;
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), W::kDhcp, 1), 1);
}

TEST_F(WifiPageTest, AGatewayOutsideTheSubnetIsRefused) {
  const struct {
    const char* gateway;
    const char* toast;
  } cases[] = {{"192.168.2.1", "SetGatewayFailed!"}, {"192.168.1.1", nullptr}, {"192.168.1.254", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gateway);
    load(wifiRecord());
    w<CMyIpAddrEdit>("lineEditDefaultGateWay")->setText(QLatin1String(c.gateway));
    EXPECT_EQ(save(), c.toast == nullptr);
    if (c.toast) { EXPECT_EQ(toast(), QLatin1String(c.toast)); }
  }
  // Every address 0.0.0.0 passes.
  load(wifiRecord());
  for (const char* a : {"lineEditIPAddress", "lineEditNetMask", "lineEditDefaultGateWay"})
    w<CMyIpAddrEdit>(a)->setText(QStringLiteral("0.0.0.0"));
  EXPECT_TRUE(save());
}

TEST_F(WifiPageTest, TheSearchAnswerListsAtMost32EntriesWithTheirSignal) {
  load(wifiRecord());
  // An answer without entries still ends the search: the list is empty but usable.
  m_page.ongetSeviceWifiDevices(searchAnswer({}, 0));
  EXPECT_EQ(list()->rowCount(), 0);
  EXPECT_TRUE(w<QTableView>("tableViewAPList")->isEnabled());
  // Signals 0 and 5 are the ends of the range that has texts; 7 and -1 lie outside it and must
  // read as no signal instead of reaching past the texts.
  m_page.ongetSeviceWifiDevices(
      searchAnswer({{"A", 0, "NONE"}, {"B", 5, "WEP"}, {"C", 7, "AES"}, {"D", -1, "AES"}}));
  ASSERT_EQ(list()->rowCount(), 4);
  EXPECT_EQ(list()->item(1, 0)->text(), QStringLiteral("B"));
  EXPECT_EQ(list()->item(1, 1)->text(), QStringLiteral("auth-B"));
  const char* const texts[] = {"NoSignal", "Excellent", "NoSignal", "NoSignal"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list()->item(i, 2)->text(), QLatin1String(texts[i])) << i;
  for (int level = 0; level <= 5; ++level) EXPECT_FALSE(W::signalText(level).isEmpty());
  EXPECT_EQ(W::signalText(3), QStringLiteral("Good"));
  widgettest::saveScreenshot(m_page, QStringLiteral("_list"));
  // A count past the record's 32 entries lists 32; a short answer lists what it holds.
  m_page.ongetSeviceWifiDevices(searchAnswer({{"A", 1, "NONE"}}, 1000));
  // One entry is filled and the other 31 are blank, yet all are listed: the count is cut to the
  // limit, and blank entries are not skipped.
  EXPECT_EQ(list()->rowCount(), W::kMaxEntries);
  QByteArray negative = searchAnswer({{"A", 1, "NONE"}});
  // Written over the finished answer, because searchAnswer() takes a negative count to mean the
  // number of points.
  RecordBytes::writeInt(negative.data(), W::kSearchSize, 0, 4, -5);
  m_page.ongetSeviceWifiDevices(negative);
  EXPECT_EQ(list()->rowCount(), 0);
}

TEST_F(WifiPageTest, APickedAccessPointIsSavedAndANewSearchOrLoadDropsThePick) {
  // ASCII is stored so that picking the WEP entry changes the key type. It is also what a save
  // writes for AES, which lets the last check expect the record back unchanged.
  const QByteArray record = wifiRecord("AES", W::kAscii);
  load(record);
  m_page.ongetSeviceWifiDevices(searchAnswer({{"Open", 3, "NONE"}, {"Office", 2, "WEP"}}));
  pick(1);
  EXPECT_EQ(m_page.chosenEntry(), 1);
  EXPECT_TRUE(keyTypes()->isVisibleTo(&m_page));
  EXPECT_EQ(keyTypes()->currentText(), QStringLiteral("Hex"));
  EXPECT_EQ(key()->text(), QString());  // the type changed from ASCII
  EXPECT_EQ(w<QLineEdit>("lineEditSSID")->text(), QStringLiteral("Office"));
  // Typed after the pick, since the change of key type has just emptied the field.
  key()->setText(QStringLiteral("0a0b0c0d0e"));
  ASSERT_TRUE(save());
  const QByteArray saved = buffer();
  EXPECT_EQ(saved.mid(W::kSsid, 7), QByteArray("Office\0", 7));
  EXPECT_EQ(saved.mid(W::kEncryption, 4), QByteArray("WEP\0", 4));
  EXPECT_EQ(saved.mid(W::kAuthentication, 12), QByteArray("auth-Office\0", 12));
  EXPECT_EQ(saved.mid(W::kEntryText, 9), QByteArray("x-Office\0", 9));
  // The field is zero to its end, so nothing of the earlier text is left behind the shorter one.
  EXPECT_EQ(saved.mid(W::kEncryption + 4, W::kTextWidth - 4), QByteArray(W::kTextWidth - 4, '\0'));
  // The loaded record has filler in this word, so the zero shows that applying a pick writes it as
  // well.
  EXPECT_EQ(get(saved, W::kChannelWord), 0);
  EXPECT_EQ(get(saved, W::kKeyType), W::kHex);
  // A pick of another kind hides the key-type row; no row changes nothing.
  pick(0);
  EXPECT_FALSE(keyTypes()->isVisibleTo(&m_page));
  m_page.onClickedRow(QModelIndex());
  // The invalid index keeps the pick made before it, row 0, and does not clear it.
  EXPECT_EQ(m_page.chosenEntry(), 0);

  // A new search drops the pick: the next save applies no entry.
  pick(1);
  m_page.onbtnSearch();
  EXPECT_EQ(m_page.chosenEntry(), -1);
  // The list stays greyed until the answer arrives, so no row of the old one can be picked
  // meanwhile.
  EXPECT_FALSE(w<QTableView>("tableViewAPList")->isEnabled());
  m_page.ongetSeviceWifiDevices(searchAnswer({{"Other", 3, "NONE"}, {"Elsewhere", 1, "NONE"}}));
  load(record);
  ASSERT_TRUE(save());
  // Row 1 of the new list is "Elsewhere"; a pick kept by its number would have saved that name.
  EXPECT_EQ(buffer().mid(W::kSsid, W::kSsidWidth), record.mid(W::kSsid, W::kSsidWidth));
  // So does a load.
  m_page.ongetSeviceWifiDevices(searchAnswer({{"Other", 3, "NONE"}, {"Elsewhere", 1, "NONE"}}));
  pick(1);
  load(record);
  EXPECT_EQ(m_page.chosenEntry(), -1);
  // A load empties the list together with the pick, so no row is left that could refer to an
  // earlier search.
  EXPECT_EQ(list()->rowCount(), 0);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);
}

// Uses the plain fixture, because the tab is reached here through the network page that owns it.
class WifiInNetworkPageTest : public ConfigTest {};

TEST_F(WifiInNetworkPageTest, TheSearchGoesOutForTheWifiTabAndItsAnswerComesBackToIt) {
  registerConfigPages(ConfigPageTable::instance());
  addDevice(7, 4, 0);
  // Channel -1 is the one expected again in the search call below.
  bind(7, -1);
  m_capabilities[56] = 1;
  CNetworkConfig page;
  page.resize(900, 600);
  page.show();
  auto* wifi = page.tabOf<CNetWifiConfig>();
  ASSERT_TRUE(wifi);
  ASSERT_TRUE(page.showTabOf(wifi));
  // Fills the tab first; its search button is expected to be usable after that.
  answer(W::kType, wifiRecord());
  QToolButton* search = nullptr;
  for (auto* b : wifi->findChildren<QToolButton*>())
    if (b->property("formName").toString() == QLatin1String("toolButtonSearch")) search = b;
  ASSERT_TRUE(search);
  EXPECT_TRUE(search->isEnabled());
  search->click();
  EXPECT_EQ(callCount("SearchWifiDevices(7,-1,"), 1u);
  // The answer comes under its own type, kSearchType, and the page has to pass it on to this tab.
  answer(W::kSearchType, searchAnswer({{"HomeAP", 4, "AES"}, {"Office", 2, "WEP"}}));
  auto* view = wifi->findChild<QTableView*>(QStringLiteral("tableViewAPList"));
  ASSERT_TRUE(view);
  // The list is usable again and holds both entries, so the answer has reached the tab that asked.
  EXPECT_TRUE(view->isEnabled());
  EXPECT_EQ(view->model()->rowCount(), 2);
  widgettest::saveScreenshot(page);
}

}  // namespace
}  // namespace configtest
