#include "BackupCopy.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "settings/ClientSettingsLog.h"

namespace BackupCopy {

namespace {
const QString kTempSuffix = QStringLiteral(".tmp");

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

QStringList topLevelPatterns() {
  return {QStringLiteral("*.xml"), QStringLiteral("*.ini"), QStringLiteral("*.db")};
}

QStringList mapPatterns() {
  return {QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.jpg")};
}

bool copyFile(const QString& source, const QString& target) {
  const QString temp = target + kTempSuffix;
  QFile::remove(temp);
  if (!QFile::copy(source, temp)) return false;
  if (replace(temp, target)) return true;
  QFile::remove(temp);
  return false;
}

bool snapshotDatabase(const QString& source, const QString& target) {
  static QAtomicInt serial;
  const QString temp = target + kTempSuffix;
  QFile::remove(temp);
  const QString name = QStringLiteral("backup-snapshot-%1").arg(serial.fetchAndAddRelaxed(1));
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(source);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (db.open()) {
      // One read transaction: the copy holds every committed write up to its
      // start, also those still in the write-ahead log.
      QSqlQuery query(db);
      ok = query.prepare(QStringLiteral("VACUUM INTO ?"));
      query.addBindValue(temp);
      ok = ok && query.exec();
      if (!ok) qCWarning(lcClientSettings) << "BackupCopy: snapshot of" << source << query.lastError().text();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  if (ok && replace(temp, target)) return true;
  QFile::remove(temp);
  return false;
}

Result run(const QString& userFolder, const QString& target) {
  Result result;
  result.userFolderFound = !userFolder.isEmpty() && QFileInfo(userFolder).isDir();
  if (!result.userFolderFound) return result;
  copyInto(filesOf(userFolder, topLevelPatterns()), target, result);
  const QString maps = target + QStringLiteral("/maps");
  if (!QDir().mkpath(maps)) {
    result.failures << QStringLiteral("maps");
    return result;
  }
  copyInto(filesOf(userFolder + QStringLiteral("/maps"), mapPatterns()), maps, result);
  return result;
}

}  // namespace BackupCopy
