/*
 * Checks a worker that runs a pass on its own thread, waits, and runs the next until it is
 * stopped. The passes raise an atomic counter that the test thread polls. A wait of one
 * millisecond shows passes following each other, while a wait of an hour leaves a stop or a wake
 * as the only way to go on.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "WaitFor.h"
#include "modules/monitor/PackagingWorker.h"

namespace {

TEST(PackagingWorker, RunsPassesUntilStoppedAndStartsAgain) {
  std::atomic<int> passes{0};
  PackagingWorker worker([&] { passes.fetch_add(1); }, std::chrono::milliseconds(1));
  worker.startWorker();
  worker.startWorker();  // already running: nothing changes
  ASSERT_TRUE(kelmtest::waitFor([&] { return passes.load() >= 3; }));
  worker.stopWorker();
  EXPECT_FALSE(worker.isRunning());
  // Read after the stop, so a higher count later can only come from the second start.
  const int stopped = passes.load();
  worker.startWorker();
  ASSERT_TRUE(kelmtest::waitFor([&] { return passes.load() > stopped; }));
}

TEST(PackagingWorker, AStopEndsTheWaitAtOnce) {
  std::atomic<int> passes{0};
  // A wait far longer than any test: only the stop can end it.
  PackagingWorker worker([&] { passes.fetch_add(1); }, std::chrono::hours(1));
  worker.startWorker();
  ASSERT_TRUE(kelmtest::waitFor([&] { return passes.load() == 1; }));
  worker.stopWorker();
  EXPECT_FALSE(worker.isRunning());
  EXPECT_EQ(passes.load(), 1);
}

TEST(PackagingWorker, AWakeRunsTheNextPassAtOnceAlsoWhenIdle) {
  std::atomic<int> passes{0};
  std::atomic<bool> idle{false};
  // Only a wake can end a wait this long, idle or not.
  PackagingWorker worker([&] { passes.fetch_add(1); }, std::chrono::hours(1), [&] { return idle.load(); });
  worker.startWorker();
  ASSERT_TRUE(kelmtest::waitFor([&] { return passes.load() == 1; }));
  // Each wake is sent only after the pass before it was counted, so one pass cannot answer two
  // wakes.
  worker.wake();
  ASSERT_TRUE(kelmtest::waitFor([&] { return passes.load() == 2; }));
  idle = true;
  worker.wake();
  ASSERT_TRUE(kelmtest::waitFor([&] { return passes.load() == 3; }));
  worker.wake();
  ASSERT_TRUE(kelmtest::waitFor([&] { return passes.load() == 4; })) << "an idle worker wakes too";
  worker.stopWorker();
  EXPECT_FALSE(worker.isRunning());
}

}  // namespace
