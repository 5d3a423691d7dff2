// Every row of a log export, read through SQLite's own interface on a
// read-only connection of its own: an export of a million rows spends most
// of its time reading, and the Qt driver's per-field values cost several
// times what the rows themselves do. It reads the same rows in the same
// order as LogDatabase (the same SQL, LogSelect) and fills each record as
// LogDatabase's reads do, so an export is the same whichever reads it.
//
// What the file holds is checked, never trusted: a field of another type
// than the writer stores is read as the Qt driver would give it, texts are
// cut to the record's fields, and a file that is not a log database is an
// error, never rows.
//
// Threads: one reader belongs to the thread that opened it (the export's
// worker); the writer may go on writing while it reads (WAL).
#pragma once

#include <QString>
#include <functional>

#include "KelmRecords.h"
#include "core/logs/LogDatabase.h"

struct sqlite3;

class LogExportReader {
 public:
  LogExportReader() = default;
  ~LogExportReader();
  LogExportReader(const LogExportReader&) = delete;
  LogExportReader& operator=(const LogExportReader&) = delete;

  // Opens an existing file read-only; false (and error()) when it cannot.
  bool open(const QString& path);
  void close();

  // Every row of the filter, in row-id order, to `row`. A table the file
  // does not have yet holds no rows. False, with error(), when the rows
  // could not be read to their end.
  bool readAll(const LogDatabase::Filter& filter, const std::function<void(const Kelm_LogInfo&)>& row);

  const QString& error() const { return m_error; }

 private:
  bool fail(const char* what);
  // Whether the file has the table (false also when it cannot be asked).
  bool hasTable(const char* table, bool* has);

  sqlite3* m_db = nullptr;
  QString m_error;
};
