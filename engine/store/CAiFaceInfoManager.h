// The face-detection results of the logged-in user: aiface.db in the user's
// data folder, one table per calendar day (aifce_<year>_<month>_<day>, no
// leading zeros) with one row per Kelm_AIFaceInfo_CV_Face record (its
// 4096 trailing bytes travel with the record and are not stored).
//
// Producers queue records from any thread; the store's own thread inserts
// them, each value bound, into the table of the day on which it inserts
// (created when first needed). The queue is bounded, so a producer that
// outruns the disk is told instead of growing memory; a record holding a
// value that is not a number is refused, never half stored. Stopping
// inserts what is queued, then ends the thread.
//
// Threads: queueAiFaceInfo, openFor, query and waitIdle from any thread;
// the inserting thread is the store's. The clock is injectable for tests.
#pragma once

#include <QDate>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "KelmRecords.h"
#include "store/SqliteStore.h"

class QThread;

class CAiFaceInfoManager : public SqliteStore {
 public:
  static constexpr const char* kFileName = "aiface.db";
  // About 5 MB of records: far more than a face panel produces between two
  // inserts, little enough that a stalled disk cannot exhaust memory.
  static constexpr size_t kMaxQueued = 1024;

  using Clock = std::function<QDate()>;

  // Creates the store on first use (thread-safe), pointed at no file.
  static CAiFaceInfoManager* Instance();
  static CAiFaceInfoManager* current();
  // Inserts what is queued, stops the thread and deletes the store.
  static void UnInstance();

  // Points the store at a user's folder (none for an empty text). Records
  // queued before are inserted into the previous file first. No effect when
  // the folder does not change.
  void openFor(const QString& userFolder);
  QString folder() const;

  // Copies the record into the queue: 1, or 0 when the queue is full or no
  // folder is set.
  int queueAiFaceInfo(const Kelm_AIFaceInfo_CV_Face& record);
  // Inserts one record into the table of the current day (the store's
  // thread, or a test); true when stored.
  bool insertAiFaceInfo(const Kelm_AIFaceInfo_CV_Face& record);
  // Copies at most capacity records of a day, oldest first (trailing bytes
  // zero); the number copied, or -1 when the file cannot be read.
  int query(const QDate& day, Kelm_AIFaceInfo_CV_Face* out, int capacity);
  // Waits until every queued record has been handled; false after timeoutMs.
  bool waitIdle(int timeoutMs);

  static QString tableName(const QDate& day);
  // The local date that names the table of an insert (tests set their own).
  void setClock(Clock clock);

 private:
  CAiFaceInfoManager();
  ~CAiFaceInfoManager() override;

  void run();
  bool ensureTable(const QString& table);

  std::mutex m_queueMutex;  // guards the queue, the busy flag and m_stop
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<Kelm_AIFaceInfo_CV_Face> m_queue;
  bool m_busy = false;
  bool m_stop = false;

  mutable std::mutex m_stateMutex;  // guards the folder, the clock and the table made
  QString m_folder;
  Clock m_clock;
  QString m_tableMade;

  std::unique_ptr<QThread> m_thread;
};
