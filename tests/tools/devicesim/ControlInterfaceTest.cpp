// devicesim's control port: its commands, their errors, and the read-back of
// what a device received from the SDK (PTZ, talk, time, device control).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <vector>

#include "WaitFor.h"
#include "devicesim/DeviceSim.h"
#include "kelmbase/JsonReader.h"
#include "vornet/KestoSdk.h"
#include "vornet/WireProtocol.h"

extern char** environ;

namespace {

class ControlInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    kelmtest::DeviceSim::Options o;
    o.devices = 2;
    std::string error;
    ASSERT_TRUE(sim.start(o, &error)) << error;
    ASSERT_NE(KESTO_Init(&ControlInterface::onDisconnect, this), 0);
    int err = 0;
    h = KESTO_Login("127.0.0.1", sim.devicePort(1), "admin", "", &info, &err, KESTO_LOGIN_DIRECT);
    ASSERT_GT(h, 0) << err;
  }
  void TearDown() override {
    KESTO_Cleanup();
    sim.stop();
  }
  static void onDisconnect(int32_t, const char*, int32_t, void* user) {
    ++static_cast<ControlInterface*>(user)->lost;
  }
  static void onVoice(int32_t, const uint8_t*, uint32_t length, uint8_t, void* user) {
    static_cast<ControlInterface*>(user)->voiceBytes += int(length);
  }
  // Alarms heard by subscribed logins: which login, channel, type, status.
  struct Heard {
    int32_t login;
    int channel;
    int event;
    int status;
  };
  static int onMessage(int32_t login, const char* buffer, uint32_t length, void* user, int32_t kind,
                       int32_t) {
    auto* self = static_cast<ControlInterface*>(user);
    if (kind != KESTO_MSG_ALARM || length != sizeof(SdkAlarmInfo)) return 1;
    SdkAlarmInfo info;
    std::memcpy(&info, buffer, sizeof info);
    std::lock_guard lock(self->heardMutex);
    self->heard.push_back({login, info.channel, info.event, info.status});
    return 1;
  }
  std::vector<Heard> heardAlarms() {
    std::lock_guard lock(heardMutex);
    return heard;
  }

  kelmtest::DeviceSim sim;
  SdkDeviceInfo info{};  // device 1, as its login gave it
  int32_t h = 0;
  std::atomic<int> lost{0};
  std::atomic<int> voiceBytes{0};
  std::mutex heardMutex;
  std::vector<Heard> heard;
};

TEST_F(ControlInterface, ListsDevicesWithTheirPorts) {
  Json::Value list = sim.query("list");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["port"].asInt(), sim.devicePort(1));
  EXPECT_EQ(list[1]["port"].asInt(), sim.devicePort(2));
  EXPECT_EQ(list[1]["serial"].asString(), sim.serial(2));
  // Devices can be named by number, serial or port.
  EXPECT_TRUE(sim.ok("sessions " + sim.serial(1)));
  EXPECT_TRUE(sim.ok("sessions " + std::to_string(sim.devicePort(2))));
}

TEST_F(ControlInterface, CapabilityProfilesAndAlarmRecordDefaults) {
  // The capability record (command 9): a recorder's profile sets the video
  // loss byte; the profile without storage sets byte 133.
  auto capability = [&](int byte) { return sim.command("config 1 9 -1 " + std::to_string(byte) + " 1"); };
  EXPECT_EQ(capability(15), "OK 00");
  EXPECT_TRUE(sim.ok("capprofile 1 recorder"));
  EXPECT_EQ(capability(15), "OK 01");
  EXPECT_EQ(capability(133), "OK 00");
  EXPECT_TRUE(sim.ok("capprofile 1 nostorage"));
  EXPECT_EQ(capability(133), "OK 01");
  EXPECT_FALSE(sim.ok("capprofile 1 toaster"));
  // The video loss record (20016) holds the device's counts (4 analog, 0
  // digital, 1 alarm output by default) and a value in its linkage fields.
  EXPECT_EQ(sim.command("config 1 20016 0 8 12"), "OK 040000000000000001000000");
  EXPECT_EQ(sim.command("config 1 20016 0 20 1"), "OK 01");
  EXPECT_EQ(sim.command("config 1 20016 0 152 4"), "OK 1e000000");  // record delay 30
  EXPECT_EQ(sim.command("config 1 20016 0 672 4"), "OK 3c000000");  // alarm output delay 60
}

