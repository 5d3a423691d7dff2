// Firmware upgrade and file transfer against devicesim.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SdkTestBase.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"

namespace {

struct UpgradeLog {
  std::mutex mutex;
  std::vector<std::pair<int32_t, int32_t>> reports;  // (total, sent)
  std::atomic<int> calls{0};
};

void onUpgrade(int32_t, int32_t, int32_t total, int32_t sent, void* user) {
  auto* log = static_cast<UpgradeLog*>(user);
  std::lock_guard<std::mutex> lock(log->mutex);
  log->reports.push_back({total, sent});
  ++log->calls;
}

std::atomic<int> g_sendState{0};
std::atomic<int> g_sendCode{0};
std::atomic<int> g_recvStatus{0};
void onSent(int32_t, int32_t state, int32_t code, int32_t, void*) {
  g_sendCode = code;
  g_sendState = state;
}
void onReceived(int32_t, int32_t, int32_t, int32_t status, void*) { g_recvStatus = status; }

class KestoMaintenance : public SdkTestBase {
 protected:
  void SetUp() override {
    SdkTestBase::SetUp();
    h = login();
    ASSERT_GT(h, 0);
  }
  std::string writeFile(const std::string& name, const std::string& content) {
    std::string path = ::testing::TempDir() + "/" + name + std::to_string(::getpid());
    std::ofstream(path, std::ios::binary) << content;
    files.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const auto& f : files) std::filesystem::remove(f);
    SdkTestBase::TearDown();
  }
  int32_t h = 0;
  std::vector<std::string> files;
};

TEST_F(KestoMaintenance, UpgradeReportsProgressAndFinishes) {
  std::string path = writeFile("firmware", std::string(5000, 'F'));
  UpgradeLog log;
  int32_t u = KESTO_Upgrade(h, path.c_str(), 0, &onUpgrade, &log);
  ASSERT_GT(u, 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return KESTO_GetUpgradeState(u) == 1; }));
  ASSERT_TRUE(kelmtest::waitUntil([&] { return log.calls >= 6; }));
  {
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_EQ(log.reports.front(), std::make_pair(5000, 5000));  // file handed over
    EXPECT_EQ(log.reports[1], std::make_pair(-1, 25));           // device writing
    EXPECT_EQ(log.reports.back(), std::make_pair(5000, 5000));   // finished
  }
  EXPECT_EQ(sim.received(1)["upgrades"][0]["size"].asInt(), 5000);
  EXPECT_EQ(KESTO_CloseUpgradeHandle(u), 1);
  EXPECT_EQ(KESTO_GetUpgradeState(u), 0);
}

TEST_F(KestoMaintenance, RefusedUpgrades) {
  std::string bad = writeFile("badfirmware", "BAD image");
  UpgradeLog log;
  int32_t u = KESTO_Upgrade(h, bad.c_str(), 0, &onUpgrade, &log);
  ASSERT_GT(u, 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return KESTO_GetUpgradeState(u) == 3; }));
  // Closing waits for the upgrade's thread: no callback reaches log after this.
  EXPECT_EQ(KESTO_CloseUpgradeHandle(u), 1);
  EXPECT_EQ(KESTO_Upgrade(h, "/nonexistent/firmware.bin", 0, &onUpgrade, &log), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
  EXPECT_EQ(KESTO_Upgrade(9999, bad.c_str(), 0, &onUpgrade, &log), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_INVALID_HANDLE);
}

// The device upgrades to the firmware it found online, named, and to no other.
TEST_F(KestoMaintenance, AnOnlineUpgradeInstallsTheFirmwareTheDeviceOffers) {
  struct Case {
    const char* name;
    int state;
    bool accepted;
  };
  const Case cases[] = {{"DEVICESIM_V2.1.0.R", 1, true}, {"OTHER_V9", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpgradeLog log;
    ASSERT_TRUE(sim.ok("clear 1"));
    const int32_t u = KESTO_UpgradeEx(h, c.name, 0, &onUpgrade, &log);
    ASSERT_GT(u, 0);
    ASSERT_TRUE(kelmtest::waitUntil([&] { return KESTO_GetUpgradeState(u) == c.state; }));
    const Json::Value upgrades = sim.received(1)["upgrades"];
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0]["firmware"].asString(), c.name);
    EXPECT_EQ(upgrades[0]["size"].asInt(), 0) << "no file travels";
    EXPECT_EQ(upgrades[0]["accepted"].asBool(), c.accepted);
    EXPECT_EQ(KESTO_CloseUpgradeHandle(u), 1);
  }
  EXPECT_EQ(KESTO_UpgradeEx(h, "", 0, &onUpgrade, nullptr), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
}

