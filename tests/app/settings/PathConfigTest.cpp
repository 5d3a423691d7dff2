// The path settings tab: folders come only from the chooser, the download
// folder's length rule, the engine's folder buffer, what Save stores and the
// reload on show.
#include <QLineEdit>
#include <QToolButton>

#include "CBasePathConfig.h"
#include "FakeEngine.h"
#include "SettingsPageFixture.h"
#include "core/settings/CMainIni.h"

namespace {

using settingstest::engineSettings;
using settingstest::SettingsPageTest;

// Drives the tab without a real folder dialog: the chooser installed here notes the folder it was
// asked to start in and answers with whatever m_answer holds at the moment of the click, so a test
// can change the answer after the tab is built.
class PathConfigTest : public SettingsPageTest {
 protected:
  std::unique_ptr<CBasePathConfig> tab() {
    auto t = std::make_unique<CBasePathConfig>();
    t->setFolderChooser([this](QWidget*, const QString& start) {
      m_starts << start;
      return m_answer;
    });
    // Showing comes last because the fields are filled on show; stored values a test wants to see
    // in them must be set before tab() is called.
    t->show();
    return t;
  }
  static QLineEdit* field(QWidget& t, const char* name) { return byName<QLineEdit>(t, name); }
  static void click(QWidget& t, const char* name) { byName<QToolButton>(t, name)->click(); }

  // An empty answer plays the user cancelling the dialog.
  QString m_answer;
  QStringList m_starts;
};

TEST_F(PathConfigTest, AShowReadsTheStoredFoldersAndAPickIsLostWithoutSave) {
  facadetest::fakeEngine().downloadPath = "/srv/downloads";
  const QString logs = m_home.filePath("logs");
  CMainIni::setLogExportPath(logs);
  auto t = tab();
  widgettest::saveScreenshot(*t);
  EXPECT_EQ(field(*t, "lineEditPicturePath")->text(), "/srv/pictures");
  EXPECT_EQ(field(*t, "lineEditDownloadPath")->text(), "/srv/downloads");
  EXPECT_EQ(field(*t, "lineEditLogPath")->text(), logs);
  EXPECT_TRUE(field(*t, "lineEditPicturePath")->isReadOnly());

  m_answer = "/srv/other";
  click(*t, "toolButtonBrowse");
  EXPECT_EQ(m_starts, QStringList({"/srv/pictures"}));
  EXPECT_EQ(field(*t, "lineEditPicturePath")->text(), "/srv/other");
  // Nothing was saved, so the second show must bring back the stored folder over the picked one.
  t->hide();
  t->show();
  EXPECT_EQ(field(*t, "lineEditPicturePath")->text(), "/srv/pictures");
}

TEST_F(PathConfigTest, PickingFollowsEachFieldsRules) {
  // Exactly 170 characters, the slash plus 169, is the longest download path taken; the row that
  // appends "x" makes 171 and is refused.
  const QString download170 = "/" + QString(169, 'd');
  // At 401 characters this is far past the download limit, which shows that the 170 rule does not
  // bind the picture and log fields.
  const QString longButFitting = "/" + QString(400, 'p');
  // 512 characters in all, refused for both picture and log folder.
  const QString tooLongForTheEngine = "/" + QString(511, 'p');
  const struct {
    const char* button;
    const char* field;
    QString answer;
    bool taken;
    const char* toast;
  } cases[] = {
      {"toolButtonDownloadBrowse", "lineEditDownloadPath", download170, true, ""},
      {"toolButtonDownloadBrowse", "lineEditDownloadPath", download170 + "x", false,
       "Download path is too long, please reset the download path"},
      {"toolButtonBrowse", "lineEditPicturePath", longButFitting, true, ""},
      {"toolButtonLogPath", "lineEditLogPath", longButFitting, true, ""},
      {"toolButtonBrowse", "lineEditPicturePath", tooLongForTheEngine, false,
       "The path is too long, please choose another path"},
      {"toolButtonLogPath", "lineEditLogPath", tooLongForTheEngine, false,
       "The path is too long, please choose another path"},
      {"toolButtonBrowse", "lineEditPicturePath", QString(), false, ""},  // cancelled
  };
  for (const auto& c : cases) {
    // A fresh tab reloads the stored paths, so a pick taken in one row cannot become the "before"
    // text of the next.
    auto t = tab();
    clearToast();
    const QString before = field(*t, c.field)->text();
    m_answer = c.answer;
    click(*t, c.button);
    EXPECT_EQ(field(*t, c.field)->text(), c.taken ? c.answer : before) << c.button << " " << c.answer.size();
    EXPECT_EQ(toast(), QString(c.toast)) << c.button << " " << c.answer.size();
  }
}

TEST_F(PathConfigTest, AnEmptyFieldOpensTheChooserAtHome) {
  engineSettings().capturePath.clear();
  auto t = tab();
  click(*t, "toolButtonBrowse");
  EXPECT_EQ(m_starts, QStringList({"/home"}));
}

TEST_F(PathConfigTest, SaveStoresAllThreeWithForwardSlashes) {
  // The path holds single backslashes once the literal is read. Save is pressed without any pick,
  // so folders that were merely loaded must come out converted too.
  engineSettings().capturePath = "C:\\pictures\\today";
  facadetest::fakeEngine().downloadPath = "/srv/downloads";
  // The getter creates the folder: a backslash name inside the test's folder.
  CMainIni::setLogExportPath(m_home.path() + "\\logs\\today");
  auto t = tab();
  click(*t, "btnSave");
  EXPECT_EQ(toast(), "Save Success!");
  EXPECT_EQ(engineSettings().capturePath, "C:/pictures/today");
  EXPECT_EQ(facadetest::fakeEngine().downloadPath, "/srv/downloads");
  EXPECT_EQ(CMainIni::logExportPath(), m_home.path() + "/logs/today");
}

TEST_F(PathConfigTest, AFolderTheEngineRefusesIsNoSuccess) {
  // With the fake engine answering -1 for the capture folder, Save must report failure even though
  // no field was edited.
  engineSettings().captureResult = -1;
  auto t = tab();
  click(*t, "btnSave");
  EXPECT_EQ(toast(), "Save Failed!");
}

}  // namespace
