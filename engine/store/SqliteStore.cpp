#include "store/SqliteStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <chrono>
#include <iterator>
#include <set>

#include "core/CClientCore.h"
#include "kelmconf/PrivateFiles.h"
#include "store/StoreLog.h"

namespace {
std::atomic<quint64> g_storeSerial{0};
std::atomic<quint64> g_threadSerial{0};

// While the store goes away, a statement still running on another thread is
// waited for; this often a line says so (a statement is bounded by the busy
// time-out, so the wait ends).
constexpr std::chrono::milliseconds kReleaseReportInterval{SqliteStore::kBusyTimeoutMs};

// A serial per thread that is never reused, unlike thread ids.
quint64 threadSerial() {
  thread_local const quint64 serial = ++g_threadSerial;
  return serial;
}

// The stores alive, by serial: a thread that ends reaches only these (a
// store may go before the threads that used it). Never destroyed, so a
// thread that ends during the process's exit still finds it.
struct LiveStores {
  std::mutex mutex;
  std::map<quint64, SqliteStore*> stores;
};
LiveStores& liveStores() {
  static auto* stores = new LiveStores;
  return *stores;
}
}  // namespace

// The calling thread's owner of its connections: created with the thread's
// first connection, destroyed when the thread ends, and then it closes the
// thread's connection in every store it used that is still alive.
class SqliteThreadConnections {
 public:
  static void used(quint64 storeSerial) { instance().m_stores.insert(storeSerial); }

  ~SqliteThreadConnections() {
    LiveStores& live = liveStores();
    std::lock_guard lock(live.mutex);
    for (quint64 serial : m_stores) {
      auto it = live.stores.find(serial);
      if (it != live.stores.end()) it->second->forgetThread(m_thread);
    }
  }

 private:
  static SqliteThreadConnections& instance() {
    thread_local SqliteThreadConnections owner;
    return owner;
  }
  SqliteThreadConnections() : m_thread(threadSerial()) {}

  const quint64 m_thread;
  std::set<quint64> m_stores;
};

// The calling thread's connection, held for one statement. A connection left
// from an earlier generation is replaced first (it is this thread's own and
// idle); a connection that became stale while held is removed on release.
class SqliteStore::Lease {
 public:
  explicit Lease(SqliteStore& store) : m_store(store), m_thread(threadSerial()) {
    std::lock_guard lock(store.m_mutex);
    auto it = store.m_connections.find(m_thread);
    if (it != store.m_connections.end() && it->second.generation != store.m_generation &&
        it->second.leases == 0) {
      store.removeConnection(m_thread);
      it = store.m_connections.end();
    }
    if (it == store.m_connections.end()) {
      Connection c;
      c.generation = store.m_generation;
      c.name = QStringLiteral("%1#%2.%3@%4")
                   .arg(store.m_baseName)
                   .arg(store.m_storeSerial)
                   .arg(store.m_generation)
                   .arg(m_thread);
      m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c.name);
      if (!store.m_filePath.isEmpty()) {
        // Before SQLite opens it: its -wal and -shm files take the mode of the database.
        PrivateFiles::prepareStore(store.m_filePath);
        m_db.setDatabaseName(store.m_filePath);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (m_db.open()) enableWal();
      }
      it = store.m_connections.emplace(m_thread, c).first;
      SqliteThreadConnections::used(store.m_storeSerial);
    } else {
      m_db = QSqlDatabase::database(it->second.name, false);
      if (!m_db.isOpen() && !store.m_filePath.isEmpty() && m_db.open()) enableWal();  // retry a failed open
    }
    ++it->second.leases;
  }

  ~Lease() {
    m_db = QSqlDatabase();  // no handle may outlive the connection
    std::lock_guard lock(m_store.m_mutex);
    auto it = m_store.m_connections.find(m_thread);
    if (it != m_store.m_connections.end() && --it->second.leases == 0 &&
        it->second.generation != m_store.m_generation) {
      m_store.removeConnection(m_thread);
    }
    m_store.m_released.notify_all();
  }

  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  QSqlDatabase& db() { return m_db; }

 private:
  void enableWal() {
    QSqlQuery wal(m_db);
    if (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
      qCWarning(lcStore) << "SqliteStore: WAL not available for" << m_db.databaseName()
                         << wal.lastError().text();
  }

  SqliteStore& m_store;
  const quint64 m_thread;
  QSqlDatabase m_db;
};

