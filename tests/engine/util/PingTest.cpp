/*
 * Tests pinging at two levels: IcmpPinger directly over loopback, and pingHost, which passes the
 * request to whichever pinger setPinger installed. Tests that need real replies skip themselves
 * when no ICMP socket can be opened; the others install a fake and inspect the calls it recorded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FakePinger.h"
#include "core/util/IcmpPinger.h"
#include "core/util/Pinger.h"

namespace {
class PingTest : public ::testing::Test {
 protected:
  // The installed pinger outlives a test, so it is reset here; otherwise a fake would answer the
  // next test's pings.
  void TearDown() override { setPinger(nullptr); }
};
constexpr int kLoopbackTimeoutMs = 2000;  // generous: loopback answers in microseconds
}  // namespace

TEST_F(PingTest, LoopbackAnswersARealPing) {
  if (IcmpPinger::availableSocketKind() == IcmpPinger::SocketKind::None) {
    GTEST_SKIP()
        << "neither an ICMP datagram socket (ping_group_range) nor a raw socket (CAP_NET_RAW) can be opened";
  }
  EXPECT_TRUE(pingHost("127.0.0.1", kLoopbackTimeoutMs));
  IcmpPinger pinger;
  EXPECT_TRUE(pinger.ping("127.0.0.1", kLoopbackTimeoutMs));
}

TEST_F(PingTest, ConcurrentLoopbackPingsEachGetTheirOwnReply) {
  if (IcmpPinger::availableSocketKind() == IcmpPinger::SocketKind::None) {
    GTEST_SKIP() << "no ICMP socket kind can be opened";
  }
  std::atomic<int> answered{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&answered] {
      // Eight pings to one address run at once, so a pinger that took another's reply could leave
      // some thread without an answer and the count below 8.
      if (IcmpPinger().ping("127.0.0.1", kLoopbackTimeoutMs)) ++answered;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(answered.load(), 8);
}

TEST_F(PingTest, MissingHostFailsWithoutTouchingTheNetwork) {
  auto fake = std::make_shared<kelmtest::FakePinger>();
  setPinger(fake);
  EXPECT_FALSE(pingHost(nullptr, 100));
  EXPECT_FALSE(pingHost("", 100));
  // An empty call list shows that pingHost refuses a missing host before asking any pinger.
  EXPECT_TRUE(fake->calls().isEmpty());
  EXPECT_FALSE(IcmpPinger().ping(QByteArray(), 100));
}

TEST_F(PingTest, InjectedPingerDecidesReachability) {
  auto fake = std::make_shared<kelmtest::FakePinger>();
  fake->setReachable("127.0.0.7", true);
  setPinger(fake);
  EXPECT_TRUE(pingHost("127.0.0.7", 100));
  EXPECT_FALSE(pingHost("127.0.0.9", 100)) << "an unreachable host fails cleanly";
  const auto calls = fake->calls();
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[1].first, "127.0.0.9");
  EXPECT_EQ(calls[1].second, 100);
  setPinger(nullptr);
  EXPECT_NE(dynamic_cast<IcmpPinger*>(currentPinger().get()), nullptr) << "null restores the real pinger";
}
