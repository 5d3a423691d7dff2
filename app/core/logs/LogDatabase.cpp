/*
 * Stores log records in two SQLite tables, one for operations and one for alarms, over a named Qt
 * connection that belongs to one LogDatabase object. open() has to succeed before rows can be
 * written or read. insert() keeps one prepared statement per log type, while readPage() and
 * readAll() take their SQL from LogSelect and pass it to read(), which binds the filter and hands
 * each row to a callback. deleteExpired() trims both tables by age. The connection is found again
 * by name in every method, and close() must drop the statements before removing it.
 */
#include "core/logs/LogDatabase.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <cstring>

#include "core/logs/LogRecordText.h"
#include "core/logs/LogSelect.h"
#include "core/logs/LogsLog.h"
#include "kelmconf/PrivateFiles.h"

namespace {
// A reader waits this long for the writer's transaction instead of failing.
constexpr int kBusyTimeoutMs = 2000;
// The stored time: ISO 8601 to the second.
constexpr const char* kTimeFormat = "yyyy-MM-ddThh:mm:ss";

// AUTOINCREMENT keeps SQLite from reusing the id of a purged row, so an id remembered as a reading
// position never comes to mean a newer record.
constexpr const char* kCreateOperate =
    "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,ChannelID "
    "int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
// The columns match the operation table's, which lets one INSERT text and one row reader serve
// both.
constexpr const char* kCreateAlarm =
    "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,ChannelID "
    "int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";

// Qt's connection names are shared by the whole process, and adding a name already in use replaces
// the older connection. The atomic counter gives each object its own name, such as "logs-0" then
// "logs-1", even when objects are made on several threads.
QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("logs-%1").arg(counter.fetch_add(1));
}

// Reads columns by position, so the select lists built in LogSelect must give id, time, device,
// channel, type, sub-type, name, info and status in that order.
Kelm_LogInfo rowRecord(const QSqlQuery& q) {
  Kelm_LogInfo r;
  // Clears everything first, so that members with no column hold zeros instead of stack contents.
  std::memset(&r, 0, sizeof r);
  r.RowID = q.value(0).toInt();
  LogRecordText::storedTimeInto(q.value(1).toString(), r);
  r.DeviceID = q.value(2).toInt();
  r.ChannelID = q.value(3).toInt();
  r.LogType = q.value(4).toInt();
  r.SubLogType = q.value(5).toInt();
  LogRecordText::toField(q.value(6).toString(), r.DeviceName, sizeof r.DeviceName);
  LogRecordText::toField(q.value(7).toString(), r.Info, sizeof r.Info);
  r.Status = q.value(8).toInt();
  return r;
}
}  // namespace

namespace LogTables {
// Null for an unknown type, which callers treat as failure. The names go straight into SQL text,
// since a table name cannot be a bound parameter; they are literals from here.
const char* tableOf(int logType) {
  switch (logType) {
    case kOperation: return "operateLogInfo";
    case kAlarm: return "alarmLogInfo";
    default: return nullptr;
  }
}
}  // namespace LogTables

// The name is chosen once and kept, so a later open() on the same object reuses it.
LogDatabase::LogDatabase() : m_name(nextConnectionName()) {}

LogDatabase::~LogDatabase() { close(); }

bool LogDatabase::open(const QString& path) {
  close();
  // SQLite would take an empty name as a temporary database whose rows vanish on closing. The
  // earlier connection is already closed at this point.
  if (path.isEmpty()) return false;
  {
    PrivateFiles::prepareStore(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    // Qt reads the options while opening, so they have to be set before open().
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
      qCWarning(lcLogs) << "LogDatabase::open: cannot open" << path << db.lastError().text();
      // Lets go of the handle first, because Qt warns about a connection still in use if one
      // exists when it is removed.
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(m_name);
      return false;
    }
    QSqlQuery q(db);
    // Write-ahead logging lets readers go on while another connection writes.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // Results ignored: the tables usually exist already.
    q.exec(QString::fromLatin1(kCreateOperate));
    q.exec(QString::fromLatin1(kCreateAlarm));
    // The time index lets a search of a short, late time range start at its
    // rows instead of reading the table from its first row.
    for (const char* table : {"operateLogInfo", "alarmLogInfo"})
      q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_time ON %1(time)").arg(QLatin1String(table)));
  }
  // True means that the connection opened; the results of the statements above do not change it.
  return true;
}

