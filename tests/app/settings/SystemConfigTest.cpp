// The system configuration page: its three tabs, hover switching, the tab
// kept across shows, its registration, the foreign-drop rule and the
// pictures of its tabs in each skin.
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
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
  EXPECT_EQ(tabs->currentPage()->objectName(), "MainWidget_CTourInfoList");
  widgettest::saveScreenshot(page, "-tour");

  // The tab last shown stays when the page comes back.
  page.hide();
  page.show();
  EXPECT_EQ(tabs->currentPage(), tabs->page(CSystemConfigWidget::TourTab));
}

// Each tab shows its own picture at rest and another while it is current, in
// both skins; a missing file leaves an empty square beside the label.
TEST_F(SystemConfigTest, EachTabHasItsPicturesInBothSkins) {
  const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
  const int tabIds[] = {CSystemConfigWidget::BasicTab, CSystemConfigWidget::PathTab,
                        CSystemConfigWidget::TourTab};
  for (const char* theme : {"default", "dark"}) {
    useSkin(QLatin1String(theme));
    CSystemConfigWidget page;
    page.show();
    CEnterTabWidget* tabs = page.tabs();
    QSet<QString> pictures;
    // Making each tab current in turn shows every tab both current and at rest.
    for (int current : tabIds) {
      hover(tabs->button(current));
      for (int id : tabIds) {
        const auto* icon = tabs->button(id)->findChild<QLabel*>(QStringLiteral("BtnLabelIcon"));
        ASSERT_NE(icon, nullptr);
        const QString picture = url.match(icon->styleSheet()).captured(1);
        EXPECT_EQ(QImage(picture).size(), QSize(25, 25)) << theme << " " << picture.toStdString();
        pictures.insert(picture);
      }
    }
    EXPECT_EQ(pictures.size(), 6) << theme;  // no two states or tabs share a picture
  }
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
      {FunctionPageId::TourList, UserRight::None, "CTourInfoList"},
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
