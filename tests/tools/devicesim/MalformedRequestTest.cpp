// Requests a client sent malformed (members of the wrong type or range, no
// JSON object at all): devicesim answers them with KESTO_ERR_PROTOCOL or ends
// that one connection, and serves the session and every other client on.
// Codes injected on purpose reach the wire as the device's answer.
#include <gtest/gtest.h>

#include <string>

#include "devicesim/DeviceSim.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/WireConnection.h"

namespace {

using vornet::WireConnection;
using vornet::WireKind;

constexpr int kWaitMs = 10000;

// Speaks the wire protocol directly instead of through the SDK, so that a request can be sent
// exactly as written, even when it is no JSON at all. The simulator starts with its default
// options, and the tests use its first device.
class MalformedRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim.start({}, &error)) << error;
  }
  void TearDown() override { sim.stop(); }

  std::unique_ptr<WireConnection> connect(uint16_t port) {
    vornet::Socket s;
    EXPECT_EQ(vornet::Socket::connectTo("127.0.0.1", port, vornet::deadlineIn(kWaitMs), s),
              vornet::Socket::IoResult::Ok);
    return std::make_unique<WireConnection>(std::move(s));
  }
  // Sends a request as written and reads the reply's code; 1 when the
  // connection ended instead.
  static int ask(WireConnection& c, uint32_t tag, const std::string& json, Json::Value* reply = nullptr) {
    if (c.send(WireKind::Request, tag, json, nullptr, 0, vornet::deadlineIn(kWaitMs)) !=
        WireConnection::Result::Ok)
      return 1;
    vornet::WireMessage m;
    // Messages of other kinds may arrive before the reply and are passed over.
    do {
      if (c.receive(m, vornet::deadlineIn(kWaitMs)) != WireConnection::Result::Ok) return 1;
    } while (m.kind != WireKind::Reply);
    Json::Value r;
    kelmbase::parseJsonObject(m.json, r);
    if (reply) *reply = r;
    // A reply without a readable code also gives 1, so it can never pass for KESTO_OK or
    // KESTO_ERR_PROTOCOL.
    return kelmbase::JsonReader(r).getInt("ret", 1);
  }
  // Opens a connection and turns it into a session. The token it can hand out lets further
  // connections for streams or playback refer to this session.
  std::unique_ptr<WireConnection> loggedIn(std::string* token = nullptr) {
    auto c = connect(sim.devicePort(1));
    Json::Value reply;
    EXPECT_EQ(ask(*c, 0, R"({"op":"login","user":"admin","password":""})", &reply), KESTO_OK);
    if (token) *token = kelmbase::JsonReader(reply).getString("token");
    return c;
  }

  kelmtest::DeviceSim sim;
};

TEST_F(MalformedRequest, SessionRequestsOfTheWrongShapeAreRefusedAndTheSessionGoesOn) {
  auto c = loggedIn();
  // Nearly every row is a known request with one member spoilt: text for a number, a negative size
  // or position, an array or object for a plain value, a number far beyond any integer. The last
  // two are not objects at all.
  const char* requests[] = {
      R"({"op":"getconfig","command":"9","channel":-1,"size":229})",
      R"({"op":"getconfig","command":9,"channel":-1,"size":-1})",
      R"({"op":"setconfig","command":[9],"channel":-1})",
      R"({"op":"keepalive","timeoutMs":"20000"})",
      R"({"op":"findfile","channel":0,"begin":["2024",1,1,0,0,0]})",
      R"({"op":"refresh","channel":{},"stream":0})",
      R"({"op":"ptz","channel":0,"command":1e300})",
      R"({"op":"alarm","on":"yes"})",
      R"({"op":"logquery","position":-5})",
      R"({"op":["login"]})",
      R"([1,2,3])",
      R"(not json)",
  };
  // Each request has a tag of its own, and all of them go over the same connection, so one that
  // ended it would fail every request after it.
  uint32_t tag = 1;
  for (const char* request : requests) EXPECT_EQ(ask(*c, tag++, request), KESTO_ERR_PROTOCOL) << request;
  // The session serves on.
  EXPECT_EQ(ask(*c, tag++, R"({"op":"keepalive","timeoutMs":20000})"), KESTO_OK);
  // This is the first row again with its command as a number, which shows that the wrong type
  // alone was the reason for the refusal.
  EXPECT_EQ(ask(*c, tag++, R"({"op":"getconfig","command":9,"channel":-1,"size":229})"), KESTO_OK);
}

