// Base of the engine's SQLite stores.
//
// A SQLite connection may be used only on the thread that opened it, and the
// stores are called from the program's threads, the load thread, the
// delivery thread and the module threads. So each thread gets its own
// connection to the store's file, opened on first use and named after the
// file, the store's generation and the thread.
//
// A statement holds its thread's connection for its whole run (a lease), and
// rows are copied out before the lease ends, so no query outlives it. When
// the store is pointed at another file (a user switch) or closed, the
// generation moves on: idle connections are removed at once; a connection in
// use by another thread is left to that thread, which removes it when its
// statement ends. So a switch never pulls a connection from under a running
// statement, and no statement reaches the previous file after it.
//
// A thread's connections end with the thread: the first connection a thread
// opens registers the thread with a thread-local owner whose destructor
// closes and removes every connection of that thread in the stores still
// alive (std::thread and QThread alike). So short-lived threads (the load
// thread, one-shot workers) leave no file descriptor behind.
//
// Writes (and an insert with its new row id) are serialised by the store's
// write mutex. Every connection runs in WAL mode with a busy time-out,
// because the program and the record-plan service share files. Statements
// take their values as bound values only.
//
// Thread safety: every method may be called from any thread; the store must
// outlive every call into it (its destructor waits for running statements).
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

class SqliteStore {
 public:
  // How long a statement waits for another process's write lock.
  static constexpr int kBusyTimeoutMs = 5000;

  using Rows = QList<QVariantList>;

  // One statement of a transaction. expectRows >= 0 makes the transaction
  // fail when the statement changes another number of rows (an update of a
  // row that must exist).
  struct Statement {
    QString sql;
    QVariantList values;
    int expectRows = -1;
  };

  // baseName names the connections ("devices", "users", ...).
  SqliteStore(QString baseName, QString filePath);
  virtual ~SqliteStore();
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  QString filePath() const;
  // Closes every connection and points the store at another file (or none,
  // for an empty path). The next statement opens the new file.
  void reopen(const QString& filePath);
  // Closes every connection of every thread (those in use when their
  // statement ends).
  void close();

  // Turns the store away from its file for good (until the next reopen):
  // every later statement fails with reason and the file is never touched.
  // With report set the reason goes to the program as event (7, 0).
  void refuse(const QString& reason, bool report);

  // Opens (or reuses) the calling thread's connection. On failure the
  // driver's text is in lastError() (per thread) and, the first time after a
  // (re)open, it is sent to the program as event (7, 0).
  bool open();
  QString lastError() const;

  // Runs a query with bound values and copies every row of its result.
  // False on failure (error text in lastError()).
  bool select(const QString& sql, const QVariantList& values, Rows& rows);
  // Runs a query with bound values and hands each row to onRow as it is
  // read, so a large table never sits in memory twice. onRow runs while the
  // thread's connection is held: it must not call the store. False on
  // failure (rows handed out before a failure stay handed out).
  bool forEachRow(const QString& sql, const QVariantList& values,
                  const std::function<void(const QVariantList& row)>& onRow);
  // Runs one changing statement with bound values under the write mutex.
  bool execWrite(const QString& sql, const QVariantList& values = {}, int* rowsAffected = nullptr);
  // An INSERT and its new row id, as one unit under the write mutex; nullopt
  // on failure.
  std::optional<qint64> insert(const QString& sql, const QVariantList& values);

  // Runs the statements in order as one transaction under the write mutex:
  // all of them are written, or none (rolled back at the first failure).
  bool transaction(const std::vector<Statement>& statements);

  // Number of connections currently registered (tests).
  int connectionCount() const;

 protected:
  // Sends a database error text to the program (event 7, 0).
  static void reportDatabaseError(const QString& text);

 private:
  class Lease;
  friend class SqliteThreadConnections;
  struct Connection {
    QString name;
    quint64 generation = 0;
    int leases = 0;
  };

  void setError(const QString& text);
  // The following run with m_mutex held.
  void removeConnection(quint64 thread);
  void removeIdleConnections();
  bool openFailed(const QString& driverText);
  // A thread ends: its connection and its error text go (the thread holds
  // no lease any more).
  void forgetThread(quint64 thread);

  const QString m_baseName;
  const quint64 m_storeSerial;
  mutable std::mutex m_mutex;  // guards the members below
  std::condition_variable m_released;
  QString m_filePath;
  quint64 m_generation = 0;  // moves on with every close() and reopen()
  bool m_failureReported = false;
  QString m_refusal;                            // why the store was turned away from its file
  std::map<quint64, Connection> m_connections;  // by thread serial
  std::map<quint64, QString> m_lastErrors;      // by thread: each sees its own

  std::mutex m_writeMutex;
};
