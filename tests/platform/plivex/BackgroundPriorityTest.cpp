// The player's threads run below the priority of the thread that starts them
// (the GUI thread), and off the core spared for it: a playing port's decode
// thread, the helper threads of its decoder, and the conversion pool's
// threads.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "PlayerTestSupport.h"
#include "plivex/BackgroundPriority.h"
#include "plivex/ConversionPool.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

// Thread id -> name of every thread of this process whose name starts with prefix.
std::map<pid_t, std::string> threadsNamed(const QString& prefix) {
  std::map<pid_t, std::string> out;
  for (const QString& tid :
       QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
    if (!comm.open(QIODevice::ReadOnly)) continue;
    const QString name = QString::fromUtf8(comm.readAll()).trimmed();
    if (name.startsWith(prefix)) out[pid_t(tid.toInt())] = name.toStdString();
  }
  return out;
}

TEST(BackgroundPriorityTest, TheFirstCoreIsSparedOnlyWhereMoreThanTwoAre) {
  using Cores = std::vector<int>;
  struct Case {
    Cores process, player;
  } cases[] = {{{}, {}},
               {{3}, {3}},
               {{0, 1}, {0, 1}},
               {{0, 1, 2}, {1, 2}},
               {{7, 8, 9, 10, 11, 12, 13, 14}, {8, 9, 10, 11, 12, 13, 14}},
               {{2, 5, 9}, {5, 9}}};
  for (const Case& c : cases)
    EXPECT_EQ(plivex::BackgroundPriority::playerCores(c.process), c.player) << c.process.size() << " cores";
}

TEST(BackgroundPriorityTest, AThreadLowersItsOwnPriorityOnly) {
  const int mine = plivex::BackgroundPriority::niceOf();
  const std::vector<int> cores = plivex::BackgroundPriority::coresOf();
  ASSERT_FALSE(cores.empty());
  int lowered = 0;
  std::vector<int> loweredCores;
  bool ok = false;
  std::thread worker([&] {
    ok = plivex::BackgroundPriority::lowerThisThread();
    lowered = plivex::BackgroundPriority::niceOf();
    loweredCores = plivex::BackgroundPriority::coresOf();
    // A second call narrows nothing more.
    plivex::BackgroundPriority::lowerThisThread();
    EXPECT_EQ(plivex::BackgroundPriority::coresOf(), loweredCores);
  });
  worker.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(lowered, std::min(19, mine + plivex::BackgroundPriority::kNiceSteps));
  EXPECT_EQ(loweredCores, plivex::BackgroundPriority::playerCores(cores));
  EXPECT_EQ(plivex::BackgroundPriority::niceOf(), mine) << "the calling thread keeps its priority";
  EXPECT_EQ(plivex::BackgroundPriority::coresOf(), cores) << "and its cores";
}

// The pool makes a thread from whichever thread posts when none is idle, a
// decode thread as often as the GUI thread: its threads still run the same
// few steps below the process, never below the decode threads.
TEST(BackgroundPriorityTest, ConversionsRunAFewStepsBelowTheProcessWhoeverPostsThem) {
  const int mine = plivex::BackgroundPriority::niceOf();
  const int expected = std::min(19, mine + plivex::BackgroundPriority::kNiceSteps);
  const auto niceOfAJob = [] {
    std::promise<int> seen;
    plivex::ConversionPool::post([&] { seen.set_value(plivex::BackgroundPriority::niceOf()); });
    auto nice = seen.get_future();
    return nice.wait_for(std::chrono::seconds(20)) == std::future_status::ready ? nice.get() : -100;
  };
  // A decode thread first: lowered itself, it may be the one the pool's first
  // thread is made from.
  int fromLowered = -100;
  std::thread decoder([&] {
    plivex::BackgroundPriority::lowerThisThread();
    fromLowered = niceOfAJob();
  });
  decoder.join();
  EXPECT_EQ(fromLowered, expected) << "posted from a lowered thread";
  EXPECT_EQ(niceOfAJob(), expected) << "posted from the main thread";
}

TEST(BackgroundPriorityTest, APlayingPortDecodesBelowThePlayingThread) {
  app();
  const int mine = plivex::BackgroundPriority::niceOf();
  const int expected = std::min(19, mine + plivex::BackgroundPriority::kNiceSteps);
  constexpr int kPort = 11;
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, nullptr), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, false), 65536));
  const QString name = QStringLiteral("plivex-%1").arg(kPort);
  std::map<pid_t, std::string> decoders;
  const bool lowered = waitFor([&] {
    decoders = threadsNamed(name);
    return decoders.size() == 1 && plivex::BackgroundPriority::niceOf(decoders.begin()->first) == expected;
  });
  const std::vector<int> decoderCores =
      decoders.empty() ? std::vector<int>{} : plivex::BackgroundPriority::coresOf(decoders.begin()->first);
  releasePort(kPort);
  EXPECT_TRUE(lowered) << "decode threads named " << name.toStdString() << ": " << decoders.size();
  EXPECT_EQ(decoderCores, plivex::BackgroundPriority::playerCores(plivex::BackgroundPriority::coresOf()));
  EXPECT_EQ(plivex::BackgroundPriority::niceOf(), mine);
}

}  // namespace
