// Configuration, PTZ, talk, device log and control calls of the device-SDK
// connection against a simulated device.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "DeviceSim.h"
#include "DeviceTestEnvironment.h"
#include "SimDeviceTest.h"
#include "device/ISocketInterFace.h"
#include "device/connection/CJorixConnect.h"
#include "device/connection/DeviceTimeSync.h"
#include "vornet/KestoSdk.h"

namespace {

class JorixDeviceOpsSimTest : public SimDeviceTest {
 protected:
  void SetUp() override {
    SimDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sim.clearReceived(1));
  }
};

struct TalkSink {
  std::atomic<uint32_t> bytes{0};
  static void onData(int32_t, const uint8_t*, uint32_t length, uint8_t, void* user) {
    static_cast<TalkSink*>(user)->bytes += length;
  }
};

}  // namespace

TEST_F(JorixDeviceOpsSimTest, TypedConfigurationRoundTrip) {
  // Video colour record (SDK command 84, 120 bytes) of channel 1.
  uint8_t written[120];
  for (size_t i = 0; i < sizeof written; ++i) written[i] = uint8_t(i * 7);
  EXPECT_EQ(conn->SetDevConfig(login, 0, 84, 1, written, sizeof written, false), 1);
  uint8_t read[120] = {};
  uint32_t size = 0;
  EXPECT_EQ(conn->GetDevConfig(login, 0, 84, 1, read, sizeof read, &size, false), 1);
  EXPECT_EQ(size, sizeof read);
  EXPECT_EQ(std::memcmp(read, written, sizeof read), 0);
  EXPECT_GT(conn->GetDevConfig(login, 0, 84, 1, read, sizeof read, &size, true), 0)
      << "raw result passes through";

  const Json::Value writes = sim.received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["command"].asInt(), 84);
  EXPECT_EQ(writes[0]["channel"].asInt(), 1);

  // Failures keep their code: the SDK answers 0 for an invalid buffer and
  // leaves the code for its last error, which must not read as success.
  EXPECT_EQ(conn->GetDevConfig(login, 0, 84, 1, read, 0, &size, true), 0);
  EXPECT_EQ(conn->GetDevConfig(login, 0, 84, 1, read, 0, &size, false), -1);
  EXPECT_EQ(size, 0u);
  // A closed login fails with the SDK's code for an unknown handle.
  EXPECT_EQ(conn->GetDevConfig(login + 1000, 0, 84, 1, read, sizeof read, &size, false), -2);
}

TEST_F(JorixDeviceOpsSimTest, JsonConfiguration) {
  char buffer[8192] = {};
  ASSERT_TRUE(conn->GetDevConfigJson(login, 0, 1042, "General.General", -1, buffer, sizeof buffer));
  EXPECT_NE(std::strstr(buffer, "\"Ret\""), nullptr) << buffer;
  EXPECT_FALSE(conn->GetDevConfigJson(login, 0, 1042, "General.General", -1, buffer, 0));

  const char* text = R"({"Name":"General.General","General.General":{"MachineName":"Yard"}})";
  EXPECT_GT(conn->SetDevConfigJson(login, 0, 0, "General.General", -1, text, uint32_t(std::strlen(text))), 0);
  EXPECT_EQ(sim.received(1)["jsonWrites"].size(), 1u);
}

TEST_F(JorixDeviceOpsSimTest, PtzCommandsTakeTheirSdkForm) {
  const PtzParameters up{5, 0, 0, 0};
  const PtzParameters preset{3, 4, 5, 1};
  EXPECT_TRUE(conn->PtzControl(login, 2, 1, &up, 0, 0, 0));       // plain control
  EXPECT_TRUE(conn->PtzControl(login, 31, 1, &preset, 0, 0, 0));  // record call
  EXPECT_TRUE(conn->PtzControl(login, 20, 1, &preset, 0, 0, 0));  // extended control
  EXPECT_TRUE(conn->PtzControl(login, 3, 0, nullptr, 0, 0, 0));   // no parameters: zeros
  const PtzParameters zoomIn{0, 6, 0, 1};
  EXPECT_TRUE(conn->PtzControl(login, 9, 1, &zoomIn, 0, 0, 0));  // lens: its speed in p2
  const Json::Value ptz = sim.received(1)["ptz"];
  ASSERT_EQ(ptz.size(), 5u);
  EXPECT_EQ(ptz[0]["command"].asInt(), 2);
  EXPECT_EQ(ptz[0]["channel"].asInt(), 1);
  EXPECT_EQ(ptz[0]["p1"].asInt(), 5);
  EXPECT_EQ(ptz[1]["command"].asInt(), 31);
  EXPECT_EQ(ptz[1]["p3"].asInt(), 5);
  EXPECT_EQ(ptz[2]["command"].asInt(), 20);
  EXPECT_EQ(ptz[2]["p2"].asInt(), 4);
  EXPECT_EQ(ptz[2]["stop"].asInt(), 1);
  EXPECT_EQ(ptz[3]["p1"].asInt(), 0);
  // The plain call carries one speed; for the lens it is the second word.
  EXPECT_EQ(ptz[4]["command"].asInt(), 9);
  EXPECT_EQ(ptz[4]["p1"].asInt(), 6);
  EXPECT_EQ(ptz[4]["stop"].asInt(), 1);
}

