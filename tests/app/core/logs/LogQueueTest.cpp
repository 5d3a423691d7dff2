// The queue between logging threads and the writer.
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "core/logs/LogQueue.h"
#include "gtest/gtest.h"

namespace {
constexpr int kThreads = 8;

// The device id names the pushing thread and the channel id its running number, so the reader can
// check each thread's order.
Kelm_LogInfo numbered(int thread, int n) {
  Kelm_LogInfo r;
  std::memset(&r, 0, sizeof r);
  r.DeviceID = thread;
  r.ChannelID = n;
  return r;
}
}  // namespace

TEST(LogQueueTest, RecordsPushedWhileTakingArriveOncePerThreadInOrder) {
  constexpr int kPerThread = 5000;
  LogQueue queue;
  std::vector<Kelm_LogInfo> taken;
  std::atomic<int> running{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) ASSERT_TRUE(queue.push(numbered(t, i)));
      --running;
    });
  }
  while (running.load() > 0) queue.take(taken);
  for (auto& thread : threads) thread.join();
  // Fetches what was pushed after the loop's last take. take() adds to the vector, so the total is
  // 8 * 5000 = 40000.
  queue.take(taken);
  ASSERT_EQ(taken.size(), size_t(kThreads * kPerThread));
  std::vector<int> next(kThreads, 0);
  // Order is promised within a thread only; records of different threads may mix.
  for (const auto& r : taken) ASSERT_EQ(r.ChannelID, next[size_t(r.DeviceID)]++);
  EXPECT_TRUE(queue.isEmpty());
}

TEST(LogQueueTest, CloseRefusesNewRecordsAndKeepsEveryAcceptedOne) {
  LogQueue queue;
  std::atomic<int> accepted{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      // Ends only when a push is refused, so close() has to come before the joins or they would
      // wait forever.
      for (int i = 0;; ++i) {
        if (!queue.push(numbered(t, i))) break;
        ++accepted;
      }
    });
  }
  go.store(true);
  while (accepted.load() < 1000) std::this_thread::yield();
  queue.close();
  for (auto& thread : threads) thread.join();
  // Every push that returned true before or while close ran is in the queue.
  std::vector<Kelm_LogInfo> taken;
  // The count is compared after the joins, when accepted can no longer change: no accepted record
  // is lost, and no refused one gets in.
  EXPECT_EQ(queue.take(taken), size_t(accepted.load()));
  EXPECT_FALSE(queue.push(numbered(0, 0)));
}
