// The full basic settings page on the real engine: the folders the operator
// picks, and Default's folders under the user's own, reach the engine, which
// keeps them, and the next show of the page reads them back from it.
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

#include "CModelManager.h"
#include "CSysBaseConfig.h"
#include "PageOnEngineTest.h"
#include "ScopedEnv.h"
#include "core/facade/CGlobalLogic.h"
#include "core/services/CAutoCapture.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

class FullBasicOnEngine : public pagetest::PageOnEngineTest {
 protected:
  void SetUp() override {
    PageOnEngineTest::SetUp();
    m_config.emplace("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
  }
  void TearDown() override {
    CAutoCapture::UnInstance();
    CModelManager::UnInstance();
    m_config.reset();
    PageOnEngineTest::TearDown();
  }
  static QLineEdit* field(QWidget& p, const char* name) { return p.findChild<QLineEdit*>(name); }
  static void click(QWidget& p, const char* name) {
    for (auto* b : p.findChildren<QToolButton*>())
      if (b->accessibleName() == QLatin1String(name)) return b->click();
    FAIL() << name;
  }

  // The page writes or removes an autostart entry: never the real user's.
  std::optional<kelmtest::ScopedEnv> m_config;
};

TEST_F(FullBasicOnEngine, TheEngineKeepsTheFoldersTheOperatorPicks) {
  const QString shots = m_home.filePath("my shots");
  const QString downloads = m_home.filePath("down loads");
  QDir().mkpath(shots);
  QDir().mkpath(downloads);
  // Neither Apply below changes what needs a restart.
  CMainIni::setLanguage("English");
  CMainIni::setShowAlarmTips(true);
  CSysBaseConfig page(nullptr, m_home.filePath("translations"));
  page.setAutoStartProgram("Norvdesk", "/opt/norv/Norvdesk");
  QString pick;
  page.setFolderChooser([&](QWidget*, const QString&) { return pick; });
  page.show();

  pick = shots;
  click(page, "toolButtonBrowse");
  pick = downloads;
  click(page, "toolButtonDownloadBrowse");
  click(page, "toolButtonApply");
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Success!");
  EXPECT_EQ(m_logic->getCapturePath(), shots);
  EXPECT_EQ(m_logic->getDownloadPath(), downloads);
  EXPECT_EQ(m_logs.days(), 30);

  page.hide();
  page.show();
  EXPECT_EQ(field(page, "lineEditPicturePath")->text(), shots);
  EXPECT_EQ(field(page, "lineEditDownloadPath")->text(), downloads);

  click(page, "toolButtonDefault");
  click(page, "toolButtonApply");
  const QString user = CMainIni::userFolder();
  ASSERT_FALSE(user.isEmpty());
  EXPECT_EQ(m_logic->getCapturePath(), user + "/pictures");
  EXPECT_EQ(m_logic->getDownloadPath(), user + "/downloads");
  EXPECT_EQ(m_logic->alarmRecordPath(), user + "/AlarmRecord");
}

}  // namespace
