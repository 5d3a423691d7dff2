// Every registered configuration page and every tab of a container, in each
// of the program's skins, as the configuration dialog shows it on the real
// engine against devicesim: each loaded from the record the simulated
// device holds (a device model's values, not zeros), photographed once per
// skin on the first binding that shows it, the dialog at its own size
// throughout. The dialog is built after its skin is loaded, as the program
// builds it.
#include <QMap>
#include <QSet>
#include <QString>

#include "ConfigOnEngineTest.h"
#include "ConfigPageKeys.h"
#include "ConfigProfiles.h"
#include "WaitFor.h"
#include "framework/CConfigPageBase.h"
#include "framework/CConfigTabContainer.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "panel/CDeviceConfigPanel.h"

namespace {

using namespace configprofiles;
using configtest::everyPageAndTab;
using configtest::pageKey;

class ConfigScreensOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  static void SetUpTestSuite() { startDeviceList(kDevices); }
  static void TearDownTestSuite() { stopDeviceList(); }
};

// The page or tab has what it shows: a page that reads a record has its
// answer and no read of it is waiting; a page that reads none is enabled.
bool settled(QWidget* shown) {
  auto* page = qobject_cast<CConfigPageBase*>(shown);
  if (!page) return true;
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  return kelmtest::waitFor([&] { return page->isEnabled() && (!router || !router->readsPending()); });
}

// A page of the program: the tests' own container (which another test of
// the program may have registered) is none.
bool photographed(const ConfigPageRow& row) {
  return row.functionId >= 0 && row.functionId != ConfigFunctionId::TestContainer;
}

TEST_F(ConfigScreensOnEngine, EveryPageAndTabInBothSkinsFromTheDevicesRecords) {
  registerConfigPages(ConfigPageTable::instance());
  const int devices[] = {
      0, addDevice(kRecorder, QStringLiteral("Recorder")), addDevice(kCamera, QStringLiteral("Camera")),
      addDevice(kHybrid, QStringLiteral("Hybrid")), addDevice(kNoOutputs, QStringLiteral("No Outputs"))};
  for (int d : {kRecorder, kCamera, kHybrid, kNoOutputs}) ASSERT_GT(devices[d], 0) << d;
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CDeviceConfigWidget dialog;
    dialog.show();
    int capabilityAnswers = 0;
    QObject::connect(
        dialog.router(), &DeviceConfigRouter::updateConfig,
        [&](int type, long, int, const QByteArray&, int, QObject*) { capabilityAnswers += type == 0; });
    QSet<QString> shot;
    const auto photograph = [&](const QString& key, QWidget* shown, const Profile& profile) {
      if (shot.contains(key)) return;
      SCOPED_TRACE(key.toStdString());
      EXPECT_TRUE(settled(shown));
      // Whichever pages came before: a page taller than the room scrolls.
      EXPECT_EQ(dialog.size(), QSize(CDeviceConfigWidget::kWidth, CDeviceConfigWidget::kHeight));
      QString name = key;
      name.replace(QLatin1Char('/'), QLatin1String("_tab"));
      widgettest::saveScreenshot(
          dialog,
          QStringLiteral("_%1_%2_%3").arg(QLatin1String(skin), name, QString::fromStdString(profile.name())));
      shot.insert(key);
    };
    for (const Profile& profile : kProfiles) {
      SCOPED_TRACE(profile.name());
      ASSERT_TRUE(sim().ok("capprofile " + std::to_string(profile.simDevice) + " " + profile.capabilities));
      const int answersBefore = capabilityAnswers;
      dialog.onReturnMainPanel();
      dialog.onBindDeviceChannel(devices[profile.simDevice], profile.channel);
      dialog.panel()->onBindDeviceChannel(devices[profile.simDevice], profile.channel);
      ASSERT_TRUE(kelmtest::waitFor([&] { return capabilityAnswers > answersBefore; }));
      for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
        if (!photographed(row)) continue;
        if (row.kind != ConfigPageRow::TestOnly && !dialog.panel()->isFunctionShown(row.functionId)) continue;
        dialog.onFunctionSelected(row.functionId);
        auto* container = qobject_cast<CConfigTabContainer*>(dialog.page(row.functionId));
        if (!container) {
          photograph(pageKey(row.functionId), dialog.page(row.functionId), profile);
          continue;
        }
        for (int i = 0; i < container->tabCount(); ++i) {
          if (!container->showTab(i)) continue;
          auto* inner = qobject_cast<CConfigTabContainer*>(container->tab(i));
          if (!inner) {
            photograph(pageKey(row.functionId, {i}), container->tab(i), profile);
            continue;
          }
          for (int j = 0; j < inner->tabCount(); ++j) {
            if (inner->showTab(j)) photograph(pageKey(row.functionId, {i, j}), inner->tab(j), profile);
          }
        }
      }
    }
    // Each of them, on one binding or another.
    QStringList missing;
    for (const QString& key : everyPageAndTab(dialog).keys())
      if (!shot.contains(key)) missing << key;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1String(", ")).toStdString();
  }
}

}  // namespace
