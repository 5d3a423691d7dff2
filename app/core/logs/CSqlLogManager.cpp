#include "core/logs/CSqlLogManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <optional>

#include "core/logs/LogDatabase.h"
#include "core/logs/LogExportReader.h"
#include "core/logs/LogsLog.h"

namespace {
using Clock = std::chrono::steady_clock;

// Part of the stop's wait kept back for closing the file after the drain.
constexpr std::chrono::milliseconds kCloseMargin{200};

std::mutex g_instanceMutex;
CSqlLogManager* g_instance = nullptr;
CSqlLogManager::PathSource g_pathSource;
}  // namespace

CSqlLogManager* CSqlLogManager::Instance() {
  std::lock_guard lock(g_instanceMutex);
  if (!g_instance) {
    g_instance = new CSqlLogManager(g_pathSource);
    // The first use may come from an engine thread; the instance belongs to
    // the application's thread, which owns and releases it.
    // Without an application object it belongs to no thread.
    QCoreApplication* app = QCoreApplication::instance();
    g_instance->moveToThread(app ? app->thread() : nullptr);
  }
  return g_instance;
}

void CSqlLogManager::UnInstance() {
  CSqlLogManager* instance = nullptr;
  {
    std::lock_guard lock(g_instanceMutex);
    std::swap(instance, g_instance);
  }
  delete instance;
}

void CSqlLogManager::setPathSource(PathSource source) {
  std::lock_guard lock(g_instanceMutex);
  g_pathSource = std::move(source);
}

CSqlLogManager::CSqlLogManager(PathSource source, QObject* parent)
    : QThread(parent), m_pathSource(std::move(source)) {
  start();
}

CSqlLogManager::~CSqlLogManager() {
  stop();
  m_reader.reset();
}

int CSqlLogManager::addLog(const Kelm_LogInfo& record) {
  // Records that come before the file is open (the login entry that causes
  // the opening, the automatic live view's "Start Preview" entries) wait in
  // the queue for it, up to kMaxWaitingBeforeOpen: a file that never opens
  // must not let the queue grow without end.
  if (!m_ready.load() && m_waitingBeforeOpen.fetch_add(1, std::memory_order_relaxed) >= kMaxWaitingBeforeOpen)
    return -1;
  return m_queue.push(record) ? 1 : -1;
}

void CSqlLogManager::setLogSavingDays(int days) {
  m_savingDays.store(days);
  m_purgeRequested.store(true);
  m_wake.notify_one();
}

void CSqlLogManager::stop() {
  // After close no record comes in, and every one accepted is in the queue.
  m_queue.close();
  {
    std::lock_guard lock(m_mutex);
    m_stopRequested = true;
  }
  m_wake.notify_all();
  if (!isRunning()) return;
  if (!wait(QDeadlineTimer(kStopWait + kCloseMargin))) {
    // The writer bounds its own drain; an insert held up by another process
    // still finishes before the thread may go.
    qCWarning(lcLogs) << "CSqlLogManager::stop: the writer is late; waiting for its last insert";
    wait();
  }
}

void CSqlLogManager::run() {
  LogDatabase db;
  Clock::time_point nextOpen = Clock::now();
  const auto tryOpen = [&](bool now) {
    if (m_ready.load() || (!now && Clock::now() < nextOpen)) return;
    const QString path = m_pathSource ? m_pathSource() : QString();
    if (!path.isEmpty() && db.open(path)) {
      {
        std::lock_guard lock(m_pathMutex);
        m_openPath = path;
      }
      m_ready.store(true);
      return;
    }
    nextOpen = Clock::now() + kReopenInterval;
  };
  // Writes the batch in order; returns how many records were left unwritten
  // because the deadline came.
  const auto writeBatch = [&](std::vector<Kelm_LogInfo>& batch, std::optional<Clock::time_point> deadline) {
    db.begin();
    size_t done = 0;
    for (; done < batch.size(); ++done) {
      if (deadline && Clock::now() >= *deadline) break;
      QString error;
      if (!db.insert(batch[done], &error))
        qCWarning(lcLogs) << "CSqlLogManager: a log record of type" << batch[done].LogType
                          << "was not written:" << error;
    }
    db.commit();
    const size_t left = batch.size() - done;
    batch.clear();
    return left;
  };

  std::vector<Kelm_LogInfo> batch;
  for (;;) {
    tryOpen(false);
    const bool took = m_ready.load() && m_queue.take(batch) > 0;
    if (took) writeBatch(batch, std::nullopt);
    if (m_ready.load() && m_purgeRequested.exchange(false)) db.deleteExpired(m_savingDays.load());
    std::unique_lock lock(m_mutex);
    // While records keep coming the writer goes straight on; an empty queue
    // is looked at again after the poll interval.
    if (!took && !m_stopRequested)
      m_wake.wait_for(lock, kPollInterval,
                      [&] { return m_stopRequested || (m_ready.load() && m_purgeRequested.load()); });
    if (m_stopRequested) break;
  }
  const Clock::time_point stopAt = Clock::now();

  // Stopping: the queue is closed; write what it holds, within the wait.
  tryOpen(true);
  m_queue.take(batch);
  size_t dropped = batch.size();
  if (m_ready.load() && !batch.empty()) dropped = writeBatch(batch, stopAt + kStopWait - kCloseMargin);
  if (dropped > 0)
    qCWarning(lcLogs) << "CSqlLogManager: stop dropped" << dropped << "log records that could not be written";
  db.close();
  m_ready.store(false);
}

