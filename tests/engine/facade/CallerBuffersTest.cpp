#include <gtest/gtest.h>

#include <cstring>

#include "core/HandleTable.h"
#include "facade/CallerBuffers.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ManualClock {
  Clock::time_point now = Clock::time_point(std::chrono::hours(1));
  CallerBuffers::Clock fn() {
    return [this] { return now; };
  }
};

// What a module does with a staged buffer: writes through the handle.
void moduleWrites(int32_t handle, char value, size_t n) {
  auto* p = static_cast<char*>(HandleTable::instance().get(handle));
  ASSERT_NE(p, nullptr);
  std::memset(p, value, n);
}

}  // namespace

TEST(CallerBuffersTest, TheModuleWorksOnACopyThatReachesTheCallerWithTheAnswer) {
  ManualClock clock;
  CallerBuffers buffers(clock.fn());
  char caller[8] = "input";
  const int32_t h = buffers.stage(caller, sizeof caller, true);
  ASSERT_NE(h, 0);
  auto* copy = static_cast<char*>(HandleTable::instance().get(h));
  ASSERT_NE(copy, caller);
  EXPECT_STREQ(copy, "input");  // the module sees what the caller put in
  moduleWrites(h, 'x', sizeof caller);
  EXPECT_EQ(caller[0], 'i');  // nothing touches the caller's memory before the answer

  clock.now += CallerBuffers::kCallerWait - std::chrono::seconds(1);
  const CallerBuffers::Answer a = buffers.answer(h);
  EXPECT_EQ(a.pointer, caller);
  EXPECT_EQ(std::string(caller, sizeof caller), std::string(sizeof caller, 'x'));
  EXPECT_EQ(HandleTable::instance().get(h), nullptr);  // the request has ended
  EXPECT_EQ(buffers.size(), 0u);
}

TEST(CallerBuffersTest, ACallerThatGaveUpIsNeverWrittenButTheAnswerStillCarriesTheData) {
  ManualClock clock;
  CallerBuffers buffers(clock.fn());
  char caller[4] = {1, 2, 3, 4};
  const int32_t h = buffers.stage(caller, sizeof caller, true);
  moduleWrites(h, 9, sizeof caller);
  clock.now += CallerBuffers::kCallerWait;
  const CallerBuffers::Answer a = buffers.answer(h);
  EXPECT_NE(a.pointer, static_cast<void*>(caller));
  ASSERT_NE(a.pointer, nullptr);
  EXPECT_EQ(static_cast<char*>(a.pointer)[3], 9);
  EXPECT_EQ(caller[3], 4);
}

TEST(CallerBuffersTest, InputOnlyBuffersAreNeverWrittenBack) {
  ManualClock clock;
  CallerBuffers buffers(clock.fn());
  char caller[4] = {1, 2, 3, 4};
  const int32_t h = buffers.stage(caller, sizeof caller, false);
  moduleWrites(h, 7, sizeof caller);
  EXPECT_NE(buffers.answer(h).pointer, static_cast<void*>(caller));
  EXPECT_EQ(caller[0], 1);
}

TEST(CallerBuffersTest, RefusedBuffersAndForeignHandles) {
  CallerBuffers buffers;
  char caller[4] = {};
  EXPECT_EQ(buffers.stage(nullptr, 4, true), 0);
  EXPECT_EQ(buffers.stage(caller, 0, true), 0);
  EXPECT_EQ(buffers.stage(caller, CallerBuffers::kMaxBytes + 1, true), 0);
  EXPECT_EQ(buffers.size(), 0u);
  EXPECT_EQ(buffers.answer(0).pointer, nullptr);
  // A module's own block answers with its own pointer and stays registered.
  int moduleBlock[32] = {};
  const int32_t foreign = HandleTable::instance().add(moduleBlock);
  EXPECT_EQ(buffers.answer(foreign).pointer, moduleBlock);
  EXPECT_EQ(HandleTable::instance().remove(foreign), moduleBlock);
}

TEST(CallerBuffersTest, AnswersWithoutHandleEndTheOldestRequestOfTheirTag) {
  ManualClock clock;
  CallerBuffers buffers(clock.fn());
  char a[4], b[4], c[4];
  const CallerBuffers::Tag tag{264, 7, 1, 43};
  const int32_t first = buffers.stage(a, 4, false, tag);
  clock.now += std::chrono::seconds(1);
  const int32_t second = buffers.stage(b, 4, false, tag);
  const int32_t other = buffers.stage(c, 4, false, CallerBuffers::Tag{264, 7, 1, 44});
  buffers.releaseOldest(tag);
  EXPECT_EQ(HandleTable::instance().get(first), nullptr);
  EXPECT_NE(HandleTable::instance().get(second), nullptr);
  EXPECT_NE(HandleTable::instance().get(other), nullptr);
  EXPECT_EQ(buffers.size(), 2u);
}

TEST(CallerBuffersTest, UnansweredBlocksGoAfterTheirLifetimeAndAllGoWithTheOwner) {
  ManualClock clock;
  int32_t stale = 0, fresh = 0;
  {
    CallerBuffers buffers(clock.fn());
    char a[4], b[4];
    stale = buffers.stage(a, 4, true);
    clock.now += CallerBuffers::kUnansweredLifetime;
    fresh = buffers.stage(b, 4, true);
    EXPECT_EQ(HandleTable::instance().get(stale), nullptr);
    EXPECT_NE(HandleTable::instance().get(fresh), nullptr);
    // A late answer for the dropped block finds nothing to write.
    EXPECT_EQ(buffers.answer(stale).pointer, nullptr);
  }
  EXPECT_EQ(HandleTable::instance().get(fresh), nullptr);
}

TEST(CallerBuffersTest, LentPointersAreTheCallersOwnAndGoLikeBlocks) {
  ManualClock clock;
  CallerBuffers buffers(clock.fn());
  char record[16] = {};
  const CallerBuffers::Tag tag{270, 7, 2, 12};
  const int32_t answered = buffers.lend(record, tag);
  EXPECT_EQ(HandleTable::instance().get(answered), record);
  EXPECT_EQ(buffers.answer(answered).pointer, record);
  EXPECT_EQ(HandleTable::instance().get(answered), nullptr);

  const int32_t tagged = buffers.lend(record, tag);
  buffers.releaseOldest(tag);
  EXPECT_EQ(HandleTable::instance().get(tagged), nullptr);

  const int32_t forgotten = buffers.lend(record, CallerBuffers::Tag{209, 7, 0, 0});
  clock.now += CallerBuffers::kUnansweredLifetime;
  char other[4];
  buffers.stage(other, 4, false);
  EXPECT_EQ(HandleTable::instance().get(forgotten), nullptr);
  EXPECT_EQ(buffers.lend(nullptr, tag), 0);
  EXPECT_EQ(buffers.size(), 1u);
}
