// The generic worker thread.
#include <atomic>

#include "core/services/CNorvThread.h"
#include "gtest/gtest.h"

namespace {
// The worker thread writes these and the test reads them only after wait() has returned, so the
// plain pointer seen is not read while entry runs.
struct Owner {
  std::atomic<int> runs{0};
  void* seen = nullptr;
};
int entry(void* user) {
  auto* owner = static_cast<Owner*>(user);
  owner->seen = user;
  ++owner->runs;
  return 0;
}
}  // namespace

TEST(CNorvThreadTest, RunsItsFunctionOnEachStartWithTheSameUserPointer) {
  Owner owner;
  CNorvThread thread;
  // Set once before the loop: the second start() has to run the same function again, taking runs
  // from 1 to 2.
  thread.setThreadFunc(&entry, &owner);
  for (int i = 1; i <= 2; ++i) {
    thread.start();
    ASSERT_TRUE(thread.wait(20000));
    EXPECT_EQ(owner.runs.load(), i);
    EXPECT_EQ(owner.seen, &owner);
  }
}

TEST(CNorvThreadTest, WithoutAFunctionTheThreadEndsAtOnce) {
  CNorvThread thread;
  thread.start();
  EXPECT_TRUE(thread.wait(20000));
  EXPECT_TRUE(thread.isFinished());
}

TEST(CNorvThreadTest, AnOwnerThatForgetsToWaitDoesNotDestroyARunningThread) {
  std::atomic<bool> stop{false};
  std::atomic<bool> ended{false};
  struct Loop {
    std::atomic<bool>* stop;
    std::atomic<bool>* ended;
  } loop{&stop, &ended};
  {
    // Declared in an inner block, after the flags and loop, so that it is destroyed while the
    // memory its function uses still exists.
    CNorvThread thread;
    thread.setThreadFunc(
        [](void* user) {
          auto* l = static_cast<Loop*>(user);
          while (!l->stop->load()) CNorvThread::msleep(1);
          l->ended->store(true);
          return 0;
        },
        &loop);
    thread.start();
    // There is no wait() here; ended is true below only if leaving the block lets the function
    // finish.
    stop.store(true);
  }
  EXPECT_TRUE(ended.load());
}
