#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "DeviceTestEnvironment.h"
#include "WaitFor.h"
#include "device/ISocketInterFace.h"
#include "device/connection/CJorixConnect.h"
#include "device/connection/COnvifConnect.h"

using SocketInterFaceFactory = DeviceTest;

TEST_F(SocketInterFaceFactory, VendorWordSelectsTheConnection) {
  ISocketInterFace* sdk = GetSocketInterFace(0, 0);
  ASSERT_NE(sdk, nullptr);
  EXPECT_NE(dynamic_cast<CJorixConnect*>(sdk), nullptr);
  for (int vendor : {8, 9, 10}) {
    for (int type : {0, 2, 7}) EXPECT_EQ(GetSocketInterFace(type, vendor), sdk) << vendor << "/" << type;
  }
  // Vendor 1 has the ONVIF connection; every other word has none.
  ISocketInterFace* onvif = GetSocketInterFace(0, 1);
  EXPECT_NE(dynamic_cast<COnvifConnect*>(onvif), nullptr);
  EXPECT_NE(onvif, sdk);
  for (int vendor : {2, 3, 5, 7, 11, -1, -10}) EXPECT_EQ(GetSocketInterFace(0, vendor), nullptr) << vendor;
  ReleaseSocketInterFace(0, 1);
}

TEST_F(SocketInterFaceFactory, ReleaseDestroysAndTheNextRequestCreatesAgain) {
  ASSERT_NE(GetSocketInterFace(0, 0), nullptr);
  ASSERT_NE(CJorixConnect::current(), nullptr);
  ReleaseSocketInterFace(0, 7);  // other words release nothing
  ReleaseSocketInterFace(0, 1);
  EXPECT_NE(CJorixConnect::current(), nullptr);
  ReleaseSocketInterFace(2, 9);
  EXPECT_EQ(CJorixConnect::current(), nullptr);
  ISocketInterFace* again = GetSocketInterFace(0, 10);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CJorixConnect::current(), again);
  EXPECT_TRUE(CJorixConnect::current()->sdkReady());
}

TEST_F(SocketInterFaceFactory, ConcurrentRequestsGetOneObject) {
  constexpr int kThreads = 8;
  std::atomic<int> go{0};
  ISocketInterFace* seen[kThreads] = {};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      go.fetch_add(1);
      while (go.load() < kThreads) std::this_thread::yield();
      seen[i] = GetSocketInterFace(0, i % 2 ? 8 : 0);
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 1; i < kThreads; ++i) EXPECT_EQ(seen[i], seen[0]);
}

// The real-play callback map of the base class.
class RealPlayMap : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    conn = GetSocketInterFace(0, 0);
    ASSERT_NE(conn, nullptr);
  }

  struct Sink {
    std::atomic<int> calls{0};
    std::atomic<int> lastKind{-1};
    std::atomic<uint32_t> lastSize{0};
    int result = 7;
  };
  static int record(int32_t, int32_t kind, const uint8_t*, uint32_t size, void* user) {
    auto* s = static_cast<Sink*>(user);
    s->calls++;
    s->lastKind = kind;
    s->lastSize = size;
    return s->result;
  }

  ISocketInterFace* conn = nullptr;
};

TEST_F(RealPlayMap, DeliversToTheRegisteredPairAndReplacesIt) {
  Sink first, second;
  const uint8_t data[4] = {0, 0, 1, 0xFC};
  EXPECT_EQ(conn->AddRealPlayCallback(41, &RealPlayMap::record, &first), 0);
  EXPECT_EQ(conn->DispatchRealPlayData(41, 3, data, sizeof data), 7);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(first.lastKind, 3);
  EXPECT_EQ(first.lastSize, 4u);

  EXPECT_EQ(conn->AddRealPlayCallback(41, &RealPlayMap::record, &second), 0);
  second.result = 9;
  EXPECT_EQ(conn->DispatchRealPlayData(41, 0, data, 2), 9);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);

  RealPlayDataCallback cb = nullptr;
  void* user = nullptr;
  EXPECT_EQ(conn->FindRealPlayCallback(41, &cb, &user), 0);
  EXPECT_EQ(user, &second);
  EXPECT_EQ(conn->FindRealPlayCallback(42, &cb, &user), -1);
}

TEST_F(RealPlayMap, UnknownRemovedAndEmptyEntriesCallNothing) {
  Sink sink;
  const uint8_t data[1] = {0};
  EXPECT_EQ(conn->DispatchRealPlayData(5, 0, data, 1), -1);
  EXPECT_EQ(conn->RemoveRealPlayCallback(5), -1);

  conn->AddRealPlayCallback(5, &RealPlayMap::record, &sink);
  EXPECT_EQ(conn->RemoveRealPlayCallback(5), 0);
  EXPECT_EQ(conn->DispatchRealPlayData(5, 0, data, 1), -1);
  EXPECT_EQ(conn->RemoveRealPlayCallback(5), -1);

  conn->AddRealPlayCallback(6, nullptr, &sink);
  conn->AddRealPlayCallback(7, &RealPlayMap::record, nullptr);
  EXPECT_EQ(conn->DispatchRealPlayData(6, 0, data, 1), 0);
  EXPECT_EQ(conn->DispatchRealPlayData(7, 0, data, 1), 0);
  EXPECT_EQ(sink.calls, 0);
  conn->RemoveRealPlayCallback(6);
  conn->RemoveRealPlayCallback(7);
}

namespace {
struct BlockingSink {
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
};
int blockingCallback(int32_t, int32_t, const uint8_t*, uint32_t, void* user) {
  auto* s = static_cast<BlockingSink*>(user);
  s->entered = true;
  while (!s->release) std::this_thread::yield();
  s->finished = true;
  return 0;
}

struct SelfRemoving {
  ISocketInterFace* conn;
  std::atomic<int> removeResult{99};
};
int removeOwnHandle(int32_t handle, int32_t, const uint8_t*, uint32_t, void* user) {
  auto* s = static_cast<SelfRemoving*>(user);
  s->removeResult = s->conn->RemoveRealPlayCallback(handle);
  return 0;
}
}  // namespace

// After RemoveRealPlayCallback returns, the callback is not running any more,
// so the caller may free what its user pointer points to.
TEST_F(RealPlayMap, RemovalWaitsForARunningCallback) {
  BlockingSink sink;
  conn->AddRealPlayCallback(11, &blockingCallback, &sink);
  const uint8_t data[1] = {0};
  std::thread library([&] { conn->DispatchRealPlayData(11, 0, data, 1); });
  ASSERT_TRUE(kelmtest::waitFor([&] { return sink.entered.load(); }));

  std::atomic<bool> finishedWhenRemoved{false};
  std::atomic<bool> removed{false};
  std::thread remover([&] {
    conn->RemoveRealPlayCallback(11);
    finishedWhenRemoved = sink.finished.load();
    removed = true;
  });
  sink.release = true;
  remover.join();
  library.join();
  EXPECT_TRUE(removed);
  EXPECT_TRUE(finishedWhenRemoved);
}

TEST_F(RealPlayMap, ACallbackMayRemoveItsOwnHandle) {
  SelfRemoving s{conn};
  conn->AddRealPlayCallback(12, &removeOwnHandle, &s);
  const uint8_t data[1] = {0};
  EXPECT_EQ(conn->DispatchRealPlayData(12, 0, data, 1), 0);
  EXPECT_EQ(s.removeResult, 0);
  EXPECT_EQ(conn->DispatchRealPlayData(12, 0, data, 1), -1);
}
