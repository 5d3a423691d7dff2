// A restore puts the backup's files into the user folder byte for byte and
// touches nothing when a check or a copy fails; the executable waits for the
// program's lock and leaves a marker when it cannot restore.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "RestoreRun.h"
#include "WaitFor.h"
#include "kelmconf/RestoreMarker.h"
#include "kelmconf/RunStatusFile.h"

namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(data);
}

// A data root with one user, alice, holding the files a backup replaces,
// and a backup of other contents beside it.
class BackupRestore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    ASSERT_TRUE(m_backupDir.isValid());
    put(user("config.ini"), "old config");
    put(user("devices.xml"), "<old/>");
    put(user("store.db"), "old db");
    put(user("store.db-wal"), "old journal");
    put(user("store.db-shm"), "old shared");
    put(user("own.xml"), "only in the user folder");
    put(user("maps/floor.png"), "old picture");

    put(backup("config.ini"), "new config");
    put(backup("devices.xml"), "<new/>");
    put(backup("store.db"), QByteArray("new db\0with a zero", 18));
    put(backup("maps/floor.png"), "new picture");
    put(backup("maps/hall.jpg"), "another picture");
    put(backup("notes.txt"), "not a settings file");
    put(backup("sub/inner.ini"), "not top level");
  }

  QString users() const { return m_root.path() + "/data/users"; }
  QString user(const QString& name = QString()) const {
    return users() + "/alice" + (name.isEmpty() ? QString() : "/" + name);
  }
  QString backup(const QString& name = QString()) const {
    return m_backupDir.path() + (name.isEmpty() ? QString() : "/" + name);
  }
  // The user folder's files the backup would replace, as they stand.
  QList<QByteArray> originals() const {
    return {contents(user("config.ini")), contents(user("devices.xml")), contents(user("store.db")),
            contents(user("store.db-wal")), contents(user("maps/floor.png"))};
  }
  const QList<QByteArray> kOriginals = {"old config", "<old/>", "old db", "old journal", "old picture"};

  void expectNoTemporaries() const {
    for (const QString& folder : {user(), user("maps")})
      EXPECT_TRUE(QDir(folder).entryList({"*.restore-tmp"}, QDir::AllEntries | QDir::Hidden).isEmpty())
          << folder.toStdString();
  }

  QTemporaryDir m_root;
  QTemporaryDir m_backupDir;
};

TEST_F(BackupRestore, RestoreMakesTheUserFolderEqualToTheBackup) {
  const RestoreRun::Result result = RestoreRun::run(m_root.path(), backup(), user());
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  for (const char* name : {"config.ini", "devices.xml", "store.db", "maps/floor.png", "maps/hall.jpg"})
    EXPECT_EQ(contents(user(name)), contents(backup(name))) << name;
  // The old journal would be replayed over the restored database.
  EXPECT_FALSE(QFile::exists(user("store.db-wal")));
  EXPECT_FALSE(QFile::exists(user("store.db-shm")));
  // Only the settings kinds at the top and the pictures come across.
  EXPECT_FALSE(QFile::exists(user("notes.txt")));
  EXPECT_FALSE(QFile::exists(user("sub")));
  EXPECT_FALSE(QFile::exists(user("inner.ini")));
  EXPECT_EQ(contents(user("own.xml")), "only in the user folder");
  expectNoTemporaries();
  EXPECT_EQ(result.restored.size(), 5);
}

