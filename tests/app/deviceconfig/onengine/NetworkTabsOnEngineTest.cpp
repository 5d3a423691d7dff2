// The network service tabs on the real engine against devicesim, as an
// operator uses them: the NTP tab of the network services takes a new
// server port, which reaches the simulated device's record and shows again
// when the tab is reopened, and a port emptied by the operator shows its
// message and sends nothing.
#include <QLineEdit>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigTabContainer.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "network/CNetNTPConfig.h"
#include "network/NetworkCapability.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The configuration library's command behind the NTP record (service 5).
constexpr int kNtpCommand = 21005;

class NetworkTabsOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  // Opens the NTP tab of the network services for device, channel.
  CNetNTPConfig* openNtp(CDeviceConfigWidget& dialog, int device, int channel) {
    dialog.onReturnMainPanel();
    dialog.onBindDeviceChannel(device, channel);
    dialog.panel()->onBindDeviceChannel(device, channel);
    // The tab shows once the device's capability record offers the service.
    if (!kelmtest::waitFor(
            [] { return DeviceConfigContext::instance().capability(NetworkCapability::kNtp); }))
      return nullptr;
    dialog.onFunctionSelected(ConfigFunctionId::Network);
    auto* container = qobject_cast<CConfigTabContainer*>(dialog.page(ConfigFunctionId::Network));
    if (!container) return nullptr;
    CNetNTPConfig* ntp = nullptr;
    for (int i = 0; i < container->tabCount() && !ntp; ++i) {
      if (auto* page = qobject_cast<CNetNTPConfig*>(container->tab(i))) {
        if (!container->showTab(i)) return nullptr;
        ntp = page;
      }
    }
    if (!ntp || !kelmtest::waitFor([&] { return ntp->isEnabled() && ntp->holdsRecord(); })) return nullptr;
    return ntp;
  }
};

TEST_F(NetworkTabsOnEngine, AnNtpPortReachesTheDeviceAndAnEmptyOneIsRefused) {
  registerConfigPages(ConfigPageTable::instance());
  const int device = addDevice(1, QStringLiteral("Recorder"));
  ASSERT_GT(device, 0);
  ASSERT_TRUE(sim().ok("capprofile 1 recorder"));
  CDeviceConfigWidget dialog;
  dialog.show();
  CNetNTPConfig* page = openNtp(dialog, device, -1);
  ASSERT_TRUE(page);
  auto* port = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditHostPort"));
  ASSERT_TRUE(port);
  EXPECT_EQ(port->text(), QStringLiteral("123"));  // the device's default
  ASSERT_TRUE(sim().ok("clear 1"));

  port->setText(QStringLiteral("1123"));
  FancyMessageBox::Instance()->setText(QString());
  page->onSaveConfig();
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
      << FancyMessageBox::Instance()->text().toStdString();
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kNtpCommand);
  EXPECT_EQ(sim().command("config 1 " + std::to_string(kNtpCommand) + " -1 " +
                          std::to_string(CNetNTPConfig::kServerPort) + " 4"),
            "OK 63040000");  // 1123

  // Reopened, the tab shows the device's new port.
  page = openNtp(dialog, device, -1);
  ASSERT_TRUE(page);
  EXPECT_EQ(port->text(), QStringLiteral("1123"));

  ASSERT_TRUE(sim().ok("clear 1"));
  port->clear();
  page->onSaveConfig();
  EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Invalid value: Port (1-65535)"));
  EXPECT_TRUE(page->isEnabled());
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
  widgettest::saveScreenshot(dialog, QStringLiteral("_ntp"));
}

}  // namespace
