// The network page (function 18) on the fake engine: which tabs show for
// the capability record on each show, in their order with TCP/IP first and
// current; pages made once with their relays connected once; Apply, OK and
// Cancel acting on the tab shown; and answers relayed to the tab that asked.
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <algorithm>

#include "NetRecords.h"
#include "framework/CConfigPageBase.h"
#include "framework/ConfigPageTable.h"
#include "network/CNetNTPConfig.h"
#include "network/CNetworkConfig.h"
#include "network/NetworkTabs.h"
#include "widgets/frames/CTabWidget.h"

namespace configtest {
namespace {

// A tab that counts the answers relayed to it; shown while s_shown holds.
class RelayTab : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 971;
  static constexpr int kSize = 8;
  static inline bool s_shown = false;
  explicit RelayTab(QWidget* parent) : CConfigPageBase(parent) {
    char* record = nullptr;
    initConfigBuffer(kType, &record, kSize);
    setRowKind(ConfigPageRow::Action);
  }
  int emailResults = 0;
  int lastResult = 0;
  int statusAnswers = 0;
  int wifiAnswers = 0;
  int clearResults = 0;

 public slots:
  void onUpdateNetEmailTestResult(long, int, int result) {
    ++emailResults;
    lastResult = result;
  }
  void onUpdateConfigByType(long, int, int, const QByteArray&, int) { ++statusAnswers; }
  void ongetSeviceWifiDevices(const QByteArray&) { ++wifiAnswers; }
  void onUpdateNetPMSClearPhoneInfoNum(int) { ++clearResults; }
};

constexpr NetworkTab::Tab kRelayTab{99, "Relay", -1};

// Every tab of the page table's network page by its title.
QStringList shownTitles(CNetworkConfig& page) {
  QStringList titles;
  for (int i = 0; i < page.tabs()->count(); ++i)
    if (page.tabs()->isTabVisible(i)) titles << page.tabs()->tabText(i);
  return titles;
}

class NetworkConfigTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    registerConfigPages(ConfigPageTable::instance());
    const QVector<ConfigPageRow> tabs = ConfigPageTable::instance().tabsOf(ConfigFunctionId::Network);
    if (std::none_of(tabs.begin(), tabs.end(),
                     [](const ConfigPageRow& row) { return row.type == RelayTab::kType; })) {
      ConfigPageRow relay = NetworkTab::row<RelayTab>(kRelayTab);
      relay.gate = [](const DeviceConfigContext&) { return RelayTab::s_shown; };
      relay.kind = ConfigPageRow::Action;
      ASSERT_TRUE(ConfigPageTable::instance().add(relay));
    }
    RelayTab::s_shown = false;
    addDevice(7, 4, 0);
    bind(7, -1);
  }
  void TearDown() override {
    RelayTab::s_shown = false;
    ConfigTest::TearDown();
  }
  QToolButton* button(CNetworkConfig& page, const char* formName) {
    for (auto* b : page.findChildren<QToolButton*>())
      if (b->property("formName").toString() == QLatin1String(formName)) return b;
    return nullptr;
  }
  void setBytes(std::initializer_list<int> bytes) {
    std::fill(std::begin(m_capabilities), std::end(m_capabilities), 0);
    for (int b : bytes) m_capabilities[b] = 1;
  }
};

