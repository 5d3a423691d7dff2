#include "RestoreRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "kelmconf/BackupContents.h"
#include "kelmconf/RunStatusFile.h"

namespace {

const char* const kTempSuffix = ".restore-tmp";

struct Item {
  QString source;
  QString target;
  QString relative;
};

// Candidates of one folder of the backup. A link among them refuses the
// restore: it could bring in any file of the system.
QString collect(const QString& folder, const QString& targetFolder, const QString& prefix,
                bool (*wanted)(const QString&), std::vector<Item>& items) {
  const QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (!wanted(entry.fileName())) continue;
    if (entry.isSymLink()) return QStringLiteral("%1 in the backup is a link").arg(prefix + entry.fileName());
    if (!entry.isFile())
      return QStringLiteral("%1 in the backup is not a file").arg(prefix + entry.fileName());
    items.push_back(
        {entry.filePath(), targetFolder + QLatin1Char('/') + entry.fileName(), prefix + entry.fileName()});
  }
  return {};
}

void removeTemps(const std::vector<Item>& items) {
  for (const Item& item : items) QFile::remove(item.target + QLatin1String(kTempSuffix));
}

}  // namespace

namespace RestoreRun {

QString checkUserFolder(const QString& dataRoot, const QString& userFolder) {
  const QFileInfo users(dataRoot + QStringLiteral("/data/users"));
  const QFileInfo user(userFolder);
  if (userFolder.isEmpty() || !user.exists()) return QStringLiteral("the user folder does not exist");
  if (user.isSymLink() || !user.isDir()) return QStringLiteral("the user folder is not a folder");
  const QString usersPath = users.canonicalFilePath();
  if (usersPath.isEmpty()) return QStringLiteral("the users folder does not exist");
  // Canonical paths: "..", links above the folder and doubled slashes all
  // resolve before the comparison.
  if (QFileInfo(user.canonicalFilePath()).path() != usersPath)
    return QStringLiteral("the user folder is not in %1").arg(usersPath);
  return {};
}

Result run(const QString& dataRoot, const QString& backupFolder, const QString& userFolder,
           RenameJournal::Step renameStep) {
  Result result;
  result.error = checkUserFolder(dataRoot, userFolder);
  if (!result.error.isEmpty()) return result;
  const QFileInfo backup(backupFolder);
  if (backupFolder.isEmpty() || !backup.isDir()) {
    result.error = QStringLiteral("the backup folder does not exist");
    return result;
  }
  if (RunStatusFile::isRunning(RunStatusFile(dataRoot).read())) {
    result.error = QStringLiteral("the record plan service is running; stop it first");
    return result;
  }

  const QString target = QFileInfo(userFolder).canonicalFilePath();
  std::vector<Item> items;
  result.error =
      collect(backup.absoluteFilePath(), target, QString(), &BackupContents::isSettingsFile, items);
  if (!result.error.isEmpty()) return result;
  const QFileInfo maps(backup.absoluteFilePath() + QStringLiteral("/maps"));
  if (maps.isSymLink()) {
    result.error = QStringLiteral("maps in the backup is a link");
    return result;
  }
  const bool haveMaps = maps.isDir();
  if (haveMaps) {
    result.error = collect(maps.filePath(), target + QStringLiteral("/maps"), QStringLiteral("maps/"),
                           &BackupContents::isMapPicture, items);
    if (!result.error.isEmpty()) return result;
  }
  if (items.empty()) {
    result.error = QStringLiteral("the backup holds nothing to restore");
    return result;
  }

  const QFileInfo targetMaps(target + QStringLiteral("/maps"));
  const bool makeMaps = haveMaps && !targetMaps.exists() && !targetMaps.isSymLink();
  if (haveMaps && (targetMaps.isSymLink() || (targetMaps.exists() && !targetMaps.isDir()) ||
                   !QDir().mkpath(targetMaps.filePath()))) {
    result.error = QStringLiteral("cannot make the maps folder");
    return result;
  }
  // A failed restore leaves no trace of itself, the maps folder it made included.
  const auto undoStart = [&] {
    removeTemps(items);
    if (makeMaps) QDir().rmdir(targetMaps.filePath());
  };

  // What an interrupted restore left aside may be the only copy of an original.
  for (const Item& item : items) {
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      const QFileInfo aside(item.target + suffix + QLatin1String(RenameJournal::kAsideSuffix));
      if (aside.exists() || aside.isSymLink()) {
        undoStart();
        result.error = QStringLiteral("an earlier restore left %1 behind; put it back or remove it first")
                           .arg(QDir(target).relativeFilePath(aside.filePath()));
        return result;
      }
    }
  }
  // Every copy first: a failure here leaves the originals as they were.
  for (const Item& item : items) {
    const QString temp = item.target + QLatin1String(kTempSuffix);
    QFile::remove(temp);
    if (!QFile::copy(item.source, temp)) {
      undoStart();
      result.error = QStringLiteral("cannot copy %1").arg(item.relative);
      return result;
    }
  }
  // Then the renames, all or none: each original (a database with its -wal
  // and -shm, whose old journal would otherwise be replayed over the restored
  // file) is moved aside before its copy takes its place, and the originals
  // are deleted only once every copy is in place; a failed rename puts every
  // file back.
  RenameJournal journal(std::move(renameStep));
  for (const Item& item : items) {
    bool done = journal.moveAside(item.target);
    if (done && item.target.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
      done = journal.moveAside(item.target + QStringLiteral("-wal")) &&
             journal.moveAside(item.target + QStringLiteral("-shm"));
    if (done) done = journal.move(item.target + QLatin1String(kTempSuffix), item.target);
    if (!done) {
      const QStringList stranded = journal.undo();
      undoStart();
      result.error = QStringLiteral("cannot replace %1").arg(item.relative);
      // A copy that stays where it was is no loss: only the originals count.
      QStringList names;
      for (const QString& path : stranded)
        if (!path.endsWith(QLatin1String(kTempSuffix))) names << QDir(target).relativeFilePath(path);
      if (!names.isEmpty())
        result.error +=
            QStringLiteral("; %1 could not be put back: the originals are kept as *%2")
                .arg(names.join(QStringLiteral(", ")), QLatin1String(RenameJournal::kAsideSuffix));
      return result;
    }
  }
  journal.discardAside();
  for (const Item& item : items) result.restored << item.relative;
  result.ok = true;
  return result;
}

}  // namespace RestoreRun
