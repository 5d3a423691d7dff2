// Every network tab that has a switch, on the fake engine, as an operator
// uses it: the rows under the switch are usable while it is on (or off, for
// DHCP, ADAP and an anonymous login), greyed once it is toggled, and stay
// greyed through Apply, the successful save's reload and the next load,
// while no other widget of the tab changes its state; toggled back, they are
// usable again. The entry tabs' rows follow the switch of the entry shown.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <string>

#include "ConfigFixture.h"
#include "NetRecords.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"
#include "network/CNet3GConfig.h"
#include "network/CNetARSPConfig.h"
#include "network/CNetAlarmCenterConfig.h"
#include "network/CNetDASConfig.h"
#include "network/CNetDDNSConfig.h"
#include "network/CNetDomainServerSetConfig.h"
#include "network/CNetEmailConfig.h"
#include "network/CNetFTPConfig.h"
#include "network/CNetGodEyeConfig.h"
#include "network/CNetIPFiliter.h"
#include "network/CNetJorixCloudConfig.h"
#include "network/CNetKeyBoardConfig.h"
#include "network/CNetLocalSDKPlatformConfig.h"
#include "network/CNetMobileConfig.h"
#include "network/CNetNTPConfig.h"
#include "network/CNetPPOEConfig.h"
#include "network/CNetPhoneConfig.h"
#include "network/CNetPhoneMultiMediaMsgConfig.h"
#include "network/CNetRTSPConfig.h"
#include "network/CNetSPVMNConfig.h"
#include "network/CNetSerialTransConfig.h"
#include "network/CNetTCPIPConfig.h"
#include "network/CNetVPNConfig.h"
#include "network/CNetWifiConfig.h"

