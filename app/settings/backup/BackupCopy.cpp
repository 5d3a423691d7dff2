#include "BackupCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include "kelmconf/BackupContents.h"
#include "kelmconf/PrivateFiles.h"
#include "settings/ClientSettingsLog.h"

namespace BackupCopy {

namespace {
const QString kTempSuffix = QStringLiteral(".tmp");
// How long a snapshot waits for a writer that holds the database.
constexpr int kBusyMs = 5000;
// What the byte copy reads at a time.
constexpr qint64 kChunk = 1 << 20;
// Most copies settled at the same time.
constexpr size_t kSettleThreads = 8;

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

// Starts writing a file's data to the disk without waiting for it, so the
// disk takes one copy while the next is written.
void startWriteback(const QString& path) {
#ifdef __linux__
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) ::sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  Q_UNUSED(path);
#endif
}

// The file's data on the disk; false when the file cannot be opened or the
// disk refuses.
bool flush(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && ::fdatasync(file.handle()) == 0;
}

// Flushed before the rename, so that the new name never points at a file
// whose bytes are not yet on the disk; false (temp removed, target
// untouched) on failure.
bool settle(const QString& temp, const QString& target) {
  // A backup holds the stores' passwords and address books like the stores.
  if (PrivateFiles::protectFile(temp) && flush(temp) && replace(temp, target)) return true;
  QFile::remove(temp);
  return false;
}

// A copy written under its temporary name, waiting for its flush and rename.
struct Written {
  QString temp;
  QString target;
  QString name;
};

// Settles every copy at once, each on a thread of its own (a few at a time),
// so the disk and the file system's log take them together instead of one
// after another. Which ones were settled.
std::vector<char> settleTogether(const std::vector<Written>& written) {
  std::vector<char> settled(written.size(), 0);
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < written.size(); i = next++)
      settled[i] = settle(written[i].temp, written[i].target);
  };
  std::vector<std::thread> threads;
  const size_t count = std::min(written.size(), kSettleThreads);
  try {
    for (size_t t = 1; t < count; ++t) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads, or this one alone, settle the rest.
  }
  work();
  for (std::thread& t : threads) t.join();
  return settled;
}

// Makes the renames in a folder as lasting as the files they name.
void flushFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0) qCWarning(lcClientSettings) << "BackupCopy: folder not flushed" << folder;
  ::close(fd);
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

// Straight into temp: a copy through a name of its own and a rename (as
// QFile::copy makes it) would cost the file system a second entry per file.
bool writeFile(const QString& source, const QString& temp) {
  QFile::remove(temp);
  QFile in(source);
  QFile out(temp);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  qint64 left = in.size();
#ifdef __linux__
  // In the kernel, without a pass through this process's memory.
  while (left > 0) {
    const ssize_t n = ::copy_file_range(in.handle(), nullptr, out.handle(), nullptr, size_t(left), 0);
    if (n <= 0) break;
    left -= n;
  }
  // A file system that cannot copy this way takes the bytes below.
  if (left > 0 && (!in.seek(in.size() - left) || !out.seek(in.size() - left))) return false;
#endif
  QByteArray buffer(int(std::min<qint64>(std::max<qint64>(left, 1), kChunk)), Qt::Uninitialized);
  while (left > 0) {
    const qint64 n = in.read(buffer.data(), std::min<qint64>(left, buffer.size()));
    if (n <= 0 || out.write(buffer.constData(), n) != n) return false;
    left -= n;
  }
  // Most files get the permissions they were made with.
  return out.flush() && (out.permissions() == in.permissions() || out.setPermissions(in.permissions()));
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
      startWriteback(temp);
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
  // Every copy is written before any is settled, so their data goes to the
  // disk together; each is flushed before its rename, so a crash leaves each
  // file its old copy or its whole new one.
  const std::vector<char> settled = settleTogether(written);
  for (size_t i = 0; i < written.size(); ++i) {
    if (settled[i]) {
      ++result.copied;
    } else {
      result.failures << written[i].name;
      qCWarning(lcClientSettings) << "BackupCopy: not flushed" << written[i].target;
    }
  }
  flushFolder(target);
  flushFolder(maps);
  return result;
}

}  // namespace BackupCopy
