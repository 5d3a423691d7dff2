// Container pages on the fake engine: their tabs come from the page table
// in tab order with their titles, a tab whose gate fails for the binding is
// hidden and never loads, and a tab's page loads its own record when shown.
#include <QSignalSpy>
#include <QToolButton>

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
  EXPECT_EQ(container.findChildren<CConfigPageBase*>().size(), 0) << "a page is built when its tab shows";
  container.show();
  // On the device itself the second tab does not apply: hidden, never asked
  // for, never built.
  EXPECT_TRUE(container.tabShown(0));
  EXPECT_FALSE(container.tabShown(1));
  EXPECT_FALSE(container.showTab(1));
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,961,p,16"), 1u);
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,962,"), 0u);
  EXPECT_EQ(container.findChildren<CConfigPageBase*>().size(), 1);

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

// A container of its own kind with the button row, starting every show on
// its first tab.
class ButtonedContainer : public CConfigTabContainer {
 public:
  ButtonedContainer() : CConfigTabContainer(kContainer, nullptr) {
    addButtonRow(QStringLiteral("Apply"), QStringLiteral("OK"), QStringLiteral("Cancel"), QSize(80, 35),
                 QSize(100, 30));
    startEveryShowOnTheFirstTab();
  }
};

// The container's own button of that form name (its tabs have none here).
QToolButton* rowButton(QWidget& container, const char* name) {
  for (QToolButton* b : container.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (b->property(ConfigRecordBinder::kFormNameProperty).toString() == QLatin1String(name)) return b;
  return nullptr;
}

TEST_F(ConfigTabContainerTest, TheButtonRowActsOnTheTabInFrontAndEveryShowStartsOnTheFirst) {
  bind(7, 1);
  ButtonedContainer container;
  container.resize(480, 240);
  QSignalSpy back(&container, &CConfigTabContainer::returnToMainPanel);
  const struct {
    const char* name;
    const char* text;
    QSize size;
  } made[] = {{"toolButtonApply", "Apply", QSize(80, 35)},
              {"toolButtonOK", "OK", QSize(100, 30)},
              {"toolButtonCancel", "Cancel", QSize(100, 30)}};
  for (const auto& m : made) {
    QToolButton* b = rowButton(container, m.name);
    ASSERT_TRUE(b) << m.name;
    EXPECT_EQ(b->objectName(), QStringLiteral("WhiteToolButton"));
    EXPECT_EQ(b->text(), QLatin1String(m.text));
    EXPECT_EQ(b->size(), m.size) << m.name;
  }
  const auto saves = [](int type) { return callCount("SetDeviceConfig(7,1," + std::to_string(type) + ","); };
  container.show();
  ASSERT_TRUE(container.showTab(1));
  answer(SecondTab::kType, QByteArray(SecondTab::kSize, '\0'));
  // Shown once more while shown (as a layout's queued show does): the tab
  // the operator chose stays in front.
  container.show();
  EXPECT_EQ(container.currentPage(), container.tab(1));
  widgettest::saveScreenshot(container);
  rowButton(container, "toolButtonApply")->click();
  EXPECT_EQ(saves(SecondTab::kType), 1u);
  EXPECT_EQ(saves(FirstTab::kType), 0u);
  EXPECT_EQ(back.count(), 0);
  saved(SecondTab::kType, 1);
  // OK saves the tab in front and goes back before the result.
  rowButton(container, "toolButtonOK")->click();
  EXPECT_EQ(saves(SecondTab::kType), 2u);
  EXPECT_EQ(back.count(), 1);
  saved(SecondTab::kType, 1);
  // Shown again: the first tab is in front, and Cancel saves nothing.
  container.hide();
  container.show();
  EXPECT_EQ(container.currentPage(), container.tab(0));
  answer(FirstTab::kType, QByteArray(FirstTab::kSize, '\0'));
  rowButton(container, "toolButtonCancel")->click();
  EXPECT_EQ(back.count(), 2);
  EXPECT_EQ(saves(FirstTab::kType) + saves(SecondTab::kType), 2u);
  // No tab shows on the device itself but the first; with none at all
  // Apply calls no page and OK still goes back.
  bind(7, -1);
  container.hide();
  container.show();
  EXPECT_EQ(container.currentPage(), container.tab(0));
  container.tabs()->setTabVisible(0, false);
  ASSERT_EQ(container.currentPage(), nullptr);
  rowButton(container, "toolButtonApply")->click();
  rowButton(container, "toolButtonOK")->click();
  EXPECT_EQ(callCount("SetDeviceConfig("), 2u);
  EXPECT_EQ(back.count(), 3);
}

}  // namespace
}  // namespace configtest