namespace configtest {
namespace {

// Runs the network tabs through one table of cases. A case holds a factory for the page, the load
// type and size, the switch, the rows it rules and a record that leaves those rows usable; the
// helpers take what they can from the page's own constants. The tests load the record through the
// fixture, click the switch, save, play the device's answer with saved() and compare usable() at
// every stage. Two tests take cases out of the same table, one by names and one by position, so
// both names and order matter.
struct SwitchCase {
  // The page's class name. caseOf() matches on it, and traces and screenshot names carry it.
  const char* tab;
  // Makes a new page per call and hands it to the caller; the tests hold it in a unique_ptr.
  std::function<CConfigPageBase*()> make;
  // The type the record is loaded under. Most checks ask the page itself for the type it saves
  // under.
  int type;
  // Length of the record, also used to read the page's buffer back after a save.
  int size;
  const char* control;  // the switch
  bool whileOn;         // the rows are usable while it is on (else off)
  // Object names of the ruled widgets, as findNamed() looks them up.
  QVector<const char*> rows;
  // The record a device sends with the switch letting the rows be used.
  std::function<QByteArray()> record;
};

QByteArray zeros(int size) { return QByteArray(size, '\0'); }

// size zero bytes with byte at set to value.
QByteArray with(int size, int at, char value) {
  QByteArray r = zeros(size);
  // The length stays as it was, because the byte is overwritten in place.
  r[at] = value;
  return r;
}

// Page must offer kType and kSize. The case keeps its own copies of rows and record, so callers
// may pass temporaries.
template <class Page>
SwitchCase tab(const char* control, bool whileOn, QVector<const char*> rows,
               std::function<QByteArray()> record) {
  // The class name points to static data of the meta object, so the bare pointer stays valid in
  // copies of the case.
  return {Page::staticMetaObject.className(),
          [] { return new Page; },
          Page::kType,
          Page::kSize,
          control,
          whileOn,
          std::move(rows),
          std::move(record)};
}

// The tabs whose rows are ruled by an Enable switch.
template <class Page>
SwitchCase enabled(const char* control, QVector<const char*> rows) {
  // Page::kEnable must be the offset of the switch's byte from the start of the record; a page
  // whose switch sits inside a later block needs tab() with its own record.
  return tab<Page>(control, true, std::move(rows), [] { return with(Page::kSize, Page::kEnable, 1); });
}

// One named type and its entry switched on. Zeros with a single byte set would not do here, since
// the type count and the name lie apart from the entries.
QByteArray ddnsRecord() {
  using D = CNetDDNSConfig;
  QByteArray r = zeros(D::kSize);
  RecordBytes::writeInt(r.data(), D::kSize, D::kTypeCount, 4, 1);
  // Four letters replace four bytes, so the offsets behind the name do not move.
  r.replace(D::kTypeNames, 4, "Oray");
  // kEnable counts from the start of an entry in this tab, hence the kEntries added to it.
  r[D::kEntries + D::kEnable] = 1;
  return r;
}

// Besides the switch, the four-byte time zone field carries kCustomServer. With this record the
// case expects all six rows usable, both radio buttons and the host fields among them.
QByteArray ntpRecord() {
  QByteArray r = with(CNetNTPConfig::kSize, CNetNTPConfig::kEnable, 1);
  RecordBytes::writeInt(r.data(), CNetNTPConfig::kSize, CNetNTPConfig::kTimeZone, 4,
                        CNetNTPConfig::kCustomServer);
  return r;
}

// Wi-Fi is on in both uses, so dhcp alone decides about the address rows: 0 leaves them usable, 1
// greys them.
QByteArray wifiRecord(int dhcp) {
  using W = CNetWifiConfig;
  QByteArray r = with(W::kSize, W::kEnable, 1);
  // The DHCP switch is offered; the test of the hidden switch clears this byte again.
  r[W::kHasDhcp] = 1;
  r[W::kDhcp] = char(dhcp);
  return r;
}

// Builds the whole table anew on every call. Entries 1 and 2, the alarm center and the ARSP tab,
// are taken by index in the entry test, so a new case belongs behind them. A tab with two switches
// has two cases, as FTP, TCP/IP and Wi-Fi do.
QVector<SwitchCase> switchCases() {
  // Used by the Wi-Fi DHCP case. The Wi-Fi enable case names the same three among its rows,
  // because either switch can grey them.
  const QVector<const char*> addresses = {"lineEditIPAddress", "lineEditNetMask", "lineEditDefaultGateWay"};
  return {
      enabled<CNet3GConfig>("checkBoxEnableWireless",
                            {"comboBoxWirelessType", "lineEditWirelessAP", "lineEditWirelessDialNum",
                             "lineEditUserName", "lineEditPassWord"}),
      tab<CNetAlarmCenterConfig>(
          "checkBoxEnableAlarmCenter", true,
          {"lineEditServerName", "lineEditFtpHostPort", "checkBoxEnableAlarmReport",
           "checkBoxEnableLogReport"},
          [] { return with(CNetAlarmCenterConfig::kSize, CNetAlarmCenterConfig::kEnable, 1); }),
      tab<CNetARSPConfig>("checkBoxEnableDDNS", true,
                          {"lineEditHostIP", "lineEditHostPort", "lineEditUpdateInterval", "lineEditFtpUser",
                           "lineEditPassWord"},
                          [] { return with(CNetARSPConfig::kSize, CNetARSPConfig::kEnable, 1); }),
      enabled<CNetDASConfig>("checkBoxEnable",
                             {"lineEditSerialNO", "lineEditServerAddr", "lineEditServerPort",
                              "lineEditUserName", "lineEditPassword"}),
      tab<CNetDDNSConfig>("checkBoxEnable", true, {"lineEditDomain", "lineEditUserName", "lineEditPassword"},
                          &ddnsRecord),
      enabled<CNetDomainServerSetConfig>(
          "checkBoxEnable",
          {"lineEditServerName", "lineEditHostPort", "lineEdit_3", "lineEditUserName", "lineEditPassword"}),
      enabled<CNetEmailConfig>(
          "checkBoxEnable",
          {"pushButtonTest", "lineEditSMTPServerAddr", "lineEditSMTPPort", "comboBoxSSL", "lineEditUserName",
           "lineEditPassword", "lineEditSender", "lineEditRecipient", "lineEditSubject"}),
      enabled<CNetFTPConfig>("checkBoxEnable", {"btnTest", "lineEditServerAddr", "lineEditServerPort",
                                                "checkBoxAnonymous", "lineEditUserName", "lineEditPassword",
                                                "lineEditMaxFileLen", "lineEditRemotePath"}),
      tab<CNetFTPConfig>("checkBoxAnonymous", false, {"lineEditUserName", "lineEditPassword"},
                         [] { return with(CNetFTPConfig::kSize, CNetFTPConfig::kEnable, 1); }),
      enabled<CNetGodEyeConfig>("checkBoxEnable", {"lineEditMainAddress", "lineEditMainPort",
                                                   "lineEditExtraAddress", "lineEditExtraPort"}),
      enabled<CNetIPFiliter>("checkBoxEnableIPFiliter",
                             {"comboBoxRestrictType", "lineEditIPAddress", "toolButtonAddIPAddress",
                              "toolButtonDeleteIPaddress", "tableViewIPAddressList"}),
      enabled<CNetJorixCloudConfig>("checkBoxEnabe", {"lineEditMTU"}),
      enabled<CNetKeyBoardConfig>(
          "checkBox", {"comboBoxTransferPro", "lineEditHostPort", "comboBoxProtocol", "lineEditAddress"}),
      enabled<CNetLocalSDKPlatformConfig>(
          "checkBoxEnable", {"comboBoxNetISP", "lineEditHostPort", "lineEditID", "lineEditUserName",
                             "lineEditPassWord", "lineEditIPAddress", "lineEditNetService"}),
      enabled<CNetMobileConfig>("checkBoxEnableMobile", {"lineEditHostPort"}),
      tab<CNetNTPConfig>("checkBoxEnableNtp", true,
                         {"lineEditHostIP", "lineEditHostPort", "lineEditUpdateInterval", "radioButtonCustom",
                          "radioButtonAuto", "comboBoxTimeZone"},
                         &ntpRecord),
      enabled<CNetPhoneConfig>("checkBoxEnable", {"lineEditPhoneNum1", "lineEditPhoneNum2",
                                                  "lineEditPhoneNum3", "lineEditSendTimes"}),
      enabled<CNetPhoneMultiMediaMsgConfig>(
          "checkBoxEnable",
          {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditGateWayDomain",
           "lineEditGateWayPort", "lineEditMmscDomain", "lineEditMmscPort"}),
      enabled<CNetPPOEConfig>("checkBoxEnable", {"lineEditUserName", "lineEditPassword"}),
      tab<CNetRTSPConfig>("checkBoxEnable", true, {"lineEditPort"},
                          [] {
                            // Starts from the shared network record, as the TCP/IP cases do, and
                            // sets just the tab's own switch in it.
                            QByteArray r = netCommonRecord();
                            r[CNetRTSPConfig::kEnable] = 1;
                            return r;
                          }),
      enabled<CNetSerialTransConfig>("checkBoxEnable",
                                     {"comboBoxFunc", "comboBoxType", "lineEditName", "lineEditPort"}),
      enabled<CNetSPVMNConfig>(
          "checkBoxEnable",
          {"lineEditSerSerialNo", "lineEditSerDNS", "lineEditSerIP", "lineEditSerPort", "lineEditDevNo",
           "lineEditRegPasswd", "lineEditLocalSer", "lineEditEffect", "lineEditHeartBeat", "lineEditSip",
           "comboBoxChannel", "lineEditChanSerialNo", "lineEditChannelAlarmLevel"}),
      tab<CNetTCPIPConfig>("checkBoxEnableDHCP", false, {"lineEditIP", "lineEditSubmask", "lineEditGateway"},
                           [] { return netCommonRecord(); }),
      tab<CNetTCPIPConfig>("checkBoxEnableADAP", false, {"lineEditIP", "lineEditSubmask", "lineEditGateway"},
                           [] { return netCommonRecord(); }),
      enabled<CNetVPNConfig>("checkBoxEnable", {"lineEditUserName", "lineEditPassword", "lineEditHostIP"}),
      tab<CNetWifiConfig>("checkBoxEnableWifi", true,
                          {"lineEditPPPoEPassWord", "comboBoxKeyType", "lineEditIPAddress", "lineEditNetMask",
                           "lineEditDefaultGateWay"},
                          [] { return wifiRecord(0); }),
      tab<CNetWifiConfig>("checkBoxEnableNetDHCP", false, addresses, [] { return wifiRecord(0); }),
  };
}

// Needs both names, since a tab name alone does not tell the two FTP cases apart. The result is a
// copy, as the table it comes from lives no longer than the loop.
SwitchCase caseOf(const char* tab, const char* control) {
  for (const SwitchCase& c : switchCases())
    if (qstrcmp(c.tab, tab) == 0 && qstrcmp(c.control, control) == 0) return c;
  // A non-fatal failure, because gtest allows the ASSERT macros only in functions returning void.
  ADD_FAILURE() << "no case " << tab << " " << control;
  return {};
}

// Device 7 on channel 0 is bound for all tests here, and saves() has the same two numbers in its
// text; change them together.
class SwitchRulesTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, 0);
  }
  static QWidget* named(QWidget* page, const char* name) { return ConfigRecordBinder::findNamed(page, name); }
  // Which of the rows can be used now.
  static QVector<bool> usable(QWidget* page, const QVector<const char*>& rows) {
    // isEnabled() is also false when a parent is disabled, so a greyed page makes all its rows
    // read as off. The tests therefore check the page before they trust a greyed row. A name that
    // finds no widget reads as false too, which the check for usable rows before the first click
    // brings to light.
    QVector<bool> states;
    for (const char* row : rows) {
      QWidget* widget = named(page, row);
      states << (widget && widget->isEnabled());
    }
    return states;
  }
  // The saves of type sent so far.
  static size_t saves(int type) {
    // Ends in a comma so that the type is matched whole: type 2 gives "SetDeviceConfig(7,0,2," and
    // does not count a save of type 20.
    std::string call = "SetDeviceConfig(7,0,";
    call += std::to_string(type);
    call += ',';
    return callCount(call);
  }
};

