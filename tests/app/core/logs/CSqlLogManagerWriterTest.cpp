// The log writer: records from many threads, stop with records queued,
// refused records, insert failures, the purge by age and the one instance.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "LogTestSupport.h"
#include "WaitFor.h"
#include "gtest/gtest.h"

using namespace logtest;

namespace {
constexpr int kThreads = 8;
constexpr int kPerThread = 1000;

void runSql(const QString& path, const QString& sql) {
  const QString name = QStringLiteral("logtest-sql");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}
}  // namespace

TEST(LogWriterTest, EightThreadsOfRecordsArriveInOrderPageAndExport) {
  LogFixture f;
  std::vector<std::thread> threads;
  std::atomic<int> refused{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&f, &refused, t] {
      for (int i = 0; i < kPerThread; ++i)
        if (f.logs().addLog(record(0, baseTime().addSecs(i), 1, t, i)) != 1) ++refused;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(refused.load(), 0);
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return rowCount(f.path(), "operateLogInfo") == kThreads * kPerThread; }));

  const auto all = f.backup(baseTime(), baseTime().addDays(1), 0, 0);
  ASSERT_EQ(all.rows.size(), kThreads * kPerThread);
  std::vector<int> next(kThreads, 0);
  int previousId = 0;
  for (const auto& r : all.rows) {
    ASSERT_GT(r.RowID, previousId);
    previousId = r.RowID;
    ASSERT_EQ(r.ChannelID, next[static_cast<size_t>(r.DeviceID)]++) << "thread " << r.DeviceID;
  }
  EXPECT_EQ(all.numbers.back(), kThreads * kPerThread);

  int pages = 0;
  int rows = 0;
  auto p = f.page(128, baseTime(), baseTime().addDays(1), 0, 0, 0);
  for (;;) {
    ++pages;
    rows += static_cast<int>(p.rows.size());
    if (p.count != 129) break;
    p = f.page(128, baseTime(), baseTime().addDays(1), 0, 0, 2);
  }
  EXPECT_EQ(rows, kThreads * kPerThread);
  EXPECT_EQ(pages, (kThreads * kPerThread + 127) / 128);
}

TEST(LogWriterTest, StopWritesRecordsStillQueuedAndThenRefuses) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("logs.db"));
  constexpr int kRows = 300;
  {
    CSqlLogManager logs([path] { return path; });
    ASSERT_TRUE(kelmtest::waitFor([&] { return logs.isReady(); }));
    for (int i = 0; i < kRows; ++i) ASSERT_EQ(logs.addLog(record(0, baseTime(), 1, 1, i)), 1);
    ASSERT_EQ(logs.addLog(record(0, baseTime(), 2, 1, 0, "Logout")), 1);
    logs.stop();
    EXPECT_EQ(logs.addLog(record(0, baseTime())), -1);
  }
  EXPECT_EQ(rowCount(path, "operateLogInfo"), kRows + 1);
}

// Records written before the file opens (the login, then the automatic live
// view's entries) wait for it and are all written; only beyond the
// bound are they refused, so a file that never opens cannot fill memory.
TEST(LogWriterTest, RecordsBeforeTheFileOpensWaitForItWithinABound) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("logs.db"));
  auto loggedIn = std::make_shared<std::atomic<bool>>(false);
  CSqlLogManager logs([path, loggedIn] { return loggedIn->load() ? path : QString(); });
  EXPECT_EQ(logs.addLog(record(0, baseTime(), 1, 1, 0, "Login")), 1);
  for (int i = 1; i < CSqlLogManager::kMaxWaitingBeforeOpen; ++i)
    ASSERT_EQ(logs.addLog(record(0, baseTime(), 1, 1, i)), 1) << i;
  EXPECT_EQ(logs.addLog(record(0, baseTime(), 1, 1, -1)), -1) << "beyond the bound";
  loggedIn->store(true);
  ASSERT_TRUE(kelmtest::waitFor([&] { return logs.isReady(); }, std::chrono::milliseconds(20000)));
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return rowCount(path, "operateLogInfo") == CSqlLogManager::kMaxWaitingBeforeOpen; }));
  EXPECT_EQ(logs.addLog(record(0, baseTime(), 1, 1, 2)), 1) << "the bound holds only until the file is open";
  EXPECT_TRUE(kelmtest::waitFor(
      [&] { return rowCount(path, "operateLogInfo") == CSqlLogManager::kMaxWaitingBeforeOpen + 1; }));
}

