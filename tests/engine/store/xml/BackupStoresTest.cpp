// The backup stores: backup.xml and backupPeriod.xml survive a round trip,
// read values the way the files always have (missing numbers are 0, missing
// Maininfo keeps the values, Name required on a channel), and refuse damaged
// files without touching them.
#include <gtest/gtest.h>

#include "XmlTestFiles.h"
#include "store/xml/CXmlBackUpManager.h"
#include "store/xml/CXmlBackupPeriodTimeManager.h"

using namespace xmltest;

namespace {

// Keeps both backup files in one temporary folder per test, so a listing also shows stray files.
class BackupStoresTest : public ::testing::Test {
 protected:
  QString planPath() const { return m_dir.path() + "/backup.xml"; }
  QString periodPath() const { return m_dir.path() + "/backupPeriod.xml"; }
  // Adds the declaration and the root element, so a test writes just the part it is about.
  void writePlan(const char* body) {
    writeBytes(planPath(), QByteArray("<?xml version=\"1.0\"?><BackupManager>") + body + "</BackupManager>");
  }
  QTemporaryDir m_dir;
};

TEST_F(BackupStoresTest, ThePlanComesBackWholeAndLongNamesAreCutOnCharacters) {
  CXmlBackUpManager written;
  // The failed load matters here: it is what gives the store the path that save() later uses
  // without an argument.
  EXPECT_EQ(written.load(planPath()), -102) << "no file yet; the path is kept for save";
  written.mainInfo() = {30, true, 2, 9, kAwkwardText};
  std::string longName(33, 'a');
  // 33 + 3 = 36 bytes is one more than the 35 a channel name may have, so the three-byte character
  // goes as a whole and 33 bytes remain.
  longName += "\xE6\x9D\xB1";  // 36 bytes; appended, as GCC 12 warns (wrongly) about the joined temporary
  written.addChannel(2147483647, -1, longName, 3);
  written.addChannel(5, 0, kAwkwardText, 0);
  written.addDisk(4);
  // The same disk twice is kept as two entries, and the comparison after reading expects both.
  written.addDisk(4);
  ASSERT_EQ(written.save(), 0);
  EXPECT_EQ(written.channels()[0].Name, std::string(33, 'a')) << "cut before a character that does not fit";
  EXPECT_EQ(written.channels()[1].Name.size(), 35u);

  CXmlBackUpManager read;
  ASSERT_EQ(read.load(planPath()), 0);
  EXPECT_EQ(read.mainInfo(), written.mainInfo());
  // The written store already holds the shortened names after saving, so the two lists can be
  // equal.
  EXPECT_EQ(read.channels(), written.channels());
  EXPECT_EQ(read.disks(), written.disks());
  EXPECT_EQ(filesIn(m_dir.path()), QStringList{"backup.xml"});
}

TEST_F(BackupStoresTest, PlanValuesAreReadAsTheFileGivesThem) {
  CXmlBackUpManager store;
  // PacketTime and Reservetime are left out on purpose, and Cover is 7: it reads as true and is
  // written back as 1, so the original number does not survive a save.
  writePlan("<Maininfo Name=\"long name\" Cover=\"7\"/>");
  ASSERT_EQ(store.load(planPath()), 0);
  EXPECT_EQ(store.mainInfo().PacketTime, 0) << "a missing number is 0, not the new value";
  EXPECT_EQ(store.mainInfo().Reservetime, 0);
  EXPECT_TRUE(store.mainInfo().Cover);
  ASSERT_EQ(store.save(), 0);
  EXPECT_TRUE(readBytes(planPath()).contains("Cover=\"1\""));

  writePlan("<Maininfo Name=\"x\" PacketTime=\"3\"/>");
  ASSERT_EQ(store.load(planPath()), 0);
  EXPECT_EQ(store.mainInfo().Name, "x") << "a shorter name replaces the longer one whole";

  writePlan("");
  // A new store is needed, because the one above already holds values from the earlier loads.
  CXmlBackUpManager fresh;
  ASSERT_EQ(fresh.load(planPath()), 0);
  EXPECT_EQ(fresh.mainInfo(), CXmlBackUpManager::MainInfo{}) << "without Maininfo the values stay";
  // 15 is the starting value. It stays when the whole element is missing, whereas an element
  // without this attribute gave 0 above.
  EXPECT_EQ(fresh.mainInfo().PacketTime, 15);
  ASSERT_EQ(fresh.save(), 0);
  EXPECT_FALSE(readBytes(planPath()).contains("ChannelS")) << "no channels, no ChannelS element";
}

TEST_F(BackupStoresTest, AChannelWithoutNameStopsTheReadKeepingWhatCameBefore) {
  // The second disk has no Diskid and is still accepted as 0, but the second channel has no Name
  // and ends the read with -202. Channel 3 is complete and yet not reached.
  writePlan(
      "<Maininfo Name=\"n\"><Disk Diskid=\"1\"/><Disk/></Maininfo><ChannelS><Channel DevID=\"1\" Name=\"a\"/>"
      "<Channel DevID=\"2\"/><Channel DevID=\"3\" Name=\"c\"/></ChannelS>");
  CXmlBackUpManager store;
  EXPECT_EQ(store.load(planPath()), -202);
  ASSERT_EQ(store.channels().size(), 1u);
  EXPECT_EQ(store.channels()[0].DevID, 1);
  ASSERT_EQ(store.disks().size(), 2u);
  EXPECT_EQ(store.disks()[1].Diskid, 0);

  writePlan("");
  writeBytes(planPath(), "<Other/>");
  EXPECT_EQ(store.load(planPath()), -201);
  EXPECT_EQ(store.load(QString()), -101);
  EXPECT_EQ(CXmlBackUpManager().save(), -101) << "never loaded: no path to write to";
}

TEST_F(BackupStoresTest, DamagedFilesAreRefusedAndKept) {
  for (const char* damaged :
       {"<BackupManager><Maininfo Name=\"a", "<?xml?><BackupManager></Backup", "\xFF\xFE<"}) {
    // The same damaged bytes go into both files, so both stores are tested against each kind of
    // damage.
    writeBytes(planPath(), damaged);
    writeBytes(periodPath(), damaged);
    CXmlBackUpManager plan;
    // Gives the store something to lose: the failed load must leave no channels behind.
    plan.addChannel(1, 1, "kept?", 0);
    EXPECT_EQ(plan.load(planPath()), -102);
    EXPECT_TRUE(plan.channels().empty());
    CXmlBackupPeriodTimeManager periods;
    EXPECT_EQ(periods.load(periodPath()), -102);
    EXPECT_EQ(readBytes(planPath()), QByteArray(damaged));
    EXPECT_EQ(readBytes(periodPath()), QByteArray(damaged));
  }
}

TEST_F(BackupStoresTest, PeriodsComeBackNumberedFromZeroInEachWeek) {
  CXmlBackupPeriodTimeManager written;
  EXPECT_EQ(written.save(), -101);
  // As with the plan, the failed load sets the path that the next save() writes to.
  EXPECT_EQ(written.load(periodPath()), -102);
  ASSERT_EQ(written.save(), 0);
  EXPECT_EQ(readBytes(periodPath()),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BackupManager/>\n"));
  CXmlBackupWeek& monday = written.addWeek(1);
  // The numbers 5 and 9 do not come back. After reading, a period's number is its position in the
  // week, so these become 0 and 1, and looking for 5 finds nothing.
  monday.addPeriod(5, 1, 0, 3600);
  monday.addPeriod(9, 0, -7, 2147483647);
  // A week without periods must be written and read as well, not dropped.
  written.addWeek(6);
  ASSERT_EQ(written.save(), 0);

  CXmlBackupPeriodTimeManager read;
  ASSERT_EQ(read.load(periodPath()), 0);
  ASSERT_EQ(read.weeks().size(), 2u);
  CXmlBackupWeek* week = read.findWeek(1);
  ASSERT_NE(week, nullptr);
  ASSERT_EQ(week->periods().size(), 2u);
  EXPECT_EQ(week->periods()[0], (CXmlBackupPeriod{0, 1, 0, 3600}));
  EXPECT_EQ(week->periods()[1], (CXmlBackupPeriod{1, 0, -7, 2147483647}));
  EXPECT_EQ(week->findPeriod(1)->EndTime, 2147483647);
  EXPECT_EQ(week->findPeriod(5), nullptr);
  EXPECT_TRUE(read.findWeek(6)->periods().empty());
  EXPECT_EQ(read.findWeek(2), nullptr);
}

TEST_F(BackupStoresTest, APeriodFileWithoutWeeksOrRootReadsAsItSays) {
  CXmlBackupPeriodTimeManager store;
  // Present before the load, so the empty list afterwards shows that a file without weeks clears
  // the store and still counts as success.
  store.addWeek(3);
  writeBytes(periodPath(), "<BackupManager/>");
  EXPECT_EQ(store.load(periodPath()), 0);
  EXPECT_TRUE(store.weeks().empty());
  writeBytes(periodPath(), "<Weeks/>");
  EXPECT_EQ(store.load(periodPath()), -201);
  writeBytes(periodPath(),
             "<BackupManager><Weeks><Week><Period Status=\"x\"/></Week></Weeks></BackupManager>");
  ASSERT_EQ(store.load(periodPath()), 0);
  EXPECT_EQ(store.weeks().at(0).WeekNo(), 0);
  // The text \"x\" has no digits and reads as 0, the same as the attributes that are missing.
  EXPECT_EQ(store.weeks().at(0).periods().at(0), (CXmlBackupPeriod{0, 0, 0, 0}));
}

}  // namespace
