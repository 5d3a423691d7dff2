// The system configuration page: its three tabs, hover switching, the tab
// kept across shows, its registration and the foreign-drop rule.
#include <QEnterEvent>
#include <QMimeData>
#include <QTest>

#include "CSystemConfigWidget.h"
#include "SettingsPageFixture.h"
#include "core/pages/PageRegistry.h"
#include "devicetree/CModelManager.h"
#include "widgets/buttons/CEnterButton.h"
#include "widgets/frames/CEnterTabWidget.h"

void registerPages_settings(PageRegistry& registry);

namespace {

using settingstest::SettingsPageTest;

class SystemConfigTest : public SettingsPageTest {};

void hover(QWidget* button) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
  QCoreApplication::sendEvent(button, &enter);
}

TEST_F(SystemConfigTest, OpensOnBasicAndHoverShowsEachTab) {
  m_drives->drives = {{"/srv/a/", 100}, {"/srv/b/", 100}};
  CSystemConfigWidget page;
  page.resize(1200, 760);
  page.show();
  CEnterTabWidget* tabs = page.tabs();
  EXPECT_EQ(page.objectName(), "SystemConfigWidget");
  EXPECT_EQ(tabs->currentPage()->objectName(), "BasicConfig");
  widgettest::saveScreenshot(page, "-basic");

  hover(tabs->button(CSystemConfigWidget::PathTab));
  EXPECT_EQ(tabs->currentPage(), tabs->page(CSystemConfigWidget::PathTab));
  widgettest::saveScreenshot(page, "-path");
  hover(tabs->button(CSystemConfigWidget::TourTab));
  EXPECT_EQ(tabs->currentPage()->objectName(), "TourConfigPlaceholder");
  widgettest::saveScreenshot(page, "-tour");

  // The tab last shown stays when the page comes back.
  page.hide();
  page.show();
  EXPECT_EQ(tabs->currentPage(), tabs->page(CSystemConfigWidget::TourTab));
}

TEST_F(SystemConfigTest, ThePagesAreRegisteredWithTheirRights) {
  PageRegistry registry;
  registerPages_settings(registry);
  const struct {
    int id;
    int right;
    const char* className;
  } cases[] = {
      {FunctionPageId::SystemConfig, UserRight::ClientConfig, "CSystemConfigWidget"},
      {FunctionPageId::RecordSettings, UserRight::Record, "CRecordSettings"},
      {FunctionPageId::RecordPlan, UserRight::None, "CRecordPlanWidget"},
  };
  for (const auto& c : cases) {
    const auto info = registry.info(c.id);
    ASSERT_TRUE(info.has_value()) << c.id;
    EXPECT_EQ(info->right, c.right) << c.id;
    std::unique_ptr<QWidget> page(registry.create(c.id));
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->metaObject()->className(), c.className);
  }
  // The record plan page's lists made the model manager.
  CModelManager::UnInstance();
}

TEST_F(SystemConfigTest, RefusesTheProgramsOwnDragsAndTakesForeignOnes) {
  CSystemConfigWidget page;
  QMimeData channel;
  channel.setData("id", "3");
  QMimeData file;
  file.setText("file:///tmp/x");
  EXPECT_FALSE(CDropWidget::acceptable(&page, nullptr, &channel));
  EXPECT_TRUE(CDropWidget::acceptable(&page, nullptr, &file));
}

}  // namespace