// One click serves both kinds of switch, because the record brings the switch to the state in
// which its rows are usable. The FTP switch starts on and is clicked off; DHCP starts off and is
// clicked on, and both clicks must grey the rows.
TEST_F(SwitchRulesTest, RowsUnderASwitchStayGreyedThroughApplyTheReloadAndTheNextLoad) {
  for (const SwitchCase& c : switchCases()) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.control);
    std::unique_ptr<CConfigPageBase> page(c.make());
    page->resize(700, 560);
    showAndLoad(page.get(), c.type, c.record());
    // With the page itself disabled the row states would say nothing about the switch.
    ASSERT_TRUE(page->isEnabled());
    const QVector<bool> on(c.rows.size(), true), off(c.rows.size(), false);
    // QAbstractButton is all the test needs to click and read a switch. The cast gives null for a
    // name that is not found or is no button.
    auto* control = qobject_cast<QAbstractButton*>(named(page.get(), c.control));
    ASSERT_TRUE(control);
    // Checks the starting point: if the record did not set the switch as the case says, the click
    // below would go the wrong way.
    ASSERT_EQ(control->isChecked(), c.whileOn);
    ASSERT_EQ(usable(page.get(), c.rows), on);
    // click() acts as the operator does and has no effect on a disabled button, unlike
    // setChecked().
    control->click();
    // The switch must not grey itself along with its rows, or it could not be turned back.
    EXPECT_TRUE(control->isEnabled());
    EXPECT_EQ(usable(page.get(), c.rows), off);
    // Taken after the click and before Apply, so that the later comparison shows what the save and
    // its reload changed in the whole tab.
    const auto before = usableStates(page.get());

    const int saveType = page->saveType();
    // The engine's calls add up over the cases, and some cases share a page, so the check is for
    // one more save and not for a total.
    const size_t sent = saves(saveType);
    // Any text printed by the check below then comes from this save.
    clearToast();
    page->onSaveConfig();
    ASSERT_EQ(saves(saveType), sent + 1) << toast().toStdString();
    // Result 1 stands for success. It ends the wait of the save and leads to the reload whose
    // effect on the rows is checked next.
    saved(saveType, 1);
    ASSERT_TRUE(page->isEnabled());
    EXPECT_EQ(usable(page.get(), c.rows), off);
    // Catches a reload that enables or greys widgets outside the listed rows as well.
    EXPECT_EQ(usableStates(page.get()), before);
    widgettest::saveScreenshot(*page,
                               QStringLiteral("_%1_%2").arg(QLatin1String(c.tab), QLatin1String(c.control)));

    // The device's record now holds the switch as saved.
    showAndLoad(page.get(), c.type, QByteArray(page->configBuffer(), c.size));
    EXPECT_EQ(usable(page.get(), c.rows), off);
    // Also shows that the saved state of the switch was loaded: had it come back as first sent,
    // this click would grey the rows.
    control->click();
    EXPECT_EQ(usable(page.get(), c.rows), on);
  }
}

