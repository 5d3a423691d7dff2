/*
 * Checks that a CallbackSlot passes calls on to the callback it holds, and that once clear() has
 * returned the removed callback is neither running nor called again. The callbacks report through
 * a Probe handed over as the user pointer, so a test reads the effect of a call from an object of
 * its own. Some tests stay on one thread, including calls into the slot from inside its own
 * callback; the others run invoke() on further threads against a clear().
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "kelmbase/CallbackSlot.h"

using kelmbase::CallbackSlot;

namespace {

using Fn = void (*)(int value, void* user);

// Must outlive every call that was given its address. The fields are atomic because the callback
// and the test may run on different threads.
struct Probe {
  std::atomic<int> sum{0};
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
};

void add(int value, void* user) { static_cast<Probe*>(user)->sum += value; }

void blockUntilReleased(int value, void* user) {
  auto* p = static_cast<Probe*>(user);
  // Raised before the spin, so the test knows the call is inside the callback; sum changes only
  // after release, so a sum of 3 shows that the callback ran to its end.
  p->entered = true;
  while (!p->release) std::this_thread::yield();
  p->sum += value;
}

}  // namespace

TEST(CallbackSlot, CallsWithTheArgumentsAndTheUserPointerUntilCleared) {
  CallbackSlot<Fn> slot;
  Probe probe;
  EXPECT_FALSE(slot.invoke(1));
  slot.set(&add, &probe);
  EXPECT_TRUE(slot.isSet());
  EXPECT_TRUE(slot.invoke(5));
  EXPECT_TRUE(slot.invoke(7));
  EXPECT_EQ(probe.sum, 12);
  slot.clear();
  EXPECT_FALSE(slot.invoke(100));
  EXPECT_EQ(probe.sum, 12);
}

TEST(CallbackSlot, ClearWaitsForACallRunningOnAnotherThread) {
  CallbackSlot<Fn> slot;
  Probe probe;
  slot.set(&blockUntilReleased, &probe);
  std::thread caller([&] { slot.invoke(3); });
  ASSERT_TRUE(kelmtest::waitFor([&] { return probe.entered.load(); }));

  // clear() is expected to block here, so it gets its own thread: this one must stay free to set
  // release.
  auto cleared = std::async(std::launch::async, [&] { slot.clear(); });
  // The call is still inside the callback: clear must not have returned.
  EXPECT_EQ(cleared.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  probe.release = true;
  cleared.get();
  EXPECT_EQ(probe.sum, 3);  // the call finished before clear returned
  caller.join();
}

TEST(CallbackSlot, ACallbackMayClearItsOwnSlot) {
  // Static, because only a lambda without captures converts to the plain function pointer Fn.
  static CallbackSlot<Fn>* current = nullptr;
  CallbackSlot<Fn> slot;
  current = &slot;
  Probe probe;
  slot.set(
      [](int value, void* user) {
        current->clear();  // must not wait for itself
        static_cast<Probe*>(user)->sum += value;
      },
      &probe);
  EXPECT_TRUE(slot.invoke(4));
  EXPECT_FALSE(slot.isSet());
  EXPECT_EQ(probe.sum, 4);
}

TEST(CallbackSlot, KnowsWhetherTheCallingThreadIsInsideACall) {
  static CallbackSlot<Fn>* current = nullptr;
  static std::atomic<bool> seenInside{false};
  CallbackSlot<Fn> slot;
  current = &slot;
  slot.set([](int, void*) { seenInside = current->isCallingOnThisThread(); }, nullptr);
  EXPECT_FALSE(slot.isCallingOnThisThread());
  slot.invoke(1);
  EXPECT_TRUE(seenInside.load());
  EXPECT_FALSE(slot.isCallingOnThisThread());
}

TEST(CallbackSlot, NoCallOfARemovedCallbackAfterClearReturns) {
  // Many threads call while the slot is set and cleared over and over; after
  // each clear() returns, the removed probe must see no further call.
  CallbackSlot<Fn> slot;
  std::atomic<bool> stop{false};
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&] {
      while (!stop) slot.invoke(1);
    });
  for (int round = 0; round < 200; ++round) {
    // A fresh probe for each round, gone at the round's end.
    Probe probe;
    slot.set(&add, &probe);
    std::this_thread::yield();
    slot.clear();
    // May be any count, even zero if no caller got in; only a change after this point is a
    // failure.
    const int seen = probe.sum;
    std::this_thread::yield();
    EXPECT_EQ(probe.sum, seen) << "round " << round;
  }
  stop = true;
  for (auto& t : callers) t.join();
}