SqliteStore::SqliteStore(QString baseName, QString filePath)
    : m_baseName(std::move(baseName)), m_storeSerial(++g_storeSerial), m_filePath(std::move(filePath)) {
  LiveStores& live = liveStores();
  std::lock_guard lock(live.mutex);
  live.stores.emplace(m_storeSerial, this);
}

SqliteStore::~SqliteStore() {
  {
    // From here no ending thread reaches this store; its connections are
    // removed below.
    LiveStores& live = liveStores();
    std::lock_guard lock(live.mutex);
    live.stores.erase(m_storeSerial);
  }
  std::unique_lock lock(m_mutex);
  ++m_generation;
  for (;;) {
    removeIdleConnections();
    if (m_connections.empty()) return;
    if (m_released.wait_for(lock, kReleaseReportInterval) == std::cv_status::timeout)
      qCWarning(lcStore) << "SqliteStore:" << m_baseName << "waits for statements still running";
  }
}

void SqliteStore::removeIdleConnections() {
  for (auto it = m_connections.begin(); it != m_connections.end();) {
    auto next = std::next(it);
    if (it->second.leases == 0) removeConnection(it->first);
    it = next;
  }
}

void SqliteStore::removeConnection(quint64 thread) {
  auto it = m_connections.find(thread);
  if (it == m_connections.end()) return;
  const QString name = it->second.name;
  m_connections.erase(it);
  QSqlDatabase::removeDatabase(name);
}

void SqliteStore::forgetThread(quint64 thread) {
  std::lock_guard lock(m_mutex);
  auto it = m_connections.find(thread);
  if (it != m_connections.end() && it->second.leases == 0) removeConnection(thread);
  m_lastErrors.erase(thread);
}

QString SqliteStore::filePath() const {
  std::lock_guard lock(m_mutex);
  return m_filePath;
}

void SqliteStore::close() {
  std::lock_guard lock(m_mutex);
  ++m_generation;
  removeIdleConnections();
}

void SqliteStore::reopen(const QString& filePath) {
  close();
  std::lock_guard lock(m_mutex);
  m_filePath = filePath;
  m_failureReported = false;
  m_refusal.clear();
  m_lastErrors.clear();
}

void SqliteStore::refuse(const QString& reason, bool report) {
  reopen(QString());
  {
    std::lock_guard lock(m_mutex);
    m_failureReported = true;
    m_refusal = reason;
  }
  if (report) reportDatabaseError(reason);
}

int SqliteStore::connectionCount() const {
  std::lock_guard lock(m_mutex);
  return int(m_connections.size());
}

void SqliteStore::setError(const QString& text) {
  std::lock_guard lock(m_mutex);
  m_lastErrors[threadSerial()] = text;
}

QString SqliteStore::lastError() const {
  std::lock_guard lock(m_mutex);
  auto it = m_lastErrors.find(threadSerial());
  return it == m_lastErrors.end() ? QString() : it->second;
}

bool SqliteStore::openFailed(const QString& driverText) {
  QString text = driverText;
  bool report = false;
  {
    std::lock_guard lock(m_mutex);
    if (m_filePath.isEmpty())
      text = m_refusal.isEmpty() ? QStringLiteral("no database file for %1").arg(m_baseName) : m_refusal;
    if (text.trimmed().isEmpty()) text = QStringLiteral("cannot open %1").arg(m_filePath);
    report = !m_failureReported && !m_filePath.isEmpty();
    m_failureReported = true;
  }
  setError(text);
  if (report) reportDatabaseError(text);
  return false;
}

