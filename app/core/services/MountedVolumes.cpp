#include "MountedVolumes.h"

#include <QDir>
#include <QStorageInfo>

#include "ServicesLog.h"

namespace {
constexpr int64_t kBytesPerGiB = int64_t(1) << 30;

// Pseudo, memory and layered file systems: nothing recorded there survives
// or belongs there.
const char* const kNotForRecords[] = {"tmpfs",   "devtmpfs",        "ramfs",       "proc",       "sysfs",
                                      "overlay", "squashfs",        "cgroup",      "cgroup2",    "devpts",
                                      "mqueue",  "debugfs",         "tracefs",     "securityfs", "pstore",
                                      "bpf",     "autofs",          "fusectl",     "configfs",   "hugetlbfs",
                                      "nsfs",    "binfmt_misc",     "efivarfs",    "rpc_pipefs", "selinuxfs",
                                      "iso9660", "fuse.gvfsd-fuse", "fuse.portal", "nfsd",       "rootfs"};

QString withSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}
}  // namespace

MountedVolumes::MountedVolumes(QString fallbackFolder) : m_fallback(std::move(fallbackFolder)) {}

bool MountedVolumes::isRecordFileSystem(const QByteArray& type) {
  if (type.isEmpty()) return false;
  for (const char* excluded : kNotForRecords) {
    if (type == excluded) return false;
  }
  return true;
}

bool MountedVolumes::probeWritable(const QString& root) {
  const QString probe = withSlash(root) + QLatin1String(kProbeFolder);
  QDir dir;
  // mkdir fails when the folder is there already: such a root is not offered.
  if (!dir.mkdir(probe)) return false;
  if (!dir.rmdir(probe)) qCWarning(lcServices) << "MountedVolumes: the probe folder stays:" << probe;
  return true;
}

QStringList MountedVolumes::recordRoots() const {
  QStringList roots;
  const QString dataRoot = m_fallback.isEmpty() || !QDir().mkpath(m_fallback)
                               ? QString()
                               : withSlash(QDir(m_fallback).absolutePath());
  const QString dataVolume = dataRoot.isEmpty() ? QString() : withSlash(QStorageInfo(dataRoot).rootPath());
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() || volume.isReadOnly()) continue;
    if (!isRecordFileSystem(volume.fileSystemType())) continue;
    const QString mountPoint = withSlash(volume.rootPath());
    // The data root's volume records under the data root; "/" only ever so.
    const QString root = mountPoint == dataVolume ? dataRoot : mountPoint;
    if (root == QLatin1String("/")) continue;
    if (roots.contains(root) || !probeWritable(root)) continue;
    roots << root;
  }
  if (roots.isEmpty() && !dataRoot.isEmpty() && probeWritable(dataRoot)) roots << dataRoot;
  return roots;
}

int64_t MountedVolumes::freeGiB(const QString& root) const {
  const QStorageInfo volume(root);
  if (!volume.isValid() || !volume.isReady()) return -1;
  const qint64 bytes = volume.bytesFree();
  return bytes < 0 ? -1 : bytes / kBytesPerGiB;
}

int64_t MountedVolumes::totalGiB(const QString& root) const {
  const QStorageInfo volume(root);
  if (!volume.isValid() || !volume.isReady()) return -1;
  const qint64 bytes = volume.bytesTotal();
  return bytes < 0 ? -1 : bytes / kBytesPerGiB;
}
