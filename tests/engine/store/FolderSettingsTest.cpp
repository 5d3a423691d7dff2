// The engine's folders and local values from config.ini, through the path
// exports and the data centre.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "EngineFixture.h"
#include "kelmconf/IniFile.h"

using storetest::EngineFixture;

namespace {
class FolderSettingsTest : public EngineFixture {
 protected:
  IniFile userIni() { return IniFile(userFolder("admin") + "/config.ini"); }
  void loginAdmin() { ASSERT_EQ(login("admin", ""), 1); }
};

// The folders are made by their writers when they first write (a snapshot,
// a download, an alarm record), where the settings say: nothing is made at
// the data root's top before the login, nor in the user's folder at it.
TEST_F(FolderSettingsTest, MissingPathKeysGiveTheUserFoldersWhichOnlyTheirWritersMake) {
  loginAdmin();
  char buffer[512];
  ASSERT_EQ(Kelm_Client_GetCapturePath(buffer, sizeof buffer), 1);
  EXPECT_EQ(QString::fromUtf8(buffer), userFolder("admin") + "/pictures");
  ASSERT_EQ(Kelm_Client_GetDownloadPath(buffer, sizeof buffer), 1);
  EXPECT_EQ(QString::fromUtf8(buffer), userFolder("admin") + "/downloads");
  ASSERT_EQ(Kelm_Client_AlarmRecordPath(buffer, false), 1);
  EXPECT_EQ(QString::fromUtf8(buffer), userFolder("admin") + "/AlarmRecord");
  for (const char* folder : {"/pictures", "/downloads", "/AlarmRecord"}) {
    EXPECT_FALSE(QFileInfo::exists(userFolder("admin") + folder)) << folder;
    EXPECT_FALSE(QFileInfo::exists(home() + folder)) << folder << " at the data root's top";
  }
  CDataCenter* dc = CDataCenter::current();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->folders().writableFolder(FolderSettings::Folder::Capture), userFolder("admin") + "/pictures");
  EXPECT_TRUE(QFileInfo(userFolder("admin") + "/pictures").isDir()) << "made for its first writer";
}

TEST_F(FolderSettingsTest, PathKeysAreReadAtLoginAndWrittenBySetters) {
  QDir().mkpath(userFolder("admin"));
  ASSERT_TRUE(userIni().setValue("path", "capturepath", QString("/srv/snaps")));
  loginAdmin();
  char buffer[512];
  ASSERT_EQ(Kelm_Client_GetCapturePath(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "/srv/snaps") << "group and key names match without case";

  EXPECT_EQ(Kelm_Client_SetDownloadPath("/srv/down"), 1);
  EXPECT_EQ(userIni().value("Path", "DownloadPath"), "/srv/down");
  EXPECT_FALSE(QFileInfo("/srv/down").exists()) << "a setter creates no folder";
  std::strcpy(buffer, "/srv/records");
  EXPECT_EQ(Kelm_Client_RecordPath(buffer, true), 1);
  EXPECT_EQ(userIni().value("Path", "RecordPath"), "") << "kept in memory until the next save";
  EXPECT_EQ(Kelm_Client_SetCapturePath("/srv/snaps2"), 1);
  EXPECT_EQ(userIni().value("Path", "RecordPath"), "/srv/records");
  EXPECT_EQ(userIni().value("Path", "CapturePath"), "/srv/snaps2");
}

TEST_F(FolderSettingsTest, BadArgumentsAndShortBuffers) {
  loginAdmin();
  EXPECT_EQ(Kelm_Client_SetCapturePath(nullptr), -1);
  EXPECT_EQ(Kelm_Client_GetCapturePath(nullptr, 10), -1);
  char small[8];
  EXPECT_EQ(Kelm_Client_GetCapturePath(small, 0), -1);
  std::memset(small, 'x', sizeof small);
  ASSERT_EQ(Kelm_Client_SetCapturePath("/a/very/long/folder"), 1);
  ASSERT_EQ(Kelm_Client_GetCapturePath(small, sizeof small), 1);
  EXPECT_STREQ(small, "/a/very") << "cut and always zero-terminated";
  EXPECT_EQ(Kelm_Client_RecordPath(nullptr, false), 0);
  char empty[KELM_FOLDER_BUFFER_SIZE] = {};
  EXPECT_EQ(Kelm_Client_AlarmRecordPath(empty, true), 0) << "an empty folder is not taken";
}

TEST_F(FolderSettingsTest, FluencyLevelIsKeptWithinItsRange) {
  QDir().mkpath(userFolder("admin"));
  struct Case {
    const char* value;
    int expected;
  };
  const Case cases[] = {{"0", 1}, {"-3", 1}, {"1", 1},   {"5", 5},
                        {"7", 7}, {"9", 7},  {"abc", 4}, {nullptr, 4}};
  for (const Case& c : cases) {
    if (c.value)
      ASSERT_TRUE(userIni().setValue("Local", "FluencyLevel", QString(c.value)));
    else
      ASSERT_TRUE(userIni().removeKey("Local", "FluencyLevel"));
    restartEngine();
    loginAdmin();
    EXPECT_EQ(CDataCenter::current()->folders().fluencyLevel(), c.expected)
        << (c.value ? c.value : "missing");
  }
}

TEST_F(FolderSettingsTest, AutoSyncSystemTimeDefaultsToTrue) {
  EXPECT_TRUE(CDataCenter::current()->autoSyncSystemTime());
  ASSERT_TRUE(IniFile(home() + "/config.ini").setValue("Local", "AutoSyncSystemTime", false));
  EXPECT_FALSE(CDataCenter::current()->autoSyncSystemTime()) << "read at each call";
}
}  // namespace
