#include "core/logs/LogExportReader.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QVariant>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/logs/LogRecordText.h"
#include "core/logs/LogSelect.h"
#include "core/logs/LogsLog.h"

namespace {

// A reader waits this long for the writer's transaction, as LogDatabase's
// connections do.
constexpr int kBusyTimeoutMs = 2000;

// The columns of LogSelect's rows, in order.
enum Column { kId, kTime, kDeviceId, kChannelId, kLogType, kSubLogType, kDeviceName, kInfo, kStatus };

struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// The value the Qt driver gives for a field the writer did not store in
// its own type (a file written by something else): these rare fields read
// the same through either connection.
QVariant driverValue(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
      return QVariant(QString(static_cast<const QChar*>(sqlite3_value_text16(v)),
                              sqlite3_value_bytes16(v) / qsizetype(sizeof(QChar))));
  }
}

// The fields of one row. A column's value is read once and then asked
// directly: the statement belongs to this thread alone, so the value needs
// no lock, and a million rows feel each call of the column interface.
class Row {
 public:
  explicit Row(sqlite3_stmt* s) : m_statement(s) {}

  int intAt(int column) const {
    sqlite3_value* v = sqlite3_column_value(m_statement, column);
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return int(sqlite3_value_int64(v));
    return driverValue(v).toInt();
  }

  // A text column's stored bytes when they are well-formed UTF-8 text, the
  // common case that needs no conversion; false otherwise.
  bool utf8TextAt(int column, std::string_view* text) const {
    sqlite3_value* v = sqlite3_column_value(m_statement, column);
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    *text = std::string_view(bytes ? bytes : "", size_t(sqlite3_value_bytes(v)));
    return LogRecordText::isUtf8(*text);
  }

  QString textAt(int column) const {
    return driverValue(sqlite3_column_value(m_statement, column)).toString();
  }

  void textFieldAt(int column, char* field, size_t size) const {
    std::string_view text;
    if (utf8TextAt(column, &text))
      LogRecordText::toField(text, field, size);
    else
      LogRecordText::toField(textAt(column), field, size);
  }

  void into(Kelm_LogInfo& r) const {
    std::memset(&r, 0, sizeof r);
    r.RowID = intAt(kId);
    std::string_view time;
    if (utf8TextAt(kTime, &time))
      LogRecordText::storedTimeInto(time, r);
    else
      LogRecordText::storedTimeInto(textAt(kTime), r);
    r.DeviceID = intAt(kDeviceId);
    r.ChannelID = intAt(kChannelId);
    r.LogType = intAt(kLogType);
    r.SubLogType = intAt(kSubLogType);
    textFieldAt(kDeviceName, r.DeviceName, sizeof r.DeviceName);
    textFieldAt(kInfo, r.Info, sizeof r.Info);
    r.Status = intAt(kStatus);
  }

 private:
  sqlite3_stmt* m_statement;
};

bool bindText(sqlite3_stmt* s, int at, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return sqlite3_bind_text(s, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

LogExportReader::~LogExportReader() { close(); }

bool LogExportReader::open(const QString& path) {
  close();
  m_error.clear();
  // Without the URI flag the path is a plain file name, whatever it holds;
  // the connection is this thread's alone, so SQLite need not lock it.
  if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    fail("open");
    close();
    return false;
  }
  sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
  return true;
}

void LogExportReader::close() {
  if (m_db) sqlite3_close(m_db);
  m_db = nullptr;
}

bool LogExportReader::fail(const char* what) {
  m_error = QStringLiteral("%1: %2").arg(
      QLatin1String(what), m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no memory"));
  qCWarning(lcLogs) << "LogExportReader:" << m_error;
  return false;
}

bool LogExportReader::hasTable(const char* table, bool* has) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &raw,
                         nullptr) != SQLITE_OK)
    return fail("look for the table");
  const Statement q(raw);
  sqlite3_bind_text(q.get(), 1, table, -1, SQLITE_STATIC);
  const int step = sqlite3_step(q.get());
  if (step != SQLITE_ROW && step != SQLITE_DONE) return fail("look for the table");
  *has = step == SQLITE_ROW;
  return true;
}

bool LogExportReader::readAll(const LogDatabase::Filter& f,
                              const std::function<void(const Kelm_LogInfo&)>& row) {
  const char* table = LogTables::tableOf(f.logType);
  if (!m_db || !table) {
    m_error = QStringLiteral("not open");
    return false;
  }
  bool has = false;
  if (!hasTable(table, &has)) return false;
  // The writer makes the table when it first opens the file: none yet is an empty log.
  if (!has) return true;

  const QString from = LogSelect::fromText(f);
  const QString to = LogSelect::toText(f);
  LogSelect::Walk walk = LogSelect::Walk::Any;
  {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, LogSelect::rangeEndsText(table).toUtf8().constData(), -1, &raw, nullptr) !=
        SQLITE_OK)
      return fail("prepare the range");
    const Statement q(raw);
    if (!bindText(q.get(), 1, from) || !bindText(q.get(), 2, to)) return fail("bind the range");
    const int step = sqlite3_step(q.get());
    if (step != SQLITE_ROW) return fail("read the range");
    // No row at or after `from`, or none before `to`: nothing in the range.
    if (sqlite3_column_type(q.get(), 0) == SQLITE_NULL || sqlite3_column_type(q.get(), 1) == SQLITE_NULL)
      return true;
    walk = LogSelect::cheaperWalk(sqlite3_column_int64(q.get(), 0), sqlite3_column_int64(q.get(), 1), 0);
  }

  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(m_db, LogSelect::rowsText(table, f, false, false, false, walk).toUtf8().constData(),
                         -1, &raw, nullptr) != SQLITE_OK)
    return fail("prepare the rows");
  const Statement q(raw);
  int at = 1;
  bool bound = bindText(q.get(), at++, from) && bindText(q.get(), at++, to) &&
               sqlite3_bind_int(q.get(), at++, f.logType) == SQLITE_OK;
  if (f.subType) bound = bound && sqlite3_bind_int(q.get(), at++, *f.subType) == SQLITE_OK;
  if (!bound) return fail("bind the rows");
  const Row fields(q.get());
  Kelm_LogInfo record;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(q.get())) == SQLITE_ROW) {
    fields.into(record);
    row(record);
  }
  if (step != SQLITE_DONE) return fail("read the rows");
  return true;
}
