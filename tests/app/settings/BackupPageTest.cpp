// The backup page: a backup of the user's data folder that replaces earlier
// copies whole and leaves everything else in the backup folder alone,
// copies live databases as readable snapshots and reports what it could not
// copy; the restore that starts the restore tool and ends the program only
// when the tool started; the conversion's checks and its output path.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "FakeEngine.h"
#include "SettingsPageFixture.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/pages/PageRegistry.h"
#include "settings/backup/BackupCopy.h"
#include "settings/backup/CBackupWidget.h"
#include "widgets/messages/CMessageBox.h"

// Drives the backup page through its own buttons, with choosers, launcher and quit replaced by
// lambdas where a test needs them, so no dialog for a path opens and no restore tool runs. The
// fixture has the engine report a user named operator, whose data folder is the source of the
// backups. A typical test writes source files, picks a folder with choose(), runs backUp(), which
// waits for the end of the run and its toast, and then reads the result from disk. One test calls
// the database snapshot directly while other connections hold transactions. The remaining ones
// cover refusals, restore, conversion and the page's registration.
void registerPages_settings(PageRegistry& registry);

namespace {

using facadetest::fakeEngine;

class BackupPageTest : public settingstest::SettingsPageTest {
 protected:
  // The page finds its source folder through the logged-in user, so the name given here and the
  // last part of userFolder() must agree.
  void adjustEngine(EngineApi& api) override {
    api.GetLoginedUser = [](Kelm_UserInfo* user) {
      if (!user) return -1;
      *user = Kelm_UserInfo{};
      std::snprintf(user->Name, sizeof user->Name, "%s", "operator");
      return 1;
    };
  }
  QString userFolder() const { return m_home.filePath("data/users/operator"); }
  // Makes the parent folders too. A failed assertion returns from this helper only: the failure is
  // recorded, but the calling test goes on.
  static void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The marker tells a file that cannot be opened from an empty one.
  static QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // A database in write-ahead mode with one row still only in its log.
  static void makeDatabase(const QString& path, const QString& connection) {
    {
      // The handles end with this block, but the named connection stays registered and open.
      // Closing the last connection would write the log back into the file, and the row would no
      // longer be in the log alone. The caller removes the connection when it is done.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
      db.setDatabaseName(path);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL"));
      // Turns off the automatic write-back, which could otherwise move the row out of the log.
      ASSERT_TRUE(q.exec("PRAGMA wal_autocheckpoint=0"));
      ASSERT_TRUE(q.exec("CREATE TABLE tours(name TEXT)"));
      ASSERT_TRUE(q.exec("INSERT INTO tours VALUES('Lobby')"));
    }
  }
  // A database that cannot be opened and one without rows both give an empty list.
  static QStringList rows(const QString& path) {
    QStringList names;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
      db.setDatabaseName(path);
      if (db.open()) {
        QSqlQuery q(QStringLiteral("SELECT name FROM tours"), db);
        while (q.next()) names << q.value(0).toString();
      }
    }
    // Qt wants no handle or query left on a connection when it is removed, hence the block above.
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return names;
  }
  static QToolButton* button(CBackupWidget& page, const char* name) {
    return byName<QToolButton>(page, name);
  }
  // Sets both choosers, so the caller need not know which kind the button opens. The path is
  // captured by value because the lambdas stay in the page after this returns. An empty path acts
  // as a cancelled dialog.
  void choose(CBackupWidget& page, const char* browse, const QString& path) {
    page.setFolderChooser([path](QWidget*, const QString&) { return path; });
    page.setFileChooser([path](QWidget*, const QString&) { return path; });
    QTest::mouseClick(button(page, browse), Qt::LeftButton);
  }
  void backUp(CBackupWidget& page) {
    clearToast();
    QTest::mouseClick(button(page, "Backup"), Qt::LeftButton);
    // Both conditions are needed: the run must be over before files are read, and the toast must
    // be up before it is compared. Clearing it first keeps an older message from ending the wait.
    ASSERT_TRUE(kelmtest::waitFor([&] { return !page.backupRunning() && !toast().isEmpty(); }));
  }
};