TEST(LogWriterTest, AFailedInsertIsSkippedAndTheWriterGoesOn) {
  LogFixture f;
  runSql(f.path(),
         QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON operateLogInfo WHEN NEW.DeviceID = 666 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  for (int device : {1, 666, 2, 666, 3}) ASSERT_EQ(f.logs().addLog(record(0, baseTime(), 1, device)), 1);
  f.write({record(1, baseTime())}, "alarmLogInfo", 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return rowCount(f.path(), "operateLogInfo") == 3; }));
  QVector<int> devices;
  for (const auto& r : f.backup(baseTime(), baseTime().addDays(1), 0, 0).rows) devices.push_back(r.DeviceID);
  EXPECT_EQ(devices, (QVector<int>{1, 2, 3}));
  // A record of no known type is dropped without stopping the writer.
  EXPECT_EQ(f.logs().addLog(record(9, baseTime())), 1);
  f.write({record(0, baseTime(), 1, 4)}, "operateLogInfo", 4);
}

TEST(LogWriterTest, SavingDaysPurgeOlderRowsOfBothTables) {
  LogFixture f;
  const QDateTime first = baseTime().addSecs(3600);  // 10:00 on the first day
  QVector<Kelm_LogInfo> operationsRows;
  QVector<Kelm_LogInfo> alarmRows;
  for (int day = 0; day <= 40; ++day) {
    operationsRows.push_back(record(0, first.addDays(day)));
    alarmRows.push_back(record(1, first.addDays(day)));
  }
  f.write(operationsRows, "operateLogInfo", 41);
  f.write(alarmRows, "alarmLogInfo", 41);
  // 40 days from the first to the last row: the 30 newest days are kept,
  // counted from 10:00, so days 10 to 40 stay.
  f.logs().setLogSavingDays(30);
  EXPECT_TRUE(kelmtest::waitFor([&] { return rowCount(f.path(), "operateLogInfo") == 31; }));
  EXPECT_TRUE(kelmtest::waitFor([&] { return rowCount(f.path(), "alarmLogInfo") == 31; }));
  const auto kept = f.backup(first.addDays(-1), first.addDays(50), 0, 0).rows;
  ASSERT_FALSE(kept.isEmpty());
  EXPECT_EQ(kept.first().Day, first.addDays(10).date().day());
  f.logs().setLogSavingDays(45);
  f.logs().deleteExpiredLogs();
  EXPECT_EQ(rowCount(f.path(), "operateLogInfo"), 31);
}

TEST(LogWriterTest, FirstUsesFromManyThreadsMakeOneInstance) {
  // As in the program, the application exists on this thread before any
  // record. Without it the first thread to make a Qt object, a first-use
  // thread here, would become Qt's main thread: the SQL driver loader that
  // the writer makes would belong to that thread, and this thread's Qt data
  // would be left out of Qt's keeping and reported as a leak at exit.
  char name[8] = "test";
  char* argv[1] = {name};
  int argc = 1;
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("logs.db"));
  CSqlLogManager::setPathSource([path] { return path; });
  std::vector<std::thread> threads;
  std::vector<std::atomic<CSqlLogManager*>> seen(kThreads);
  std::atomic<int> arrived{0};
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  // The first-use threads live on until the writer has opened the file, as
  // an engine's callback threads do, so the writer's start always overlaps
  // them.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&seen, &arrived, released, t] {
      seen[static_cast<size_t>(t)].store(CSqlLogManager::Instance());
      ++arrived;
      released.wait();
    });
  const bool ready =
      kelmtest::waitFor([&] { return arrived.load() == kThreads && seen[0].load()->isReady(); });
  release.set_value();
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(ready);
  for (const auto& instance : seen) EXPECT_EQ(instance.load(), seen.front().load());
  // Made on an engine thread, the instance still belongs to the application's.
  EXPECT_EQ(seen.front().load()->thread(), app.thread());
  EXPECT_EQ(CSqlLogManager::Instance(), seen.front().load());
  EXPECT_EQ(CSqlLogManager::Instance()->addLog(record(0, baseTime())), 1);
  EXPECT_TRUE(kelmtest::waitFor([&] { return rowCount(path, "operateLogInfo") == 1; }));
  CSqlLogManager::UnInstance();
  CSqlLogManager::setPathSource({});
}