TEST_F(KestoMaintenance, FilesGoBothWays) {
  g_sendState = 0;
  g_recvStatus = 0;
  std::string path = writeFile("config-import", std::string(1234, 'c'));
  ASSERT_EQ(KESTO_SendFileDataToDevice(h, path.c_str(), &onSent, nullptr), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return g_sendState == 1; }));
  EXPECT_EQ(sim.received(1)["fileSends"][0]["size"].asInt(), 1234);
  std::string out = ::testing::TempDir() + "/config-export" + std::to_string(::getpid());
  files.push_back(out);
  ASSERT_EQ(KESTO_ExportFileFromDevice(h, out.c_str(), 4096, 0, 2, &onReceived, nullptr, 5000), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return g_recvStatus == 100; }));
  EXPECT_EQ(std::filesystem::file_size(out), 4096u);
}

TEST_F(KestoMaintenance, FileSendsAnswerWhatTheControlInterfaceAsked) {
  const std::string path = writeFile("voice", std::string(300, 'v'));
  // Each answer a device gives a file; the file is taken and listed each time.
  struct Case {
    const char* command;  // null: the device's own answer
    int state, code;
  } cases[] = {{"filesend-answer 1 done", 1, 0},
               {"filesend-answer 1 lost", 3, 0},
               {"filesend-answer 1 103", 2, 103},
               {"filesend-answer 1 109 2", 2, 109},
               {nullptr, 2, 109},
               {nullptr, 1, 0}};
  int sends = 0;
  for (const Case& c : cases) {
    if (c.command) { ASSERT_EQ(sim.command(c.command), "OK") << c.command; }
    g_sendState = 0;
    ASSERT_EQ(KESTO_SendFileDataToDevice(h, path.c_str(), &onSent, nullptr), 1);
    ASSERT_TRUE(kelmtest::waitUntil([&] { return g_sendState != 0; }));
    EXPECT_EQ(g_sendState, c.state) << (c.command ? c.command : "-");
    EXPECT_EQ(g_sendCode, c.code) << (c.command ? c.command : "-");
    ++sends;
    const Json::Value listed = sim.received(1)["fileSends"];
    ASSERT_EQ(int(listed.size()), sends);
    EXPECT_EQ(listed[sends - 1]["size"].asInt(), 300);
  }
  for (const char* bad : {"filesend-answer 1", "filesend-answer 1 0", "filesend-answer 1 1000",
                          "filesend-answer 1 later", "filesend-answer 1 done 0"})
    EXPECT_EQ(sim.command(bad).rfind("ERR usage: filesend-answer", 0), 0u) << bad;
}

}  // namespace

namespace {

using KestoRestore = SdkTestBase;

TEST_F(KestoRestore, PasswordRecoveryWithoutLogin) {
  char buf[4096];
  uint32_t size = 0;
  ASSERT_EQ(
      KESTO_GetRestorePwdInfo("127.0.0.1", sim.devicePort(1), "GetSafetyAbility", buf, sizeof(buf), &size, 0),
      1);
  Json::Value v;
  ASSERT_TRUE(kelmbase::parseJson(std::string(buf, size), v));
  EXPECT_EQ(v["GetSafetyAbility"]["Question"].asInt(), 1);
  ASSERT_EQ(
      KESTO_GetRestorePwdInfo("127.0.0.1", sim.devicePort(1), "GetVerifyQRCode", buf, sizeof(buf), &size, 0),
      1);
  ASSERT_TRUE(kelmbase::parseJson(std::string(buf, size), v));
  // A QR symbol's module count and its matrix as "0x" and 32-bit words.
  const int modules = v["VerifyQRCode"]["size"].asInt();
  EXPECT_TRUE(modules >= 21 && (modules - 17) % 4 == 0) << modules;
  EXPECT_EQ(v["VerifyQRCode"]["code"].asString().size(), 2 + 8 * size_t((modules * modules + 31) / 32));
  for (const auto& [answer, ret] : {std::pair{R"({"Answer": ["rex", "springfield"]})", 220},
                                    std::pair{R"({"Answer": ["Rex", "Rome"]})", 100}}) {
    ASSERT_EQ(KESTO_SetRestorePwdInfo("127.0.0.1", sim.devicePort(1), "CheckSafetyAnswer", answer, buf,
                                      sizeof(buf), &size, 0),
              1);
    ASSERT_TRUE(kelmbase::parseJson(std::string(buf, size), v));
    EXPECT_EQ(v["Ret"].asInt(), ret) << answer;
  }
  Json::Value restores = sim.received(1)["restores"];
  ASSERT_EQ(restores.size(), 4u);
  EXPECT_EQ(restores[3].asString(), "CheckSafetyAnswer");
  // Answers are not kept by the device's read-back.
  EXPECT_EQ(vornet::toJson(sim.received(1)).find("springfield"), std::string::npos);
  ASSERT_TRUE(sim.offline(1, true));
  EXPECT_EQ(
      KESTO_GetRestorePwdInfo("127.0.0.1", sim.devicePort(1), "GetSafetyAbility", buf, sizeof(buf), &size, 0),
      0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_CONNECT);
}

}  // namespace

