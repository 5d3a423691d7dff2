#include "editors/ConfigCaptureFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace ConfigCaptureFiles {
namespace {

const QString kPrefix = QStringLiteral("capture-");

QString& configured() {
  static QString folder;
  return folder;
}

// Whether the captures an earlier run left in the folder are gone already.
bool& pruned() {
  static bool done = false;
  return done;
}

// The humanoid label and the one-rectangle grid never delete their
// pictures, so a run starts by removing the captures earlier runs left;
// nothing of this run uses them yet. Only our own capture files go.
void pruneEarlierRuns(const QDir& dir) {
  pruned() = true;
  const QStringList left = dir.entryList({kPrefix + QLatin1Char('*')}, QDir::Files | QDir::NoSymLinks);
  for (const QString& name : left) QFile::remove(dir.filePath(name));
}

}  // namespace

QString folder() {
  if (configured().isEmpty())
    configured() =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/config-captures");
  return configured();
}

void setFolder(const QString& path) {
  configured() = QDir::cleanPath(path);
  pruned() = false;
}

QString newPath(const QString& suffix) {
  QDir dir(folder());
  if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) return {};
  if (!pruned()) pruneEarlierRuns(dir);
  const QString name = QStringLiteral("%1%2-%3%4")
                           .arg(kPrefix)
                           .arg(QDateTime::currentMSecsSinceEpoch())
                           .arg(QUuid::createUuid().toString(QUuid::Id128), suffix);
  return dir.filePath(name);
}

namespace {

// The resolved file when path names a regular file directly inside the
// folder, else empty (a file that does not exist resolves to nothing).
QString ownedFile(const QString& path) {
  if (path.isEmpty()) return {};
  const QString root = QFileInfo(folder()).canonicalFilePath();
  const QString resolved = QFileInfo(path).canonicalFilePath();
  if (root.isEmpty() || resolved.isEmpty()) return {};
  const QFileInfo file(resolved);
  return file.isFile() && file.absolutePath() == root ? resolved : QString();
}

}  // namespace

bool isOwned(const QString& path) { return !ownedFile(path).isEmpty(); }

// The resolved file goes, never a link to it that lies elsewhere.
bool removeIfOwned(const QString& path) {
  const QString file = ownedFile(path);
  return !file.isEmpty() && QFile::remove(file);
}

}  // namespace ConfigCaptureFiles
