// The engine's error log: one plain-text file per engine start,
// ErrorLog/Norv_Error_Log_<yyyy_MM_dd_hh_mm_ss>.txt under the data root.
//
// Any thread hands over finished lines (appendLog returns at once); the
// writer thread appends them in order, each ended by CR LF, opening and
// closing the file for each batch so every written line is on disk. The first
// line of each file is the header line.
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

class CWriteLogThread : public QThread {
 public:
  static constexpr const char* kHeaderLine =
      "--------------------->Norv Error Info Start<----------------------";
  // An idle writer looks at its queue at least this often.
  static constexpr int kIdleSleepMs = 1000;

  // Creates the writer on first use (thread-safe).
  static CWriteLogThread* Instance();
  static CWriteLogThread* current();
  // Stops the writer, after it has written every queued line, and deletes it.
  static void UnInstance();

  // Any thread; returns at once.
  void appendLog(const QString& line);
  QString fileName() const { return m_fileName; }

 protected:
  void run() override;

 private:
  CWriteLogThread();
  ~CWriteLogThread() override;
  void writeLines(const QStringList& lines);

  std::atomic<bool> m_stop{false};
  QMutex m_mutex;
  QWaitCondition m_wake;
  QStringList m_queue;
  QString m_fileName;
};
