/*
 * Decides whether a volume or folder can take recordings and edits the fixed-size disk list in the
 * settings. Lengths are measured on the local 8-bit form, since one character may take several
 * bytes.
 */
#include "RecordDrives.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstring>

#include "KelmRecordFolders.h"

namespace RecordDrives {

// With 10 GiB free and 1536 MB reserved the margin is 10 - 1 = 9. It reaches kMinimumMarginGiB
// exactly when freeGiB reaches neededGiB(), here 2, so both must round alike.
int64_t spaceMargin(int64_t freeGiB, int leaveSpaceMb) { return freeGiB - leaveSpaceMb / kMbPerGiB; }

int64_t neededGiB(int leaveSpaceMb) { return leaveSpaceMb / kMbPerGiB + kMinimumMarginGiB; }

QStringList disks(const LocalRecordSettings& settings) {
  QStringList out;
  const int count = qBound(0, settings.DiskCount, KELM_MAX_RECORD_DISKS);
  for (int i = 0; i < count; ++i) {
    const char* field = settings.Disks[i];
    // strnlen stops at the field's end, so a path that fills the field without a terminating zero
    // is not read beyond it.
    out << QString::fromLocal8Bit(field, qsizetype(strnlen(field, KELM_DISK_PATH_LEN)));
  }
  return out;
}

bool appendDisk(LocalRecordSettings& settings, const QString& root) {
  // A listed root succeeds even when the list is full. The texts are compared exactly, so "/a" and
  // "/a/" count as two disks.
  if (disks(settings).contains(root)) return true;
  const QByteArray bytes = root.toLocal8Bit();
  const int count = qBound(0, settings.DiskCount, KELM_MAX_RECORD_DISKS);
  // A cut path would name another folder: it does not fit at all.
  if (count >= KELM_MAX_RECORD_DISKS || bytes.size() >= KELM_DISK_PATH_LEN) return false;
  if (!recordDiskFits(root, false)) return false;
  // Clearing the whole field removes the rest of a longer old path and leaves the terminating
  // zero.
  std::memset(settings.Disks[count], 0, KELM_DISK_PATH_LEN);
  std::memcpy(settings.Disks[count], bytes.constData(), size_t(bytes.size()));
  settings.DiskCount = count + 1;
  return true;
}

bool fitsPlanDiskList(const QString& root) {
  return !root.contains(QLatin1Char(',')) && root.toLocal8Bit().size() < KELM_DISK_PATH_LEN &&
         recordDiskFits(root, true);
}

bool recordDiskFits(const QString& root, bool service) {
  return Kelm_RecordDiskFits(root.toLocal8Bit().constData(), service);
}

int maxRecordDiskBytes(const QString& root, bool service) {
  return int(Kelm_MaxRecordDiskBytes(root.endsWith(QLatin1Char('/')), service));
}

QString tooLongToRecordOn(const QString& root, bool service) {
  return QCoreApplication::translate("RecordDrives",
                                     "The path of disk %1 is too long to record on, at most %2 bytes")
      .arg(root)
      .arg(maxRecordDiskBytes(root, service));
}

bool folderFits(const QString& folder) { return folder.toLocal8Bit().size() < kFolderBufferBytes; }

QString withSlashes(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

}  // namespace RecordDrives
