// Posted jobs run one at a time in order on one thread; stopping runs or
// drops those not begun, as chosen; a job may stop its own worker.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "kelmbase/SerialWorker.h"

namespace {

using kelmbase::SerialWorker;

// Holds the worker in its first job until released.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false, open = false;
  void hold() {
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
  }
  void waitEntered() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return entered; });
  }
  void release() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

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
    Gate gate;
    std::atomic<int> ran{0};
    worker.post([&] {
      gate.hold();
      ++ran;
    });
    worker.post([&] { ++ran; });
    worker.post([&] { ++ran; });
    gate.waitEntered();
    std::thread stopper([&] { worker.stop(); });
    // The stop has been asked before the first job ends.
    ASSERT_TRUE(kelmtest::waitFor([&] { return worker.stopping(); }));
    gate.release();
    stopper.join();
    EXPECT_EQ(ran.load(), c.ran);
  }
}

TEST(SerialWorkerTest, AJobMayStopItsOwnWorker) {
  auto worker = std::make_unique<SerialWorker>(SerialWorker::AtStop::DropQueued);
  std::atomic<bool> stopped{false};
  Gate done;
  worker->post([&] {
    worker->stop();
    stopped = true;
    done.release();
  });
  {
    std::unique_lock lock(done.mutex);
    done.changed.wait(lock, [&] { return done.open; });
  }
  EXPECT_TRUE(stopped.load());
}

}  // namespace