TEST_F(MalformedRequest, OpeningsOfTheWrongShapeEndOnlyTheirOwnConnection) {
  std::string token;
  auto session = loggedIn(&token);
  // An opening is the first request on a new connection. The stream and playback rows carry a
  // valid token, so only the spoilt member can be what refuses them.
  const std::string openings[] = {
      R"({"op":"login","user":["admin"],"password":""})",
      R"({"op":"login","user":"admin","mode":{}})",
      R"({"op":"stream","token":")" + token + R"(","channel":"0","stream":0})",
      R"({"op":"playback","token":")" + token + R"(","channel":0,"begin":[2026,"x",1,0,0,0]})",
      R"({"op":"download","token":{},"channel":0})",
      R"({"op":"upgrade","token":7})",
      R"({"op":{}})",
  };
  for (const std::string& opening : openings) {
    auto c = connect(sim.devicePort(1));
    const int ret = ask(*c, 0, opening);
    // Both outcomes are allowed here: a reply with the protocol error, or 1 for a connection that
    // ended without one.
    EXPECT_TRUE(ret == KESTO_ERR_PROTOCOL || ret == 1) << opening << " gave " << ret;
  }
  // The session and new clients are served.
  EXPECT_EQ(ask(*session, 1, R"({"op":"keepalive"})"), KESTO_OK);
  auto stream = connect(sim.devicePort(1));
  EXPECT_EQ(ask(*stream, 0, R"({"op":"stream","token":")" + token + R"(","channel":0,"stream":1})"),
            KESTO_OK);
  // The login is checked inside the helper; the connection it returns is dropped at once.
  loggedIn();
}

TEST_F(MalformedRequest, TheRegistryRefusesWhatItCannotReadAndResolvesOn) {
  // Each request gets its own connection, and the registry must still resolve a serial afterwards.
  for (const char* request : {R"([0])", R"({"op":"resolve","serial":7})", R"({"op":1})"}) {
    auto c = connect(sim.registryPort());
    EXPECT_EQ(ask(*c, 0, request), KESTO_ERR_PROTOCOL) << request;
  }
  auto c = connect(sim.registryPort());
  Json::Value reply;
  EXPECT_EQ(ask(*c, 0, R"({"op":"resolve","serial":")" + sim.serial(1) + R"("})", &reply), KESTO_OK);
  EXPECT_EQ(kelmbase::JsonReader(reply).getInt("port", 0), sim.devicePort(1));
}

// A positive device code is the reply's own code, in place of the write.
TEST_F(MalformedRequest, APositiveDeviceCodeRidesBesideASuccessfulReply) {
  auto c = loggedIn();
  // From here the device answers "setconfig" with 910.
  ASSERT_TRUE(sim.fail(1, 910, "setconfig"));
  const std::vector<uint8_t> record(4, 7);
  // Sent by hand because ask() carries no record bytes and returns only the code.
  ASSERT_EQ(c->send(WireKind::Request, 1, R"({"op":"setconfig","command":29,"channel":-1})", record.data(),
                    record.size(), vornet::deadlineIn(kWaitMs)),
            WireConnection::Result::Ok);
  vornet::WireMessage m;
  do {
    ASSERT_EQ(c->receive(m, vornet::deadlineIn(kWaitMs)), WireConnection::Result::Ok);
  } while (m.kind != WireKind::Reply);
  Json::Value reply;
  ASSERT_TRUE(kelmbase::parseJsonObject(m.json, reply));
  // Replies carry no positive codes: the device's answer stands beside.
  EXPECT_EQ(reply["ret"].asInt(), KESTO_OK);
  EXPECT_EQ(reply["code"].asInt(), 910);
  // The stored record is still four zero bytes and not the sevens that were sent, so the write did
  // not take place.
  EXPECT_EQ(sim.command("config 1 29 -1"), "OK 00000000");
  // The session serves on.
  EXPECT_EQ(ask(*c, 2, R"({"op":"getconfig","command":29,"channel":-1,"size":4})"), KESTO_OK);
}

}  // namespace
