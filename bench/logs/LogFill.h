// The filling of the log benchmarks: a logs.db table of operation rows one
// second apart, and the plain row-id page query they measure against.
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include "KelmRecords.h"

namespace logfill {

constexpr int kThreads = 8;
constexpr int kPageSize = 128;
// A filter that matches 1 row in 10,000 ("Call View", the last sub-type the selector offers,
// which no other row has).
constexpr int kRareEvery = 10000;
constexpr int kRareSubType = 20;

// Row i of the filling (thread: the device id it names).
Kelm_LogInfo makeRecord(int thread, int i, const QDateTime& time);
// A connection of that name on the file, in WAL mode.
QSqlDatabase openPlain(const QString& name, const QString& path);
// Creates operateLogInfo with rows operation rows from first on, one a second.
void fillTable(const QString& path, int rows, const QDateTime& first);
// One plain page (id > afterId ORDER BY id LIMIT kPageSize) on a fresh
// connection, in milliseconds.
double plainPageMs(const QString& path, int afterId);

}  // namespace logfill