TEST_F(JorixDeviceOpsSimTest, TalkWithAChannel) {
  TalkSink sink;
  const int32_t voice = conn->StartTalk(login, 1, nullptr, &TalkSink::onData, &sink);
  ASSERT_GT(voice, 0);
  const uint8_t alaw[320] = {0xD5};
  EXPECT_EQ(conn->SendTalkData(voice, alaw, sizeof alaw), 1);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["talkBytes"].asInt() == 320; }));
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sink.bytes.load() > 0; }));
  EXPECT_TRUE(conn->StopTalk(voice, 0));
  EXPECT_EQ(sim.received(1)["talks"][0]["channel"].asInt(), 1);
  EXPECT_EQ(conn->StartTalk(login + 1000, 1, nullptr, &TalkSink::onData, &sink), 0) << "failures give 0";
}

TEST_F(JorixDeviceOpsSimTest, DeviceLogClearAndReboot) {
  SdkLogCondition condition;
  std::memset(&condition, 0, sizeof condition);
  condition.begin = {2000, 1, 1, 6, 0, 0, 0, 0};
  condition.end = {2037, 12, 31, 4, 23, 59, 59, 0};
  auto result = std::make_unique<SdkLogResult>();
  EXPECT_EQ(conn->QueryDeviceLog(login, &condition, result.get(), 0, 0), 1);
  EXPECT_GE(result->count, 0);
  EXPECT_EQ(conn->QueryDeviceLog(login, nullptr, result.get(), 0, 0), -1);

  EXPECT_GT(conn->ClearDeviceLog(login), 0);
  EXPECT_GT(conn->RebootDevice(login), 0);
  const Json::Value controls = sim.received(1)["controls"];
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0].asInt(), 1);
  EXPECT_EQ(controls[1].asInt(), 0);
}

namespace {
// Writes the device's zone record (minutes, the devices' sign convention).
void setDeviceZone(ISocketInterFace* conn, int32_t login, int minutes) {
  SdkTimeZone zone{minutes, 0};
  ASSERT_EQ(conn->SetDevConfig(login, 0, 165, -1, &zone, sizeof zone, false), 1);
}
}  // namespace

TEST_F(JorixDeviceOpsSimTest, ClockOfADeviceInThePcZoneGetsLocalTime) {
  const int pc = DeviceTimeSync::pcOffsetMinutes(QDateTime::currentDateTimeUtc());
  for (int deviceZone : {pc, pc + 3, pc - 3}) {
    setDeviceZone(conn, login, deviceZone);
    ASSERT_TRUE(sim.clearReceived(1));
    EXPECT_TRUE(conn->SyncDeviceTime(login)) << deviceZone;
    const Json::Value received = sim.received(1);
    EXPECT_EQ(received["times"].size(), 1u) << deviceZone;
    EXPECT_EQ(received["configWrites"].size(), 0u) << deviceZone;
  }
}