TEST_F(ControlInterface, BadCommandsAnswerErrors) {
  for (const char* line : {"", "bogus", "alarm", "alarm 9 0 4", "alarm 1 x 4", "refuse 1 maybe",
                           "silent 1 perhaps", "delay 1 -5", "received 77", "offline 1"}) {
    SCOPED_TRACE(line);
    std::string answer = sim.command(line);
    EXPECT_EQ(answer.rfind("ERR", 0), 0u) << answer;
  }
  // The connection still works after errors.
  EXPECT_TRUE(sim.ok("help"));
}

TEST_F(ControlInterface, AnAlarmStormRunsAtItsRateForItsLength) {
  for (const char* line :
       {"storm", "storm all", "storm all 0 1", "storm all 10 0", "storm 9 10 1", "storm all 1000000 1",
        "storm all x 1", "storm all 10 pairs=0", "storm all 10 pairs=x",
        "storm all 10 pairs=", "storm 1,,2 10 1", "storm 1,9 10 1", "storm all 10 1 x", "storm all 10 1 1,",
        "storm all 10 1 1 -1", "storm all 10 1 1 0,y", "storm all 10 1 1 7", "storm all 10 1 1 0 more"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(sim.command(line).rfind("ERR", 0), 0u);
  }
  // Two devices of four channels: 400 alarms in a second, round the eight channels.
  EXPECT_EQ(sim.command("storm all 400 1"), "OK 400");
  EXPECT_TRUE(kelmtest::waitFor([&] { return sim.command("storm-count") == "OK 400 done"; }));
  // A new storm replaces a running one.
  ASSERT_TRUE(sim.ok("storm 1 100 60"));
  ASSERT_TRUE(sim.ok("storm 2 50 1"));
  EXPECT_TRUE(kelmtest::waitFor([&] { return sim.command("storm-count") == "OK 50 done"; }));
}

TEST_F(ControlInterface, AStormOfPairsGoesOverTheChosenDevicesChannelsAndTypesOnly) {
  KESTO_SetMessageCallback(&ControlInterface::onMessage, this);
  SdkDeviceInfo info{};
  int err = 0;
  const int32_t second =
      KESTO_Login("127.0.0.1", sim.devicePort(2), "admin", "", &info, &err, KESTO_LOGIN_DIRECT);
  ASSERT_GT(second, 0) << err;
  for (int32_t login : {h, second}) ASSERT_EQ(KESTO_SubscribeAlarm(login), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return sim.received(1)["alarmSubscriptions"].asInt() == 1 &&
           sim.received(2)["alarmSubscriptions"].asInt() == 1;
  }));
  // Channels 0 and 3 of both devices with types 1 and 2: eight points. Twelve
  // pairs: a round over all eight, then one over the first four (device 1's).
  EXPECT_EQ(sim.command("storm 1," + sim.serial(2) + " 1000 pairs=12 1,2 0,3"), "OK 24");
  ASSERT_TRUE(kelmtest::waitFor([&] { return sim.command("storm-count") == "OK 24 done"; }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return heardAlarms().size() == 24; }));
  // Per device the alarms come in order: each point starts, then ends.
  const struct {
    int32_t login;
    int pairs;
  } devices[] = {{h, 2}, {second, 1}};
  for (const auto& d : devices) {
    std::vector<Heard> own;
    for (const Heard& a : heardAlarms())
      if (a.login == d.login) own.push_back(a);
    ASSERT_EQ(own.size(), size_t(8 * d.pairs)) << d.login;
    const std::pair<int, int> points[] = {{0, 1}, {0, 2}, {3, 1}, {3, 2}};
    for (int round = 0; round < d.pairs; ++round)
      for (int i = 0; i < 8; ++i) {
        const Heard& a = own[size_t(round * 8 + i)];
        EXPECT_EQ(a.channel, points[i % 4].first) << d.login << " " << round << " " << i;
        EXPECT_EQ(a.event, points[i % 4].second) << d.login << " " << round << " " << i;
        EXPECT_EQ(a.status, i < 4 ? 1 : 0) << d.login << " " << round << " " << i;
      }
  }
}

