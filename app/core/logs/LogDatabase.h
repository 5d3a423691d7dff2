// One connection to logs.db and the statements on it.
//
// The file holds two tables of the same columns, operateLogInfo (log type 0)
// and alarmLogInfo (log type 1):
//   0 id  1 time  2 DeviceID  3 ChannelID  4 LogType  5 SubLogType
//   6 DeviceName  7 Info  8 Status
// time is local time to the second as ISO 8601 text ("2024-03-03T09:05:07"),
// so text order is time order; rows from older writers may carry
// milliseconds, which every comparison here allows for.
//
// A SQLite connection may be used only on the thread that opened it: each
// LogDatabase is opened, used and closed on one thread (the writer thread
// keeps one; readers open one per call). WAL journal and a busy time-out let
// the writer and readers share the file.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "KelmRecords.h"

class QSqlQuery;

namespace LogSelect {
enum class Walk;
}

namespace LogTables {
constexpr int kOperation = 0;
constexpr int kAlarm = 1;
// The table of a log type; nullptr for any other type.
const char* tableOf(int logType);
}  // namespace LogTables

class LogDatabase {
 public:
  LogDatabase();
  ~LogDatabase();
  LogDatabase(const LogDatabase&) = delete;
  LogDatabase& operator=(const LogDatabase&) = delete;

  // Opens the file (creating it when its folder exists) and makes sure both
  // tables exist. False when the file cannot be opened.
  bool open(const QString& path);
  bool isOpen() const;
  void close();

  // Writers (the writer thread).
  bool begin();
  bool commit();
  // Inserts one record into the table of its log type; false with the reason
  // in `error` when it fails or the type has no table. Operation rows store
  // Status 0.
  bool insert(const Kelm_LogInfo& record, QString* error);
  // Deletes the rows older than the newest savingDays days of each table,
  // counted from the time of day of its oldest row. Returns the rows removed.
  int deleteExpired(int savingDays);

  // Readers. Rows of logType in [from, to] (to the second), in row id order.
  struct Filter {
    int logType = LogTables::kOperation;
    QDateTime from;
    QDateTime to;
    // Only rows of this sub-type; none when unset.
    std::optional<int> subType;
  };
  // At most `limit` matching rows with an id above afterId (or from fromId),
  // handed to `row`. Returns false when the table cannot be read.
  bool readPage(const Filter& filter, std::optional<int> afterId, std::optional<int> fromId, int limit,
                const std::function<void(const Kelm_LogInfo&)>& row);
  // Every matching row.
  bool readAll(const Filter& filter, const std::function<void(const Kelm_LogInfo&)>& row);
  // Whether the table of logType has any row with an id above rowId.
  bool hasRowAfter(int logType, int rowId);

  // The time text stored for a record, and the time it names.
  static QString timeText(const QDateTime& time);
  static QDateTime recordTime(const Kelm_LogInfo& record);

 private:
  LogSelect::Walk chooseWalk(const char* table, const Filter& filter, int startId);
  bool execute(QSqlQuery& query, const char* what);
  bool read(const QString& sql, const Filter& filter, std::optional<int> afterId, std::optional<int> fromId,
            int limit, const std::function<void(const Kelm_LogInfo&)>& row);
  int deleteExpiredFrom(const char* table, int savingDays);

  QString m_name;
  // The insert statement of each table, prepared once per connection.
  std::array<std::unique_ptr<QSqlQuery>, 2> m_insert;
};
