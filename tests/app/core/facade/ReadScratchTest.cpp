// Scratch buffers the engine writes answers into: a buffer an asker hands
// over when it goes keeps its place in memory for the engine's wait from when
// it was handed to the engine, and goes after it.
#include <gtest/gtest.h>

#include <vector>

#include "ReadScratch.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(ReadScratchTest, KeptBytesStayWhereTheEngineWasToldUntilTheirLifetimeIsOver) {
  struct Case {
    const char* what;
    Clock::duration age;  // how long ago the bytes went to the engine
    bool kept;
  };
  const Case cases[] = {
      {"just sent", Clock::duration::zero(), true},
      {"within the engine's wait", std::chrono::seconds(29), true},
      {"past the lifetime", readscratch::kLifetime + std::chrono::seconds(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> bytes(13696, 'x');
    const char* engineHolds = bytes.data();
    const int before = readscratch::alive();
    readscratch::keep(std::move(bytes), Clock::now() - c.age);
    EXPECT_EQ(readscratch::alive(), before + (c.kept ? 1 : 0));
    if (c.kept) { EXPECT_EQ(*engineHolds, 'x') << "the bytes were moved, not copied"; }
  }
}

}  // namespace