TEST_F(ControlInterface, PtzCommandsAreReadBack) {
  EXPECT_EQ(KESTO_PtzControl(h, 2, 3, 0, 5), 1);
  EXPECT_EQ(KESTO_PtzControl(h, 2, 3, 1, 5), 1);
  SdkPtzRecord rec{7, 8, 9, 0};
  EXPECT_EQ(KESTO_PtzRecord(h, 1, &rec), 1);
  EXPECT_EQ(KESTO_PtzControlEx(h, 0, 17, 4, 0, 0, 0), 1);
  Json::Value ptz = sim.received(1)["ptz"];
  ASSERT_EQ(ptz.size(), 4u);
  EXPECT_EQ(ptz[0]["channel"].asInt(), 2);
  EXPECT_EQ(ptz[0]["command"].asInt(), 3);
  EXPECT_EQ(ptz[0]["p1"].asInt(), 5);
  EXPECT_EQ(ptz[0]["stop"].asInt(), 0);
  EXPECT_EQ(ptz[1]["stop"].asInt(), 1);
  EXPECT_EQ(ptz[2]["command"].asInt(), 31);
  EXPECT_EQ(ptz[2]["p3"].asInt(), 9);
  EXPECT_EQ(ptz[3]["command"].asInt(), 17);
  EXPECT_TRUE(sim.clearReceived(1));
  EXPECT_EQ(sim.received(1)["ptz"].size(), 0u);
}

TEST_F(ControlInterface, TalkDataIsCountedAndAnswered) {
  int32_t voice = KESTO_StartVoiceCom_NVR_IPC(h, 3, &ControlInterface::onVoice, this);
  ASSERT_GT(voice, 0);
  uint8_t packet[320];
  std::memset(packet, 0xD5, sizeof(packet));
  for (int i = 0; i < 3; ++i) ASSERT_EQ(KESTO_SendVoiceData(voice, packet, sizeof(packet)), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["talkBytes"].asInt() == 960; }));
  EXPECT_EQ(sim.received(1)["talkPackets"].asInt(), 3);
  std::string hex;
  for (int i = 0; i < 320; ++i) hex += "d5";
  EXPECT_EQ(sim.received(1)["talkLastPacket"].asString(), hex);
  EXPECT_EQ(sim.received(1)["talks"][0]["channel"].asInt(), 3);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return voiceBytes >= 960; }));
  EXPECT_EQ(KESTO_StopVoiceCom(voice), 1);
  EXPECT_EQ(KESTO_SendVoiceData(voice, packet, sizeof(packet)), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_INVALID_HANDLE);
}

TEST_F(ControlInterface, TimeAndDeviceControlAreReadBack) {
  SdkDateTime t{2025, 3, 30, 0, 2, 30, 15, 1};
  EXPECT_EQ(KESTO_SetDeviceTime(h, &t, 0), 1);
  Json::Value times = sim.received(1)["times"];
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0][0].asInt(), 2025);
  EXPECT_EQ(times[0][6].asInt(), 15);
  EXPECT_EQ(KESTO_ControlDevice(h, KESTO_CONTROL_CLEAR_LOG, 4000), 1);
  // A reboot ends the session: the client hears the lost connection.
  EXPECT_EQ(KESTO_ControlDevice(h, KESTO_CONTROL_REBOOT, 4000), 1);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return lost == 1; }));
  Json::Value controls = sim.received(1)["controls"];
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0].asInt(), KESTO_CONTROL_CLEAR_LOG);
  EXPECT_EQ(controls[1].asInt(), KESTO_CONTROL_REBOOT);
}

