// The client's own operation and alarm log in logs.db.
//
// Threads and ownership:
// - addLog and setLogSavingDays: any thread (the GUI thread and the engine's
//   callback threads, several at once). addLog only links a copy of the
//   record into a lock-free queue (LogQueue): a caller never waits for the
//   database, the writer or another caller.
// - The writer thread (this QThread's run) owns its own connection: it opens
//   the file, inserts queued records in order, one transaction per batch,
//   and purges expired rows when asked. An insert that fails is logged and
//   the writer goes on with the next record.
// - queryLogInfo, backupLogInfo, exportLogInfo and deleteExpiredLogs run on
//   the caller's thread (the log viewer's GUI thread, or an export's worker)
//   on a connection of their own and emit their signals on that thread
//   before they return. Pages are read
//   with SQL keyed on the row id, so a page costs the same at any depth.
// - stop (and the destructor) on the thread that owns the instance: new
//   records are refused from then on, and the writer drains the queue
//   (bounded by kStopWait) before it closes the file, so a record written
//   just before shut-down ("Logout") is kept.
//
// One instance per process (Instance/UnInstance); tests may create their own
// on a file of their choice.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "KelmRecords.h"
#include "core/logs/LogPageCursor.h"
#include "core/logs/LogQueue.h"

class LogDatabase;

class CSqlLogManager : public QThread {
  Q_OBJECT

 public:
  // Where logs.db lies; asked on the writer thread each time it opens the
  // file. An empty answer (nobody logged in yet) means "not yet".
  using PathSource = std::function<QString()>;

  // How long a stop lets the writer drain the queue before it closes.
  static constexpr std::chrono::milliseconds kStopWait{2000};
  // How often the writer looks at an empty queue (a push does not wake it:
  // records wait at most this long).
  static constexpr std::chrono::milliseconds kPollInterval{200};
  // How long the writer waits before it tries again to open a file that
  // would not open (the user folder may not exist yet).
  static constexpr std::chrono::milliseconds kReopenInterval{2000};
  // Records taken before the file is open; later ones are refused until it is.
  static constexpr int kMaxWaitingBeforeOpen = 10000;
  // Days of log kept when nobody says otherwise.
  static constexpr int kDefaultSavingDays = 30;

  // The process-wide instance, created (and its writer started) on first
  // use; safe against two first calls at once. The path source must be set
  // before the first use.
  static CSqlLogManager* Instance();
  // Stops and deletes the instance (owner's thread).
  static void UnInstance();
  static void setPathSource(PathSource source);

  explicit CSqlLogManager(PathSource source, QObject* parent = nullptr);
  ~CSqlLogManager() override;

  // 1 when the record was queued, -1 when it was refused: once stopped, and
  // beyond kMaxWaitingBeforeOpen records before the database is open.
  int addLog(const Kelm_LogInfo& record);
  // Days kept; a purge of older rows runs on the writer thread once the file
  // is open (the facade sets this after each login).
  void setLogSavingDays(int days);
  int logSavingDays() const { return m_savingDays.load(); }

  // One page (step 0 new search, 1 previous, 2 next): queryLogInfoResult per
  // row, then getQueryLogInfoNumResult(page, count, firstId, lastId). A count
  // of pageSize + 1 means further rows follow. Log type 0 reads operation
  // rows, 1 alarm rows; subType 0 means every sub-type (alarm searches are
  // never narrowed by it). A step outside the pages kept is refused and the
  // current page is read again.
  void queryLogInfo(int pageSize, const QDateTime& from, const QDateTime& to, int logType, int subType,
                    int step);
  // Every matching row (emitGetBackupLogInfo with its number from 1), then
  // emitBackupFinish. An alarm export with sub-type n takes sub-type n - 1.
  void backupLogInfo(const QDateTime& from, const QDateTime& to, int logType, int subType);
  // The rows of the same export, handed straight to `row` on the caller's
  // thread, read on a read-only SQLite connection of its own (no signal,
  // no Qt driver per field: a large export goes several times faster).
  // True when every matching row was read (none when the file does not
  // exist yet); false when the file could not be read to its end.
  bool exportLogInfo(const QDateTime& from, const QDateTime& to, int logType, int subType,
                     const std::function<void(const Kelm_LogInfo&)>& row);
  // Deletes rows older than the saving days (caller's thread).
  void deleteExpiredLogs();

  // Refuses new records, lets the writer drain the queue and waits for it.
  void stop();
  // Whether the writer has the file open.
  bool isReady() const { return m_ready.load(); }

 signals:
  void queryLogInfoResult(Kelm_LogInfo record);
  void getQueryLogInfoNumResult(int pageIndex, int count, int firstId, int lastId);
  void emitGetBackupLogInfo(Kelm_LogInfo record, int number);
  void emitBackupFinish();

 protected:
  void run() override;

 private:
  QString databasePath() const;
  // The reading connection for this call: kept for the owner's thread,
  // a fresh one for any other thread. Null when the file cannot be read.
  LogDatabase* readerFor(std::unique_ptr<LogDatabase>& local);

  PathSource m_pathSource;

  LogQueue m_queue;
  // The writer's wake-up for a stop or a purge.
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopRequested = false;  // under m_mutex

  std::atomic<bool> m_ready{false};
  std::atomic<int> m_waitingBeforeOpen{0};
  std::atomic<bool> m_purgeRequested{false};
  std::atomic<int> m_savingDays{kDefaultSavingDays};
  // The path the writer opened, for readers on other threads.
  mutable std::mutex m_pathMutex;
  QString m_openPath;

  // Paging state of the caller's searches (caller's thread only).
  LogPageCursor m_cursor;
  // The owner thread's reading connection (owner's thread only).
  std::unique_ptr<LogDatabase> m_reader;
};