TEST_F(JorixDeviceOpsSimTest, ClockOfADeviceInAnotherZoneGetsUtcPlusItsDstHour) {
  const int pc = DeviceTimeSync::pcOffsetMinutes(QDateTime::currentDateTimeUtc());
  setDeviceZone(conn, login, pc + 60);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // The device's own time record: in a daylight-saving period that spans the whole year, or not.
  for (bool dst : {false, true}) {
    SdkTimeRecord record;
    std::memset(&record, 0, sizeof record);
    record.year = now.date().year();
    record.month = 6;
    record.day = 15;
    record.hour = 12;
    record.dstEnabled = dst ? 1 : 0;
    record.dstStart = {0, 1, 0, 1, 0, 0};    // 1 January 00:00
    record.dstEnd = {0, 12, 0, 31, 23, 59};  // 31 December 23:59
    ASSERT_EQ(conn->SetDevConfig(login, 0, 18, -1, &record, sizeof record, false), 1);
    ASSERT_TRUE(sim.clearReceived(1));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    EXPECT_TRUE(conn->SyncDeviceTime(login));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(sim.received(1)["times"].size(), 0u);
    ASSERT_EQ(sim.received(1)["configWrites"].size(), 1u);
    SdkDateTime written{};
    uint32_t size = 0;
    ASSERT_EQ(conn->GetDevConfig(login, 0, 244, -1, &written, sizeof written, &size, false), 1);
    const QDateTime sent(QDate(written.year, written.month, written.day),
                         QTime(written.hour, written.minute, written.second), Qt::UTC);
    const int shift = dst ? 3600 : 0;
    EXPECT_GE(sent, before.addSecs(shift - 1)) << "dst " << dst;
    EXPECT_LE(sent, after.addSecs(shift + 1)) << "dst " << dst;
    EXPECT_EQ(written.weekday, sent.date().dayOfWeek() % 7);
  }
}

TEST_F(JorixDeviceOpsSimTest, ClockOfADeviceWithGarbageTimeRecordsGetsUtc) {
  // A zone that no PC has, a year 0 and rule words at the ends of their
  // range: read without overflow or undefined behaviour, and no hour added.
  setDeviceZone(conn, login, INT32_MIN);
  SdkTimeRecord record;
  std::memset(&record, 0, sizeof record);
  record.month = 6;
  record.day = 15;
  record.dstEnabled = 1;
  record.dstStart = {0, 3, INT32_MIN, INT32_MAX, 2, 0};
  record.dstEnd = {0, 10, INT32_MAX, INT32_MIN, 3, 0};
  ASSERT_EQ(conn->SetDevConfig(login, 0, KESTO_CMD_DEVICE_TIME, -1, &record, sizeof record, false), 1);
  const QDateTime before = QDateTime::currentDateTimeUtc();
  EXPECT_TRUE(conn->SyncDeviceTime(login));
  const QDateTime after = QDateTime::currentDateTimeUtc();
  SdkDateTime written{};
  uint32_t size = 0;
  ASSERT_EQ(conn->GetDevConfig(login, 0, KESTO_CMD_SET_TIME, -1, &written, sizeof written, &size, false), 1);
  const QDateTime sent(QDate(written.year, written.month, written.day),
                       QTime(written.hour, written.minute, written.second), Qt::UTC);
  EXPECT_GE(sent, before.addSecs(-1));
  EXPECT_LE(sent, after.addSecs(1));
}

TEST_F(JorixDeviceOpsSimTest, RefusedRebootAndLogClearingGiveZero) {
  // Callers read these as flags: a refusal must never read as true.
  ASSERT_TRUE(sim.fail(1, -11000, "control", 2));
  EXPECT_EQ(conn->ClearDeviceLog(login), 0);
  EXPECT_EQ(conn->RebootDevice(login), 0);
  EXPECT_EQ(conn->ClearDeviceLog(login + 1000), 0) << "an unknown login";
}

TEST_F(JorixDeviceOpsSimTest, ClockIsLeftAloneWhenTheDeviceTimeCannotBeRead) {
  EXPECT_FALSE(conn->SyncDeviceTime(login + 1000));
  EXPECT_EQ(sim.received(1)["times"].size(), 0u);
  EXPECT_EQ(sim.received(1)["configWrites"].size(), 0u);
}

TEST_F(JorixDeviceOpsSimTest, ConfigurationFailuresGiveEngineCodesOrRawResults) {
  uint8_t buffer[120] = {};
  uint32_t size = 0;
  const struct {
    int sdk, engine;
  } cases[] = {{-11200, -10}, {-11201, -21}, {-11202, -10}, {-11001, -25}, {-11400, -100}, {-10005, -4}};
  for (const auto& c : cases) {
    ASSERT_TRUE(sim.fail(1, c.sdk, "setconfig"));
    EXPECT_EQ(conn->SetDevConfig(login, 0, 84, 0, buffer, sizeof buffer, false), c.engine) << c.sdk;
    ASSERT_TRUE(sim.fail(1, c.sdk, "getconfig"));
    EXPECT_LE(conn->GetDevConfig(login, 0, 84, 0, buffer, sizeof buffer, &size, true), 0) << c.sdk;
  }
}