// In the dark skin too, each tab's greyed rows after Apply look greyed.
TEST_F(SwitchRulesTest, TheDarkSkinShowsTheRowsGreyedAfterApply) {
  // Chosen before any page is made, so each page is built and shown under this skin.
  useSkin(QStringLiteral("dark"));
  for (const SwitchCase& c : switchCases()) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.control);
    std::unique_ptr<CConfigPageBase> page(c.make());
    page->resize(700, 560);
    showAndLoad(page.get(), c.type, c.record());
    auto* control = qobject_cast<QAbstractButton*>(named(page.get(), c.control));
    ASSERT_TRUE(control);
    control->click();
    page->onSaveConfig();
    saved(page->saveType(), 1);
    // This proves the state only; how the greyed rows look is left to the picture taken next.
    EXPECT_EQ(usable(page.get(), c.rows), QVector<bool>(c.rows.size(), false));
    widgettest::saveOnPanel(*page,
                            QStringLiteral("_%1_%2").arg(QLatin1String(c.tab), QLatin1String(c.control)));
  }
}

// A DHCP switch the device does not offer is hidden, yet rules the
// addresses by the state its record gives it: on, they stay greyed through
// toggles of the tab's other switch, Apply, the save's reload and the next
// load.
TEST_F(SwitchRulesTest, AHiddenDhcpSwitchKeepsTheAddressesGreyedThroughApplyAndTheNextLoad) {
  using T = CNetTCPIPConfig;
  using W = CNetWifiConfig;
  QByteArray tcp = netCommonRecord();
  tcp[T::kHasDhcp] = 0;
  // Not offered yet on: the state byte, and not the offer, must rule the rows.
  tcp[T::kDhcp] = 1;
  QByteArray wifi = wifiRecord(1);
  // wifiRecord(1) has already switched DHCP on, so the offer is all that is cleared.
  wifi[W::kHasDhcp] = 0;
  // Each case brings its own record, because the one in the table leaves the rows usable.
  const struct Case {
    SwitchCase tab;
    // This switch can grey the same addresses itself, which makes it able to disturb them.
    const char* other;  // a switch the operator can toggle
    QByteArray record;
  } cases[] = {
      {caseOf("CNetTCPIPConfig", "checkBoxEnableDHCP"), "checkBoxEnableADAP", tcp},
      {caseOf("CNetWifiConfig", "checkBoxEnableNetDHCP"), "checkBoxEnableWifi", wifi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab.tab) + " " + c.tab.control);
    std::unique_ptr<CConfigPageBase> page(c.tab.make());
    page->resize(700, 560);
    showAndLoad(page.get(), c.tab.type, c.record);
    // Asks about visibility relative to the page, so the answer does not depend on whether the
    // page is on screen.
    ASSERT_FALSE(named(page.get(), c.tab.control)->isVisibleTo(page.get()));
    const QVector<bool> off(c.tab.rows.size(), false);
    EXPECT_EQ(usable(page.get(), c.tab.rows), off);
    auto* other = qobject_cast<QAbstractButton*>(named(page.get(), c.other));
    ASSERT_TRUE(other);
    other->click();
    EXPECT_EQ(usable(page.get(), c.tab.rows), off);
    // The second click is the telling one. With ADAP off again, or Wi-Fi on again, the other
    // switch no longer greys the addresses, and a rule that looked at it alone would free them.
    other->click();
    EXPECT_EQ(usable(page.get(), c.tab.rows), off);
    const size_t sent = saves(page->saveType());
    page->onSaveConfig();
    ASSERT_EQ(saves(page->saveType()), sent + 1) << toast().toStdString();
    saved(page->saveType(), 1);
    EXPECT_EQ(usable(page.get(), c.tab.rows), off);
    widgettest::saveScreenshot(*page, QStringLiteral("_%1_hidden").arg(QLatin1String(c.tab.tab)));
    // Loads what the save wrote. Had the hidden switch been written as off, the addresses would be
    // usable here.
    showAndLoad(page.get(), c.tab.type, QByteArray(page->configBuffer(), c.tab.size));
    EXPECT_EQ(usable(page.get(), c.tab.rows), off);
  }
}

