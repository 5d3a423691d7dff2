#include "kelmconf/PrivateFiles.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "kelmconf/ConfLog.h"
#include "kelmconf/KelmPaths.h"

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// lstat, so a link is never followed into a file outside the data root.
bool isKind(const QString& path, mode_t kind) {
  struct stat st {};
  return ::lstat(nativePath(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

bool setMode(const QString& path, mode_t mode) {
  if (::chmod(nativePath(path).constData(), mode) == 0) return true;
  qCWarning(lcConf).noquote() << "PrivateFiles: cannot set the mode of" << path << "-" << strerror(errno);
  return false;
}

// Folders to kFolderMode and plain files to kFileMode, each only when it
// differs: a start on a closed data root writes nothing.
void protectEntry(const QString& path) {
  struct stat st {};
  if (::lstat(nativePath(path).constData(), &st) != 0) return;
  const mode_t kind = st.st_mode & S_IFMT;
  const mode_t wanted = kind == S_IFDIR   ? mode_t(PrivateFiles::kFolderMode)
                        : kind == S_IFREG ? mode_t(PrivateFiles::kFileMode)
                                          : st.st_mode & 07777;
  if ((st.st_mode & 07777) != wanted) setMode(path, wanted);
}

void protectTree(const QString& folder) {
  if (!isKind(folder, S_IFDIR)) return;
  protectEntry(folder);
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) protectEntry(it.next());
}

}  // namespace

bool PrivateFiles::makeFolder(const QString& path) {
  if (path.isEmpty()) return false;
  // The missing folders, outermost first, so each is made private as it is made.
  QStringList missing;
  QString at = QDir::cleanPath(QDir(path).absolutePath());
  while (!QFileInfo::exists(at)) {
    missing.prepend(at);
    const QString parent = QFileInfo(at).absolutePath();
    if (parent == at) break;
    at = parent;
  }
  for (const QString& folder : missing) {
    if (::mkdir(nativePath(folder).constData(), kFolderMode) != 0) {
      if (errno == EEXIST) continue;  // made meanwhile by another thread or process
      qCWarning(lcConf).noquote() << "PrivateFiles: cannot make" << folder << "-" << strerror(errno);
      return false;
    }
    // mkdir applies the umask, which may take more than the group's and others' bits.
    setMode(folder, kFolderMode);
  }
  return QFileInfo(path).isDir();
}

bool PrivateFiles::protectFile(const QString& path) {
  if (!isKind(path, S_IFREG)) return true;
  return setMode(path, kFileMode);
}

void PrivateFiles::prepareStore(const QString& databasePath) {
  if (databasePath.isEmpty()) return;
  const QByteArray native = nativePath(databasePath);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd >= 0) ::close(fd);
  for (const char* suffix : {"", "-wal", "-shm"}) protectFile(databasePath + QLatin1String(suffix));
}

void PrivateFiles::protectDataRoot() {
  protectTree(KelmPaths::dataDir());
  protectTree(KelmPaths::errorLogDir());
  protectFile(KelmPaths::appDir() + QStringLiteral("/config.ini"));
}
