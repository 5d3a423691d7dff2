// Posted jobs run one at a time in order on one thread; stopping runs or
// drops those not begun, as chosen; a job may stop its own worker.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ThreadLatch.h"
#include "WaitFor.h"
#include "kelmbase/SerialWorker.h"

namespace {

using kelmbase::SerialWorker;

TEST(SerialWorkerTest, JobsRunOneAtATimeInOrderOnTheWorkerThread) {
  SerialWorker worker(SerialWorker::AtStop::RunQueued);
  EXPECT_FALSE(worker.onWorkerThread());
  std::vector<int> order;  // only the worker writes it
  std::atomic<bool> onWorker{true};
  const auto caller = std::this_thread::get_id();
  for (int i = 0; i < 50; ++i)
    worker.post([&, i] {
      if (std::this_thread::get_id() == caller || !worker.onWorkerThread()) onWorker = false;
      order.push_back(i);
    });
  worker.stop();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[size_t(i)], i);
  EXPECT_TRUE(onWorker.load());
  worker.post([&] { order.push_back(-1); });  // after stop: dropped
  EXPECT_EQ(order.size(), 50u);
}

TEST(SerialWorkerTest, StoppingRunsOrDropsTheJobsNotBegunAsChosen) {
  struct Case {
    SerialWorker::AtStop atStop;
    int ran;  // of the three jobs, counting the one running at the stop
  };
  for (const Case c : {Case{SerialWorker::AtStop::RunQueued, 3}, Case{SerialWorker::AtStop::DropQueued, 1}}) {
    SerialWorker worker(c.atStop);
    kelmtest::ThreadLatch latch;
    std::atomic<int> ran{0};
    worker.post([&] {
      latch.block();
      ++ran;
    });
    worker.post([&] { ++ran; });
    worker.post([&] { ++ran; });
    ASSERT_TRUE(kelmtest::waitFor([&] { return latch.entered(); }));
    std::thread stopper([&] { worker.stop(); });
    // The stop has been asked before the first job ends.
    ASSERT_TRUE(kelmtest::waitFor([&] { return worker.stopping(); }));
    latch.release();
    stopper.join();
    EXPECT_EQ(ran.load(), c.ran);
  }
}

TEST(SerialWorkerTest, AJobMayStopItsOwnWorker) {
  auto worker = std::make_unique<SerialWorker>(SerialWorker::AtStop::DropQueued);
  std::atomic<bool> stopped{false};
  worker->post([&] {
    worker->stop();
    stopped = true;
  });
  ASSERT_TRUE(kelmtest::waitFor([&] { return stopped.load(); }));
  worker.reset();  // its thread may still be ending
}

}  // namespace
