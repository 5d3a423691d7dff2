// The shared record-drive rules and the mounted volumes as the program's
// drive source.
#include <gtest/gtest.h>

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "core/services/DriveSource.h"
#include "core/services/MountedVolumes.h"
#include "core/services/RecordDrives.h"

namespace {

// The reserve is cut down to whole GiB before it is subtracted: 5000 / 1024 gives 4, so 5 free
// leaves a margin of 1 and 4 free leaves 0.
TEST(RecordDrives, FreeSpaceMarginNeedsOneWholeGiBBeyondTheReserve) {
  const struct {
    int64_t freeGiB;
    int leaveSpaceMb;
    bool enough;
  } cases[] = {
      {5, 5000, true},  // 5000 MB reserve = 4 whole GiB: 5 free is exactly enough
      {4, 5000, false}, {5, 4096, true}, {4, 4096, false},
      {1, 0, true},     {0, 0, false},   {-1, 0, false},  // the free space could not be read
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecordDrives::spaceMargin(c.freeGiB, c.leaveSpaceMb) >= RecordDrives::kMinimumMarginGiB,
              c.enough)
        << c.freeGiB << " GiB, " << c.leaveSpaceMb << " MB";
  // The need a refusal names is the least free space that passes.
  for (int reserve : {0, 1023, 5000, 10240})
    EXPECT_EQ(RecordDrives::spaceMargin(RecordDrives::neededGiB(reserve), reserve),
              RecordDrives::kMinimumMarginGiB)
        << reserve;
  // 10240 / 1024 = 10 GiB of reserve plus the one GiB of margin. A reserve of 1023 MB counts as 0
  // GiB and needs 1.
  EXPECT_EQ(RecordDrives::neededGiB(10240), 11);
}

TEST(RecordDrives, DisksAreAppendedOnceAndOnlyWhenTheyFit) {
  LocalRecordSettings s = Kelm_DefaultLocalRecordSettings();
  EXPECT_TRUE(RecordDrives::appendDisk(s, "/srv/a/"));
  // Adding a disk that is already listed reports success but takes no second place.
  EXPECT_TRUE(RecordDrives::appendDisk(s, "/srv/a/"));
  EXPECT_EQ(RecordDrives::disks(s), QStringList({"/srv/a/"}));
  EXPECT_FALSE(RecordDrives::appendDisk(s, QString(KELM_DISK_PATH_LEN, 'x')));
  // Starts at 1 because /srv/a/ holds the first place. The overlong path refused above must not
  // have taken one, or the last append here would fail.
  for (int i = 1; i < KELM_MAX_RECORD_DISKS; ++i)
    EXPECT_TRUE(RecordDrives::appendDisk(s, QString("/d%1/").arg(i)));
  EXPECT_FALSE(RecordDrives::appendDisk(s, "/one/too/many/"));
  EXPECT_EQ(s.DiskCount, KELM_MAX_RECORD_DISKS);
  // Only the separators change; no slash is added at the end.
  EXPECT_EQ(RecordDrives::withSlashes("C:\\rec\\x/y"), "C:/rec/x/y");
}

// A disk is accepted only when the engine can make every folder it records
// into on it: "<disk>/Records/Local Records/Motion" (the record plan
// service's "Records/Record Plan") within the bytes a record notice carries.
TEST(RecordDrives, ARecordDiskIsAcceptedUpToTheLongestTheEngineRecordsOn) {
  // 21 is the length of "Records/Local Records", 7 that of "/Motion", and 1 the slash still to be
  // put after the disk, which gives 226. A disk that already ends in a slash may have 227 bytes,
  // and the shorter "Records/Record Plan" of 19 allows 228.
  EXPECT_EQ(RecordDrives::maxRecordDiskBytes("/srv", false), 255 - 1 - 21 - 7);
  EXPECT_EQ(RecordDrives::maxRecordDiskBytes("/srv/", false), 255 - 21 - 7);
  EXPECT_EQ(RecordDrives::maxRecordDiskBytes("/srv", true), 255 - 1 - 19 - 7);
  // One character but two bytes in UTF-8, so a limit that counted characters would let a path
  // through that is one byte too long.
  const QString twoBytes = QString::fromUtf8("\xc3\xa4");
  for (bool service : {false, true})
    for (const QString end : {"", "/"})
      for (const QString& wide : {QString(), twoBytes}) {
        // Passing just the ending is enough, as the limit depends on whether the path ends in a
        // slash and not on the rest of it.
        const int longest = RecordDrives::maxRecordDiskBytes(end, service);
        for (int bytes : {longest - 1, longest, longest + 1}) {
          // Fills the path up to exactly the wanted bytes after the leading slash, the wide
          // character and the ending. For a local disk of 226 bytes without an ending that is 225
          // letters, or 223 with the wide character.
          const int filler = bytes - 1 - int(wide.toUtf8().size()) - int(end.size());
          const QString disk = "/" + wide + QString(filler, 'd') + end;
          ASSERT_EQ(disk.toUtf8().size(), bytes);
          const bool fits = bytes <= longest;
          SCOPED_TRACE(testing::Message() << (service ? "service " : "local ") << bytes << " bytes"
                                          << (end.isEmpty() ? "" : " ending in /")
                                          << (wide.isEmpty() ? "" : " with a two-byte character"));
          EXPECT_EQ(RecordDrives::recordDiskFits(disk, service), fits);
          if (service) {
            // The plan's disk list and the general check have to agree on the same limit, as
            // appendDisk has to for local recording.
            EXPECT_EQ(RecordDrives::fitsPlanDiskList(disk), fits);
          } else {
            LocalRecordSettings s = Kelm_DefaultLocalRecordSettings();
            EXPECT_EQ(RecordDrives::appendDisk(s, disk), fits);
            EXPECT_EQ(s.DiskCount, fits ? 1 : 0);
          }
        }
      }
}

TEST(MountedVolumes, ProbeNeedsAWritableRootWithoutTheProbeFolder) {
  QTemporaryDir dir;
  const QString root = dir.path() + "/";
  EXPECT_TRUE(MountedVolumes::probeWritable(root));
  EXPECT_FALSE(QDir(root + "quvatest").exists());  // removed again
  // A folder of the probe's name that is already there makes the probe fail, even though the root
  // can be written.
  ASSERT_TRUE(QDir().mkdir(root + "quvatest"));
  EXPECT_FALSE(MountedVolumes::probeWritable(root));
  // No folder can be made under /proc, whatever rights the test runs with.
  EXPECT_FALSE(MountedVolumes::probeWritable("/proc/"));

  for (const char* type : {"ext4", "xfs", "btrfs", "vfat", "ntfs3", "nfs4"})
    EXPECT_TRUE(MountedVolumes::isRecordFileSystem(type)) << type;
  for (const char* type : {"tmpfs", "proc", "sysfs", "overlay", "squashfs", "devtmpfs", ""})
    EXPECT_FALSE(MountedVolumes::isRecordFileSystem(type)) << type;
}

// The data folder's volume is offered as the data folder, so its record
// folders lie under the data root; other volumes as their mount points;
// "/" never, and nothing is probed there.
TEST(MountedVolumes, OffersTheDataFolderForItsVolumeAndOtherVolumesAtTheirMountPoints) {
  QTemporaryDir dir;
  MountedVolumes volumes(dir.path() + "/data");
  const QString dataRoot = QDir(dir.path() + "/data").absolutePath() + "/";
  // Brought to a form with one slash at the end, like the offered roots, so the strings can be
  // compared; "/" itself must not become "//".
  const QString dataVolume = [&] {
    QString root = QStorageInfo(dataRoot).rootPath();
    return root.endsWith('/') ? root : root + "/";
  }();
  const QStringList roots = volumes.recordRoots();
  ASSERT_FALSE(roots.isEmpty());
  EXPECT_TRUE(roots.contains(dataRoot)) << roots.join(',').toStdString();
  QStringList mounted;
  // Repeats the volume conditions apart from the write probe. The offered roots therefore have to
  // be among these, but a mounted volume may be missing from the offer.
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (v.isValid() && v.isReady() && !v.isReadOnly() &&
        MountedVolumes::isRecordFileSystem(v.fileSystemType()))
      mounted << (v.rootPath().endsWith('/') ? v.rootPath() : v.rootPath() + "/");
  }
  for (const QString& root : roots) {
    EXPECT_NE(root, "/");
    EXPECT_TRUE(root == dataRoot || root != dataVolume)
        << "the data root's volume is offered as the data root";
    EXPECT_TRUE(root == dataRoot || mounted.contains(root)) << root.toStdString();
    EXPECT_FALSE(QDir(root + "quvatest").exists()) << root.toStdString();
    EXPECT_GE(volumes.freeGiB(root), 0) << root.toStdString();
  }
  EXPECT_EQ(roots.count(dataRoot), 1);
  // -1 stands for free space that could not be read, which the margin rule above counts as not
  // enough.
  EXPECT_EQ(volumes.freeGiB("/no/such/volume/"), -1);
}

// A source with fixed answers, so the test can tell it apart from the mounted volumes without
// touching a disk.
class OneDrive : public DriveSource {
 public:
  QStringList recordRoots() const override { return {"/srv/rec/"}; }
  int64_t freeGiB(const QString&) const override { return 7; }
};

TEST(DriveSource, TheInstalledSourceServesEveryPageUntilItIsRemoved) {
  EXPECT_NE(dynamic_cast<MountedVolumes*>(DriveSource::current().get()), nullptr);
  auto fake = std::make_shared<OneDrive>();
  DriveSource::install(fake);
  EXPECT_EQ(DriveSource::current(), fake);
  EXPECT_EQ(DriveSource::current()->recordRoots(), QStringList({"/srv/rec/"}));
  // Removing the source brings the mounted volumes back. It also matters for later tests in this
  // process, which would otherwise still get the fake.
  DriveSource::install(nullptr);
  EXPECT_NE(dynamic_cast<MountedVolumes*>(DriveSource::current().get()), nullptr);
}

}  // namespace
