#include "core/logs/LogDatabase.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "core/logs/LogRecordText.h"
#include "core/logs/LogsLog.h"

namespace {
// A reader waits this long for the writer's transaction instead of failing.
constexpr int kBusyTimeoutMs = 2000;
// The stored time: ISO 8601 to the second.
constexpr const char* kTimeFormat = "yyyy-MM-ddThh:mm:ss";

constexpr const char* kCreateOperate =
    "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,ChannelID "
    "int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
constexpr const char* kCreateAlarm =
    "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,ChannelID "
    "int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";

constexpr const char* kColumns = "id,time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status";

QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("logs-%1").arg(counter.fetch_add(1));
}

// The digits of text[at, at + n) as a number; -1 when one is not a digit.
int digitsAt(QStringView text, qsizetype at, qsizetype n) {
  int value = 0;
  for (qsizetype i = at; i < at + n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The stored local time ("yyyy-MM-ddThh:mm:ss", possibly with fractions)
// into the record's fields, read as written: a local QDateTime would ask
// the time zone for every row of a million-row export. A time that is not
// a valid date and time leaves the fields 0.
void readStoredTime(QStringView text, Kelm_LogInfo& r) {
  if (text.size() < 19 || text[4] != u'-' || text[7] != u'-' || (text[10] != u'T' && text[10] != u' ') ||
      text[13] != u':' || text[16] != u':')
    return;
  const QDate day(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
  const QTime clock(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
  if (!day.isValid() || !clock.isValid()) return;
  r.Year = day.year();
  r.Month = day.month();
  r.Day = day.day();
  r.Hour = clock.hour();
  r.Minute = clock.minute();
  r.Second = clock.second();
}

Kelm_LogInfo rowRecord(const QSqlQuery& q) {
  Kelm_LogInfo r;
  std::memset(&r, 0, sizeof r);
  r.RowID = q.value(0).toInt();
  readStoredTime(q.value(1).toString(), r);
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
const char* tableOf(int logType) {
  switch (logType) {
    case kOperation: return "operateLogInfo";
    case kAlarm: return "alarmLogInfo";
    default: return nullptr;
  }
}
}  // namespace LogTables

LogDatabase::LogDatabase() : m_name(nextConnectionName()) {}

LogDatabase::~LogDatabase() { close(); }

bool LogDatabase::open(const QString& path) {
  close();
  if (path.isEmpty()) return false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
      qCWarning(lcLogs) << "LogDatabase::open: cannot open" << path << db.lastError().text();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(m_name);
      return false;
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // Results ignored: the tables usually exist already.
    q.exec(QString::fromLatin1(kCreateOperate));
    q.exec(QString::fromLatin1(kCreateAlarm));
    // The time index lets a search of a short, late time range start at its
    // rows instead of reading the table from its first row.
    for (const char* table : {"operateLogInfo", "alarmLogInfo"})
      q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_time ON %1(time)").arg(QLatin1String(table)));
  }
  return true;
}

bool LogDatabase::isOpen() const {
  return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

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

bool LogDatabase::commit() {
  QSqlDatabase db = QSqlDatabase::database(m_name, false);
  if (db.commit()) return true;
  qCWarning(lcLogs) << "LogDatabase::commit failed:" << db.lastError().text();
  db.rollback();
  return false;
}

QString LogDatabase::timeText(const QDateTime& time) { return time.toString(QLatin1String(kTimeFormat)); }

QDateTime LogDatabase::recordTime(const Kelm_LogInfo& r) {
  return QDateTime(QDate(r.Year, r.Month, r.Day), QTime(r.Hour, r.Minute, r.Second));
}

bool LogDatabase::insert(const Kelm_LogInfo& r, QString* error) {
  const char* table = LogTables::tableOf(r.LogType);
  if (!table) {
    if (error) *error = QStringLiteral("no table for log type %1").arg(r.LogType);
    return false;
  }
  auto& statement = m_insert[static_cast<size_t>(r.LogType)];
  if (!statement) {
    statement = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_name, false));
    if (!statement->prepare(
            QStringLiteral(
                "INSERT INTO %1(time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status) "
                "VALUES (?,?,?,?,?,?,?,?)")
                .arg(QLatin1String(table)))) {
      if (error) *error = statement->lastError().text();
      statement.reset();
      return false;
    }
  }
  QSqlQuery& q = *statement;
  q.bindValue(0, timeText(recordTime(r)));
  q.bindValue(1, r.DeviceID);
  q.bindValue(2, r.ChannelID);
  q.bindValue(3, r.LogType);
  q.bindValue(4, r.SubLogType);
  q.bindValue(5, LogRecordText::fromField(r.DeviceName, sizeof r.DeviceName));
  q.bindValue(6, LogRecordText::fromField(r.Info, sizeof r.Info));
  q.bindValue(7, r.LogType == LogTables::kOperation ? 0 : r.Status);
  if (q.exec()) return true;
  if (error) *error = q.lastError().text();
  return false;
}

bool LogDatabase::read(const QString& sql, const Filter& f, std::optional<int> afterId,
                       std::optional<int> fromId, int limit,
                       const std::function<void(const Kelm_LogInfo&)>& row) {
  QSqlQuery q(QSqlDatabase::database(m_name, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    qCWarning(lcLogs) << "LogDatabase: cannot prepare a read:" << q.lastError().text();
    return false;
  }
  // [from, to] to the second: a stored time with milliseconds still sorts
  // below the second after `to`.
  q.addBindValue(timeText(f.from));
  q.addBindValue(timeText(f.to.addSecs(1)));
  q.addBindValue(f.logType);
  if (f.subType) q.addBindValue(*f.subType);
  if (afterId) q.addBindValue(*afterId);
  if (fromId) q.addBindValue(*fromId);
  if (limit > 0) q.addBindValue(limit);
  if (!execute(q, "read")) return false;
  while (q.next()) row(rowRecord(q));
  return true;
}

namespace {
using Walk = LogDatabase::Walk;

QString selectText(const char* table, const LogDatabase::Filter& f, bool after, bool from, bool limit,
                   Walk walk = Walk::Any) {
  QString source = QLatin1String(table);
  if (walk == Walk::ById) source += QStringLiteral(" NOT INDEXED");
  if (walk == Walk::ByTime) source += QStringLiteral(" INDEXED BY %1_time").arg(QLatin1String(table));
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE time >= ? AND time < ? AND LogType = ?")
                    .arg(QLatin1String(kColumns), source);
  if (f.subType) sql += QStringLiteral(" AND SubLogType = ?");
  if (after) sql += QStringLiteral(" AND id > ?");
  if (from) sql += QStringLiteral(" AND id >= ?");
  sql += QStringLiteral(" ORDER BY id");
  if (limit) sql += QStringLiteral(" LIMIT ?");
  return sql;
}
}  // namespace

// Rows are appended in about time order, so the row ids of the first and the
// last entry of the time range (two index look-ups) tell what each walk
// costs: by row id, the rows before the range are read and dropped; by the
// time index, every row of the range is read and sorted. Either walk gives
// the same rows; this only picks the cheaper one.
LogDatabase::Walk LogDatabase::chooseWalk(const char* table, const Filter& f, int startId) {
  QSqlQuery q(QSqlDatabase::database(m_name, false));
  q.prepare(QStringLiteral("SELECT (SELECT id FROM %1 WHERE time >= ? ORDER BY time LIMIT 1),"
                           " (SELECT id FROM %1 WHERE time < ? ORDER BY time DESC LIMIT 1)")
                .arg(QLatin1String(table)));
  q.addBindValue(timeText(f.from));
  q.addBindValue(timeText(f.to.addSecs(1)));
  if (!q.exec() || !q.next() || q.value(0).isNull() || q.value(1).isNull()) return Walk::ById;
  const qint64 firstInRange = q.value(0).toLongLong();
  const qint64 lastInRange = q.value(1).toLongLong();
  const qint64 byIdCost = std::max<qint64>(0, firstInRange - startId);
  const qint64 byTimeCost = std::abs(lastInRange - firstInRange);
  return byTimeCost < byIdCost ? Walk::ByTime : Walk::ById;
}

bool LogDatabase::readPage(const Filter& f, std::optional<int> afterId, std::optional<int> fromId, int limit,
                           const std::function<void(const Kelm_LogInfo&)>& row) {
  const char* table = LogTables::tableOf(f.logType);
  if (!table || limit <= 0 || !isOpen()) return false;
  const int startId = afterId ? *afterId : fromId ? *fromId : 0;
  const Walk walk = chooseWalk(table, f, startId);
  return read(selectText(table, f, afterId.has_value(), fromId.has_value(), true, walk), f, afterId, fromId,
              limit, row);
}

bool LogDatabase::readAll(const Filter& f, const std::function<void(const Kelm_LogInfo&)>& row) {
  const char* table = LogTables::tableOf(f.logType);
  if (!table || !isOpen()) return false;
  return read(selectText(table, f, false, false, false), f, std::nullopt, std::nullopt, 0, row);
}

bool LogDatabase::hasRowAfter(int logType, int rowId) {
  const char* table = LogTables::tableOf(logType);
  if (!table || !isOpen()) return false;
  QSqlQuery q(QSqlDatabase::database(m_name, false));
  q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE id > ? LIMIT 1").arg(QLatin1String(table)));
  q.addBindValue(rowId);
  return execute(q, "probe") && q.next();
}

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

int LogDatabase::deleteExpired(int savingDays) {
  if (!isOpen()) return 0;
  return deleteExpiredFrom(LogTables::tableOf(LogTables::kOperation), savingDays) +
         deleteExpiredFrom(LogTables::tableOf(LogTables::kAlarm), savingDays);
}
