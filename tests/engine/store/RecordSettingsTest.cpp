// The local record settings ([Record] of the user's config.ini) through the
// record-settings exports, and the list format they share with the program.
#include <QDir>
#include <cstring>

#include "EngineFixture.h"
#include "kelmconf/IniFile.h"
#include "store/CRecordPlanSettings.h"
#include "store/IniTextList.h"

using storetest::EngineFixture;

namespace {
// The tests write the user's config.ini first and then restart and log in, so what the exports
// return has come from the file and not from memory left by an earlier session.
class RecordSettingsTest : public EngineFixture {
 protected:
  IniFile userIni() { return IniFile(userFolder("admin") + "/config.ini"); }

  // Writes the [Record] lines, logs in afresh and reads the settings back.
  LocalRecordSettings settingsAfterLogin(const QList<QPair<QString, QString>>& keys) {
    QDir().mkpath(userFolder("admin"));
    // Removing the old file makes a key that is not listed truly missing. With an empty list no
    // file is written at all.
    QFile::remove(userFolder("admin") + "/config.ini");
    if (!keys.isEmpty()) { EXPECT_TRUE(userIni().setValues("Record", keys)); }
    restartEngine();
    EXPECT_EQ(login("admin", ""), 1);
    LocalRecordSettings s;
    // Filled with a pattern so that a field the export forgets to set shows up as 0x5A bytes;
    // zeroed memory would pass for a default of 0.
    std::memset(&s, 0x5A, sizeof s);
    EXPECT_EQ(Kelm_Client_GetRecordSettings(&s), 1);
    return s;
  }

  // Logs in afresh without touching the file.
  LocalRecordSettings settingsAfterLoginKeepingFile() {
    restartEngine();
    EXPECT_EQ(login("admin", ""), 1);
    LocalRecordSettings s;
    std::memset(&s, 0x5A, sizeof s);
    EXPECT_EQ(Kelm_Client_GetRecordSettings(&s), 1);
    return s;
  }