TEST_F(ControlInterface, DeviceLogPages) {
  SdkLogCondition cond{};
  std::vector<uint8_t> buf(sizeof(SdkLogResult));
  auto* result = reinterpret_cast<SdkLogResult*>(buf.data());
  ASSERT_EQ(KESTO_QueryDeviceLog(h, &cond, result, uint32_t(buf.size()), 4000), 1);
  ASSERT_GE(result->count, 1);
  EXPECT_STREQ(result->items[0].type, "LogIn");
  EXPECT_EQ(KESTO_QueryDeviceLog(h, &cond, result, 100, 4000), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
}

TEST_F(ControlInterface, GeneratedLogEntriesAndPtzStateThroughTheControlPort) {
  // 130 entries a minute apart, long before now: a range holding only them.
  constexpr int64_t kFirst = 1600000000;
  ASSERT_GE(sim.fillLog(1, 130, kFirst, 60), 130);
  EXPECT_FALSE(sim.ok("logs 1 0 5"));
  SdkLogCondition cond{};
  auto toDevice = [](int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return SdkDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
  };
  cond.begin = toDevice(kFirst);
  cond.end = toDevice(kFirst + 129 * 60);
  std::vector<uint8_t> buf(sizeof(SdkLogResult));
  auto* result = reinterpret_cast<SdkLogResult*>(buf.data());
  ASSERT_EQ(KESTO_QueryDeviceLog(h, &cond, result, uint32_t(buf.size()), 4000), 1);
  EXPECT_EQ(result->count, KESTO_LOG_PAGE_ITEMS);
  cond.position = result->items[KESTO_LOG_PAGE_ITEMS - 1].position + 1;
  ASSERT_EQ(KESTO_QueryDeviceLog(h, &cond, result, uint32_t(buf.size()), 4000), 1);
  EXPECT_EQ(result->count, 2);
  // A query of one group: the storage entries only, every tenth.
  cond.position = 0;
  cond.type = 3;
  ASSERT_EQ(KESTO_QueryDeviceLog(h, &cond, result, uint32_t(buf.size()), 4000), 1);
  ASSERT_EQ(result->count, 13);
  EXPECT_STREQ(result->items[0].type, "DiskChanged");
  // Emptied, the log holds only what comes after.
  EXPECT_TRUE(sim.ok("logs 1 clear"));
  EXPECT_EQ(sim.fillLog(1, 1, kFirst), 1);

  // The capability record's byte that allows the log storage settings.
  std::vector<uint8_t> capability(sizeof(SdkSystemFunction));
  uint32_t got = 0;
  ASSERT_GT(KESTO_GetDevConfig(h, KESTO_CMD_SYSTEM_FUNCTION, -1, capability.data(),
                               uint32_t(capability.size()), &got, 4000),
            0);
  EXPECT_EQ(capability[KESTO_SF_LOG_STORAGE], 0);
  EXPECT_TRUE(sim.ok("capability 1 199 1"));
  EXPECT_FALSE(sim.ok("capability 1 229 1"));
  EXPECT_FALSE(sim.ok("capability 1 199 256"));
  ASSERT_GT(KESTO_GetDevConfig(h, KESTO_CMD_SYSTEM_FUNCTION, -1, capability.data(),
                               uint32_t(capability.size()), &got, 4000),
            0);
  EXPECT_EQ(capability[KESTO_SF_LOG_STORAGE], 1);

  ASSERT_NE(KESTO_PtzControlEx(h, 1, KESTO_PTZ_PRESET_SET, 7, 2, 3, 0), 0);
  ASSERT_NE(KESTO_PtzControlEx(h, 1, KESTO_PTZ_TOUR_ADD, 2, 7, 15, 0), 0);
  const Json::Value ptz = sim.ptz(1);
  EXPECT_EQ(ptz["1"]["presets"][0].asInt(), 7);
  EXPECT_EQ(ptz["1"]["tours"]["2"][0][1].asInt(), 15);
}

}  // namespace

namespace {

// A peer that sends a message over the size limits is cut off; the device
// keeps serving everyone else.
TEST(DeviceProtocol, OversizeAndGarbageConnectionsAreClosed) {
  kelmtest::DeviceSim sim;
  std::string error;
  ASSERT_TRUE(sim.start({}, &error)) << error;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  uint8_t oversize[vornet::kWireHeaderSize];
  vornet::encodeWireHeader(oversize, vornet::WireKind::Request, 0, 1, 2, vornet::kMaxBinaryLength + 1);
  std::vector<Case> cases = {{"oversize", std::vector<uint8_t>(oversize, oversize + sizeof(oversize))},
                             {"garbage", std::vector<uint8_t>(64, 0x41)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vornet::Socket s;
    ASSERT_EQ(vornet::Socket::connectTo("127.0.0.1", sim.devicePort(1), vornet::deadlineIn(5000), s),
              vornet::Socket::IoResult::Ok);
    ASSERT_EQ(s.sendAll(c.bytes.data(), c.bytes.size(), vornet::deadlineIn(5000)),
              vornet::Socket::IoResult::Ok);
    uint8_t buf[64];
    size_t got = 0;
    EXPECT_EQ(s.receiveSome(buf, sizeof(buf), got, vornet::deadlineIn(kelmtest::kWaitTimeoutMs)),
              vornet::Socket::IoResult::Closed);
  }
  ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
  SdkDeviceInfo info{};
  int err = 0;
  EXPECT_GT(KESTO_Login("127.0.0.1", sim.devicePort(1), "admin", "", &info, &err, KESTO_LOGIN_DIRECT), 0);
  KESTO_Cleanup();
}

}  // namespace

namespace {

TEST(DeviceSimConfigFile, DevicesComeFromTheFile) {
  std::string path = ::testing::TempDir() + "/devicesim_e2e_" + std::to_string(::getpid()) + ".json";
  {
    std::ofstream f(path);
    f << R"({ "devices": [
              { "serial": "NVR-FILE-1", "analog": 2, "digital": 2, "deviceType": 3,
                "users": [ { "name": "boss", "password": "s3cret" } ] },
              { "serial": "CAM-FILE-2", "analog": 1, "alarmIn": 1, "alarmOut": 0 } ] })";
  }
  kelmtest::DeviceSim sim;
  kelmtest::DeviceSim::Options o;
  o.devices = 0;
  o.configFile = path;
  std::string error;
  ASSERT_TRUE(sim.start(o, &error)) << error;
  std::remove(path.c_str());
  Json::Value list = sim.query("list");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["serial"].asString(), "NVR-FILE-1");
  EXPECT_EQ(list[1]["alarmOut"].asInt(), 0);
  ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
  SdkDeviceInfo info{};
  int err = 0;
  EXPECT_GT(KESTO_Login("127.0.0.1", sim.devicePort(1), "boss", "s3cret", &info, &err, KESTO_LOGIN_DIRECT),
            0);
  EXPECT_EQ(info.deviceType, 3);
  EXPECT_EQ(info.digitalChannels, 2);
  EXPECT_EQ(KESTO_Login("127.0.0.1", sim.devicePort(2), "boss", "s3cret", &info, &err, KESTO_LOGIN_DIRECT),
            0);
  EXPECT_EQ(err, KESTO_ERR_NO_USER);
  KESTO_Cleanup();
}

}  // namespace

