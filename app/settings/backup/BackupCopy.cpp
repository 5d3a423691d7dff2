#include "BackupCopy.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "kelmconf/BackupContents.h"
#include "settings/ClientSettingsLog.h"

namespace BackupCopy {

namespace {
const QString kTempSuffix = QStringLiteral(".tmp");
// How long a snapshot waits for a writer that holds the database.
constexpr int kBusyMs = 5000;

// Renames over an existing file in one step, so the target is always either
// the old copy or the new one.
bool replace(const QString& temp, const QString& target) {
  return std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0;
}

QFileInfoList filesOf(const QString& folder, const QStringList& patterns) {
  return QDir(folder).entryInfoList(patterns, QDir::Files | QDir::NoSymLinks, QDir::Name);
}

void copyInto(const QFileInfoList& files, const QString& target, Result& result) {
  for (const QFileInfo& file : files) {
    const QString destination = target + QLatin1Char('/') + file.fileName();
    const bool database = file.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0;
    const bool copied =
        database ? snapshotDatabase(file.filePath(), destination) : copyFile(file.filePath(), destination);
    if (copied) {
      ++result.copied;
    } else {
      result.failures << file.fileName();
      qCWarning(lcClientSettings) << "BackupCopy: not copied" << file.filePath();
    }
  }
}
}  // namespace

bool copyFile(const QString& source, const QString& target) {
  const QString temp = target + kTempSuffix;
  QFile::remove(temp);
  if (!QFile::copy(source, temp)) return false;
  if (replace(temp, target)) return true;
  QFile::remove(temp);
  return false;
}

bool snapshotDatabase(const QString& source, const QString& target) {
  const QString temp = target + kTempSuffix;
  QFile::remove(temp);
  sqlite3* from = nullptr;
  sqlite3* to = nullptr;
  bool ok = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_open_v2(QFile::encodeName(temp).constData(), &to,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_busy_timeout(from, kBusyMs);
    // The temporary file needs no journal of its own: a failed copy is deleted.
    sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    // One pass in one read transaction: the copy holds every write committed
    // when it started, also those still in the write-ahead log.
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    if (!ok) qCWarning(lcClientSettings) << "BackupCopy: snapshot of" << source << sqlite3_errmsg(to);
  }
  sqlite3_close(from);
  sqlite3_close(to);
  if (ok && replace(temp, target)) return true;
  QFile::remove(temp);
  return false;
}

Result run(const QString& userFolder, const QString& target) {
  Result result;
  result.userFolderFound = !userFolder.isEmpty() && QFileInfo(userFolder).isDir();
  if (!result.userFolderFound) return result;
  copyInto(filesOf(userFolder, BackupContents::settingsPatterns()), target, result);
  const QString maps = target + QStringLiteral("/maps");
  if (!QDir().mkpath(maps)) {
    result.failures << QStringLiteral("maps");
    return result;
  }
  copyInto(filesOf(userFolder + QStringLiteral("/maps"), BackupContents::mapPicturePatterns()), maps, result);
  return result;
}

}  // namespace BackupCopy
