// The page workers: a result reaches the page that asked, on the GUI thread,
// and only while that page exists; joinAll, or join for one of them, asks
// the running workers to end, waits for each and drops what they would have
// handed on.
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <memory>

#include "WaitFor.h"
#include "core/services/PageWorkers.h"
#include "gtest/gtest.h"

namespace {

class PageWorkersTest : public ::testing::Test {
 protected:
  int m_argc = 1;
  char m_name[8] = "workers";
  char* m_argv[1] = {m_name};
  QCoreApplication m_app{m_argc, m_argv};
  PageWorkers& m_workers = PageWorkers::instance();

  bool allEnded() {
    return kelmtest::waitFor([this] { return m_workers.running() == 0; });
  }
};

TEST_F(PageWorkersTest, AResultReachesItsReceiverOnTheGuiThreadOnlyWhileTheReceiverExists) {
  auto receiver = std::make_unique<QObject>();
  std::atomic<QThread*> worker{nullptr};
  int result = 0;
  QThread* doneOn = nullptr;
  ASSERT_TRUE(m_workers.run(
      receiver.get(),
      [&worker] {
        worker = QThread::currentThread();
        return 42;
      },
      [&](int value) {
        result = value;
        doneOn = QThread::currentThread();
      }));
  ASSERT_TRUE(allEnded());
  EXPECT_EQ(result, 42);
  EXPECT_EQ(doneOn, QThread::currentThread());
  EXPECT_NE(worker.load(), QThread::currentThread());

  // The page goes while its worker still runs: the result reaches no one.
  std::atomic<bool> release{false};
  bool handed = false;
  m_workers.run(
      receiver.get(),
      [&release] {
        kelmtest::waitFor([&release] { return release.load(); });
        return 1;
      },
      [&handed](int) { handed = true; });
  receiver.reset();
  release = true;
  ASSERT_TRUE(allEnded());
  EXPECT_FALSE(handed);
  EXPECT_FALSE(m_workers.start(
      nullptr, [] {}, [] {}))
      << "a worker needs a page to answer";
}

TEST_F(PageWorkersTest, JoinAllAsksEveryWorkerToEndWaitsForEachAndDropsTheirResults) {
  QObject receiver;
  std::atomic<int> ended{0};
  int handed = 0;
  for (int k = 0; k < 3; ++k)
    m_workers.start(
        &receiver,
        [&ended] {
          kelmtest::waitFor([] { return QThread::currentThread()->isInterruptionRequested(); });
          ++ended;
        },
        [&handed] { ++handed; });
  EXPECT_EQ(m_workers.running(), 3);
  m_workers.joinAll();
  EXPECT_EQ(ended.load(), 3);
  EXPECT_EQ(m_workers.running(), 0);
  QCoreApplication::processEvents();  // their queued ends find nothing left
  EXPECT_EQ(handed, 0);

  // Workers started afterwards run as usual.
  m_workers.start(
      &receiver, [] {}, [&handed] { ++handed; });
  ASSERT_TRUE(allEnded());
  EXPECT_EQ(handed, 1);
}

TEST_F(PageWorkersTest, JoinEndsThatWorkerAloneAndDropsItsResult) {
  QObject receiver;
  const auto untilAsked = [] {
    kelmtest::waitFor([] { return QThread::currentThread()->isInterruptionRequested(); });
  };
  std::atomic<bool> firstEnded{false};
  int handed = 0;
  const quint64 first = m_workers.start(
      &receiver,
      [&] {
        untilAsked();
        firstEnded = true;
      },
      [&handed] { handed += 1; });
  std::atomic<bool> release{false};
  const quint64 second = m_workers.start(
      &receiver, [&release] { kelmtest::waitFor([&release] { return release.load(); }); },
      [&handed] { handed += 10; });
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, first);
  m_workers.join(first);
  EXPECT_TRUE(firstEnded);
  EXPECT_EQ(m_workers.running(), 1) << "the other worker goes on";
  m_workers.join(first);  // joined already: nothing
  release = true;
  ASSERT_TRUE(allEnded());
  EXPECT_EQ(handed, 10) << "only the worker not joined hands its result on";
}

}  // namespace
