#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <chrono>

#include "WaitFor.h"
#include "kelmbase/HostLookup.h"

using kelmbase::HostAddress;
using kelmbase::HostQuery;
using kelmbase::lookupHost;
using kelmbase::LookupResult;
using namespace std::chrono_literals;

namespace {

bool isLoopback(const HostAddress& a) {
  if (a.family == AF_INET)
    return ntohl(reinterpret_cast<const sockaddr_in*>(&a.address)->sin_addr.s_addr) >> 24 == 127;
  if (a.family == AF_INET6)
    return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(&a.address)->sin6_addr);
  return false;
}

TEST(HostLookup, NumericAddressesAnswerAtOnceWithTheirPort) {
  std::vector<HostAddress> out;
  HostQuery q{"127.0.0.1", "34567", AF_INET, SOCK_STREAM, false};
  // Even with no time at all: numeric addresses need no resolver.
  ASSERT_EQ(lookupHost(q, 0ms, out), LookupResult::Ok);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(isLoopback(out[0]));
  EXPECT_EQ(ntohs(reinterpret_cast<const sockaddr_in*>(&out[0].address)->sin_port), 34567);
  q.host = "::1";
  q.family = 0;
  ASSERT_EQ(lookupHost(q, 0ms, out), LookupResult::Ok);
  EXPECT_EQ(out[0].family, AF_INET6);
}

TEST(HostLookup, NamesFromTheHostsFileResolve) {
  std::vector<HostAddress> out;
  ASSERT_EQ(lookupHost({"localhost", "", AF_INET, SOCK_STREAM, false}, 10s, out), LookupResult::Ok);
  ASSERT_FALSE(out.empty());
  for (const auto& a : out) EXPECT_TRUE(isLoopback(a));
}

TEST(HostLookup, PassiveWithoutAHostGivesTheAnyAddress) {
  std::vector<HostAddress> out;
  ASSERT_EQ(lookupHost({"", "0", AF_INET, SOCK_DGRAM, true}, 0ms, out), LookupResult::Ok);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(reinterpret_cast<const sockaddr_in*>(&out[0].address)->sin_addr.s_addr, htonl(INADDR_ANY));
}

TEST(HostLookup, APassedDeadlineReturnsAtOnceAndTheLookupIsReleasedLater) {
  // A name needs the resolver; with no time left the call gives up at once
  // (or answers, when the resolver was quicker than the check). Rounds after
  // a finished lookup find the resolver's worker idle, so a request may still
  // be queued (not running) when it is given up.
  std::vector<HostAddress> out;
  for (int round = 0; round < 4; ++round) {
    const auto started = std::chrono::steady_clock::now();
    const LookupResult r = lookupHost({"localhost", "", AF_INET, SOCK_STREAM, false}, 0ms, out);
    EXPECT_TRUE(r == LookupResult::Timeout || r == LookupResult::Ok);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // An abandoned lookup finishes in the background and is released.
    EXPECT_TRUE(kelmtest::waitFor([] { return kelmbase::pendingAbandonedLookups() == 0; }))
        << "round " << round;
    ASSERT_EQ(lookupHost({"localhost", "", AF_INET, SOCK_STREAM, false}, 10s, out), LookupResult::Ok);
  }
}

}  // namespace