TEST_F(BackupPageTest, ABackupReplacesEarlierCopiesAndLeavesOtherFilesAlone) {
  // A mix of what is taken and what is not. The top-level ini, xml and db files and the png in
  // maps are copied; the text file, the hidden file, the other subfolder and the gif are left out.
  write(userFolder() + "/config.ini", "[Local]\nA=1\n");
  write(userFolder() + "/DecoderXml.xml", "<new/>");
  write(userFolder() + "/notes.txt", "not backed up");
  write(userFolder() + "/.hidden.xml", "hidden");
  write(userFolder() + "/logs/old.xml", "a subfolder");
  write(userFolder() + "/maps/floor.png", "png");
  write(userFolder() + "/maps/floor.gif", "gif");
  makeDatabase(userFolder() + "/tours.db", "live");
  const QString target = m_home.filePath("backup");
  write(target + "/DecoderXml.xml", "<old/>");
  write(target + "/keep.txt", "mine");

  CBackupWidget page;
  page.resize(900, 420);
  page.show();
  choose(page, "BackupBrowse", target);
  backUp(page);
  EXPECT_EQ(toast(), "Backup data succeed");
  EXPECT_EQ(read(target + "/DecoderXml.xml"), "<new/>");
  EXPECT_EQ(read(target + "/config.ini"), "[Local]\nA=1\n");
  EXPECT_EQ(read(target + "/keep.txt"), "mine");
  EXPECT_EQ(read(target + "/maps/floor.png"), "png");
  // The row still in the live database's log is in the copy.
  EXPECT_EQ(rows(target + "/tours.db"), QStringList{"Lobby"});
  // Kept open until here so that the backup met a database in use.
  QSqlDatabase::removeDatabase("live");
  // The log file is on the list because its row is already inside the copied database, which has
  // to be complete by itself.
  const QStringList absent{"notes.txt", ".hidden.xml", "logs", "maps/floor.gif", "tours.db-wal"};
  for (const QString& name : absent)
    EXPECT_FALSE(QFileInfo::exists(target + "/" + name)) << name.toStdString();
  // Hidden names are searched too, so no temporary file may remain under either kind of name.
  EXPECT_TRUE(QDir(target).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
  widgettest::saveScreenshot(page);
}

// Files larger than one read, and files with permissions of their own, come
// out as they were, in a backup folder on this file system and on another
// one (a memory file system), where the kernel cannot copy between the two
// and the bytes pass through the program.
TEST_F(BackupPageTest, CopiesHoldTheSourcesBytesAndPermissionsOnAnyFileSystem) {
  // The extra 17 bytes keep the size from being a multiple of any usual buffer, so the last read
  // is a short one.
  QByteArray large(3 * 1024 * 1024 + 17, Qt::Uninitialized);
  // The byte follows from its position: 0, 1, 2 at the start and 129 at index 127. A copy of the
  // right length with a stretch of zeros in it would therefore differ.
  for (qsizetype i = 0; i < large.size(); ++i) large[i] = char((i * 131) >> 7);
  write(userFolder() + "/DecoderXml.xml", large);
  write(userFolder() + "/config.ini", "[Local]\n");
  write(userFolder() + "/maps/floor.png", "png");
  // Owner-only access differs from what a new file gets under a usual umask, so a copy that merely
  // created its file would be noticed.
  const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
  ASSERT_TRUE(QFile::setPermissions(userFolder() + "/config.ini", own));
  QTemporaryDir memory(QStringLiteral("/dev/shm/backup-test-XXXXXX"));
  const struct {
    const char* name;
    QString target;
  } cases[] = {{"this file system", m_home.filePath("backup")},
               {"a memory file system", memory.isValid() ? memory.path() : QString()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.target.isEmpty() || !QDir().mkpath(c.target)) {
      // A machine without the memory file system fails the test, but the loop goes on, so the
      // other case still reports its own result.
      ADD_FAILURE() << "no folder for the backup";
      continue;
    }
    write(c.target + "/DecoderXml.xml", "an earlier, shorter copy");
    CBackupWidget page;
    choose(page, "BackupBrowse", c.target);
    backUp(page);
    EXPECT_EQ(toast(), "Backup data succeed");
    // Compared inside EXPECT_TRUE, so a mismatch prints the short message and not megabytes of
    // data.
    EXPECT_TRUE(read(c.target + "/DecoderXml.xml") == large) << "the large file differs";
    EXPECT_EQ(read(c.target + "/config.ini"), "[Local]\n");
    // QFile::permissions() also reports the current user's bits, so the two files are compared
    // with each other and not with own.
    EXPECT_EQ(QFile::permissions(c.target + "/config.ini"), QFile::permissions(userFolder() + "/config.ini"));
    EXPECT_EQ(read(c.target + "/maps/floor.png"), "png");
    EXPECT_TRUE(QDir(c.target).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

TEST_F(BackupPageTest, WhatCannotBeCopiedIsReportedAndLeavesTheEarlierCopy) {
  const QString target = m_home.filePath("backup");
  // broken.db fails in both cases, so the second shows how two failures are joined in one message.
  const struct {
    const char* name;
    bool mapsBlocked;  // a file where the backup's maps folder goes
    QString toast;
  } cases[] = {
      {"a database that is not one", false, "Backup data failed: broken.db not copied"},
      {"no maps folder", true, "Backup data failed: broken.db, maps not copied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves a maps folder in the target, where the second needs a plain file of
    // that name, so each case starts without the target.
    QDir(target).removeRecursively();
    write(userFolder() + "/config.ini", "new");
    write(userFolder() + "/broken.db", "this is not a database");
    write(userFolder() + "/maps/floor.png", "png");
    write(target + "/broken.db", "earlier copy");
    if (c.mapsBlocked) write(target + "/maps", "a file");
    CBackupWidget page;
    choose(page, "BackupBrowse", target);
    backUp(page);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(read(target + "/broken.db"), "earlier copy");
    // What could be copied is, whatever failed beside it.
    EXPECT_EQ(read(target + "/config.ini"), "new");
    // With a plain file named maps in the way, no path below it can be opened, which reads as
    // missing.
    EXPECT_EQ(read(target + "/maps/floor.png"), c.mapsBlocked ? "<missing>" : "png");
    EXPECT_TRUE(QDir(target).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
  }
  // No maps in the user folder still gives an empty maps folder.
  QDir(userFolder() + "/maps").removeRecursively();
  QDir(target).removeRecursively();
  QDir().mkpath(target);
  // broken.db is still in the user folder, so this run is not free of failures either; only the
  // maps folder is checked.
  CBackupWidget page;
  choose(page, "BackupBrowse", target);
  backUp(page);
  EXPECT_TRUE(QFileInfo(target + "/maps").isDir());
}

// A database copied while other connections use it holds exactly the rows
// committed when the copy began, whether the file alone holds them (the log
// written back first) or an older reader keeps part of the log unwritten.
TEST_F(BackupPageTest, ADatabaseCopyHoldsWhatWasCommittedWhileOthersUseIt) {
  const struct {
    const char* name;
    const char* journal;
    bool olderReader;  // a reader began before the second row
    bool openWrite;    // a third row inserted but not committed
  } cases[] = {
      {"log only", "WAL", false, false},
      {"an older reader", "WAL", true, false},
      {"a writer in a transaction", "WAL", false, true},
      {"older reader and writer", "WAL", true, true},
      {"rollback journal, a writer in a transaction", "DELETE", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = m_home.filePath("live.db");
    const QString copy = m_home.filePath("copy/live.db");
    // The log and shared-memory files go as well, since those left by one case must not sit beside
    // the next case's new database.
    for (const QString& path : {source, source + "-wal", source + "-shm", copy}) QFile::remove(path);
    QDir().mkpath(QFileInfo(copy).path());
    {
      QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
      QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
      writer.setDatabaseName(source);
      reader.setDatabaseName(source);
      ASSERT_TRUE(writer.open() && reader.open());
      QSqlQuery w(writer);
      ASSERT_TRUE(w.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(c.journal)));
      // Keeps the rows in the log until the snapshot deals with them; in the DELETE case there is
      // no such log and this changes nothing.
      ASSERT_TRUE(w.exec("PRAGMA wal_autocheckpoint=0"));
      ASSERT_TRUE(w.exec("CREATE TABLE tours(name TEXT)"));
      ASSERT_TRUE(w.exec("INSERT INTO tours VALUES('Lobby')"));
      QSqlQuery r(reader);
      // Beginning a transaction does not yet fix what the reader sees; SQLite does that at the
      // first read. The SELECT therefore has to run before the second row goes in, or the reader
      // would not be an older one.
      if (c.olderReader) {
        ASSERT_TRUE(reader.transaction());
        ASSERT_TRUE(r.exec("SELECT count(*) FROM tours") && r.next());
      }
      // Outside an explicit transaction, so it is committed at once and must be in the copy.
      ASSERT_TRUE(w.exec("INSERT INTO tours VALUES('Gate')"));
      if (c.openWrite) {
        // The third row stays pending during the snapshot and must not appear in the copy.
        ASSERT_TRUE(writer.transaction());
        ASSERT_TRUE(w.exec("INSERT INTO tours VALUES('uncommitted')"));
      }
      // Runs with the transactions above still open and must succeed in every case. In DELETE mode
      // a writer with a pending insert still lets others read, so the copy need not wait for it.
      EXPECT_TRUE(BackupCopy::snapshotDatabase(source, copy));
      if (c.openWrite) writer.rollback();
      if (c.olderReader) {
        // Ends the SELECT before the commit, as a statement still active would keep its read lock.
        r.finish();
        reader.commit();
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    // Exactly the two committed rows, in the order of insertion, whichever transactions were open.
    EXPECT_EQ(rows(copy), (QStringList{"Lobby", "Gate"}));
    EXPECT_FALSE(QFileInfo::exists(copy + ".tmp"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verify"));
      db.setDatabaseName(copy);
      ASSERT_TRUE(db.open());
      // Matching rows do not prove the file's structure; this check gives the single row "ok" when
      // it finds no damage.
      QSqlQuery q(QStringLiteral("PRAGMA integrity_check"), db);
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.value(0).toString(), "ok");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("verify"));
  }
}

TEST_F(BackupPageTest, BackupAndRestoreRefuseWhatTheyCannotUse) {
  const QString target = m_home.filePath("backup");
  QDir().mkpath(target);
  // A chosen folder that does not exist gets the same message as no choice at all, so the page
  // does not create it. With a valid target, a missing user folder has a message of its own.
  const struct {
    const char* name;
    const char* browse;
    const char* action;
    QString path;  // chosen
    bool userFolder;
    QString toast;
  } cases[] = {
      {"no backup folder", "BackupBrowse", "Backup", "", true, "please select file path"},
      {"backup folder gone", "BackupBrowse", "Backup", m_home.filePath("gone"), true,
       "please select file path"},
      {"no user folder", "BackupBrowse", "Backup", target, false, "User data folder does not exist"},
      {"no recovery folder", "RecoveryBrowse", "Recovery", "", true, "please select file path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(userFolder()).removeRecursively();
    if (c.userFolder) write(userFolder() + "/config.ini", "x");
    CBackupWidget page;
    choose(page, c.browse, c.path);
    clearToast();
    QTest::mouseClick(button(page, c.action), Qt::LeftButton);
    // The wait from backUp() is repeated because that helper presses Backup only, and the last
    // case presses Recovery.
    ASSERT_TRUE(kelmtest::waitFor([&] { return !page.backupRunning() && !toast().isEmpty(); }));
    EXPECT_EQ(toast(), c.toast);
  }
}

TEST_F(BackupPageTest, APathWithAQuoteIsRefusedAndACancelledChooserEmptiesItsField) {
  CBackupWidget page;
  // The two arrays are paired by index: each Browse button fills the field at the same position.
  const char* browses[] = {"BackupBrowse", "RecoveryBrowse", "RecordBrowse", "AviBrowse"};
  const char* fields[] = {"BackupPath", "RecoveryPath", "RecordFile", "AviPath"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(fields[i]);
    auto* field = byName<QLineEdit>(page, fields[i]);
    // The field cannot be typed in, so a path gets there through the chooser, where the quote is
    // checked.
    EXPECT_FALSE(field->isEnabled());
    choose(page, browses[i], "/srv/ok");
    EXPECT_EQ(field->text(), "/srv/ok");
    clearToast();
    // A refused path leaves the earlier choice standing, unlike the cancelled dialog below, which
    // clears it.
    choose(page, browses[i], "/srv/o'clock");
    EXPECT_EQ(toast(), "path name can't contains American single quotes!");
    EXPECT_EQ(field->text(), "/srv/ok");
    choose(page, browses[i], "");
    EXPECT_EQ(field->text(), "");
  }
}

TEST_F(BackupPageTest, RestoreEndsTheProgramOnlyWhenTheToolStarted) {
  write(userFolder() + "/config.ini", "x");
  // The version file's name is not the executable's: the tool waits for
  // the lock the running executable holds.
  write(m_home.filePath("version.txt"), "[info]\nappname=Another\n");
  const QString backup = m_home.filePath("backup");
  QDir().mkpath(backup);
  // The answer and the launcher's result vary separately: only Yes with a started tool ends the
  // program, and No never reaches the launcher.
  const struct {
    const char* name;
    int answer;  // 0 Yes, 1 No
    bool starts;
    bool launched;
    bool quits;
    QString toast;
  } cases[] = {
      {"No", 1, true, false, false, ""},
      {"tool missing", 0, false, true, false, "Restore tool can not start"},
      {"tool started", 0, true, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CBackupWidget page;
    QStringList launched;
    bool quit = false;
    page.setLauncher([&](const QString& program, const QStringList& arguments) {
      launched << program << arguments;
      return c.starts;
    });
    page.setQuit([&] { quit = true; });
    choose(page, "RecoveryBrowse", backup);
    clearToast();
    // Set up before the click, because the click returns only after the question has been
    // answered; the checks below rely on that and do not wait.
    widgettest::whenModal([&](QWidget* box) {
      if (auto* message = qobject_cast<CMessageBox*>(box))
        widgettest::saveScreenshot(*message->messageFrame(), QStringLiteral("-question"));
      const auto buttons = box->findChildren<QAbstractButton*>();
      // Returning with the click ends the search, so the button list is not touched after the box
      // has been answered.
      for (QAbstractButton* b : buttons)
        if (b->text() == (c.answer == 0 ? "Yes" : "No")) return b->click();
    });
    QTest::mouseClick(button(page, "Recovery"), Qt::LeftButton);
    // The tool is expected beside the running executable, followed by the backup folder, the user
    // folder and the application's name. That name must not be Another, the one in the version
    // file.
    if (c.launched) {
      EXPECT_EQ(launched, (QStringList{QCoreApplication::applicationDirPath() + "/norvdesk-restore", backup,
                                       userFolder(), QCoreApplication::applicationName()}));
    } else {
      EXPECT_TRUE(launched.isEmpty());
    }
    EXPECT_EQ(quit, c.quits);
    EXPECT_EQ(toast(), c.toast);
  }
}

TEST_F(BackupPageTest, ConversionChecksTheFileAndTheFolderThenAsksTheEngine) {
  const QString avi = m_home.filePath("avi");
  QDir().mkpath(avi);
  // The extension is matched by case, so .H264 is refused. The test creates no recording, so the
  // accepted case shows that the file's name is checked and not its existence.
  const struct {
    const char* name;
    QString file;
    QString folder;
    QString toast;
  } cases[] = {
      {"capital extension", "/rec/ch01_0930.H264", avi, "Please select record file format in h264 or h265"},
      {"no file", "", avi, "Please select record file format in h264 or h265"},
      {"no folder", "/rec/ch01_0930.h265", "", "please select file path"},
      {"folder gone", "/rec/ch01_0930.h265", m_home.filePath("gone"), "Directory does not exist"},
      {"converted", "/rec/ch01_0930.h265", avi, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CBackupWidget page;
    choose(page, "RecordBrowse", c.file);
    choose(page, "AviBrowse", c.folder);
    clearToast();
    // Takes earlier calls off the record, so the count below concerns this click.
    fakeEngine().takeCalls();
    QTest::mouseClick(button(page, "Convert"), Qt::LeftButton);
    EXPECT_EQ(toast(), c.toast);
    // An empty toast stands for an accepted request: the engine is asked exactly once then, and
    // not at all after a refusal. The same engine call serves h265 files.
    EXPECT_EQ(fakeEngine().callsOf("ChangedRecordFormatFromH264ToAVI").size(), c.toast.isEmpty() ? 1u : 0u);
  }
  // The recording's folder and extension are dropped and its base name is kept, so ch01_0930.h265
  // becomes ch01_0930.avi in the chosen folder.
  EXPECT_EQ(CBackupWidget::aviPath("D:/rec/ch01_0930.h265", "E:/avi"), "E:/avi/ch01_0930.avi");
  // No conversion is started on this page: it only has to exist to receive the global signal and
  // show the message.
  CBackupWidget page;
  emit CGlobalLogic::Instance()->emitConverSuccess();
  EXPECT_EQ(toast(), "Convert finish");
}

TEST_F(BackupPageTest, ThePageIsRegisteredWithoutARight) {
  PageRegistry registry;
  registerPages_settings(registry);
  const auto info = registry.info(FunctionPageId::Backup);
  // Fatal on purpose, as the next line reads through the optional.
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->right, UserRight::None);
  // create() hands over a plain pointer, and the unique_ptr takes ownership so the page is deleted
  // when the test ends.
  std::unique_ptr<QWidget> page(registry.create(FunctionPageId::Backup));
  EXPECT_EQ(page->objectName(), "MainWidget_CBackupWidget");
}

}  // namespace