namespace {

// Every SDK code the engine maps can be produced on purpose.
// The status block (command 275) counts the device's open streams in its
// first word, as the control port's "streams" does.
TEST_F(ControlInterface, TheStatusBlockCountsTheStreamsOpenNow) {
  const auto connections = [this] {
    uint8_t block[232] = {};
    uint32_t size = 0;
    EXPECT_GT(KESTO_GetDevConfig(h, KESTO_CMD_DEVICE_STATUS, -1, block, sizeof block, &size, 3000), 0);
    int32_t count = -1;
    std::memcpy(&count, block, sizeof count);
    return count;
  };
  EXPECT_EQ(connections(), 0);
  std::vector<int32_t> plays;
  for (int channel = 0; channel < 2; ++channel) {
    SdkRealPlayClient client{channel, 0, {}};
    plays.push_back(KESTO_RealPlayStart(h, &client));
    ASSERT_GT(plays.back(), 0);
  }
  ASSERT_TRUE(kelmtest::waitFor([&] { return sim.command("streams 1") == "OK 2"; }));
  EXPECT_EQ(connections(), 2);
  KESTO_RealPlayStop(plays.front(), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return sim.command("streams 1") == "OK 1"; }));
  EXPECT_EQ(connections(), 1);
  KESTO_RealPlayStop(plays.back(), 0);
}

