#include "store/SqliteStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QThread>
#include <atomic>

#include "core/CClientCore.h"
#include "store/StoreLog.h"

namespace {

std::atomic<quint64> g_storeSerial{0};
std::atomic<quint64> g_threadSerial{0};

// A serial per thread that is never reused, unlike thread ids.
quint64 threadSerial() {
  thread_local const quint64 serial = ++g_threadSerial;
  return serial;
}

}  // namespace

SqliteStore::SqliteStore(QString baseName, QString filePath)
    : m_baseName(std::move(baseName)), m_storeSerial(++g_storeSerial), m_filePath(std::move(filePath)) {}

SqliteStore::~SqliteStore() { close(); }

QString SqliteStore::filePath() const {
  QMutexLocker lock(&m_mutex);
  return m_filePath;
}

void SqliteStore::reopen(const QString& filePath) {
  close();
  QMutexLocker lock(&m_mutex);
  m_filePath = filePath;
  m_failureReported = false;
  m_lastErrors.clear();
}

void SqliteStore::close() {
  QMutexLocker writeLock(&m_writeMutex);
  QMutexLocker lock(&m_mutex);
  for (const auto& entry : m_connections) QSqlDatabase::removeDatabase(entry.first);
  m_connections.clear();
  ++m_generation;
}

QString SqliteStore::connectionNameForThisThread() const {
  return QStringLiteral("%1#%2.%3@%4")
      .arg(m_baseName)
      .arg(m_storeSerial)
      .arg(m_generation)
      .arg(threadSerial());
}

void SqliteStore::setError(const QString& text) {
  QMutexLocker lock(&m_mutex);
  m_lastErrors[threadSerial()] = text;
}

QString SqliteStore::lastError() const {
  QMutexLocker lock(&m_mutex);
  auto it = m_lastErrors.find(threadSerial());
  return it == m_lastErrors.end() ? QString() : it->second;
}

QSqlDatabase SqliteStore::database() {
  // Under the mutex throughout, so a concurrent close() cannot leave a
  // connection of the previous file registered.
  QMutexLocker lock(&m_mutex);
  const QString name = connectionNameForThisThread();
  if (m_connections.count(name)) {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen() && !m_filePath.isEmpty()) db.open();  // retry a failed open
    return db;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  m_connections[name] = true;
  if (m_filePath.isEmpty()) return db;
  db.setDatabaseName(m_filePath);
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
  if (db.open()) {
    QSqlQuery wal(db);
    if (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
      qCWarning(lcStore) << "SqliteStore: WAL not available for" << m_filePath << wal.lastError().text();
  }
  return db;
}

bool SqliteStore::open() {
  QSqlDatabase db = database();
  if (db.isOpen()) return true;
  QString text = db.lastError().text();
  if (filePath().isEmpty()) text = QStringLiteral("no database file for %1").arg(m_baseName);
  if (text.trimmed().isEmpty()) text = QStringLiteral("cannot open %1").arg(filePath());
  setError(text);
  bool report = false;
  {
    QMutexLocker lock(&m_mutex);
    report = !m_failureReported && !m_filePath.isEmpty();
    m_failureReported = true;
  }
  if (report) reportDatabaseError(text);
  return false;
}

bool SqliteStore::select(const QString& sql, const QVariantList& values, QSqlQuery& query) {
  if (!open()) return false;
  query = QSqlQuery(database());
  query.setForwardOnly(true);
  if (!query.prepare(sql)) {
    setError(query.lastError().text());
    return false;
  }
  for (const QVariant& v : values) query.addBindValue(v);
  if (!query.exec()) {
    setError(query.lastError().text());
    return false;
  }
  return true;
}

bool SqliteStore::execWrite(const QString& sql, const QVariantList& values, int* rowsAffected) {
  QMutexLocker lock(&m_writeMutex);
  if (!open()) return false;
  QSqlQuery q(database());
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
  QMutexLocker lock(&m_writeMutex);
  if (!open()) return std::nullopt;
  QSqlQuery q(database());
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

void SqliteStore::reportDatabaseError(const QString& text) {
  CClientCore::postTextMessage(text.toUtf8().constData());
}
