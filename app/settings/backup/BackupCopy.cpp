#include "BackupCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "kelmconf/BackupContents.h"
#include "settings/ClientSettingsLog.h"

namespace BackupCopy {

namespace {
const QString kTempSuffix = QStringLiteral(".tmp");
// How long a snapshot waits for a writer that holds the database.
constexpr int kBusyMs = 5000;
// What the byte copy reads at a time.
constexpr qint64 kChunk = 1 << 20;

// Renames over an existing file in one step, so the target is always either
// the old copy or the new one.
bool replace(const QString& temp, const QString& target) {
  return std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0;
}

QFileInfoList filesOf(const QString& folder, const QStringList& patterns) {
  return QDir(folder).entryInfoList(patterns, QDir::Files | QDir::NoSymLinks, QDir::Name);
}

// A connection closed with its owner.
class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { sqlite3_close(m_db); }
  bool open(const QByteArray& path, int flags) {
    if (sqlite3_open_v2(path.constData(), &m_db, flags, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(m_db, kBusyMs);
    return true;
  }
  bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  QString text(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
  }
  sqlite3* handle() const { return m_db; }
  QString error() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(); }

 private:
  sqlite3* m_db = nullptr;
};

// Whether the database file alone holds reader's snapshot and stays as it is
// until reader's transaction ends. Outside write-ahead mode the reader's lock
// keeps writers out of the file. In write-ahead mode the log must be written
// back up to the reader's snapshot: a checkpoint never writes past the
// oldest reader's snapshot, so once every frame of the log is in the file no
// checkpoint can change it while reader reads. A reader that holds an older
// snapshot or a writer that logs after reader began leaves frames behind.
bool fileHoldsSnapshot(Connection& reader, const QByteArray& path) {
  if (reader.text("PRAGMA journal_mode").compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) return true;
  Connection probe;
  // The probe must have read the database to see its log at all.
  if (!probe.open(path, SQLITE_OPEN_READWRITE) || !probe.exec("SELECT count(*) FROM sqlite_master"))
    return false;
  int logged = -1;
  int written = -1;
  sqlite3_busy_timeout(probe.handle(), 0);
  return sqlite3_wal_checkpoint_v2(probe.handle(), "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &written) ==
             SQLITE_OK &&
         logged >= 0 && logged == written;
}

// The database file byte for byte into temp. Read through reader's own file
// handle: another descriptor of the file, once
// closed, would drop every lock this process holds on it.
bool copyBytes(Connection& reader, const QString& temp) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(reader.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods)
    return false;
  sqlite3_int64 size = 0;
  if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return false;
  QFile out(temp);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QByteArray buffer(int(std::min<sqlite3_int64>(size, kChunk)), Qt::Uninitialized);
  for (sqlite3_int64 offset = 0; offset < size; offset += buffer.size()) {
    const int amount = int(std::min<sqlite3_int64>(size - offset, buffer.size()));
    if (file->pMethods->xRead(file, buffer.data(), amount, offset) != SQLITE_OK) return false;
    if (out.write(buffer.constData(), amount) != amount) return false;
  }
  return out.flush();
}

// Starts writing a file's data to the disk without waiting for it.
void startWriteback(const QString& path) {
#ifdef __linux__
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) ::sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  Q_UNUSED(path);
#endif
}

// Flushed before the rename, so that the new name never points at a file
// whose bytes are not yet on the disk; false (temp removed, target
// untouched) on failure.
bool settle(const QString& temp, const QString& target) {
  {
    QFile file(temp);
    if (file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0 && replace(temp, target)) return true;
  }
  QFile::remove(temp);
  return false;
}

// The online backup of reader's snapshot into temp, all pages in one step:
// used when the file alone is not the snapshot.
bool copyPages(Connection& reader, const QString& temp) {
  {
    Connection to;
    if (!to.open(QFile::encodeName(temp), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return false;
    // The temporary file needs neither a journal nor a flush per page: a
    // failed copy is deleted, and the whole file is flushed once it is done.
    to.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", reader.handle(), "main");
    bool ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    if (sqlite3_backup_finish(backup) != SQLITE_OK || !ok) return false;
  }
  return true;
}

// A copy written under its temporary name, waiting for its flush and rename.
struct Written {
  QString temp;
  QString target;
  QString name;
};

bool writeFile(const QString& source, const QString& temp) {
  QFile::remove(temp);
  return QFile::copy(source, temp);
}

bool writeSnapshot(const QString& source, const QString& temp) {
  QFile::remove(temp);
  const QByteArray path = QFile::encodeName(source);
  Connection from;
  // One read transaction for the whole copy: the copy is the database as it
  // stood when the transaction began, whatever is written meanwhile.
  bool ok = from.open(path, SQLITE_OPEN_READONLY) && from.exec("BEGIN") &&
            from.exec("SELECT count(*) FROM sqlite_master");
  if (ok) {
    ok = fileHoldsSnapshot(from, path) ? copyBytes(from, temp) : copyPages(from, temp);
    from.exec("COMMIT");
  }
  if (!ok) {
    qCWarning(lcClientSettings) << "BackupCopy: snapshot of" << source << from.error();
    QFile::remove(temp);
  }
  return ok;
}

void writeAll(const QFileInfoList& files, const QString& target, std::vector<Written>& written,
              Result& result) {
  for (const QFileInfo& file : files) {
    const QString destination = target + QLatin1Char('/') + file.fileName();
    const QString temp = destination + kTempSuffix;
    const bool database = file.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0;
    if (database ? writeSnapshot(file.filePath(), temp) : writeFile(file.filePath(), temp)) {
      written.push_back({temp, destination, file.fileName()});
    } else {
      QFile::remove(temp);
      result.failures << file.fileName();
      qCWarning(lcClientSettings) << "BackupCopy: not copied" << file.filePath();
    }
  }
}
}  // namespace

bool copyFile(const QString& source, const QString& target) {
  const QString temp = target + kTempSuffix;
  if (writeFile(source, temp)) return settle(temp, target);
  QFile::remove(temp);
  return false;
}

bool snapshotDatabase(const QString& source, const QString& target) {
  const QString temp = target + kTempSuffix;
  return writeSnapshot(source, temp) && settle(temp, target);
}

Result run(const QString& userFolder, const QString& target) {
  Result result;
  result.userFolderFound = !userFolder.isEmpty() && QFileInfo(userFolder).isDir();
  if (!result.userFolderFound) return result;
  std::vector<Written> written;
  writeAll(filesOf(userFolder, BackupContents::settingsPatterns()), target, written, result);
  const QString maps = target + QStringLiteral("/maps");
  if (QDir().mkpath(maps))
    writeAll(filesOf(userFolder + QStringLiteral("/maps"), BackupContents::mapPicturePatterns()), maps,
             written, result);
  else
    result.failures << QStringLiteral("maps");
  // Every copy is written before any is flushed: their data goes to the disk
  // together, and each flush then waits for little more than its own.
  for (const Written& w : written) startWriteback(w.temp);
  for (const Written& w : written) {
    if (settle(w.temp, w.target)) {
      ++result.copied;
    } else {
      result.failures << w.name;
      qCWarning(lcClientSettings) << "BackupCopy: not flushed" << w.target;
    }
  }
  return result;
}

}  // namespace BackupCopy