TEST_F(ControlInterface, InjectedFailuresAnswerTheChosenCode) {
  struct Case {
    const char* command;
    int code;
    std::function<int()> call;
  };
  uint8_t buf[229];
  uint32_t size = 0;
  SdkRealPlayClient client{0, 0, {}};
  std::vector<Case> cases = {
      {"fail 1 -11300 getconfig", -11300,
       [&] { return KESTO_GetDevConfig(h, 9, -1, buf, sizeof(buf), &size, 3000); }},
      {"fail 1 -11400 setconfig", -11400,
       [&] { return KESTO_SetDevConfig(h, 9, -1, buf, sizeof(buf), 3000); }},
      {"fail 1 -11201 jsonset", -11201,
       [&] { return KESTO_SetDevConfig_JsonV2(h, "General.General", 1040, -1, "{}", 2, 3000); }},
      {"fail 1 -12001 stream", -12001, [&] { return KESTO_RealPlayStart(h, &client); }},
      {"fail 1 -11613", -11613, [&] { return KESTO_PtzControl(h, 0, 1, 0, 4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(sim.ok(c.command));
    EXPECT_LE(c.call(), 0);
    EXPECT_EQ(KESTO_GetLastError(), c.code);
    // Once only: the next call is served.
    EXPECT_GT(c.call(), 0);
  }
  // Logins too, and for a number of times.
  ASSERT_TRUE(sim.fail(2, -11314, "login", 2));
  SdkDeviceInfo info{};
  int err = 0;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(KESTO_Login("127.0.0.1", sim.devicePort(2), "admin", "", &info, &err, KESTO_LOGIN_DIRECT), 0);
    EXPECT_EQ(err, -11314);
  }
  EXPECT_GT(KESTO_Login("127.0.0.1", sim.devicePort(2), "admin", "", &info, &err, KESTO_LOGIN_DIRECT), 0);
  EXPECT_EQ(sim.command("fail 1 0").rfind("ERR", 0), 0u);
}

// A failure can be aimed at one typed command's reads, and injected failures
// and short answers not yet given are forgotten on request; a short answer
// for any command cuts typed records and JSON texts alike.
TEST_F(ControlInterface, FailuresAimAtOneCommandAndShortAnswersCutAnyRead) {
  std::vector<uint8_t> general(8812);
  std::vector<uint8_t> capabilities(229);
  uint32_t size = 0;
  const auto readGeneral = [&] {
    return KESTO_GetDevConfig(h, 20002, -1, general.data(), uint32_t(general.size()), &size, 3000);
  };
  const auto readCapabilities = [&] {
    return KESTO_GetDevConfig(h, 9, -1, capabilities.data(), uint32_t(capabilities.size()), &size, 3000);
  };
  ASSERT_TRUE(sim.ok("fail 1 -11300 getconfig:20002 3"));
  EXPECT_GT(readCapabilities(), 0) << "another command is served";
  EXPECT_LE(readGeneral(), 0);
  EXPECT_EQ(KESTO_GetLastError(), -11300);
  ASSERT_TRUE(sim.ok("fail 1 off"));
  EXPECT_GT(readGeneral(), 0) << "the two failures left were forgotten";

  ASSERT_TRUE(sim.ok("short 1 * 16 3"));
  EXPECT_LE(readCapabilities(), 0);
  EXPECT_EQ(size, 16u);
  std::vector<char> text(65536);
  ASSERT_GT(KESTO_GetDevConfig_JsonV2(h, "General.General", 1042, -1, text.data(), uint32_t(text.size()),
                                      &size, 3000),
            0);
  EXPECT_EQ(size, 16u) << "the JSON text breaks off";
  ASSERT_TRUE(sim.ok("short 1 off"));
  EXPECT_GT(readCapabilities(), 0);
  EXPECT_EQ(size, 229u);
  EXPECT_EQ(sim.command("short 1 x 16").rfind("ERR", 0), 0u);
}

// A positive device code replaces carrying the request out and travels in
// the request's own answer: a file transfer's refusal, a JSON envelope.
TEST_F(ControlInterface, PositiveDeviceCodesAnswerInPlaceOfTheRequest) {
  // A file to send, in a folder of this process.
  char folder[] = "/tmp/devicesim-codes-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string path = std::string(folder) + "/voice.pcm";
  std::ofstream(path, std::ios::binary) << std::string(2048, '\x11');
  struct Sent {
    std::mutex mutex;
    std::vector<std::pair<int, int>> answers;  // state, code
  } sent;
  const KestoSendFileCallback onSent = [](int32_t, int32_t state, int32_t code, int32_t, void* user) {
    auto* s = static_cast<Sent*>(user);
    std::lock_guard lock(s->mutex);
    s->answers.push_back({state, code});
  };
  auto answers = [&] {
    std::lock_guard lock(sent.mutex);
    return sent.answers;
  };
  ASSERT_TRUE(sim.fail(1, 109, "filesend"));
  EXPECT_GT(KESTO_SendFileDataToDevice(h, path.c_str(), onSent, &sent), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return answers().size() == 1; }));
  EXPECT_EQ(answers()[0], std::make_pair(2, 109));  // refused with the device's code
  EXPECT_GT(KESTO_SendFileDataToDevice(h, path.c_str(), onSent, &sent), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return answers().size() == 2; }));
  EXPECT_EQ(answers()[1], std::make_pair(1, 0));
  // Only the send carried out reached the device.
  EXPECT_EQ(sim.received(1)["fileSends"].size(), 1u);

  ASSERT_TRUE(sim.fail(1, 908, "jsonset"));
  char reply[512] = {};
  ASSERT_GT(KESTO_SetDevConfig_JsonV2_EX(h, "NetWork.DDNS", 1040, -1, "{}", 2, reply, sizeof reply - 1, 3000),
            0);
  Json::Value envelope;
  ASSERT_TRUE(kelmbase::parseJsonObject(reply, envelope)) << reply;
  EXPECT_EQ(envelope["Ret"].asInt(), 908);
  EXPECT_EQ(envelope["Name"].asString(), "NetWork.DDNS");
  EXPECT_TRUE(sim.received(1)["jsonWrites"].empty());

  // A typed write answered with a device code is not stored either.
  ASSERT_TRUE(sim.fail(1, 601, "setconfig"));
  std::vector<uint8_t> record(2584, 0x33);
  KESTO_SetDevConfig(h, 20016, 0, record.data(), uint32_t(record.size()), 3000);
  EXPECT_EQ(sim.command("config 1 20016 0 20 1"), "OK 01");
  EXPECT_TRUE(sim.received(1)["configWrites"].empty());
  std::remove(path.c_str());
  rmdir(folder);
}

