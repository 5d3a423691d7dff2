// Container pages on the fake engine: their tabs come from the page table
// in tab order with their titles, a tab whose gate fails for the binding is
// hidden and never loads, and a tab's page loads its own record when shown.
#include "ConfigFixture.h"
#include "framework/CConfigPageBase.h"
#include "framework/CConfigTabContainer.h"
#include "framework/ConfigPageTable.h"
#include "widgets/frames/CTabWidget.h"

namespace configtest {
namespace {

constexpr int kContainer = 2000;

template <int Type>
class TabPage : public CConfigPageBase {
 public:
  static constexpr int kType = Type;
  static constexpr int kSize = 16;
  explicit TabPage(QWidget* parent) : CConfigPageBase(parent) {
    char* record = nullptr;
    initConfigBuffer(kType, &record, kSize);
  }
};

using FirstTab = TabPage<961>;
using SecondTab = TabPage<962>;

class ConfigTabContainerTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    ConfigPageTable& table = ConfigPageTable::instance();
    if (!table.find(kContainer)) {
      ASSERT_TRUE(table.add(containerRow(kContainer, "Two Tabs", ConfigPageRow::TestOnly)));
      // Added out of order: the tab order decides.
      ASSERT_TRUE(
          table.add(tabRow<SecondTab>(kContainer, 2, "Second", [](const DeviceConfigContext& context) {
            return context.channelSelected();
          })));
      ASSERT_TRUE(table.add(tabRow<FirstTab>(kContainer, 1, "First")));
    }
  }
};

TEST_F(ConfigTabContainerTest, TabsFollowTheTableAndTheirGatesAndLoadWhenShown) {
  // A tab must name its container.
  ConfigPageRow orphan = tabRow<FirstTab>(-1, 1, "Orphan");
  EXPECT_FALSE(ConfigPageTable::instance().add(orphan));
  // A tab the container holds at that place under that title is not added twice.
  EXPECT_FALSE(ConfigPageTable::instance().add(tabRow<FirstTab>(kContainer, 1, "First")));
  EXPECT_TRUE(ConfigPageTable::instance().find(kContainer)->container);

  bind(7, -1);
  CConfigTabContainer container(kContainer);
  container.resize(320, 160);
  ASSERT_EQ(container.tabCount(), 2);
  EXPECT_EQ(container.tabs()->tabText(0), QStringLiteral("First"));
  EXPECT_EQ(container.tabs()->tabText(1), QStringLiteral("Second"));
  EXPECT_EQ(container.tabRow(1)->type, SecondTab::kType);
  container.show();
  // On the device itself the second tab does not apply: hidden, never asked for.
  EXPECT_TRUE(container.tabShown(0));
  EXPECT_FALSE(container.tabShown(1));
  EXPECT_FALSE(container.showTab(1));
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,961,p,16"), 1u);
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,962,"), 0u);

  // Bound to a channel and shown again: the second tab shows and loads when chosen.
  bind(7, 1);
  container.hide();
  container.show();
  EXPECT_TRUE(container.tabShown(1));
  EXPECT_EQ(callCount("GetDeviceConfig(7,1,962,"), 0u);
  ASSERT_TRUE(container.showTab(1));
  EXPECT_EQ(callCount("GetDeviceConfig(7,1,962,p,16"), 1u);
  // Its answer reaches the tab, which takes it like any page.
  answer(SecondTab::kType, QByteArray(SecondTab::kSize, '\0'));
  EXPECT_TRUE(container.tab(1)->isEnabled());
  widgettest::saveScreenshot(container);
}

}  // namespace
}  // namespace configtest
