// A backup and its restore end to end on the real engine against devicesim:
// the backup page copies the user's data folder while the engine keeps its
// stores open, the tours change afterwards, the program closes and the real
// restore tool puts the backup back; the user folder then holds the backup's
// bytes and the engine, started again on that data root, reads the tour
// groups and projects as they were backed up.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "PageOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "settings/backup/CBackupWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

class BackupRestoreOnEngine : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1); }
  static void TearDownTestSuite() { stopSimulator(); }

  QString userFolder() const { return m_home.filePath("data/users/admin"); }

  int addGroup(const char* name) {
    Kelm_TourGroupInfo group{};
    std::strncpy(group.Name, name, sizeof group.Name);
    EXPECT_EQ(m_logic->appendTourGroup(&group), 1) << name;
    return group.ID;
  }
  int addProject(int group, const char* name, int stay, int device) {
    Kelm_ProjectInfo project{};
    project.GroupID = group;
    std::strncpy(project.Name, name, sizeof project.Name);
    project.StayTime = stay;
    project.WindowMode = 4;
    project.Windows[1] = ProjectWindow{1, {}, device, 0, 1};
    EXPECT_EQ(m_logic->appendTourProject(&project), 1) << name;
    return project.TourIndex;
  }

  // Every group with its projects, one line each, as the engine reads them.
  QStringList tours() {
    std::vector<Kelm_TourGroupInfo> groups;
    m_logic->loadTourGroups();
    Kelm_TourGroupInfo group{};
    for (bool more = m_logic->getFirstTourGroup(&group); more; more = m_logic->getNextTourGroup(&group))
      groups.push_back(group);
    QStringList lines;
    for (const Kelm_TourGroupInfo& g : groups) {
      lines << QStringLiteral("group %1 %2").arg(g.ID).arg(EventPayload::field(g.Name));
      QStringList projects;
      const auto connection =
          QObject::connect(m_logic, &CGlobalLogic::projectAdded, m_logic, [&](Kelm_ProjectInfo p) {
            projects << QStringLiteral("  project %1 %2 stay %3 mode %4 window 1: %5/%6/%7")
                            .arg(p.TourIndex)
                            .arg(EventPayload::field(p.Name))
                            .arg(p.StayTime)
                            .arg(p.WindowMode)
                            .arg(p.Windows[1].DeviceID)
                            .arg(p.Windows[1].Channel)
                            .arg(p.Windows[1].Stream);
          });
      m_logic->loadTourProjects(g.ID);
      QObject::disconnect(connection);
      lines << projects;
    }
    return lines;
  }

  // The files a backup holds, relative to its folder.
  static QStringList filesOf(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
  }
  static QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // The page's Backup button into folder, with the toast it ends with.
  QString backUp(const QString& folder) {
    CBackupWidget page;
    page.resize(900, 420);
    page.show();
    page.setFolderChooser([folder](QWidget*, const QString&) { return folder; });
    for (QToolButton* b : page.findChildren<QToolButton*>())
      if (b->accessibleName() == "BackupBrowse") QTest::mouseClick(b, Qt::LeftButton);
    FancyMessageBox::Instance()->setText(QString());
    for (QToolButton* b : page.findChildren<QToolButton*>())
      if (b->accessibleName() == "Backup") QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(kelmtest::waitFor(
        [&] { return !page.backupRunning() && !FancyMessageBox::Instance()->text().isEmpty(); }));
    return FancyMessageBox::Instance()->text();
  }

  // The restore tool beside the program, as the page starts it; its exit code.
  int restore(const QString& backup) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NORVDESK_HOME", m_home.path());
    // The program it would start again is another test's (tests/app/shell).
    env.insert("NORVDESK_TEST_NO_RESTART", "1");
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(qEnvironmentVariable("KELM_BUILD_DIR") + "/app/norvdesk-restore",
               {backup, userFolder(), QCoreApplication::applicationName()});
    EXPECT_TRUE(tool.waitForStarted());
    EXPECT_TRUE(tool.waitForFinished(int(kelmtest::kGenerous.count())));
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
  }
};

TEST_F(BackupRestoreOnEngine, TheRestoredFolderIsTheBackupAndTheEngineReadsItsTours) {
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  const int lobby = addGroup("Lobby");
  addProject(lobby, "Doors", 15, camera);
  const int yard = addProject(lobby, "Yard", 30, camera);
  addGroup("Night");
  const QStringList backedUp = tours();
  ASSERT_EQ(backedUp.size(), 4) << backedUp.join('\n').toStdString();

  const QString backup = m_home.filePath("backup");
  ASSERT_TRUE(QDir().mkpath(backup));
  ASSERT_EQ(backUp(backup), "Backup data succeed");

  // Changed after the backup: one project gone, another group added.
  ASSERT_EQ(m_logic->removeTourProject(yard), 1);
  addGroup("Weekend");
  ASSERT_NE(tours(), backedUp);

  stopProgram();
  ASSERT_EQ(restore(backup), 0);
  const QStringList files = filesOf(backup);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files)
    EXPECT_EQ(contents(userFolder() + "/" + name), contents(backup + "/" + name)) << name.toStdString();
  // No log of the replaced databases is left to be replayed over them.
  for (const QString& name : files)
    if (name.endsWith(".db")) {
      EXPECT_FALSE(QFile::exists(userFolder() + "/" + name + "-wal")) << name.toStdString();
    }

  startProgram();
  EXPECT_EQ(tours(), backedUp);
}

}  // namespace