bool SqliteStore::open() {
  Lease lease(*this);
  return lease.db().isOpen() || openFailed(lease.db().lastError().text());
}

bool SqliteStore::select(const QString& sql, const QVariantList& values, Rows& rows) {
  rows.clear();
  return forEachRow(sql, values, [&rows](const QVariantList& row) { rows.append(row); });
}

bool SqliteStore::forEachRow(const QString& sql, const QVariantList& values,
                             const std::function<void(const QVariantList& row)>& onRow) {
  Lease lease(*this);
  if (!lease.db().isOpen()) return openFailed(lease.db().lastError().text());
  QSqlQuery q(lease.db());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    setError(q.lastError().text());
    return false;
  }
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    setError(q.lastError().text());
    return false;
  }
  const int columns = q.record().count();
  QVariantList row;
  while (q.next()) {
    row.clear();
    row.reserve(columns);
    for (int i = 0; i < columns; ++i) row.append(q.value(i));
    onRow(row);
  }
  return true;
}

bool SqliteStore::execWrite(const QString& sql, const QVariantList& values, int* rowsAffected) {
  std::lock_guard write(m_writeMutex);
  Lease lease(*this);
  if (!lease.db().isOpen()) return openFailed(lease.db().lastError().text());
  QSqlQuery q(lease.db());
  if (!q.prepare(sql)) {
    setError(q.lastError().text());
    return false;
  }
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    setError(q.lastError().text());
    return false;
  }
  if (rowsAffected) *rowsAffected = q.numRowsAffected();
  return true;
}

std::optional<qint64> SqliteStore::insert(const QString& sql, const QVariantList& values) {
  std::lock_guard write(m_writeMutex);
  Lease lease(*this);
  if (!lease.db().isOpen()) {
    openFailed(lease.db().lastError().text());
    return std::nullopt;
  }
  QSqlQuery q(lease.db());
  if (!q.prepare(sql)) {
    setError(q.lastError().text());
    return std::nullopt;
  }
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    setError(q.lastError().text());
    return std::nullopt;
  }
  const QVariant id = q.lastInsertId();
  if (!id.isValid()) {
    setError(QStringLiteral("no row id after insert"));
    return std::nullopt;
  }
  return id.toLongLong();
}

bool SqliteStore::transaction(const std::vector<Statement>& statements) {
  std::lock_guard write(m_writeMutex);
  Lease lease(*this);
  QSqlDatabase& db = lease.db();
  if (!db.isOpen()) return openFailed(db.lastError().text());
  if (!db.transaction()) {
    setError(db.lastError().text());
    return false;
  }
  // A statement text repeated in a row (one per window, one per alarm type)
  // is prepared once.
  QSqlQuery q(db);
  QString prepared;
  for (const Statement& s : statements) {
    if (s.sql != prepared) {
      if (!q.prepare(s.sql)) {
        setError(q.lastError().text());
        db.rollback();
        return false;
      }
      prepared = s.sql;
    }
    for (int i = 0; i < s.values.size(); ++i) q.bindValue(i, s.values.at(i));
    if (!q.exec()) {
      setError(q.lastError().text());
      q.finish();
      db.rollback();
      return false;
    }
    if (s.expectRows >= 0 && q.numRowsAffected() != s.expectRows) {
      setError(QStringLiteral("a statement changed %1 rows instead of %2")
                   .arg(q.numRowsAffected())
                   .arg(s.expectRows));
      q.finish();
      db.rollback();
      return false;
    }
  }
  q.finish();
  if (!db.commit()) {
    setError(db.lastError().text());
    db.rollback();
    return false;
  }
  return true;
}

void SqliteStore::reportDatabaseError(const QString& text) {
  CClientCore::postTextMessage(text.toUtf8().constData());
}
