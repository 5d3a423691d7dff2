// The maintenance tab container and the reboot page on the fake engine,
// which nothing of the dialog creates: the container's row builds it under
// its name with "Resume Default", "User Manager" and "Other Function" for the
// device itself, its Apply, OK and Cancel act on the tab in front, every show
// starts on the first tab, and the other tools page's upgrade start and
// return are the container's; the reboot page pops up an empty modal dialog
// on every show and reads nothing.
#include <QApplication>
#include <QSignalSpy>
#include <QToolButton>
#include <memory>

#include "ConfigFixture.h"
#include "WaitFor.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "maintenance/COtherToolFunctionConfig.h"
#include "maintenance/CRebootDevcie.h"
#include "maintenance/CResumeDefaultConfig.h"
#include "maintenance/CToolManagerConfig.h"
#include "maintenance/CUserManagerConfig.h"
#include "widgets/frames/CTabWidget.h"

namespace configtest {
namespace {

constexpr int kDevice = 7;

class ToolManagerTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    registerConfigPages(ConfigPageTable::instance());
    addDevice(kDevice, 4, 0);
    bind(kDevice, -1);
  }
  void TearDown() override {
    ConfigPageTable::instance().clear();
    ConfigTest::TearDown();
  }
  // The container's own button (its tab pages have hidden ones of the same names).
  static QToolButton* button(QWidget& c, const char* name) {
    for (QToolButton* b : c.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (b->property(ConfigRecordBinder::kFormNameProperty).toString() == QLatin1String(name)) return b;
    return nullptr;
  }
};

TEST_F(ToolManagerTest, TheRowBuildsTheContainerWithItsTabsAndButtonsForTheDevice) {
  const ConfigPageRow* row = ConfigPageTable::instance().find(ConfigFunctionId::MaintenanceTabs);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->kind, ConfigPageRow::TestOnly);
  std::unique_ptr<QWidget> page(buildConfigPage(*row, nullptr));
  auto* container = qobject_cast<CToolManagerConfig*>(page.get());
  ASSERT_TRUE(container);
  EXPECT_EQ(container->objectName(), QStringLiteral("DeviceConfigWidget_CToolManagerConfig"));
  ASSERT_EQ(container->tabCount(), 3);
  EXPECT_TRUE(qobject_cast<CResumeDefaultConfig*>(container->tab(0)));
  EXPECT_TRUE(qobject_cast<CUserManagerConfig*>(container->tab(1)));
  EXPECT_EQ(container->toolsPage(), container->tab(2));
  QStringList titles;
  for (int i = 0; i < 3; ++i) titles << container->tabs()->tabText(i);
  EXPECT_EQ(titles, (QStringList{"Resume Default", "User Manager", "Other Function"}));
  const char* texts[] = {"Apply", "OK", "Cancel"};
  int i = 0;
  for (const char* name : {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}) {
    QToolButton* b = button(*container, name);
    ASSERT_TRUE(b) << name;
    EXPECT_EQ(b->objectName(), QStringLiteral("WhiteToolButton"));
    EXPECT_EQ(b->text(), QLatin1String(texts[i++]));
    EXPECT_EQ(b->size(), QSize(80, 35)) << name;
  }
  // The tabs are the device's: a channel bound shows none.
  container->show();
  for (int t = 0; t < 3; ++t) EXPECT_TRUE(container->tabShown(t)) << t;
  container->hide();
  bind(kDevice, 1);
  container->show();
  for (int t = 0; t < 3; ++t) EXPECT_FALSE(container->tabShown(t)) << t;
}

TEST_F(ToolManagerTest, ItsButtonsActOnTheTabInFrontAndTheToolsPageSpeaksThroughIt) {
  CToolManagerConfig container;
  container.resize(900, 660);
  QSignalSpy back(&container, &CConfigTabContainer::returnToMainPanel);
  QSignalSpy upgrade(&container, &CToolManagerConfig::startUpgrade);
  COtherToolFunctionConfig* tools = container.toolsPage();
  ASSERT_TRUE(tools);
  const auto saves = [] { return callCount("SetDeviceConfig(7,-1,"); };
  container.show();
  EXPECT_EQ(container.currentPage(), container.tab(0));
  ASSERT_TRUE(container.showTab(2));
  answer(COtherToolFunctionConfig::kType, QByteArray(COtherToolFunctionConfig::kSize, '\0'));
  ASSERT_TRUE(tools->holdsRecord());
  widgettest::saveScreenshot(container);
  button(container, "toolButtonApply")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,68,"), 1u);
  EXPECT_EQ(saves(), 1u);
  EXPECT_EQ(back.count(), 0);
  saved(COtherToolFunctionConfig::kType, 1);
  button(container, "toolButtonOK")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,68,"), 2u);
  EXPECT_EQ(back.count(), 1);
  saved(COtherToolFunctionConfig::kType, 1);

  // Shown again: the restore tab in front; Cancel sends nothing.
  container.hide();
  container.show();
  EXPECT_EQ(container.currentPage(), container.tab(0));
  button(container, "toolButtonCancel")->click();
  EXPECT_EQ(back.count(), 2);
  EXPECT_EQ(saves(), 2u);

  // The tools page's upgrade start and its own return are the container's.
  char path[] = "/tmp/firmware.bin";
  emit tools->startUpgrade(path, int(sizeof path), 0);
  ASSERT_EQ(upgrade.count(), 1);
  EXPECT_EQ(upgrade.at(0).at(1).toInt(), int(sizeof path));
  emit tools->returnToMainPanel();
  EXPECT_EQ(back.count(), 3);
}

TEST_F(ToolManagerTest, TheRebootPagePopsUpAnEmptyModalDialogOnEveryShowAndReadsNothing) {
  auto page = std::make_unique<CRebootDevcie>();
  page->resize(400, 300);
  page->show();
  QPointer<CRebootDialog> first = page->rebootDialog();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_TRUE(first->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), first.data());
  EXPECT_TRUE(first->findChildren<QWidget*>().isEmpty());
  EXPECT_EQ(callCount("GetDeviceConfig("), 0u);
  EXPECT_TRUE(page->isEnabled());
  widgettest::saveScreenshot(*first);
  // Shown again while it is open: still the one dialog.
  page->hide();
  page->show();
  EXPECT_EQ(page->rebootDialog(), first.data());
  // Closed, it goes; the next show pops up a new one.
  first->close();
  ASSERT_TRUE(kelmtest::waitFor([&] { return first.isNull(); }));
  EXPECT_EQ(page->rebootDialog(), nullptr);
  page->hide();
  page->show();
  QPointer<CRebootDialog> second = page->rebootDialog();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(callCount("GetDeviceConfig("), 0u);
  // The page gone, its dialog goes with it.
  page.reset();
  EXPECT_TRUE(second.isNull());
}

TEST_F(ToolManagerTest, TheRebootDialogInBothSkins) {
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CRebootDevcie page;
    page.show();
    ASSERT_TRUE(page.rebootDialog());
    widgettest::saveScreenshot(*page.rebootDialog(), QStringLiteral("_%1").arg(QLatin1String(skin)));
  }
}

}  // namespace
}  // namespace configtest