// Asks for the name first, then passes false so that the check itself does not open the
// connection.
bool LogDatabase::isOpen() const {
  return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

// The order matters: prepared statements use the connection, so they go first, then the local
// handle leaves its block, then the name is removed. Calling it again, or before any open(), does
// nothing.
void LogDatabase::close() {
  for (auto& statement : m_insert) statement.reset();
  if (!QSqlDatabase::contains(m_name)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(m_name);
}

bool LogDatabase::execute(QSqlQuery& query, const char* what) {
  if (query.exec()) return true;
  qCWarning(lcLogs) << "LogDatabase:" << what << "failed:" << query.lastError().text();
  return false;
}

bool LogDatabase::begin() { return QSqlDatabase::database(m_name, false).transaction(); }

// A failed commit is rolled back, so the connection is not left inside the old transaction and the
// next begin() can start. All rows of that batch are then gone.
bool LogDatabase::commit() {
  QSqlDatabase db = QSqlDatabase::database(m_name, false);
  if (db.commit()) return true;
  qCWarning(lcLogs) << "LogDatabase::commit failed:" << db.lastError().text();
  db.rollback();
  return false;
}

// Fixed-width text with the largest unit first sorts like the times themselves, which is what the
// text comparison in the purge depends on.
QString LogDatabase::timeText(const QDateTime& time) { return time.toString(QLatin1String(kTimeFormat)); }

// An impossible date gives an invalid value, and timeText() turns that into an empty string.
QDateTime LogDatabase::recordTime(const Kelm_LogInfo& r) {
  return QDateTime(QDate(r.Year, r.Month, r.Day), QTime(r.Hour, r.Minute, r.Second));
}

// Writes to error only on failure, and error may be null.
bool LogDatabase::insert(const Kelm_LogInfo& r, QString* error) {
  const char* table = LogTables::tableOf(r.LogType);
  if (!table) {
    if (error) *error = QStringLiteral("no table for log type %1").arg(r.LogType);
    return false;
  }
  // The type doubles as the index, which is why the table check comes first.
  auto& statement = m_insert[static_cast<size_t>(r.LogType)];
  if (!statement) {
    statement = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_name, false));
    if (!statement->prepare(
            QStringLiteral(
                "INSERT INTO %1(time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status) "
                "VALUES (?,?,?,?,?,?,?,?)")
                .arg(QLatin1String(table)))) {
      if (error) *error = statement->lastError().text();
      // Drops the unusable statement so that the next insert of this type prepares it again.
      statement.reset();
      return false;
    }
  }
  QSqlQuery& q = *statement;
  // Positions 0 to 7 follow the column list of the INSERT; the id is left to SQLite.
  q.bindValue(0, timeText(recordTime(r)));
  q.bindValue(1, r.DeviceID);
  q.bindValue(2, r.ChannelID);
  q.bindValue(3, r.LogType);
  q.bindValue(4, r.SubLogType);
  q.bindValue(5, LogRecordText::fromField(r.DeviceName, sizeof r.DeviceName));
  q.bindValue(6, LogRecordText::fromField(r.Info, sizeof r.Info));
  // Operation rows store 0 whatever status the record carries; alarm rows keep theirs.
  q.bindValue(7, r.LogType == LogTables::kOperation ? 0 : r.Status);
  if (q.exec()) return true;
  if (error) *error = q.lastError().text();
  return false;
}

bool LogDatabase::read(const QString& sql, const Filter& f, std::optional<int> afterId,
                       std::optional<int> fromId, int limit,
                       const std::function<void(const Kelm_LogInfo&)>& row) {
  QSqlQuery q(QSqlDatabase::database(m_name, false));
  // Stops Qt from caching rows already passed, so a long read does not grow in memory. It has to
  // be set before the query runs.
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    qCWarning(lcLogs) << "LogDatabase: cannot prepare a read:" << q.lastError().text();
    return false;
  }
  // Values bind in the order of the placeholders in the LogSelect text: range, type, then the
  // optional parts. Adding a condition there needs its value at the same place here. A limit of 0
  // means no limit and binds nothing.
  q.addBindValue(LogSelect::fromText(f));
  q.addBindValue(LogSelect::toText(f));
  q.addBindValue(f.logType);
  if (f.subType) q.addBindValue(*f.subType);
  if (afterId) q.addBindValue(*afterId);
  if (fromId) q.addBindValue(*fromId);
  if (limit > 0) q.addBindValue(limit);
  if (!execute(q, "read")) return false;
  while (q.next()) row(rowRecord(q));
  return true;
}

