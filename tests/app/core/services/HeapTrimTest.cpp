// The trim that gives freed heap back after a burst: a burst of requests
// makes one trim once it is quiet, none before, and a later burst another.
#include <QCoreApplication>
#include <QThreadPool>
#include <chrono>

#include "WaitFor.h"
#include "core/services/HeapTrim.h"
#include "gtest/gtest.h"

namespace {

TEST(HeapTrimTest, ABurstOfRequestsTrimsOnceWhenItIsOver) {
  char name[8] = "test";
  char* argv[1] = {name};
  int argc = 1;
  QCoreApplication app(argc, argv);
  QObject owner;
  HeapTrim trim(&owner, std::chrono::milliseconds(20));
  for (int burst = 1; burst <= 2; ++burst) {
    for (int i = 0; i < 100; ++i) trim.request();
    // Only the event loop ends a quiet spell: nothing trimmed during the burst.
    EXPECT_EQ(trim.trims(), burst - 1);
    ASSERT_TRUE(kelmtest::waitFor([&] { return trim.trims() == burst; })) << burst;
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(trim.trims(), burst);
  }
}

}  // namespace
