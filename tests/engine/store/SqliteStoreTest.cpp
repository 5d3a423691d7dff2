// The per-thread connections of a store while another thread switches its
// file: no statement loses its connection midway, and none reaches the
// previous file after the switch.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "OpenDescriptors.h"
#include "WaitFor.h"
#include "core/CMyThread.h"
#include "store/SqliteStore.h"

namespace {

// Counts Qt's complaints about a connection removed while in use, which mean
// a statement lost its connection under it.
class InUseWarnings {
 public:
  InUseWarnings() {
    s_count = 0;
    m_previous = qInstallMessageHandler(&InUseWarnings::handle);
  }
  ~InUseWarnings() { qInstallMessageHandler(m_previous); }
  int count() const { return s_count.load(); }

 private:
  static void handle(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.contains(QLatin1String("still in use"))) ++s_count;
  }
  static inline std::atomic<int> s_count{0};
  QtMessageHandler m_previous = nullptr;
};

class ProbeStore : public SqliteStore {
 public:
  ProbeStore() : SqliteStore(QStringLiteral("probe"), QString()) {}
};

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    makeFile(first(), 1);
    makeFile(second(), 2);
  }

  QString first() const { return m_dir.filePath("first.db"); }
  QString second() const { return m_dir.filePath("second.db"); }

  // The one mark a file holds: which file a statement reached.
  static int mark(ProbeStore& store) {
    SqliteStore::Rows rows;
    if (!store.select(QStringLiteral("SELECT v FROM Marks"), {}, rows) || rows.size() != 1) return -1;
    return rows.front().value(0).toInt();
  }

  static void makeFile(const QString& path, int mark) {
    const QString name = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
      db.setDatabaseName(path);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec("CREATE TABLE Marks (v INTEGER)"));
      ASSERT_TRUE(q.exec(QString("INSERT INTO Marks VALUES (%1)").arg(mark)));
    }
    QSqlDatabase::removeDatabase(name);
  }

  QTemporaryDir m_dir;
};

}  // namespace

TEST_F(SqliteStoreTest, ReadsOnManyThreadsWhileAnotherSwitchesTheFile) {
  constexpr int kReaders = 4;
  constexpr int kSwitches = 300;
  InUseWarnings warnings;
  ProbeStore store;
  store.reopen(first());
  std::atomic<bool> stop{false};
  std::atomic<int> reads{0}, wrong{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < kReaders; ++t) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        const int m = mark(store);
        if (m != 1 && m != 2) ++wrong;
        ++reads;
      }
    });
  }
  // The switches must meet running reads: a loaded machine may start the
  // readers only after a burst of switches has ended.
  EXPECT_TRUE(kelmtest::waitFor([&] { return reads.load() > 0; }));
  for (int i = 0; i < kSwitches; ++i) store.reopen(i % 2 ? first() : second());
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(warnings.count(), 0) << "a statement lost its connection midway";
  store.close();
  EXPECT_EQ(store.connectionCount(), 0) << "every thread's connection is gone once idle";
}

TEST_F(SqliteStoreTest, AThreadsNextStatementAfterASwitchReachesTheNewFile) {
  ProbeStore store;
  store.reopen(first());
  std::latch readOnce(1), switched(1);
  int before = 0, after = 0;
  std::thread reader([&] {
    before = mark(store);
    readOnce.count_down();
    switched.wait();
    after = mark(store);
  });
  readOnce.wait();
  EXPECT_EQ(store.connectionCount(), 1);
  store.reopen(second());
  EXPECT_EQ(store.connectionCount(), 0) << "the reader's idle connection went with the switch";
  switched.count_down();
  reader.join();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(mark(store), 2);
}

TEST_F(SqliteStoreTest, AFileThatCannotOpenFailsEveryStatementWithItsReason) {
  ProbeStore store;
  SqliteStore::Rows rows;
  EXPECT_FALSE(store.select(QStringLiteral("SELECT 1"), {}, rows));
  EXPECT_TRUE(store.lastError().contains("no database file")) << store.lastError().toStdString();
  store.reopen(m_dir.path());  // a folder
  EXPECT_FALSE(store.execWrite(QStringLiteral("CREATE TABLE t (x)")));
  EXPECT_FALSE(store.insert(QStringLiteral("INSERT INTO t VALUES (1)"), {}).has_value());
  EXPECT_FALSE(store.lastError().isEmpty());
}

// Short-lived threads (a load thread, one-shot workers) each open their own
// connection: when they end, their connections and descriptors go with
// them, for plain threads and Qt threads alike.
TEST_F(SqliteStoreTest, ConnectionsOfEndedThreadsAreClosed) {
  constexpr int kThreads = 40;
  ProbeStore store;
  store.reopen(first());
  ASSERT_EQ(mark(store), 1);  // the test thread's own connection stays open throughout
  std::atomic<int> reads{0};
  auto read = [](void* user) {
    auto* self = static_cast<std::pair<ProbeStore*, std::atomic<int>*>*>(user);
    *self->second += mark(*self->first) == 1 ? 1 : 0;
  };
  std::pair<ProbeStore*, std::atomic<int>*> both{&store, &reads};
  // Each kind of thread a store meets, threads many times over.
  auto runThreads = [&](int n) {
    for (int i = 0; i < n; ++i) {
      std::thread t([&] { reads += mark(store) == 1 ? 1 : 0; });
      t.join();
      CMyThread q;
      q.setCallback(read, &both);
      q.start();
      q.wait();
    }
  };
  // The first thread of each kind may leave what the process keeps for all
  // later ones (the runtime's own descriptors): counted from after it.
  // A Qt thread's wait() returns before the thread's own storage is torn
  // down, so its connection closes a moment later: wait for that.
  auto onlyTheTestThreadsConnection = [&] { return store.connectionCount() == 1; };
  runThreads(1);
  ASSERT_TRUE(kelmtest::waitFor(onlyTheTestThreadsConnection));
  const int before = kelmtest::openDescriptorCount();
  ASSERT_GT(before, 0);
  runThreads(kThreads);
  EXPECT_EQ(reads.load(), 2 * (kThreads + 1));
  EXPECT_TRUE(kelmtest::waitFor(onlyTheTestThreadsConnection))
      << store.connectionCount() << " connections; only the test thread's should be left";
  // A little room for a descriptor the runtime may open for itself once; a
  // leak grows by one or more for each of the threads.
  EXPECT_LE(kelmtest::openDescriptorCount(), before + 3);
}

// A thread that outlives a store it used ends without touching it.
TEST_F(SqliteStoreTest, AThreadEndingAfterItsStoreIsGoneIsHarmless) {
  std::latch read(1), storeGone(1);
  auto store = std::make_unique<ProbeStore>();
  store->reopen(first());
  int seen = 0;
  std::thread t([&] {
    seen = mark(*store);
    read.count_down();
    storeGone.wait();
  });
  read.wait();
  store.reset();
  storeGone.count_down();
  t.join();
  EXPECT_EQ(seen, 1);
}