// A file transfer announced for a channel the device does not have (the
// custom alarm voice for "[-1]" among them) is refused with the range error
// and stored nowhere, as a device refuses a channel it lacks; one for a
// channel it has is taken. Either way the device lists what it received.
TEST_F(ControlInterface, AFileTransferForAChannelTheDeviceLacksIsRefused) {
  ASSERT_EQ(info.analogChannels + info.digitalChannels, 4);
  constexpr int kFileTransferCode = 3500;
  const auto voice = [](const std::string& channel) {
    return R"({"FileType":1,"Channel":)" + channel +
           R"(,"FilePurpose":0,"FileSize":800,"FileName":"customAlarmVoice.pcm"})";
  };
  struct Case {
    const char* name;
    std::string announce;
    int answer;
  };
  const Case cases[] = {
      {"the first channel, listed", voice("[0]"), 1},
      {"the last channel, listed", voice("[3]"), 1},
      {"the last channel, as a number", voice("3"), 1},
      {"the whole device, listed", voice("[-1]"), KESTO_ERR_VALUE_RANGE},
      {"the whole device, as a number", voice("-1"), KESTO_ERR_VALUE_RANGE},
      {"past the last channel, listed", voice("[4]"), KESTO_ERR_VALUE_RANGE},
      {"past the last channel, as a number", voice("4"), KESTO_ERR_VALUE_RANGE},
      {"one of two channels lacking", voice("[1,7]"), KESTO_ERR_VALUE_RANGE},
      {"a list naming none", voice("[]"), KESTO_ERR_VALUE_RANGE},
      {"a channel that is no number", voice(R"("1")"), KESTO_ERR_VALUE_RANGE},
      {"a transfer naming no channel", R"({"Action":"Send","FileType":1,"FilePurpose":1,"FileSize":8})", 1},
      {"a camera log for a channel it lacks",
       R"({"Action":"Recv","FileType":1,"FilePurpose":6,"Channel":[9]})", KESTO_ERR_VALUE_RANGE},
  };
  int writes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KESTO_SetDevConfig_JsonV2(h, "OPFile", kFileTransferCode, -1, c.announce.data(),
                                        uint32_t(c.announce.size()), 3000),
              c.answer);
    const Json::Value received = sim.received(1)["jsonWrites"];
    ASSERT_EQ(received.size(), Json::ArrayIndex(++writes));
    EXPECT_EQ(received[writes - 1]["text"].asString(), c.announce);
    EXPECT_EQ(received[writes - 1]["result"].asInt(), c.answer == 1 ? KESTO_OK : c.answer);
  }
  // Nothing refused was stored: the device holds the last transfer it took,
  // not the camera log asked for after it.
  char stored[1024] = {};
  uint32_t length = 0;
  ASSERT_GT(
      KESTO_GetDevConfig_JsonV2(h, "OPFile", kFileTransferCode, -1, stored, sizeof stored - 1, &length, 3000),
      0);
  Json::Value envelope;
  ASSERT_TRUE(kelmbase::parseJsonObject(stored, envelope)) << stored;
  EXPECT_EQ(envelope["OPFile"]["FilePurpose"].asInt(), 1) << stored;
  EXPECT_FALSE(envelope["OPFile"].isMember("Channel")) << stored;
}

// config-set writes bytes into the record a read finds, as a save would
// store them; the client reads them back.
TEST_F(ControlInterface, ConfigSetWritesBytesIntoTheStoredRecord) {
  ASSERT_TRUE(sim.ok("config-set 1 20016 0 16 03000000"));
  EXPECT_EQ(sim.command("config 1 20016 0 12 8"), "OK 0000000003000000");
  EXPECT_EQ(sim.command("config 1 20016 1 16 4"), "OK 01000000");
  std::vector<uint8_t> record(2584, 0);
  uint32_t got = 0;
  ASSERT_GT(KESTO_GetDevConfig(h, 20016, 0, record.data(), uint32_t(record.size()), &got, 3000), 0);
  EXPECT_EQ(got, record.size());
  EXPECT_EQ(record[16], 3);
  EXPECT_EQ(record[152], 30);  // the rest of the default stays
  // For every channel at once, to the record's last byte.
  ASSERT_TRUE(sim.ok("config-set 1 20016 -1 2582 A5b6"));
  for (const char* channel : {"0", "1", "3"})
    EXPECT_EQ(sim.command(std::string("config 1 20016 ") + channel + " 2582 2"), "OK a5b6") << channel;
  for (const char* bad :
       {"config-set 1 20016 0 16", "config-set 1 20016 0 16 0", "config-set 1 20016 0 16 zz",
        "config-set 1 20016 0 2583 0000", "config-set 1 54321 0 0 00", "config-set 1 20016 -2 0 00",
        "config-set 1 20016 0 -1 00", "config-set 9 20016 0 0 00", "config-set 1 20016 0 0 00 11"})
    EXPECT_EQ(sim.command(bad).rfind("ERR", 0), 0u) << bad;
  EXPECT_EQ(sim.command("config 1 20016 2 0 1"), "OK 01");
}

}  // namespace