// Every refusal leaves the user folder exactly as it was.
TEST_F(BackupRestore, RefusalsTouchNothing) {
  QTemporaryDir outside;
  put(outside.path() + "/secret.ini", "someone else's file");
  put(outside.path() + "/elsewhere/config.ini", "x");
  const struct {
    const char* what;
    std::function<QString()> prepare;  // returns the user folder to restore into
  } cases[] = {
      {"a folder outside the users folder", [&] { return outside.path() + "/elsewhere"; }},
      {"a way out through ..",
       [&] {
         return users() + "/alice/../" + QDir(users()).relativeFilePath(outside.path() + "/elsewhere");
       }},
      {"the parent of a user folder", [&] { return user() + "/.."; }},
      {"the users folder itself", [&] { return users(); }},
      {"a user folder that does not exist", [&] { return users() + "/bob"; }},
      {"no user folder", [&] { return QString(); }},
      {"a user folder that is a link",
       [&] {
         QFile::link(user(), users() + "/mallory");
         return users() + "/mallory";
       }},
      {"a settings file in the backup that is a link",
       [&] {
         QFile::remove(backup("config.ini"));
         QFile::link(outside.path() + "/secret.ini", backup("config.ini"));
         return user();
       }},
      {"a picture in the backup that is a link",
       [&] {
         QFile::link(outside.path() + "/secret.ini", backup("maps/secret.png"));
         return user();
       }},
      {"a maps folder in the backup that is a link",
       [&] {
         QDir(backup("maps")).removeRecursively();
         QFile::link(outside.path(), backup("maps"));
         return user();
       }},
      {"a database in the backup that is a folder",
       [&] {
         QDir().mkpath(backup("extra.db"));
         return user();
       }},
      {"a running record plan service",
       [&] {
         RunStatusFile(m_root.path()).write(RecordPlanRunStatus::Running);
         return user();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // fresh files for each case
    const QString target = c.prepare();
    const RestoreRun::Result result = RestoreRun::run(m_root.path(), backup(), target);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(originals(), kOriginals);
    EXPECT_EQ(contents(outside.path() + "/elsewhere/config.ini"), "x");
    EXPECT_EQ(contents(outside.path() + "/secret.ini"), "someone else's file");
    expectNoTemporaries();
    // Undo what the case made.
    QFile::remove(users() + "/mallory");
    QFile::remove(backup("maps/secret.png"));
    QFile::remove(backup("maps"));
    QDir(backup("extra.db")).removeRecursively();
    QFile::remove(backup("config.ini"));
    RunStatusFile(m_root.path()).write(RecordPlanRunStatus::NotStarted);
  }
}

TEST_F(BackupRestore, AFailedCopyLeavesTheOriginals) {
  const struct {
    const char* what;
    std::function<void()> prepare;
  } cases[] = {
      // The pictures come last: the settings files' copies already exist.
      {"the maps folder cannot be made",
       [&] {
         QDir(user("maps")).removeRecursively();
         put(user("maps"), "a file where the folder goes");
       }},
      {"a temporary file cannot be written",
       [&] { put(user("store.db.restore-tmp/blocked"), "a folder where the copy goes"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    const RestoreRun::Result result = RestoreRun::run(m_root.path(), backup(), user());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(contents(user("config.ini")), "old config");
    EXPECT_EQ(contents(user("devices.xml")), "<old/>");
    EXPECT_EQ(contents(user("store.db")), "old db");
    EXPECT_EQ(contents(user("store.db-wal")), "old journal");
    EXPECT_FALSE(QFile::exists(user("config.ini.restore-tmp")));
    EXPECT_FALSE(QFile::exists(user("devices.xml.restore-tmp")));
    QFile::remove(user("maps"));
    QDir(user("store.db.restore-tmp")).removeRecursively();
    put(user("maps/floor.png"), "old picture");
  }
}

// A rename step that fails from the n-th call on (for `failing` calls), as a
// full disk, a file held open elsewhere or a vanished folder would.
struct FailingRename {
  int failAt = 0;
  int failing = 1;
  int calls = 0;
  RenameJournal::Step step() {
    return [this](const QString& from, const QString& to) {
      ++calls;
      if (calls >= failAt && calls < failAt + failing) return false;
      return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
  }
};

// A restore is all or nothing: whichever rename fails, every original is
// back in its place with its journal, and nothing of the restore is left.
TEST_F(BackupRestore, EveryFailedRenameLeavesTheUserFolderAsItWas) {
  const struct {
    const char* what;
    bool userHasMaps;
  } folders[] = {{"a user folder with maps", true}, {"a user folder without maps", false}};
  for (const auto& f : folders) {
    SCOPED_TRACE(f.what);
    bool succeeded = false;
    int failAt = 1;
    for (; failAt < 100 && !succeeded; ++failAt) {
      SCOPED_TRACE(testing::Message() << "rename " << failAt << " fails");
      SetUp();
      if (!f.userHasMaps) { ASSERT_TRUE(QDir(user("maps")).removeRecursively()); }
      FailingRename rename{failAt};
      const RestoreRun::Result result = RestoreRun::run(m_root.path(), backup(), user(), rename.step());
      if (rename.calls < failAt) {
        // Every rename came before this one: the whole restore.
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(contents(user("store.db")), contents(backup("store.db")));
        EXPECT_EQ(contents(user("maps/hall.jpg")), contents(backup("maps/hall.jpg")));
        EXPECT_FALSE(QFile::exists(user("store.db-wal")));
        succeeded = true;
        continue;
      }
      EXPECT_FALSE(result.ok);
      EXPECT_TRUE(result.error.startsWith("cannot replace")) << result.error.toStdString();
      EXPECT_TRUE(result.restored.isEmpty());
      EXPECT_EQ(contents(user("config.ini")), "old config");
      EXPECT_EQ(contents(user("devices.xml")), "<old/>");
      EXPECT_EQ(contents(user("store.db")), "old db");
      EXPECT_EQ(contents(user("store.db-wal")), "old journal");
      EXPECT_EQ(contents(user("store.db-shm")), "old shared");
      EXPECT_EQ(contents(user("own.xml")), "only in the user folder");
      if (f.userHasMaps) {
        EXPECT_EQ(contents(user("maps/floor.png")), "old picture");
        EXPECT_FALSE(QFile::exists(user("maps/hall.jpg")));
      } else {
        EXPECT_FALSE(QFile::exists(user("maps"))) << "the maps folder the restore made";
      }
      expectNoTemporaries();
      for (const QString& folder : {user(), user("maps")})
        EXPECT_TRUE(QDir(folder).entryList({"*.restore-old"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
    EXPECT_TRUE(succeeded);
    // Each file, the database's journal included, was moved at least once.
    EXPECT_GT(failAt, 5);
  }
}

// When even the way back fails, the originals are kept aside, never deleted,
// the failure says so, and the next restore refuses to move them again.
TEST_F(BackupRestore, OriginalsThatCannotBePutBackAreKeptAside) {
  // The fourth rename (devices.xml into place) and every rename after it fail:
  // the way back cannot move anything.
  FailingRename rename{4, 1000};
  const RestoreRun::Result result = RestoreRun::run(m_root.path(), backup(), user(), rename.step());
  ASSERT_FALSE(result.ok);
  EXPECT_TRUE(result.error.contains("could not be put back")) << result.error.toStdString();
  EXPECT_TRUE(result.error.contains(".restore-old")) << result.error.toStdString();
  EXPECT_EQ(contents(user("config.ini.restore-old")), "old config");
  EXPECT_EQ(contents(user("devices.xml.restore-old")), "<old/>");
  EXPECT_EQ(contents(user("store.db")), "old db");
  EXPECT_EQ(contents(user("store.db-wal")), "old journal");

  const RestoreRun::Result again = RestoreRun::run(m_root.path(), backup(), user());
  EXPECT_FALSE(again.ok);
  EXPECT_TRUE(again.error.contains("an earlier restore left")) << again.error.toStdString();
  EXPECT_EQ(contents(user("config.ini.restore-old")), "old config");
  EXPECT_EQ(contents(user("devices.xml.restore-old")), "<old/>");
  EXPECT_EQ(contents(user("store.db")), "old db");
  expectNoTemporaries();
}

// The executable, as the backup page starts it.
class BackupRestoreProgram : public BackupRestore {
 protected:
  // The page's name for the program, which need not be the executable's.
  static constexpr const char* kApp = "Another";

  std::unique_ptr<QProcess> start(const QStringList& args, int lockWaitMs = -1) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NORVDESK_HOME", m_root.path());
    env.insert("NORVDESK_TEST_NO_RESTART", "1");
    if (lockWaitMs >= 0) env.insert("NORVDESK_RESTORE_LOCK_WAIT_MS", QString::number(lockWaitMs));
    process->setProcessEnvironment(env);
    process->start(qEnvironmentVariable("KELM_BUILD_DIR") + "/app/norvdesk-restore", args);
    EXPECT_TRUE(process->waitForStarted());
    return process;
  }
  int finish(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(int(kelmtest::kGenerous.count())));
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
  QString lockPath() const { return m_root.path() + "/Norvdesk.lock"; }
  QString marker() const { return RestoreMarker::path(m_root.path()); }
};

TEST_F(BackupRestoreProgram, RestoresOnceTheProgramHasClosed) {
  QLockFile program(lockPath());
  ASSERT_TRUE(program.tryLock(0));
  put(marker(), "an earlier failure");
  auto tool = start({backup(), user(), kApp});
  tool->setReadChannel(QProcess::StandardError);
  QByteArray said;
  ASSERT_TRUE(kelmtest::waitFor([&] {
    tool->waitForReadyRead(10);
    said += tool->readAllStandardError();
    return said.contains("waiting for") || tool->state() == QProcess::NotRunning;
  }));
  ASSERT_TRUE(said.contains("waiting for")) << said.toStdString();
  EXPECT_EQ(originals(), kOriginals);  // nothing happens while the program runs
  program.unlock();
  EXPECT_EQ(finish(*tool), 0);
  EXPECT_EQ(contents(user("store.db")), contents(backup("store.db")));
  EXPECT_EQ(contents(user("maps/hall.jpg")), contents(backup("maps/hall.jpg")));
  EXPECT_FALSE(QFile::exists(marker()));
  // The lock is free again for the program it starts.
  QLockFile again(lockPath());
  EXPECT_TRUE(again.tryLock(0));
}

TEST_F(BackupRestoreProgram, FailuresKeepTheOriginalsAndLeaveAMarker) {
  QLockFile program(lockPath());
  const struct {
    const char* what;
    QStringList args;
    bool holdLock;
    int exitCode;
  } cases[] = {
      {"the program does not close", {backup(), user(), kApp}, true, 3},
      {"a user folder outside the users folder", {backup(), m_backupDir.path(), kApp}, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(marker());
    if (c.holdLock) { ASSERT_TRUE(program.tryLock(0)); }
    auto tool = start(c.args, 50);
    EXPECT_EQ(finish(*tool), c.exitCode);
    if (c.holdLock) program.unlock();
    EXPECT_EQ(originals(), kOriginals);
    EXPECT_FALSE(contents(marker()).isEmpty());
    EXPECT_TRUE(contents(m_root.path() + "/ErrorLog/restore.txt").contains("restore failed"));
  }
}

TEST_F(BackupRestoreProgram, BadArgumentsOnlyTellHowToCallIt) {
  const QList<QStringList> calls = {
      {}, {backup(), user()}, {backup(), user(), "../bin/sh"}, {backup(), user(), ""}};
  for (const QStringList& args : calls) {
    SCOPED_TRACE(args.join(' ').toStdString());
    auto tool = start(args);
    EXPECT_EQ(finish(*tool), 64);
    EXPECT_EQ(originals(), kOriginals);
    EXPECT_FALSE(QFile::exists(marker()));
  }
}

}  // namespace
