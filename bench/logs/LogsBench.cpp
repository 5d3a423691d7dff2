// How the log database costs its callers.
//
// 1. addLog from 8 threads: what one call costs the calling thread (mean and
//    worst), and rows per second until every row is in logs.db; the baseline,
//    measured in this same run, is plain SQLite inserts of the same rows in
//    transactions of 1,000 on one connection.
// 2. Paging a table of 1,000,000 rows (page size 128): the time of one page
//    at depth 0 to 127 of a search over the whole table, and of the first
//    page of a search over the table's last hour; the baseline is a plain
//    query on the row id index (id > X ORDER BY id LIMIT 128) on an open
//    connection.
//
//   bench_logs [rows per thread] [table rows]
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "LogFill.h"
#include "core/logs/CSqlLogManager.h"
#include "core/logs/LogDatabase.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kBatch = 1000;
using logfill::fillTable;
using logfill::kPageSize;
using logfill::kThreads;
using logfill::makeRecord;
using logfill::openPlain;
using logfill::plainPageMs;

int rowCount(QSqlDatabase& db) {
  QSqlQuery q(db);
  return q.exec(QStringLiteral("SELECT count(*) FROM operateLogInfo")) && q.next() ? q.value(0).toInt() : -1;
}

// Plain batched inserts of the same rows, one connection, one thread.
double plainInsertRowsPerSecond(const QString& path, int rows) {
  double result = 0;
  {
    QSqlDatabase db = openPlain(QStringLiteral("plain-insert"), path);
    QSqlQuery(db).exec(QStringLiteral(
        "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID "
        "int,ChannelID "
        "int,LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)"));
    const QDateTime base = QDateTime::currentDateTime();
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status) "
        "VALUES (?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < rows; ++i) {
      if (i % kBatch == 0) db.transaction();
      const Kelm_LogInfo r = makeRecord(i % kThreads, i, base);
      q.bindValue(0, LogDatabase::timeText(base));
      q.bindValue(1, r.DeviceID);
      q.bindValue(2, r.ChannelID);
      q.bindValue(3, r.LogType);
      q.bindValue(4, r.SubLogType);
      q.bindValue(5, QString::fromUtf8(r.DeviceName));
      q.bindValue(6, QString::fromUtf8(r.Info));
      q.bindValue(7, 0);
      q.exec();
      if (i % kBatch == kBatch - 1 || i == rows - 1) db.commit();
    }
    result = rows / (timer.nsecsElapsed() / 1e9);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("plain-insert"));
  return result;
}

void benchAddLog(int perThread) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("logs.db"));
  const int rows = perThread * kThreads;
  CSqlLogManager logs([path] { return path; });
  while (!logs.isReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::vector<double> meanNs(kThreads);
  std::vector<double> worstNs(kThreads);
  const QDateTime base = QDateTime::currentDateTime();
  QElapsedTimer total;
  total.start();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      double sum = 0;
      double worst = 0;
      for (int i = 0; i < perThread; ++i) {
        const Kelm_LogInfo r = makeRecord(t, i, base);
        const auto start = Clock::now();
        logs.addLog(r);
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        sum += ns;
        worst = std::max(worst, ns);
      }
      meanNs[static_cast<size_t>(t)] = sum / perThread;
      worstNs[static_cast<size_t>(t)] = worst;
    });
  }
  for (auto& thread : threads) thread.join();
  const double queuedSeconds = total.nsecsElapsed() / 1e9;
  {
    QSqlDatabase db = openPlain(QStringLiteral("count"), path);
    while (rowCount(db) < rows) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("count"));
  const double writtenSeconds = total.nsecsElapsed() / 1e9;
  double mean = 0;
  for (double m : meanNs) mean += m / kThreads;
  const double worst = *std::max_element(worstNs.begin(), worstNs.end());

  QTemporaryDir plainDir;
  const double plain = plainInsertRowsPerSecond(plainDir.filePath(QStringLiteral("plain.db")), rows);
  const double ours = rows / writtenSeconds;
  std::printf("addLog, %d threads x %d rows\n", kThreads, perThread);
  std::printf("  caller cost per row: mean %.0f ns, worst %.0f us (all queued in %.3f s)\n", mean,
              worst / 1000, queuedSeconds);
  std::printf("  into logs.db: %.0f rows/s; plain batched inserts: %.0f rows/s; ratio %.2f\n", ours, plain,
              ours / plain);
}

void benchPaging(int tableRows) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("logs.db"));
  const QDateTime first(QDate(2024, 1, 1), QTime(0, 0, 0));
  fillTable(path, tableRows, first);
  CSqlLogManager logs([path] { return path; });
  while (!logs.isReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  int rowsSeen = 0;
  QObject::connect(&logs, &CSqlLogManager::queryLogInfoResult, [&](Kelm_LogInfo) { ++rowsSeen; });
  const QDateTime last = first.addSecs(tableRows);

  std::printf("paging a table of %d rows, page size %d\n", tableRows, kPageSize);
  double worst = 0;
  double sum = 0;
  QElapsedTimer timer;
  for (int page = 0; page < LogPageCursor::kMaxPages; ++page) {
    timer.start();
    logs.queryLogInfo(kPageSize, first, last, 0, 0, page == 0 ? 0 : 2);
    const double ms = timer.nsecsElapsed() / 1e6;
    worst = std::max(worst, ms);
    sum += ms;
  }
  const double plain = plainPageMs(path, (LogPageCursor::kMaxPages - 1) * kPageSize);
  std::printf("  whole table, pages 0-127: mean %.2f ms, worst %.2f ms; plain id query %.2f ms\n",
              sum / LogPageCursor::kMaxPages, worst, plain);

  timer.start();
  logs.queryLogInfo(kPageSize, last.addSecs(-3600), last, 0, 0, 0);
  const double lateMs = timer.nsecsElapsed() / 1e6;
  const double plainLate = plainPageMs(path, tableRows - 3600);
  std::printf("  last hour, first page: %.2f ms; plain id query %.2f ms\n", lateMs, plainLate);
  timer.start();
  logs.queryLogInfo(kPageSize, first, last, 0, 7, 0);
  std::printf("  one sub-type of twenty, first page: %.2f ms\n", timer.nsecsElapsed() / 1e6);
  std::printf("  (%d rows delivered)\n", rowsSeen);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int perThread = argc > 1 ? std::atoi(argv[1]) : 25000;
  const int tableRows = argc > 2 ? std::atoi(argv[2]) : 1000000;
  benchAddLog(perThread);
  benchPaging(tableRows);
  return 0;
}