  // Reads only the first DiskCount entries, as UTF-8.
  static QStringList disksOf(const LocalRecordSettings& s) {
    QStringList out;
    for (int i = 0; i < s.DiskCount; ++i) out << QString::fromUtf8(s.Disks[i]);
    return out;
  }
};

TEST_F(RecordSettingsTest, MissingKeysGiveTheSafeDefaults) {
  const LocalRecordSettings s = settingsAfterLogin({});
  EXPECT_EQ(s.LeaveSpace, 5000) << "a missing LeaveSpace keeps 5000 MB free";
  EXPECT_EQ(s.PackageTime, 30);
  EXPECT_EQ(s.IsCover, 0);
  EXPECT_EQ(s.DiskCount, 0);
  // The buffer was filled with 0x5A, so a zero here proves that the export also blanks entries
  // beyond DiskCount.
  EXPECT_EQ(s.Disks[0][0], '\0');
}

TEST_F(RecordSettingsTest, ValuesAreReadBackFromConfigIni) {
  // The second disk is quoted because its name holds a comma; without the quotes it would split in
  // two.
  const LocalRecordSettings s = settingsAfterLogin({{"IsCover", "true"},
                                                    {"LeaveSpace", "12000"},
                                                    {"PackageTime", "15"},
                                                    {"Disks", "/mnt/a, \"/mnt/b, c\", /mnt/d"}});
  EXPECT_EQ(s.IsCover, 1);
  EXPECT_EQ(s.LeaveSpace, 12000);
  EXPECT_EQ(s.PackageTime, 15);
  EXPECT_EQ(disksOf(s), QStringList({"/mnt/a", "/mnt/b, c", "/mnt/d"}));
}

TEST_F(RecordSettingsTest, MalformedValuesGiveTheirDefaults) {
  // "-4" is a readable number but no usable duration, so it gives the default of 30 just as text
  // would.
  const LocalRecordSettings s = settingsAfterLogin(
      {{"IsCover", "maybe"}, {"LeaveSpace", "lots"}, {"PackageTime", "-4"}, {"Disks", "@Invalid()"}});
  EXPECT_EQ(s.IsCover, 0);
  EXPECT_EQ(s.LeaveSpace, 5000);
  EXPECT_EQ(s.PackageTime, 30);
  EXPECT_EQ(s.DiskCount, 0);
}

TEST_F(RecordSettingsTest, SetWritesTheUserFileAndSurvivesARestart) {
  ASSERT_EQ(login("admin", ""), 1);
  LocalRecordSettings s = Kelm_DefaultLocalRecordSettings();
  s.LeaveSpace = 800;
  s.PackageTime = 45;
  s.IsCover = 1;
  s.DiskCount = 2;
  std::strcpy(s.Disks[0], "/media/rec one");
  // A comma in the name forces the writer to quote the entry; unquoted, the list would come back
  // with three disks.
  std::strcpy(s.Disks[1], "/media/a,b");
  ASSERT_EQ(Kelm_Client_SetRecordSettings(&s), 1);
  EXPECT_EQ(userIni().value("Record", "LeaveSpace"), "800");
  EXPECT_EQ(userIni().value("Record", "IsCover"), "true");

  // The other helper would delete the file that the export has just written.
  const LocalRecordSettings back = settingsAfterLoginKeepingFile();
  EXPECT_EQ(back.LeaveSpace, 800);
  EXPECT_EQ(back.PackageTime, 45);
  EXPECT_EQ(back.IsCover, 1);
  EXPECT_EQ(disksOf(back), QStringList({"/media/rec one", "/media/a,b"}));
  EXPECT_EQ(Kelm_Client_SetRecordSettings(nullptr), 0);
  EXPECT_EQ(Kelm_Client_GetRecordSettings(nullptr), 0);
}

TEST_F(RecordSettingsTest, TheRecordPlanServiceReadsItsUsersRecordPlanKeys) {
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_TRUE(userIni().setValues("RecordPlan", {{"FilePacketTime", "25"}, {"DiskNo", "/a,/b"}}));
  EXPECT_FALSE(CDataCenter::current()->loadRecordPlanServiceSettings()) << "only the service reads them";
  // The file says 25, but the refused load leaves the default of 60 in place.
  EXPECT_EQ(CRecordPlanSettings::Instance()->serviceSettings().filePacketTime, 60);

  // The engine has to come up again as the record-plan service, so it is started by hand here
  // instead of through restartEngine. The new module factory is put in place before Init.
  stopEngine();
  m_factory = std::make_unique<kelmtest::FakeModuleFactory>();
  m_scoped = std::make_unique<kelmtest::ScopedFactory>(m_factory.get());
  Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 1);
  ASSERT_EQ(login("admin", ""), 1);
  ASSERT_TRUE(CDataCenter::current()->loadRecordPlanServiceSettings());
  const CRecordPlanSettings::ServiceSettings s = CRecordPlanSettings::Instance()->serviceSettings();
  EXPECT_EQ(s.filePacketTime, 25);
  // DiskReserveSpace is not in the file and keeps its default.
  EXPECT_EQ(s.diskReserveSpace, 5);
  EXPECT_EQ(s.disks, QStringList({"/a", "/b"}));
}

TEST(IniTextListTest, SplitsAndJoinsAsTheProgramWritesLists) {
  struct Case {
    QString text;
    QStringList entries;
  };
  // Blanks around a plain entry are dropped, those inside quotes are kept. A backslash escapes a
  // quote or another backslash, and a quote that is never closed runs to the end of the text,
  // comma included.
  const Case cases[] = {
      {"", {}},
      {"@Invalid()", {}},
      {"/mnt/a", {"/mnt/a"}},
      {"/mnt/a, /mnt/b", {"/mnt/a", "/mnt/b"}},
      {"\"a, b\", \" c \"", {"a, b", " c "}},
      {"\"quote \\\" and \\\\ slash\"", {"quote \" and \\ slash"}},
      {"\"unterminated, rest", {"unterminated, rest"}},
  };
  for (const Case& c : cases) EXPECT_EQ(IniTextList::split(c.text), c.entries) << c.text.toStdString();
  for (const Case& c : cases) {
    // Empty lists are left out because two texts mean the same thing; what join writes for them is
    // checked at the end.
    if (c.entries.isEmpty()) continue;
    // Compares entries rather than text, since join need not repeat the original spelling: the
    // unterminated case could not come back as it was.
    EXPECT_EQ(IniTextList::split(IniTextList::join(c.entries)), c.entries) << c.text.toStdString();
  }
  EXPECT_EQ(IniTextList::join({}), "@Invalid()");
}
}  // namespace