namespace {

struct UploadLog {
  std::mutex mutex;
  std::vector<std::string> texts;
  std::atomic<int> inside{0};     // calls running now
  std::atomic<int> afterStop{0};  // calls that began after the stop returned
  std::atomic<bool> stopped{false};
  size_t size() {
    std::lock_guard<std::mutex> lock(mutex);
    return texts.size();
  }
  Json::Value last() {
    std::lock_guard<std::mutex> lock(mutex);
    Json::Value v;
    if (!texts.empty()) kelmbase::parseJson(texts.back(), v);
    return v;
  }
};

void onUpload(int32_t, int32_t type, const char* data, uint32_t length, void* user) {
  auto* log = static_cast<UploadLog*>(user);
  if (log->stopped) ++log->afterStop;
  ++log->inside;
  EXPECT_EQ(type, 8);
  {
    std::lock_guard<std::mutex> lock(log->mutex);
    log->texts.emplace_back(data, length);
  }
  --log->inside;
}

TEST_F(KestoMaintenance, PingAndTrafficStreamsRunTogetherUnderOneType) {
  // The device pings the address last appointed; 127.0.0.1 answers.
  const std::string appoint = R"({"pingIpAddr": "127.0.0.1"})";
  ASSERT_GT(KESTO_SetDevConfig_JsonV2(h, "AppointPingIp", 1040, -1, appoint.c_str(), uint32_t(appoint.size()),
                                      4000),
            0);
  UploadLog ping, traffic;
  ASSERT_EQ(KESTO_StartUploadData(h, 8, &onUpload, &ping, "ping"), 1);
  ASSERT_EQ(KESTO_StartUploadData(h, 8, &onUpload, &traffic, "netflow"), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return ping.size() >= 2 && traffic.size() >= 2; }));
  const Json::Value answered = ping.last();
  EXPECT_EQ(answered["Ret"].asInt(), 1);
  EXPECT_EQ(answered["realIP"].asString(), "127.0.0.1");
  EXPECT_TRUE(answered["time"].isInt());
  EXPECT_FALSE(answered.isMember("RecvRate")) << "each stream gets only its own reports";
  const Json::Value flow = traffic.last();
  EXPECT_EQ(flow["Ret"].asInt(), 1);
  EXPECT_TRUE(flow["RecvRate"].isIntegral());
  EXPECT_TRUE(flow["TransRate"].isIntegral());
  EXPECT_FALSE(flow.isMember("realIP"));

  // An address the simulated network swallows times out.
  ASSERT_EQ(sim.command("unreachable 1 192.0.2.1 on"), "OK");
  const std::string away = R"({"pingIpAddr": "192.0.2.1"})";
  ASSERT_GT(
      KESTO_SetDevConfig_JsonV2(h, "AppointPingIp", 1040, -1, away.c_str(), uint32_t(away.size()), 4000), 0);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return ping.last()["Ret"].asInt() == 0; }));
  EXPECT_EQ(ping.last()["realIP"].asString(), "192.0.2.1");

  // Stopping one stream leaves the other running.
  ASSERT_EQ(KESTO_StopUploadData(h, 8, "ping"), 1);
  ping.stopped = true;
  EXPECT_EQ(ping.inside.load(), 0) << "no callback of a stopped stream still runs";
  const size_t flowSeen = traffic.size();
  ASSERT_TRUE(kelmtest::waitUntil([&] { return traffic.size() >= flowSeen + 2; }));
  EXPECT_EQ(ping.afterStop.load(), 0);
  EXPECT_EQ(KESTO_StopUploadData(h, 8, "netflow"), 1);
}

TEST_F(KestoMaintenance, AStoppedStreamCallsNothingMoreEvenWhileReportsArrive) {
  UploadLog log;
  for (int round = 0; round < 3; ++round) {
    log.stopped = false;
    ASSERT_EQ(KESTO_StartUploadData(h, 8, &onUpload, &log, "netflow"), 1);
    const size_t seen = log.size();
    ASSERT_TRUE(kelmtest::waitUntil([&] { return log.size() > seen; }));
    ASSERT_EQ(KESTO_StopUploadData(h, 8, "netflow"), 1);
    log.stopped = true;
    EXPECT_EQ(log.inside.load(), 0);
  }
  // A second session's stream shows the device still reports; the stopped one stays silent.
  UploadLog other;
  ASSERT_EQ(KESTO_StartUploadData(h, 8, &onUpload, &other, "ping"), 1);
  ASSERT_TRUE(kelmtest::waitUntil([&] { return other.size() >= 2; }));
  EXPECT_EQ(log.afterStop.load(), 0);
  EXPECT_EQ(KESTO_StopUploadData(h, 8, "ping"), 1);
}

TEST_F(KestoMaintenance, UploadStreamArgumentsAreChecked) {
  UploadLog log;
  EXPECT_EQ(KESTO_StartUploadData(h, 8, nullptr, nullptr, "netflow"), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
  const std::string longName(64, 'n');
  EXPECT_EQ(KESTO_StartUploadData(h, 8, &onUpload, &log, longName.c_str()), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
  EXPECT_EQ(KESTO_StopUploadData(h, 8, nullptr), 0);
  EXPECT_EQ(KESTO_StartUploadData(h + 1000, 8, &onUpload, &log, "netflow"), 0) << "unknown login";
}

}  // namespace