// The entry tabs: entry 0 on and entry 1 off, named so both are offered.
template <class Page>
QByteArray twoEntries(int nameAt) {
  QByteArray r = zeros(Page::kSize);
  // Entry 0 begins at the start of the record, so kEnable needs no base. The same byte of entry 1,
  // kEntrySize further on, stays zero, which is off.
  r[Page::kEnable] = 1;
  r.replace(nameAt, 3, "One");
  // nameAt counts from the start of an entry, and three letters replace three bytes, so nothing
  // shifts.
  r.replace(Page::kEntrySize + nameAt, 3, "Two");
  return r;
}

TEST_F(SwitchRulesTest, AnEntryTabsRowsFollowTheSwitchOfTheEntryShown) {
  struct Case {
    SwitchCase tab;
    // The combo box that chooses which entry the form shows.
    const char* list;
    QByteArray record;
  } cases[] = {
      {switchCases()[1], "comboBoxProtoType",
       twoEntries<CNetAlarmCenterConfig>(CNetAlarmCenterConfig::kProtocolName)},
      {switchCases()[2], "comboBoxDDNSType", twoEntries<CNetARSPConfig>(CNetARSPConfig::kKindName)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab.tab);
    std::unique_ptr<CConfigPageBase> page(c.tab.make());
    showAndLoad(page.get(), c.tab.type, c.record);
    auto* list = qobject_cast<QComboBox*>(named(page.get(), c.list));
    ASSERT_TRUE(list);
    const QVector<bool> on(c.tab.rows.size(), true), off(c.tab.rows.size(), false);
    EXPECT_EQ(usable(page.get(), c.tab.rows), on);
    // Setting another index from code sends the same change signal as a choice by the operator, so
    // the form moves to entry 1.
    list->setCurrentIndex(1);
    // The switch of an entry that is off stays usable, or that entry could never be turned on.
    EXPECT_TRUE(named(page.get(), c.tab.control)->isEnabled());
    EXPECT_EQ(usable(page.get(), c.tab.rows), off);
    widgettest::saveScreenshot(*page, QStringLiteral("_%1").arg(QLatin1String(c.tab.tab)));
    list->setCurrentIndex(0);
    EXPECT_EQ(usable(page.get(), c.tab.rows), on);
    // Saved while the entry that is off is shown, it stays greyed.
    list->setCurrentIndex(1);
    page->onSaveConfig();
    saved(c.tab.type, 1);
    // If the reload fell back to entry 0, the rows would follow the wrong switch, so the index is
    // checked before them.
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(usable(page.get(), c.tab.rows), off);
  }
}

}  // namespace
}  // namespace configtest