namespace {

// The same commands on standard input (--stdin), answered on standard output.
TEST(DeviceSimStdin, CommandsOnStandardInput) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  std::vector<std::string> args = {
      kelmtest::DeviceSim::binaryPath(), "--devices", "2", "--main", "176x144@25", "--stdin", "--parent-pid",
      std::to_string(getpid())};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  vornet::Socket reader(out[0]);
  std::string text;
  auto readLines = [&](size_t lines) {
    auto deadline = vornet::deadlineIn(kelmtest::kWaitTimeoutMs * 3);
    while (size_t(std::count(text.begin(), text.end(), '\n')) < lines) {
      char buf[1024];
      if (reader.waitReadable(deadline) != vornet::Socket::IoResult::Ok) return false;
      ssize_t n = ::read(reader.fd(), buf, sizeof(buf));
      if (n <= 0) return false;
      text.append(buf, size_t(n));
    }
    return true;
  };
  ASSERT_TRUE(readLines(1));
  EXPECT_EQ(text.rfind("devicesim ready control=", 0), 0u) << text;
  std::string commands = "sessions 2\nbogus\nquit\n";
  ASSERT_EQ(::write(in[1], commands.data(), commands.size()), ssize_t(commands.size()));
  ASSERT_TRUE(readLines(4)) << text;
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  EXPECT_EQ(got[1], "OK 0");
  EXPECT_EQ(got[2].rfind("ERR", 0), 0u);
  EXPECT_EQ(got[3], "OK bye");
  // "quit" ends the program.
  int status = 0;
  EXPECT_TRUE(kelmtest::waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
  EXPECT_TRUE(WIFEXITED(status));
  ::close(in[1]);
}

}  // namespace

namespace {

// A decoder's digital-channel record starts with its digital channels
// enabled and nothing bound; the control port reads back what a client
// wrote into a typed record, byte for byte.
TEST(DeviceSimDecoder, TheDigitalChannelRecordStartsEnabledAndReadsBackInHex) {
  kelmtest::DeviceSim sim;
  kelmtest::DeviceSim::Options o;
  o.extraArgs = {"--device-type", "3", "--analog", "4", "--digital", "4"};
  std::string error;
  ASSERT_TRUE(sim.start(o, &error)) << error;
  constexpr int kRecord = 20034;
  constexpr int kEntry = 19356;
  const std::string record = "config 1 " + std::to_string(kRecord) + " -1 ";
  // Entries 0-3 enabled, single connection (mode 0), nothing selected; entry 4 does not exist.
  EXPECT_EQ(sim.command(record + "296 16"), "OK 01000000000000000000000000000000");
  EXPECT_EQ(sim.command(record + std::to_string(296 + 3 * kEntry) + " 1"), "OK 01");
  EXPECT_EQ(sim.command(record + std::to_string(296 + 4 * kEntry) + " 1"), "OK 00");

  ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
  SdkDeviceInfo info{};
  int err = 0;
  const int32_t h = KESTO_Login("127.0.0.1", sim.devicePort(1), "admin", "", &info, &err, KESTO_LOGIN_DIRECT);
  ASSERT_GT(h, 0) << err;
  std::vector<uint8_t> bytes(1239336, 0);
  uint32_t got = 0;
  ASSERT_GT(KESTO_GetDevConfig(h, kRecord, -1, bytes.data(), uint32_t(bytes.size()), &got, 8000), 0);
  EXPECT_EQ(bytes[296 + kEntry], 1);
  bytes[316 + 129] = 'A';
  bytes[1239335] = 0x5a;
  ASSERT_GT(KESTO_SetDevConfig(h, kRecord, -1, bytes.data(), uint32_t(bytes.size()), 8000), 0);
  EXPECT_EQ(sim.command(record + "445 2"), "OK 4100");
  EXPECT_EQ(sim.command(record + "1239334"), "OK 005a");  // to the end
  KESTO_Cleanup();

  for (const char* bad :
       {"config 1", "config 1 x -1", "config 1 20034 -1 -4 2", "config 1 20034 -1 9999999 1"})
    EXPECT_EQ(sim.command(bad).rfind("ERR", 0), 0u) << bad;
}

}  // namespace
