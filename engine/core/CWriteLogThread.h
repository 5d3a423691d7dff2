// The engine's error log: one plain-text file per engine start,
// ErrorLog/Norv_Error_Log_<yyyy_MM_dd_hh_mm_ss>.txt under the data root.
//
// Any thread hands over finished lines and returns at once; the writer
// thread appends them in order, each ended by CR LF, opening and closing the
// file for each batch so every written line is on disk. The first line of
// each file is the header line.
//
// Lifetime: the data centre creates the writer (Instance) and releases it
// (UnInstance) in the stop sequence. Engine code hands lines over through
// append(), which keeps the writer alive for the hand-over, so a line logged
// while the engine stops is either queued (and written before the writer
// ends) or dropped, never handed to a freed writer; append() never creates a
// writer.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "kelmbase/ExplicitSingleton.h"

class CWriteLogThread : public QThread {
 public:
  static constexpr const char* kHeaderLine =
      "--------------------->Norv Error Info Start<----------------------";
  // An idle writer looks at its queue at least this often.
  static constexpr int kIdleSleepMs = 1000;

  // Creates the writer on first use (thread-safe). The pointer is valid until
  // UnInstance; other threads log through append().
  static CWriteLogThread* Instance();
  // The writer when one runs; never creates it.
  static CWriteLogThread* current();
  // Stops the writer after it has written every queued line, and deletes it;
  // waits for hand-overs in progress.
  static void UnInstance();
  // Any thread: hands a line to the running writer; false (line dropped)
  // when none runs.
  static bool append(const QString& line);

  // Any thread; returns at once.
  void appendLog(const QString& line);
  QString fileName() const { return m_fileName; }

 protected:
  void run() override;

 private:
  friend class kelmbase::ExplicitSingleton<CWriteLogThread>;
  CWriteLogThread();
  ~CWriteLogThread() override;
  void writeLines(const QStringList& lines);

  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;  // guarded by m_mutex
  QStringList m_queue;  // guarded by m_mutex
  QString m_fileName;
};