TEST_F(NetworkConfigTest, TheCapabilityRecordChoosesTheTabsOnEveryShowTcpIpFirst) {
  // Registered again (as every on-engine test does): still one of each tab.
  registerConfigPages(ConfigPageTable::instance());
  CNetworkConfig page;
  page.resize(900, 560);
  // The tabs in their order, whatever order the table has them in.
  QStringList ordered;
  for (int i = 0; i < page.tabCount(); ++i) ordered << QString::fromLatin1(page.tabRow(i)->title);
  ASSERT_GE(ordered.size(), 12);
  EXPECT_EQ(ordered.first(), QStringLiteral("TCP/IP"));
  for (int i = 1; i < page.tabCount(); ++i) EXPECT_LT(page.tabRow(i - 1)->tabOrder, page.tabRow(i)->tabOrder);

  setBytes({});
  page.show();
  EXPECT_EQ(shownTitles(page), QStringList{QStringLiteral("TCP/IP")});
  EXPECT_EQ(page.tabs()->currentIndex(), 0);
  widgettest::saveScreenshot(page, QStringLiteral("_tcpip_only"));
  page.hide();

  // Each byte alone: TCP/IP and its tab.
  const std::pair<int, const char*> alone[] = {
      {88, "IPV6"},          {65, "DAS"},           {48, "NTP"},       {53, "Mobile"},
      {75, "Domain Server"}, {67, "God Eye"},       {70, "Key Board"}, {66, "LocalSDKPlatForm"},
      {63, "Phone"},         {64, "PhoneMultiMsg"}, {62, "RTSP"},      {49, "PPPoE"},
      {68, "Cloud"},         {54, "UPNP"}};
  QVector<QWidget*> pages;
  for (int i = 0; i < page.tabCount(); ++i) pages << page.tab(i);
  for (const auto& [byte, title] : alone) {
    SCOPED_TRACE(title);
    setBytes({byte});
    page.show();
    EXPECT_EQ(shownTitles(page), (QStringList{QStringLiteral("TCP/IP"), QLatin1String(title)}));
    page.hide();
  }
  // A byte of no tab shows none; every tab's byte shows them all, in order.
  setBytes({2, 91});
  page.show();
  EXPECT_EQ(shownTitles(page), QStringList{QStringLiteral("TCP/IP")});
  page.hide();
  setBytes({88,  65, 68, 46, 55, 45, 49, 62, 43, 48, 52, 57, 51,
            154, 53, 54, 56, 75, 67, 70, 66, 63, 64, 71, 69, 72});
  page.showTab(3);
  page.show();
  EXPECT_EQ(page.tabs()->currentIndex(), 0);
  QStringList all = ordered;
  all.removeAll(QStringLiteral("Relay"));
  EXPECT_EQ(shownTitles(page), all);
  widgettest::saveScreenshot(page, QStringLiteral("_all_tabs"));
  // The same pages throughout: made once.
  for (int i = 0; i < page.tabCount(); ++i) EXPECT_EQ(page.tab(i), pages[i]);
}

// Every tab in the dark skin, loaded from an empty record, for its screenshot.
TEST_F(NetworkConfigTest, EveryTabInTheDarkSkin) {
  useSkin(QStringLiteral("dark"));
  setBytes({88, 65, 68, 46, 55, 45, 49, 62, 43, 48, 52, 57, 51, 154,
            53, 54, 56, 75, 67, 70, 66, 63, 64, 71, 69, 72, 98, 159});
  CNetworkConfig page;
  page.resize(900, 620);
  page.show();
  int shot = 0;
  for (int i = 0; i < page.tabCount(); ++i) {
    auto* tab = qobject_cast<CConfigPageBase*>(page.tab(i));
    if (!tab || !page.tabs()->isTabVisible(i) || tab->rowKind() == ConfigPageRow::Action) continue;
    SCOPED_TRACE(page.tabRow(i)->title);
    ASSERT_TRUE(page.showTab(i));
    answer(tab->configType(), QByteArray(tab->configSize(), '\0'));
    EXPECT_TRUE(tab->holdsRecord());
    widgettest::saveOnPanel(page, QStringLiteral("_dark_%1").arg(++shot));
  }
  EXPECT_GE(shot, 26);
}

