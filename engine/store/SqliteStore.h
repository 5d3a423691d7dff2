// Base of the engine's SQLite stores.
//
// A SQLite connection may be used only on the thread that opened it, and the
// stores are called from the program's threads, the load thread, the
// delivery thread and the module threads. So each thread gets its own
// connection to the store's file, opened on first use and named after the
// file and the thread; all of them are closed together by close() or when the
// store goes away. Writes (and an insert with its new row id) are serialised
// by the store's write mutex. Every connection runs in WAL mode with a busy
// time-out, because the program and the record-plan service share files.
// Statements take their values as bound values only.
//
// Thread safety: every method may be called from any thread.
#pragma once

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>

class SqliteStore {
 public:
  // How long a statement waits for another process's write lock.
  static constexpr int kBusyTimeoutMs = 5000;

  // baseName names the connections ("devices", "users", ...).
  SqliteStore(QString baseName, QString filePath);
  virtual ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  QString filePath() const;
  // Closes every connection and points the store at another file (or none,
  // for an empty path). The next statement opens the new file.
  void reopen(const QString& filePath);
  // Closes every connection of every thread.
  void close();

  // Opens (or reuses) the calling thread's connection. On failure the
  // driver's text is in lastError() (per thread) and, the first time after a (re)open,
  // it is sent to the program as event (7, 0).
  bool open();
  QString lastError() const;

  // Runs a query with bound values on the calling thread's connection and
  // leaves it in `query` for reading rows. False on failure (error text in
  // lastError()).
  bool select(const QString& sql, const QVariantList& values, QSqlQuery& query);
  // Runs one changing statement with bound values under the write mutex.
  bool execWrite(const QString& sql, const QVariantList& values = {}, int* rowsAffected = nullptr);
  // An INSERT and its new row id, as one unit under the write mutex; nullopt
  // on failure.
  std::optional<qint64> insert(const QString& sql, const QVariantList& values);

  // The calling thread's connection (opened on demand; check isOpen()).
  QSqlDatabase database();

  // The write mutex, for callers that need several statements in one unit.
  QMutex& writeMutex() { return m_writeMutex; }

 protected:
  // Sends a database error text to the program (event 7, 0).
  static void reportDatabaseError(const QString& text);

 private:
  QString connectionNameForThisThread() const;
  void setError(const QString& text);

  const QString m_baseName;
  const quint64 m_storeSerial;
  mutable QMutex m_mutex;  // guards the members below
  QString m_filePath;
  quint64 m_generation = 0;  // counts reopen()s, part of connection names
  bool m_failureReported = false;
  std::map<QString, bool> m_connections;    // names of open connections
  std::map<quint64, QString> m_lastErrors;  // by thread: each sees its own

  QMutex m_writeMutex;
};