// Either walk gives the same rows; this only picks the cheaper one.
LogSelect::Walk LogDatabase::chooseWalk(const char* table, const Filter& f, int startId) {
  QSqlQuery q(QSqlDatabase::database(m_name, false));
  q.prepare(LogSelect::rangeEndsText(table));
  q.addBindValue(LogSelect::fromText(f));
  q.addBindValue(LogSelect::toText(f));
  // A failed probe or an empty range, whose ends are null, falls back to the walk by id.
  if (!q.exec() || !q.next() || q.value(0).isNull() || q.value(1).isNull()) return LogSelect::Walk::ById;
  return LogSelect::cheaperWalk(q.value(0).toLongLong(), q.value(1).toLongLong(), startId);
}

bool LogDatabase::readPage(const Filter& f, std::optional<int> afterId, std::optional<int> fromId, int limit,
                           const std::function<void(const Kelm_LogInfo&)>& row) {
  const char* table = LogTables::tableOf(f.logType);
  if (!table || limit <= 0 || !isOpen()) return false;
  // Only an estimate for choosing the walk: afterId wins over fromId, and 0 stands for the table's
  // start. Both conditions still go into the query.
  const int startId = afterId ? *afterId : fromId ? *fromId : 0;
  const LogSelect::Walk walk = chooseWalk(table, f, startId);
  return read(LogSelect::rowsText(table, f, afterId.has_value(), fromId.has_value(), true, walk), f, afterId,
              fromId, limit, row);
}

bool LogDatabase::readAll(const Filter& f, const std::function<void(const Kelm_LogInfo&)>& row) {
  const char* table = LogTables::tableOf(f.logType);
  if (!table || !isOpen()) return false;
  return read(LogSelect::rowsText(table, f, false, false, false), f, std::nullopt, std::nullopt, 0, row);
}

// Looks at the whole table of the type, not at a filter's range. A failed query reads as no
// further row.
bool LogDatabase::hasRowAfter(int logType, int rowId) {
  const char* table = LogTables::tableOf(logType);
  if (!table || !isOpen()) return false;
  QSqlQuery q(QSqlDatabase::database(m_name, false));
  q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE id > ? LIMIT 1").arg(QLatin1String(table)));
  q.addBindValue(rowId);
  return execute(q, "probe") && q.next();
}

// Age is measured against the newest row, not the clock, so a table that gets no new rows is not
// emptied as time passes. With savingDays 30 and 45 days between first and last row, the cutoff is
// the first row's time plus 15 days; at exactly 30 days nothing is deleted.
int LogDatabase::deleteExpiredFrom(const char* table, int savingDays) {
  QSqlDatabase db = QSqlDatabase::database(m_name, false);
  QDateTime first;
  QDateTime last;
  {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT (SELECT time FROM %1 ORDER BY id LIMIT 1),"
                               " (SELECT time FROM %1 ORDER BY id DESC LIMIT 1)")
                    .arg(QLatin1String(table))) ||
        !q.next())
      return 0;
    first = QDateTime::fromString(q.value(0).toString(), Qt::ISODate);
    last = QDateTime::fromString(q.value(1).toString(), Qt::ISODate);
  }
  // An empty table gives null times, which parse as invalid and end the purge here.
  if (!first.isValid() || !last.isValid()) return 0;
  const qint64 days = first.date().daysTo(last.date());
  if (days <= savingDays) return 0;
  QSqlQuery del(db);
  del.prepare(QStringLiteral("DELETE FROM %1 WHERE time < ?").arg(QLatin1String(table)));
  del.addBindValue(timeText(first.addDays(days - savingDays)));
  const bool ok = execute(del, "purge");
  qCDebug(lcLogs) << "delete" << table << "log result =" << ok;
  return ok ? del.numRowsAffected() : 0;
}

// Adds up the rows deleted from both tables. A table whose purge fails counts as 0 and does not
// stop the other.
int LogDatabase::deleteExpired(int savingDays) {
  if (!isOpen()) return 0;
  return deleteExpiredFrom(LogTables::tableOf(LogTables::kOperation), savingDays) +
         deleteExpiredFrom(LogTables::tableOf(LogTables::kAlarm), savingDays);
}
