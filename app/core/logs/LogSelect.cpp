/*
 * Builds the SQL text and bound time texts for log reads. The ids found by the rangeEndsText query
 * feed cheaperWalk, whose answer rowsText turns into an index hint.
 */
#include "core/logs/LogSelect.h"

#include <algorithm>
#include <cstdlib>

namespace LogSelect {

namespace {
constexpr const char* kColumns = "id,time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status";
}  // namespace

QString rowsText(const char* table, const LogDatabase::Filter& f, bool afterId, bool fromId, bool limit,
                 Walk walk) {
  QString source = QLatin1String(table);
  if (walk == Walk::ById) source += QStringLiteral(" NOT INDEXED");
  // SQLite refuses to prepare this statement when the named index is missing, so ByTime needs
  // operateLogInfo_time or alarmLogInfo_time to exist.
  if (walk == Walk::ByTime) source += QStringLiteral(" INDEXED BY %1_time").arg(QLatin1String(table));
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE time >= ? AND time < ? AND LogType = ?")
                    .arg(QLatin1String(kColumns), source);
  if (f.subType) sql += QStringLiteral(" AND SubLogType = ?");
  if (afterId) sql += QStringLiteral(" AND id > ?");
  if (fromId) sql += QStringLiteral(" AND id >= ?");
  sql += QStringLiteral(" ORDER BY id");
  if (limit) sql += QStringLiteral(" LIMIT ?");
  return sql;
}

QString rangeEndsText(const char* table) {
  return QStringLiteral(
             "SELECT (SELECT id FROM %1 WHERE time >= ? ORDER BY time LIMIT 1),"
             " (SELECT id FROM %1 WHERE time < ? ORDER BY time DESC LIMIT 1)")
      .arg(QLatin1String(table));
}

Walk cheaperWalk(qint64 firstInRange, qint64 lastInRange, qint64 startId) {
  // Ends 900000 and 901000 read from id 0 cost 900000 by id against 1000 by time, so ByTime wins;
  // from 899500 the id walk costs 500 and wins. Ties go to ById.
  const qint64 byIdCost = std::max<qint64>(0, firstInRange - startId);
  // A range lying in a gap between rows gives crossed ends, such as 501 and 500, hence the
  // absolute value.
  const qint64 byTimeCost = std::abs(lastInRange - firstInRange);
  return byTimeCost < byIdCost ? Walk::ByTime : Walk::ById;
}

QString fromText(const LogDatabase::Filter& f) { return LogDatabase::timeText(f.from); }
QString toText(const LogDatabase::Filter& f) { return LogDatabase::timeText(f.to.addSecs(1)); }

}  // namespace LogSelect
