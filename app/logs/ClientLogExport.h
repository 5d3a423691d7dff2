// One export of the client's operation log into a CSV file.
//
// The tab prepares everything that needs the GUI thread (the file's path,
// the logged-in user's name, the names of the engine's devices) and then
// runs the scan on a worker thread: CSqlLogManager reads the matching rows
// on a read-only connection of a reading thread of its own, which hands them
// to the worker in batches (LogRowPipe); the worker writes every line into
// the one open file, and the GUI stays free however long the range. The export's
// outcome (lines written, failure: a file not written or a log not read to
// its end) is read once the worker ended.
//
// Threads: construct and read the outcome on the GUI thread; run on the
// worker, which starts the reading thread and ends it before run returns.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include "KelmRecords.h"
#include "core/logs/LogCsvFile.h"

class CSqlLogManager;

class ClientLogExport {
 public:
  struct Request {
    QString path;
    QDateTime from;
    QDateTime to;
    int subType = 0;
    QString loggedInUser;
    QHash<int, QString> deviceNames;
  };

  explicit ClientLogExport(Request request) : m_request(std::move(request)) {}

  // The scan (worker thread): the header, one line per record, the close.
  void run(CSqlLogManager& logs);

  bool failed() const { return m_failed; }
  int lines() const { return m_lines; }
  const QString& path() const { return m_request.path; }

  // The header line's fields: No., Time, User Name, Type, Device, Channel, Remark.
  static QStringList header();

 private:
  Request m_request;
  LogCsvFile m_file;
  int m_lines = 0;
  bool m_failed = false;
};
