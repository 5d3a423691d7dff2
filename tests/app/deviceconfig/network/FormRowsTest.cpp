// The rows that network tabs' forms carry beyond their records, on the
// fake engine: the GodEye tips beside their rows, the local SDK platform's
// device name, domain ID and transport mode captions with their editors and
// buttons hidden, the active registration's hidden domain row and tip, and
// the e-mail tab's hidden safe-connection switch; each tab in both skins.
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <utility>

#include "ConfigFixture.h"
#include "framework/CConfigPageBase.h"
#include "network/CNetARSPConfig.h"
#include "network/CNetEmailConfig.h"
#include "network/CNetGodEyeConfig.h"
#include "network/CNetLocalSDKPlatformConfig.h"

namespace configtest {
namespace {

// The cell of a named widget in the tab's grid ({-1, -1}: none).
std::pair<int, int> cellOf(QWidget& page, const char* name) {
  auto* grid = qobject_cast<QGridLayout*>(page.layout());
  QWidget* widget = ConfigRecordBinder::findNamed(&page, name);
  const int index = grid && widget ? grid->indexOf(widget) : -1;
  if (index < 0) return {-1, -1};
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  return {row, column};
}

class NetworkFormRowsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, -1);
  }
};

TEST_F(NetworkFormRowsTest, TheFormsRowsWithoutARecordFieldShowTheirCaptionsAndHideTheirEditors) {
  struct Shown {
    const char* name;
    const char* text;
    std::pair<int, int> cell;  // {-1, -1}: not compared
  };
  struct Case {
    const char* tab;
    std::function<std::unique_ptr<QWidget>()> make;
    QVector<Shown> shown;
    QVector<const char*> hidden;
  } cases[] = {
      {"godeye",
       [] { return std::make_unique<CNetGodEyeConfig>(); },
       {{"labelMainAddressTips", "AddressTips", {1, 2}},
        {"labelMainPortTips", "PortTips", {2, 2}},
        {"labelExtraAddressTips", "AddressTips", {3, 2}},
        {"labelExtraPortTips", "PortTips", {4, 2}}},
       {}},
      {"local_sdk",
       [] { return std::make_unique<CNetLocalSDKPlatformConfig>(); },
       {{"labelDeviceName", "DeviceName", {1, 2}},
        {"labelDomionID", "DomionID", {2, 2}},
        {"groupBoxMediaMode", nullptr, {3, 2}},
        {"groupBoxPlaybackMode", nullptr, {6, 2}}},
       {"lineEditDeviceName", "lineEditDomionID", "radioButtonMediaUDP", "radioButtonMediaTCP",
        "radioButtonPlaybackUDP", "radioButtonPlaybackTCP"}},
      {"arsp",
       [] { return std::make_unique<CNetARSPConfig>(); },
       {},
       {"labelDomainName", "lineEditDomainName", "labelArspTip"}},
      {"email", [] { return std::make_unique<CNetEmailConfig>(); }, {}, {"checkBoxSafeConnection"}},
  };
  for (const char* skin : {"", "dark"}) {
    if (*skin) useSkin(QLatin1String(skin));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.tab) + " " + skin);
      std::unique_ptr<QWidget> page = c.make();
      page->show();
      // Loaded, with its switch on, so the tab shows as the operator sees it.
      auto* tab = qobject_cast<CConfigPageBase*>(page.get());
      ASSERT_TRUE(tab);
      answer(tab->configType(), QByteArray(tab->configSize(), '\1'));
      ASSERT_TRUE(tab->holdsRecord());
      for (const Shown& s : c.shown) {
        QWidget* widget = ConfigRecordBinder::findNamed(page.get(), s.name);
        ASSERT_TRUE(widget) << s.name;
        EXPECT_TRUE(widget->isVisible()) << s.name;
        if (s.text) { EXPECT_EQ(qobject_cast<QLabel*>(widget)->text(), QLatin1String(s.text)) << s.name; }
        EXPECT_EQ(cellOf(*page, s.name), s.cell) << s.name;
      }
      for (const char* name : c.hidden) {
        QWidget* widget = ConfigRecordBinder::findNamed(page.get(), name);
        ASSERT_TRUE(widget) << name;
        EXPECT_FALSE(widget->isVisible()) << name;
      }
      widgettest::saveOnPanel(*page, QStringLiteral("_%1%2").arg(QLatin1String(c.tab), QLatin1String(skin)));
    }
  }
}

}  // namespace
}  // namespace configtest
