#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "WaitFor.h"
#include "device/connection/BoundedWorkerPool.h"

TEST(BoundedWorkerPool, RunsAtMostItsWorkersAtOnceAndQueuesTheRest) {
  BoundedWorkerPool pool(3);
  std::atomic<int> running{0}, most{0}, done{0};
  std::atomic<bool> release{false};
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(pool.submit([&] {
      int now = ++running;
      int seen = most.load();
      while (now > seen && !most.compare_exchange_weak(seen, now)) {}
      while (!release) std::this_thread::yield();
      --running;
      ++done;
    }));
  }
  ASSERT_TRUE(kelmtest::waitFor([&] { return running.load() == 3; }));
  EXPECT_EQ(done, 0);
  release = true;
  ASSERT_TRUE(kelmtest::waitFor([&] { return done.load() == 10; }));
  EXPECT_EQ(most, 3);
  pool.stop();
  EXPECT_FALSE(pool.submit([] {}));
}

TEST(BoundedWorkerPool, StopRunsQueuedTasksAndJoins) {
  std::atomic<int> done{0};
  {
    BoundedWorkerPool pool(1);
    for (int i = 0; i < 5; ++i) pool.submit([&] { ++done; });
    pool.stop();
    EXPECT_EQ(done, 5);
  }
  EXPECT_EQ(done, 5);
}
