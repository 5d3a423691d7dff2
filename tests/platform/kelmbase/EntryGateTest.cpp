/*
 * Checks that an EntryGate admits threads only while open, and that close() followed by
 * waitEmpty() leaves nobody inside. Entry is tried by building a Pass, which converts to true if
 * it was let in and gives its place back when its scope ends. close() itself returns while others
 * are still inside; the waiting is left to waitEmpty(), which reports false if the gate did not
 * empty.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "kelmbase/EntryGate.h"

using kelmbase::EntryGate;
using namespace std::chrono_literals;

TEST(EntryGate, LetsInOnlyWhileOpen) {
  EntryGate gate;
  // The gate starts closed unless it is constructed with true, as the later tests do.
  EXPECT_FALSE(EntryGate::Pass(gate));
  gate.open();
  {
    EntryGate::Pass pass(gate);
    EXPECT_TRUE(pass);
    EXPECT_TRUE(gate.isInside());
    EXPECT_EQ(gate.insideCount(), 1u);
  }
  EXPECT_FALSE(gate.isInside());
  gate.close();
  EXPECT_FALSE(EntryGate::Pass(gate));
  EXPECT_EQ(gate.insideCount(), 0u);
}

TEST(EntryGate, CloseWaitsForThoseInsideAndRefusesNewcomers) {
  EntryGate gate(true);
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  std::thread entrant([&] {
    EntryGate::Pass pass(gate);
    inside = true;
    while (!release) std::this_thread::yield();
  });
  ASSERT_TRUE(kelmtest::waitFor([&] { return inside.load(); }));
  gate.close();
  EXPECT_FALSE(gate.waitEmpty(20ms)) << "the entrant is still inside";
  // A newcomer on another thread is refused while the gate closes.
  EXPECT_FALSE(std::async(std::launch::async, [&] { return bool(EntryGate::Pass(gate)); }).get());
  release = true;
  EXPECT_TRUE(gate.waitEmpty(kelmtest::kGenerous));
  entrant.join();
}

TEST(EntryGate, AThreadInsideMayEnterAgainWhileTheGateCloses) {
  EntryGate gate(true);
  std::promise<void> closed;
  std::atomic<bool> nestedEntered{false};
  std::thread entrant([&] {
    EntryGate::Pass outer(gate);
    // Holds the second entry back until close() has returned, so inner meets a closed gate on a
    // thread that already holds outer.
    closed.get_future().wait();
    EntryGate::Pass inner(gate);  // a nested call finishes its work
    nestedEntered = bool(inner);
  });
  // Without this wait the gate could close before outer was let in, and the nested entry would not
  // be tested.
  ASSERT_TRUE(kelmtest::waitFor([&] { return gate.insideCount() == 1; }));
  gate.close();
  closed.set_value();
  EXPECT_TRUE(gate.waitEmpty(kelmtest::kGenerous));
  entrant.join();
  EXPECT_TRUE(nestedEntered.load());
}

TEST(EntryGate, WaitingForOneselfReturnsAtOnce) {
  EntryGate gate(true);
  EntryGate::Pass pass(gate);
  gate.close();
  const auto start = std::chrono::steady_clock::now();
  // The one pass belongs to the waiting thread, which cannot give it up while it waits. The time
  // check tells an immediate false from one after the full timeout.
  EXPECT_FALSE(gate.waitEmpty(kelmtest::kGenerous));
  EXPECT_LT(std::chrono::steady_clock::now() - start, kelmtest::kGenerous);
}

TEST(EntryGate, NobodyIsInsideOnceCloseAndWaitReturn) {
  // Entrants hammer the gate while it is closed and opened over and over;
  // after each close and wait, no entrant may be inside or get in.
  EntryGate gate(true);
  std::atomic<bool> stop{false};
  std::atomic<int> inside{0};
  std::vector<std::thread> entrants;
  for (int i = 0; i < 4; ++i)
    entrants.emplace_back([&] {
      while (!stop) {
        EntryGate::Pass pass(gate);
        if (!pass) continue;
        // Counted up after admission and down before the pass ends, so a nonzero count means that
        // someone holds a pass.
        ++inside;
        std::this_thread::yield();
        --inside;
      }
    });
  for (int round = 0; round < 200; ++round) {
    gate.close();
    ASSERT_TRUE(gate.waitEmpty(kelmtest::kGenerous));
    EXPECT_EQ(inside.load(), 0) << "round " << round;
    std::this_thread::yield();
    // Looks again after a yield, which gives an entrant wrongly let in a chance to show up.
    EXPECT_EQ(inside.load(), 0) << "round " << round;
    gate.open();
  }
  stop = true;
  for (auto& t : entrants) t.join();
}
