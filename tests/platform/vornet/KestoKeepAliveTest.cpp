// Lost connections on both sides: a device that stops answering, a client that
// goes quiet, a dropped connection, and deadlines of calls to a silent device.
#include <chrono>
#include <set>

#include "SdkTestBase.h"
#include "vornet/JsonText.h"
#include "vornet/WireConnection.h"

namespace {

using KestoKeepAlive = SdkTestBase;

TEST_F(KestoKeepAlive, ClientNoticesASilentDevice) {
  int32_t h = login();
  ASSERT_GT(h, 0);
  ASSERT_NE(KESTO_SetKeepAliveMs(h, 100, 600), 0);
  ASSERT_TRUE(sim.silent(1, true));
  ASSERT_TRUE(kelmtest::waitUntil([&] { return !disconnects().empty(); }));
  auto d = disconnects();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].login, h);
  EXPECT_EQ(d[0].address, "127.0.0.1");
  EXPECT_EQ(d[0].port, sim.devicePort(1));
  // The lost login is still released by a logout, and a new login works.
  EXPECT_EQ(KESTO_Logout(h), 1);
  ASSERT_TRUE(sim.silent(1, false));
  EXPECT_GT(login(), 0);
}

TEST_F(KestoKeepAlive, ProbesKeepAnIdleSessionAlive) {
  int32_t h = login();
  ASSERT_GT(h, 0);
  ASSERT_NE(KESTO_SetKeepAliveMs(h, 100, 3000), 0);
  // Many probe intervals and more than one device time-out pass (the time-out
  // leaves room for loaded test machines).
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["keepAlives"].asInt() >= 40; }));
  EXPECT_EQ(sim.sessions(1), 1);
  EXPECT_EQ(sim.received(1)["keepAliveDrops"].asInt(), 0);
  EXPECT_TRUE(disconnects().empty());
}

TEST_F(KestoKeepAlive, DeviceDropsAClientThatGoesQuiet) {
  // A raw client that logs in with a short keep-alive time-out and then says nothing.
  vornet::Socket s;
  ASSERT_EQ(vornet::Socket::connectTo("127.0.0.1", sim.devicePort(1), vornet::deadlineIn(5000), s),
            vornet::Socket::IoResult::Ok);
  vornet::WireConnection wire(std::move(s));
  Json::Value op;
  op["op"] = "login";
  op["user"] = "admin";
  op["password"] = "";
  op["keepAliveTimeoutMs"] = 300;
  ASSERT_EQ(wire.send(vornet::WireKind::Request, 0, vornet::toJson(op), nullptr, 0, vornet::deadlineIn(5000)),
            vornet::WireConnection::Result::Ok);
  vornet::WireMessage reply;
  ASSERT_EQ(wire.receive(reply, vornet::deadlineIn(5000)), vornet::WireConnection::Result::Ok);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["keepAliveDrops"].asInt() == 1; }));
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.sessions(1) == 0; }));
  // The device closed the connection.
  EXPECT_EQ(wire.receive(reply, vornet::deadlineIn(5000)), vornet::WireConnection::Result::Closed);
}

TEST_F(KestoKeepAlive, DroppedConnectionIsReportedOnce) {
  int32_t a = login();
  int32_t b = login();
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_TRUE(sim.drop(1));
  ASSERT_TRUE(kelmtest::waitUntil([&] { return disconnects().size() == 2; }));
  std::set<int32_t> lost;
  for (const auto& d : disconnects()) lost.insert(d.login);
  EXPECT_EQ(lost, (std::set<int32_t>{a, b}));
  // Calls on a lost login fail at once with the connection error.
  uint8_t buf[229];
  uint32_t size = 0;
  EXPECT_LE(KESTO_GetDevConfig(a, 9, -1, buf, sizeof(buf), &size, 3000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_CONNECT);
}

TEST_F(KestoKeepAlive, CallsToASilentDeviceEndAtTheirDeadline) {
  int32_t h = login();
  ASSERT_GT(h, 0);
  ASSERT_TRUE(sim.silent(1, true));
  uint8_t buf[229];
  uint32_t size = 0;
  auto start = std::chrono::steady_clock::now();
  EXPECT_LE(KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 300), 0);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_TIMEOUT);
  EXPECT_GE(took, std::chrono::milliseconds(300));
  EXPECT_LT(took, std::chrono::milliseconds(3000));
  SdkRealPlayClient client{0, 0, {}};
  EXPECT_EQ(KESTO_RealPlayStart(h, &client), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_TIMEOUT);
  ASSERT_TRUE(sim.silent(1, false));
  EXPECT_GT(KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 3000), 0);
}

TEST_F(KestoKeepAlive, DelayedAnswersStillArriveWithinTheirTimeOut) {
  int32_t h = login();
  ASSERT_GT(h, 0);
  ASSERT_TRUE(sim.delay(1, 200));
  uint8_t buf[229];
  uint32_t size = 0;
  EXPECT_LE(KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 50), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_TIMEOUT);
  EXPECT_GT(KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 5000), 0);
  EXPECT_EQ(size, 229u);
}

// A device slower than a call's wait keeps its connection: the call times
// out, and the same call asked again waits long enough to hear it; once the
// device answers quickly again, a silent one is given up at the call's own
// deadline again.
TEST_F(KestoKeepAlive, ADeviceThatAnswersLateIsHeardWhenAskedAgain) {
  int32_t h = login();
  ASSERT_GT(h, 0);
  ASSERT_TRUE(sim.delay(1, 1500));
  uint8_t buf[229];
  uint32_t size = 0;
  EXPECT_LE(KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 1000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_TIMEOUT);
  // Each call that times out doubles the next one's wait: a few at most.
  int answered = 0;
  for (int attempt = 0; attempt < 4 && answered <= 0; ++attempt)
    answered = KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 1000);
  EXPECT_GT(answered, 0);
  EXPECT_EQ(size, 229u);
  ASSERT_TRUE(sim.delay(1, 0));
  for (int quick = 0; quick < 3; ++quick)
    ASSERT_GT(KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 1000), 0);
  ASSERT_TRUE(sim.silent(1, true));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_LE(KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 300), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
  ASSERT_TRUE(sim.silent(1, false));
}

}  // namespace
