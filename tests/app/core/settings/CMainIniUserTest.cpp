// The logged-in user's config.ini and its folder.
#include <QDir>
#include <QFileInfo>

#include "SettingsTestSupport.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/IniFile.h"

using settingstest::SettingsTest;

namespace {
class UserSettingsTest : public SettingsTest {
 protected:
  QString userFile() const { return m_dir.filePath(QStringLiteral("data/users/operator/config.ini")); }
  void SetUp() override {
    SettingsTest::SetUp();
    // The login name has to be in the global file before loadData runs, since the path of the
    // user's file follows from it.
    writeGlobal("[Login]\nusername=operator\n");
    CMainIni::loadData();
  }
};
}  // namespace

TEST_F(UserSettingsTest, MissingFileGivesDefaultsAndTheFirstWriteMakesIt) {
  EXPECT_EQ(CMainIni::userFilePath(), userFile());
  EXPECT_FALSE(CMainIni::resumePreview());
  EXPECT_TRUE(CMainIni::autoAddDevice());
  EXPECT_TRUE(CMainIni::showPreviewWhenAlarm());
  EXPECT_TRUE(CMainIni::firstRun());
  EXPECT_TRUE(CMainIni::overWrite());
  EXPECT_EQ(CMainIni::diskReserveSpace(), 5);
  EXPECT_EQ(CMainIni::filePacketTime(), 60);
  EXPECT_EQ(CMainIni::alarmRecordDelayTime(), 10);
  EXPECT_EQ(CMainIni::minLeaveSpace(), 5000u);
  EXPECT_EQ(CMainIni::maxLeaveSpace(), 5000000u);
  EXPECT_EQ(CMainIni::minPackageTime(), 5u);
  EXPECT_EQ(CMainIni::maxPackageTime(), 120u);
  // Reading defaults must leave the disk untouched: after all the getters above there is still no
  // file.
  EXPECT_FALSE(QFileInfo::exists(userFile()));
  // The user's folder is made by hand, so that the first write finds it in place and only the file
  // itself is new.
  QDir().mkpath(QFileInfo(userFile()).path());
  CMainIni::setResumePreview(true);
  CMainIni::setDiskNo(QStringLiteral("/media/a,,/media/b"));
  EXPECT_TRUE(CMainIni::resumePreview());
  EXPECT_EQ(CMainIni::diskNo(), QStringLiteral("/media/a,,/media/b"));
  // Read through a separate IniFile with false as the fallback, so only a true that reached the
  // disk passes.
  EXPECT_TRUE(IniFile(userFile()).boolValue("monitor", "resumepreview", false));
}

TEST_F(UserSettingsTest, LogSavingDaysAndAlarmRowsFollowTheirFloors) {
  struct Case {
    const char* stored;  // nullptr: key missing
    int days;
  };
  // 7 lies below the floor of 30 and reads as 30, while 45 is kept. The order matters: the third
  // case removes the 45 left by the second, so its 30 is the default and not an old value.
  for (const Case c : {Case{"7", 30}, {"45", 45}, {nullptr, 30}, {"junk", 30}}) {
    IniFile ini(userFile());
    if (c.stored)
      ASSERT_TRUE(ini.setValue("System", "LogSavingdays", QString::fromLatin1(c.stored)));
    else
      ASSERT_TRUE(ini.removeKey("System", "LogSavingdays"));
    EXPECT_EQ(CMainIni::logSavingDays(), c.days) << (c.stored ? c.stored : "missing");
  }
  // A negative row count gives the default of 30000, and a count set afterwards comes back the
  // same from both getters.
  ASSERT_TRUE(IniFile(userFile()).setValue("System", "MaxAlarmInfoNum", -1));
  EXPECT_EQ(CMainIni::maxAlarmInfoNum(), 30000);
  CMainIni::setMaxAlarmInfoNum(500);
  EXPECT_EQ(CMainIni::maxAlarmInfoNumShared(), 500);
  EXPECT_EQ(CMainIni::maxAlarmInfoNum(), 500);
}

TEST_F(UserSettingsTest, EmptyLogExportPathGivesTheUserLogFolderAndLeavesTheKeyEmpty) {
  const QString path = CMainIni::logExportPath();
  EXPECT_EQ(path, m_dir.filePath(QStringLiteral("data/users/operator/log")));
  EXPECT_TRUE(QFileInfo(path).isDir());
  // Asking for the path makes the folder but stores nothing, so the key goes on meaning "use the
  // user's log folder".
  EXPECT_FALSE(IniFile(userFile()).contains("Local", "LogExportPath"));
  const QString chosen = m_dir.filePath(QStringLiteral("exports/logs"));
  CMainIni::setLogExportPath(chosen);
  EXPECT_EQ(CMainIni::logExportPath(), chosen);
  EXPECT_TRUE(QFileInfo(chosen).isDir());
}

TEST_F(UserSettingsTest, AUserNameThatIsNotOneFolderNameReachesNoFile) {
  for (const char* name : {"../escaped", "a/b", "..", ""}) {
    // The fixture has already loaded operator, so each name starts from a reset store. The
    // application folder is set again after the reset, before the global file is loaded.
    CMainIni::reset();
    CMainIni::setAppDir(m_dir.path());
    writeGlobal(QByteArray("[Login]\nusername=") + name + "\n");
    CMainIni::loadData();
    EXPECT_TRUE(CMainIni::userFilePath().isEmpty()) << name;
    // Without a user file the setter has nowhere to write, and the getter still gives its default
    // of false.
    CMainIni::setResumePreview(true);
    EXPECT_FALSE(CMainIni::resumePreview()) << name;
    EXPECT_TRUE(CMainIni::logExportPath().isEmpty()) << name;
  }
  // Joined to data/users, the name "../escaped" would lead to data/escaped, so that path must not
  // have appeared.
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("data/escaped"))));
}
