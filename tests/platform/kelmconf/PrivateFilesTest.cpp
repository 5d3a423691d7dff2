// The data folders and the files that hold passwords or address books are
// the user's alone, whatever the umask: made so, and set so again on an
// existing data root, which is itself left as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kelmconf/IniFile.h"
#include "kelmconf/PrivateFiles.h"

namespace {

int modeOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}

class PrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    // The usual umask, which makes files readable by every local user.
    m_umask = ::umask(022);
    m_oldHome = qgetenv("NORVDESK_HOME");
    qputenv("NORVDESK_HOME", m_dir.path().toUtf8());
  }
  void TearDown() override {
    ::umask(m_umask);
    if (m_oldHome.isEmpty())
      qunsetenv("NORVDESK_HOME");
    else
      qputenv("NORVDESK_HOME", m_oldHome);
  }
  QString path(const QString& name) const { return m_dir.filePath(name); }
  // A file as an earlier version left it: readable by everyone.
  void writeOpen(const QString& name, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path(name)).absolutePath());
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), 0644), 0);
  }

  QTemporaryDir m_dir;
  mode_t m_umask = 0;
  QByteArray m_oldHome;
};

}  // namespace

TEST_F(PrivateFilesTest, EveryFolderMadeIsTheOwnersAlone) {
  ASSERT_TRUE(QDir().mkpath(path("open")));
  ASSERT_EQ(::chmod(QFile::encodeName(path("open")).constData(), 0755), 0);
  ASSERT_TRUE(PrivateFiles::makeFolder(path("data/users/admin")));
  for (const char* folder : {"data", "data/users", "data/users/admin"})
    EXPECT_EQ(modeOf(path(folder)), 0700) << folder;
  ASSERT_TRUE(PrivateFiles::makeFolder(path("open/inner")));
  EXPECT_EQ(modeOf(path("open")), 0755) << "an existing folder (the data root for config.ini) keeps its mode";
  EXPECT_EQ(modeOf(path("open/inner")), 0700);
  EXPECT_FALSE(PrivateFiles::makeFolder(QString()));
  writeOpen("plain");
  EXPECT_FALSE(PrivateFiles::makeFolder(path("plain/below"))) << "a file in the way";
}

TEST_F(PrivateFilesTest, AStoreAndItsJournalsAreTheOwnersAloneAndKeepTheirBytes) {
  PrivateFiles::prepareStore(path("new.db"));
  EXPECT_EQ(modeOf(path("new.db")), 0600);
  EXPECT_EQ(QFileInfo(path("new.db")).size(), 0) << "SQLite takes an empty file as a new database";

  for (const char* name : {"old.db", "old.db-wal", "old.db-shm"}) writeOpen(name, name);
  PrivateFiles::prepareStore(path("old.db"));
  for (const char* name : {"old.db", "old.db-wal", "old.db-shm"}) {
    EXPECT_EQ(modeOf(path(name)), 0600) << name;
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(name)) << name;
  }
  EXPECT_TRUE(PrivateFiles::protectFile(path("missing"))) << "nothing to do";
}

TEST_F(PrivateFilesTest, ConfigFilesAreWrittenForTheOwnerAlone) {
  IniFile fresh(path("fresh/config.ini"));
  ASSERT_TRUE(fresh.setValue("Login", "username", QStringLiteral("admin")));
  EXPECT_EQ(modeOf(path("fresh/config.ini")), 0600);
  EXPECT_EQ(modeOf(path("fresh")), 0700);

  ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
  writeOpen("config.ini", "[Login]\nusername=admin\n");
  IniFile existing(path("config.ini"));
  ASSERT_TRUE(existing.setValue("Login", "password", QStringLiteral("stored")));
  EXPECT_EQ(modeOf(path("config.ini")), 0600);
  EXPECT_EQ(modeOf(m_dir.path()), 0755) << "the data root keeps its mode";
  EXPECT_EQ(existing.value("Login", "username"), "admin");
}

TEST_F(PrivateFilesTest, AnExistingDataRootIsMadePrivateBelowItsRoot) {
  ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
  writeOpen("config.ini");
  writeOpen("data/users/users.db");
  writeOpen("data/users/admin/devices.db-wal");
  writeOpen("data/users/admin/config.ini");
  writeOpen("ErrorLog/Norv_Error_Log_1.txt");
  writeOpen("Records/Local Records/clip.avi");
  for (const char* folder : {"data", "data/users", "data/users/admin", "ErrorLog", "Records"})
    ASSERT_EQ(::chmod(QFile::encodeName(path(folder)).constData(), 0755), 0);
  // A link inside the data folder to a file elsewhere: not followed.
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QString elsewhere = outside.filePath("shared.txt");
  {
    QFile f(elsewhere);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0644), 0);
  ASSERT_TRUE(QFile::link(elsewhere, path("data/link")));

  PrivateFiles::protectDataRoot();

  for (const char* folder : {"data", "data/users", "data/users/admin", "ErrorLog"})
    EXPECT_EQ(modeOf(path(folder)), 0700) << folder;
  for (const char* file : {"config.ini", "data/users/users.db", "data/users/admin/devices.db-wal",
                           "data/users/admin/config.ini", "ErrorLog/Norv_Error_Log_1.txt"})
    EXPECT_EQ(modeOf(path(file)), 0600) << file;
  EXPECT_EQ(modeOf(m_dir.path()), 0755) << "the data root may be the executable's folder";
  EXPECT_EQ(modeOf(path("Records")), 0755) << "recordings are no store";
  EXPECT_EQ(modeOf(elsewhere), 0644);
}
