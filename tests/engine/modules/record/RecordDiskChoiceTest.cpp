// The record disk check's choice: which disk records, and the margin that
// tells whether any disk has room; the longest disk whose record folders fit.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>

#include "KelmRecordFolders.h"
#include "modules/monitor/SessionRecorder.h"
#include "modules/record/CRecordMdl.h"
#include "modules/record/RecordDiskChoice.h"

namespace {

struct ChoiceCase {
  const char* what;
  std::vector<std::pair<QString, int64_t>> freeMb;  // disks in order, free MB
  int64_t reserveMb;
  QString disk;
  int64_t margin;
};

class RecordDiskChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RecordDiskChoiceTest, ChoosesTheFirstDiskWithMoreThanTheComfortMargin) {
  const ChoiceCase& c = GetParam();
  QStringList disks;
  std::map<QString, int64_t> free;
  for (const auto& [disk, mb] : c.freeMb) {
    disks << disk;
    free[disk] = mb;
  }
  const auto r = RecordDiskChoice::choose(disks, c.reserveMb, [&](const QString& d) { return free[d]; });
  EXPECT_EQ(r.disk, c.disk) << c.what;
  EXPECT_EQ(r.margin, c.margin) << c.what;
  EXPECT_EQ(r.sawDisks, !c.freeMb.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDiskChoiceTest,
    ::testing::Values(
        ChoiceCase{"the second disk has the room", {{"/a/", 5500}, {"/b/", 7000}}, 5000, "/b/", 2000},
        ChoiceCase{"the first disk with room wins", {{"/a/", 9000}, {"/b/", 9000}}, 5000, "/a/", 4000},
        ChoiceCase{"exactly the comfort margin is not enough", {{"/a/", 6024}}, 5000, "", 1024},
        ChoiceCase{"nearly full disks: the last such margin", {{"/a/", 5500}, {"/b/", 5300}}, 5000, "", 300},
        ChoiceCase{"a nearly full disk before a full one", {{"/a/", 5500}, {"/b/", 100}}, 5000, "", 500},
        ChoiceCase{"all at or below the reserve", {{"/a/", 5000}, {"/b/", 4000}}, 5000, "", -1000},
        ChoiceCase{"a disk that cannot be asked has no room", {{"/gone/", 0}}, 5000, "", -5000},
        ChoiceCase{"no disks", {}, 5000, "", 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RecordDiskChoice, EmptyEntriesNameNoDisk) {
  const auto r = RecordDiskChoice::choose({QString(), QString()}, 0, [](const QString&) { return 99999; });
  EXPECT_FALSE(r.sawDisks);
  EXPECT_TRUE(r.disk.isEmpty());
}

// Older settings may still list the file-system root: the engine passes over
// it to the next disk and never records there, and the pages refuse it.
TEST(RecordDiskChoice, TheFileSystemRootIsNeverChosen) {
  const auto roomy = [](const QString&) { return 99999; };
  EXPECT_TRUE(RecordDiskChoice::choose({"/", "//"}, 0, roomy).disk.isEmpty());
  EXPECT_EQ(RecordDiskChoice::choose({"/", "/mnt/rec/"}, 0, roomy).disk, "/mnt/rec/");
  for (const char* root : {"/", "//"}) {
    EXPECT_TRUE(Kelm_IsFileSystemRoot(root)) << root;
    EXPECT_FALSE(Kelm_RecordDiskFits(root, false)) << root;
    EXPECT_FALSE(Kelm_RecordDiskFits(root, true)) << root;
  }
  for (const char* disk : {"", "/mnt/", "/home/op/data"}) EXPECT_FALSE(Kelm_IsFileSystemRoot(disk)) << disk;
}

TEST(RecordDiskChoice, TheRecordFolderLiesOnTheDisk) {
  EXPECT_EQ(RecordDiskChoice::recordFolder("/mnt/rec/", "Records/Local Records"),
            "/mnt/rec/Records/Local Records");
  EXPECT_EQ(RecordDiskChoice::recordFolder("/mnt/rec", "Records/Record Plan"),
            "/mnt/rec/Records/Record Plan");
}

// The limit the pages check disks against is the engine's own: on every
// disk it accepts, each folder the engine records into (the record folder
// and its motion and alarm-input sub-folders) fits a record notice, and on
// a disk one byte longer one of them does not.
TEST(RecordDiskChoice, TheDisksThePagesAcceptAreThoseWhoseRecordFoldersFit) {
  for (bool service : {false, true})
    for (const QString end : {"", "/"}) {
      const QString name =
          QLatin1String(service ? CRecordMdl::kServiceFolderName : CRecordMdl::kLocalFolderName);
      const int longest = int(Kelm_MaxRecordDiskBytes(!end.isEmpty(), service));
      for (int bytes : {longest - 1, longest, longest + 1}) {
        const QString disk = "/" + QString(bytes - 1 - int(end.size()), 'd') + end;
        const QString folder = RecordDiskChoice::recordFolder(disk, name);
        bool allFit = true;
        for (const char* sub : {"", SessionRecorder::kMotionFolder, SessionRecorder::kAlarmFolder})
          allFit = allFit && (folder + QLatin1String(sub)).toUtf8().size() <= SessionRecorder::kMaxNoticeText;
        SCOPED_TRACE(testing::Message()
                     << (service ? "service " : "local ") << bytes << " bytes" << end.toStdString());
        EXPECT_EQ(allFit, bytes <= longest);
        EXPECT_EQ(Kelm_RecordDiskFits(disk.toUtf8().constData(), service), allFit);
      }
    }
}

TEST(RecordDiskChoice, FreeSpaceOfARealFolderAndOfAMissingOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_GT(RecordDiskChoice::freeSpaceMb(dir.path()), 0);
  EXPECT_EQ(RecordDiskChoice::freeSpaceMb(dir.path() + "/not/there"), 0);
  EXPECT_EQ(RecordDiskChoice::freeSpaceMb(QString()), 0);
}

}  // namespace
