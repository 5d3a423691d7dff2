#include "modules/record/RecordDiskChoice.h"

#include <sys/statvfs.h>

#include "KelmRecordFolders.h"

namespace RecordDiskChoice {

namespace {
constexpr int64_t kBytesPerMb = 1024 * 1024;
}

Result choose(const QStringList& disks, int64_t reserveMb, const FreeSpace& freeMb) {
  Result r;
  bool haveFallback = false;
  int64_t fallback = 0;
  for (const QString& disk : disks) {
    if (disk.isEmpty()) continue;
    r.sawDisks = true;
    // An entry left from older settings may name "/": never written at.
    if (Kelm_IsFileSystemRoot(disk.toUtf8().constData())) continue;
    r.margin = freeMb(disk) - reserveMb;
    if (r.margin > kComfortMarginMb) {
      r.disk = disk;
      return r;
    }
    if (r.margin > 0) {
      haveFallback = true;
      fallback = r.margin;
    }
  }
  if (haveFallback) r.margin = fallback;
  return r;
}

QString recordFolder(const QString& disk, const QString& folderName) {
  if (disk.endsWith(QLatin1Char('/'))) return disk + folderName;
  return disk + QLatin1Char('/') + folderName;
}

int64_t freeSpaceMb(const QString& path) {
  struct statvfs fs {};
  const QByteArray native = path.toLocal8Bit();
  if (native.isEmpty() || ::statvfs(native.constData(), &fs) != 0) return 0;
  return int64_t(fs.f_bavail) * int64_t(fs.f_frsize) / kBytesPerMb;
}

}  // namespace RecordDiskChoice