QString CSqlLogManager::databasePath() const {
  {
    std::lock_guard lock(m_pathMutex);
    if (!m_openPath.isEmpty()) return m_openPath;
  }
  return m_pathSource ? m_pathSource() : QString();
}

LogDatabase* CSqlLogManager::readerFor(std::unique_ptr<LogDatabase>& local) {
  const QString path = databasePath();
  // A file that does not exist is not created by a read.
  if (path.isEmpty() || !QFileInfo::exists(path)) return nullptr;
  std::unique_ptr<LogDatabase>& reader = QThread::currentThread() == thread() ? m_reader : local;
  if (reader && reader->isOpen()) return reader.get();
  reader = std::make_unique<LogDatabase>();
  if (reader->open(path)) return reader.get();
  reader.reset();
  return nullptr;
}

void CSqlLogManager::queryLogInfo(int pageSize, const QDateTime& from, const QDateTime& to, int logType,
                                  int subType, int step) {
  const LogPageCursor::Plan plan = m_cursor.begin(logType, step);
  int count = 0;
  if (pageSize > 0 && LogTables::tableOf(logType)) {
    std::unique_ptr<LogDatabase> local;
    if (LogDatabase* db = readerFor(local)) {
      LogDatabase::Filter filter{logType, from, to, std::nullopt};
      if (logType == LogTables::kOperation && subType != 0) filter.subType = subType;
      std::optional<int> afterId;
      std::optional<int> fromId;
      if (plan.start == LogPageCursor::Start::AfterId) afterId = plan.id;
      if (plan.start == LogPageCursor::Start::FromId) fromId = plan.id;
      int lastRow = 0;
      db->readPage(filter, afterId, fromId, pageSize, [&](const Kelm_LogInfo& record) {
        m_cursor.onRow(record.RowID, count == 0);
        lastRow = record.RowID;
        ++count;
        emit queryLogInfoResult(record);
      });
      // A full page with any row behind it tells the viewer a next page exists.
      if (count == pageSize && db->hasRowAfter(logType, lastRow)) count = pageSize + 1;
    }
  }
  emit getQueryLogInfoNumResult(m_cursor.pageIndex(), count, m_cursor.firstId(), m_cursor.lastId());
}

namespace {
LogDatabase::Filter exportFilter(const QDateTime& from, const QDateTime& to, int logType, int subType) {
  LogDatabase::Filter filter{logType, from, to, std::nullopt};
  // The alarm boxes of the export count their sub-types from 1.
  if (subType != 0) filter.subType = logType == LogTables::kAlarm ? subType - 1 : subType;
  return filter;
}
}  // namespace

void CSqlLogManager::backupLogInfo(const QDateTime& from, const QDateTime& to, int logType, int subType) {
  std::unique_ptr<LogDatabase> local;
  LogDatabase* db = LogTables::tableOf(logType) ? readerFor(local) : nullptr;
  if (db) {
    int number = 0;
    db->readAll(exportFilter(from, to, logType, subType),
                [&](const Kelm_LogInfo& record) { emit emitGetBackupLogInfo(record, ++number); });
  }
  emit emitBackupFinish();
}

bool CSqlLogManager::exportLogInfo(const QDateTime& from, const QDateTime& to, int logType, int subType,
                                   const std::function<void(const Kelm_LogInfo&)>& row) {
  const QString path = databasePath();
  // A log not written yet has no rows; an export never creates the file.
  if (!LogTables::tableOf(logType) || path.isEmpty() || !QFileInfo::exists(path)) return true;
  LogExportReader reader;
  return reader.open(path) && reader.readAll(exportFilter(from, to, logType, subType), row);
}

void CSqlLogManager::deleteExpiredLogs() {
  std::unique_ptr<LogDatabase> local;
  if (LogDatabase* db = readerFor(local)) db->deleteExpired(m_savingDays.load());
}
