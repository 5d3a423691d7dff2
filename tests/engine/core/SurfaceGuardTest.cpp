// Surfaces are used only while a play window has them, and taking the last
// one back waits for a use in progress on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ThreadLatch.h"
#include "WaitFor.h"
#include "core/CClientCore.h"
#include "core/SurfaceGuard.h"

namespace {

SurfaceGuard& guard() { return SurfaceGuard::instance(); }

bool used(void* surface) {
  bool ran = false;
  const bool returned = guard().use(surface, [&] { ran = true; });
  EXPECT_EQ(returned, ran);
  return ran;
}

TEST(SurfaceGuardTest, ASurfaceIsUsedOnlyWhileAWindowHasIt) {
  int a = 0, b = 0;
  EXPECT_FALSE(used(&a)) << "never given";
  EXPECT_FALSE(used(nullptr));
  guard().add(&a);
  guard().add(&a);  // two windows show it
  EXPECT_TRUE(used(&a));
  EXPECT_FALSE(used(&b));
  guard().remove(&a);
  EXPECT_TRUE(used(&a)) << "one window still has it";
  guard().remove(&a);
  EXPECT_FALSE(used(&a));
  EXPECT_FALSE(guard().isGiven(&a));
  guard().remove(&a);  // once more: nothing happens
  guard().add(&a);
  EXPECT_TRUE(used(&a)) << "given again";
  guard().remove(&a);
}

TEST(SurfaceGuardTest, TakingTheLastWindowsSurfaceBackWaitsForAUseInProgress) {
  int surface = 0;
  guard().add(&surface);
  kelmtest::ThreadLatch latch;
  std::thread user([&] { guard().use(&surface, [&] { latch.block(); }); });
  ASSERT_TRUE(kelmtest::waitFor([&] { return latch.entered(); }));

  std::atomic<bool> removed{false};
  std::thread remover([&] {
    guard().remove(&surface);
    removed = true;
  });
  // The use is still inside; the removal cannot have finished.
  ASSERT_TRUE(kelmtest::waitFor([&] { return !guard().isGiven(&surface); }));
  EXPECT_FALSE(removed.load());
  EXPECT_FALSE(used(&surface)) << "no new use starts while it is taken back";
  latch.release();
  remover.join();
  user.join();
  EXPECT_TRUE(removed.load());
}

TEST(SurfaceGuardTest, AUseMayTakeItsOwnSurfaceBack) {
  int surface = 0;
  guard().add(&surface);
  EXPECT_TRUE(guard().use(&surface, [&] { guard().remove(&surface); }));
  EXPECT_FALSE(used(&surface));
}

TEST(SurfaceGuardTest, TheEnginesWindowsGiveAndTakeBackTheirSurfaces) {
  CClientCore* core = CClientCore::Instance();
  int first = 0, second = 0;
  core->createPreviewWindow(&first, 12);
  core->createPlaybackWindow(&first, 300);
  EXPECT_TRUE(used(&first));
  core->createPreviewWindow(&second, 12);
  EXPECT_TRUE(used(&first)) << "the playback window still has it";
  EXPECT_TRUE(used(&second));
  core->createPlaybackWindow(nullptr, 300);
  EXPECT_FALSE(used(&first));
  CClientCore::UnInstance();
  EXPECT_FALSE(used(&second)) << "the windows went with the engine";
}

}  // namespace
