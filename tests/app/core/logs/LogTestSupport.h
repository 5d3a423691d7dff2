// Records, a log database in a temporary folder and signal recorders for
// the log database tests.
#pragma once

#include <QDateTime>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

#include "KelmRecords.h"
#include "core/logs/CSqlLogManager.h"

namespace logtest {

// A fixed day, so that time ranges in tests are plain.
QDateTime baseTime();
Kelm_LogInfo record(int logType, const QDateTime& time, int subType = 1, int device = 1, int channel = 0,
                    const char* info = "", int status = 0);

// Rows of a table, read straight from the file.
int rowCount(const QString& path, const char* table);

// Everything one page or export delivered.
struct Collected {
  QVector<Kelm_LogInfo> rows;
  int pageIndex = -1;
  int count = -1;
  int firstId = -1;
  int lastId = -1;
  QVector<int> numbers;
  int finished = 0;
  QVector<int> ids() const;
};

class LogFixture {
 public:
  LogFixture();
  ~LogFixture();
  QString path() const { return m_dir.filePath(QStringLiteral("logs.db")); }
  CSqlLogManager& logs() { return *m_logs; }
  // Queues the records and waits until the table holds `expected` rows.
  void write(const QVector<Kelm_LogInfo>& records, const char* table, int expected);
  Collected page(int pageSize, const QDateTime& from, const QDateTime& to, int logType, int subType,
                 int step);
  Collected backup(const QDateTime& from, const QDateTime& to, int logType, int subType);
  void restart();

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<CSqlLogManager> m_logs;
};

}  // namespace logtest
