// Stopping a live stream from inside its own data callback, alone and while
// another thread stops it at the same time: neither may wait for the other.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "SimDeviceTest.h"
#include "device/ISocketInterFace.h"

namespace {

// A data callback that stops its own stream on its first call.
struct SelfStop {
  ISocketInterFace* conn = nullptr;
  std::atomic<int32_t> handle{0};
  std::atomic<bool> waitForOther{false};  // first wait until another thread is removing the stream
  std::atomic<int> calls{0};
  std::atomic<bool> entered{false};
  std::atomic<bool> stopped{false};
  std::atomic<bool> result{false};

  static int onData(int32_t play, int32_t, const uint8_t*, uint32_t, void* user) {
    auto* self = static_cast<SelfStop*>(user);
    // Data may come before the test has stored the handle: only a call for the
    // known handle counts as the first.
    if (play != self->handle || self->calls++ > 0) return 1;
    self->entered = true;
    if (self->waitForOther) {
      // Until the other thread has unregistered the stream and waits for this call to end.
      kelmtest::waitUntil([&] { return self->conn->FindRealPlayCallback(play, nullptr, nullptr) == -1; });
    }
    self->result = self->conn->DisconnectChanel(play, 0, 0);
    self->stopped = true;
    return 1;
  }
};

// A deadlock leaves threads that can never be joined: report it and end the test program.
void failOnDeadlock(bool done, const char* what) {
  if (done) return;
  ADD_FAILURE() << what;
  std::fflush(nullptr);
  std::_Exit(1);
}

class DisconnectChanel : public SimDeviceTest {};

TEST_F(DisconnectChanel, AStreamStopsItselfFromItsOwnCallback) {
  SelfStop probe;
  probe.conn = conn;
  int error = 0;
  const int32_t play = conn->ConnectChanel(login, 0, 1, 0, &error, &SelfStop::onData, &probe);
  ASSERT_GT(play, 0);
  probe.handle = play;
  failOnDeadlock(kelmtest::waitUntil([&] { return probe.stopped.load(); }), "the stream did not stop itself");
  EXPECT_TRUE(probe.result);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.streams(1) == 0; }));
  const int calls = probe.calls;
  // Stopped once: the handle is gone for everyone else.
  EXPECT_FALSE(conn->DisconnectChanel(play, 0, 0));
  EXPECT_EQ(conn->FindRealPlayCallback(play, nullptr, nullptr), -1);
  EXPECT_EQ(probe.calls, calls) << "no data after the stop";
}

TEST_F(DisconnectChanel, AStreamStoppedFromItsCallbackAndAnotherThreadAtOnce) {
  SelfStop probe;
  probe.conn = conn;
  probe.waitForOther = true;
  int error = 0;
  const int32_t play = conn->ConnectChanel(login, 0, 1, 0, &error, &SelfStop::onData, &probe);
  ASSERT_GT(play, 0);
  probe.handle = play;
  ASSERT_TRUE(kelmtest::waitUntil([&] { return probe.entered.load(); }));
  // The callback is running and waits until this stop has begun; then it stops itself too.
  std::atomic<bool> otherDone{false};
  std::atomic<bool> otherResult{false};
  std::thread other([&] {
    otherResult = conn->DisconnectChanel(play, 0, 0);
    otherDone = true;
  });
  const bool done = kelmtest::waitUntil([&] { return otherDone.load() && probe.stopped.load(); });
  failOnDeadlock(done, "the two stops waited for each other");
  other.join();
  // Exactly one of them stopped the stream.
  EXPECT_NE(otherResult.load(), probe.result.load());
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.streams(1) == 0; }));
  EXPECT_EQ(conn->FindRealPlayCallback(play, nullptr, nullptr), -1);
}

}  // namespace
