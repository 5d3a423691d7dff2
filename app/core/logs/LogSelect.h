// The SQL of the log tables' reads, shared by the Qt connection
// (LogDatabase) and the export's own SQLite connection (LogExportReader),
// so both read the same rows in the same order. Values always go in as
// bound parameters, in this order: from, to (+1 s), log type, sub-type
// (when filtered), after id, from id, limit.
//
// Pure functions: any thread.
#pragma once

#include <QString>
#include <QtGlobal>

#include "core/logs/LogDatabase.h"

namespace LogSelect {

// Which way SQLite walks to the rows of a read.
enum class Walk { Any, ById, ByTime };

// The rows of a filter in row-id order, with the optional id bounds and
// limit as further parameters.
QString rowsText(const char* table, const LogDatabase::Filter& filter, bool afterId, bool fromId, bool limit,
                 Walk walk = Walk::Any);
// Two values: the row ids of the first and the last row of a time range
// (parameters: from, to + 1 s); either is null when the range is empty.
QString rangeEndsText(const char* table);
// The cheaper walk, from the row ids at the range's two ends and the id the
// read starts at. Rows are appended in about time order: by row id, the
// rows before the range are read and dropped; by the time index, every row
// of the range is read and sorted.
Walk cheaperWalk(qint64 firstInRange, qint64 lastInRange, qint64 startId);
// The bound text of the range's ends: [from, to] to the second, so a stored
// time with milliseconds still sorts below the second after `to`.
QString fromText(const LogDatabase::Filter& filter);
QString toText(const LogDatabase::Filter& filter);

}  // namespace LogSelect