TEST_F(NetworkConfigTest, ApplyAndOkSaveTheTabShownAndCancelReturnsWithoutSaving) {
  setBytes({48});
  CNetworkConfig page;
  QSignalSpy returned(&page, &CNetworkConfig::returnToMainPanel);
  page.show();
  auto* tcpIp = qobject_cast<CNetTCPIPConfig*>(page.currentPage());
  ASSERT_TRUE(tcpIp);
  answer(CNetTCPIPConfig::kType, netCommonRecord());
  ASSERT_TRUE(tcpIp->isEnabled());
  const auto saves = [] { return callCount("SetDeviceConfig(7,-1,"); };
  const size_t start = saves();

  ASSERT_TRUE(button(page, "toolButtonApply"));
  button(page, "toolButtonApply")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,2,"), 1u);
  EXPECT_EQ(returned.count(), 0);
  saved(CNetTCPIPConfig::kType, 1);

  // OK saves and returns in the same click, the result still to come.
  button(page, "toolButtonOK")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,2,"), 2u);
  EXPECT_EQ(returned.count(), 1);
  saved(CNetTCPIPConfig::kType, 1);

  // A save the tab refuses: OK still returns.
  page.hide();
  page.show();
  answer(CNetTCPIPConfig::kType, netCommonRecord());
  tcpIp->findChild<QLineEdit*>(QStringLiteral("lineEditTCPPort"))->setText(QStringLiteral("34568"));
  button(page, "toolButtonOK")->click();
  EXPECT_EQ(toast(), QStringLiteral("Port Conflict"));
  EXPECT_EQ(returned.count(), 2);
  EXPECT_EQ(saves(), start + 2);

  // Cancel sends nothing; the edit stays until the tab loads again.
  button(page, "toolButtonCancel")->click();
  EXPECT_EQ(returned.count(), 3);
  EXPECT_EQ(saves(), start + 2);
  EXPECT_EQ(tcpIp->findChild<QLineEdit*>(QStringLiteral("lineEditTCPPort"))->text(), QStringLiteral("34568"));

  // Apply on another tab saves that tab alone.
  ASSERT_TRUE(page.showTabOf(page.tabOf<CNetNTPConfig>()));
  auto* ntp = qobject_cast<CNetNTPConfig*>(page.currentPage());
  ASSERT_TRUE(ntp);
  answer(CNetNTPConfig::kType, randomBytes(CNetNTPConfig::kSize, 5));
  button(page, "toolButtonApply")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,16,"), 1u);
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,2,"), 2u);
}

TEST_F(NetworkConfigTest, AnswersReachTheTabThatAskedOnceHoweverOftenThePageShows) {
  RelayTab::s_shown = true;
  setBytes({});
  CNetworkConfig page;
  RelayTab* relay = page.tabOf<RelayTab>();
  ASSERT_TRUE(relay);
  for (int shows = 0; shows < 3; ++shows) {
    page.show();
    page.hide();
  }
  page.show();
  emit m_router->updateNetEmailTestResult(7, -1, 1, relay);
  EXPECT_EQ(relay->emailResults, 1);
  EXPECT_EQ(relay->lastResult, 1);
  // Another asker's answer is not this tab's.
  emit m_router->updateNetEmailTestResult(7, -1, 0, page.tab(0));
  emit m_router->updateNetEmailTestResult(7, -1, 0, nullptr);
  EXPECT_EQ(relay->emailResults, 1);
  emit m_router->updateDDNSStatus(7, -1, 9, QByteArray(4, '\0'), 1, relay);
  emit m_router->getSeviceWifiDevices(QByteArray(4484, '\0'), relay);
  emit m_router->updateNetPMSClearPhoneInfoNum(1, relay);
  EXPECT_EQ(relay->statusAnswers, 1);
  EXPECT_EQ(relay->wifiAnswers, 1);
  EXPECT_EQ(relay->clearResults, 1);
  // A tab without the slot is passed over quietly.
  emit m_router->updateNetFtpTestResult(7, -1, 1, relay);
  // Its requests go out for it, and the answer comes back to it.
  char clear[4] = {};
  page.onClearPhoneInfoNum(relay, 25, clear, 4);
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,25,"), 1u);
  saved(25, 1);
  EXPECT_EQ(relay->clearResults, 2);
  // A page that is none of its tabs sends nothing.
  CNetNTPConfig stranger(nullptr);
  page.onClearPhoneInfoNum(&stranger, 25, clear, 4);
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,25,"), 1u);
}

}  // namespace
}  // namespace configtest

#include "NetworkConfigTest.moc"
