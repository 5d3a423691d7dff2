// The device-SDK connection against simulated devices (devicesim on loopback).
#include <gtest/gtest.h>

#include <QFile>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>

#include "AnnexBDecoder.h"
#include "DeviceSim.h"
#include "DeviceTestEnvironment.h"
#include "StreamCollector.h"
#include "device/ISocketInterFace.h"
#include "device/connection/CJorixConnect.h"
#include "device/connection/IHostResolver.h"
#include "vornet/KestoSdk.h"

namespace {

class NameToLoopback : public IHostResolver {
 public:
  QString resolveIpv4(const QString& host) override {
    return host == "recorder.test" ? QStringLiteral("127.0.0.1") : QString();
  }
};

// What the registered connection callbacks saw.
struct CallbackLog {
  std::mutex mutex;
  std::vector<int> lostLogins;
  std::vector<std::pair<int, int>> messages;  // (login, type)
  std::vector<int32_t> alarmChannels;

  static void onLost(int32_t zero, int32_t login, void* user) {
    auto* self = static_cast<CallbackLog*>(user);
    std::lock_guard<std::mutex> lock(self->mutex);
    if (zero == 0) self->lostLogins.push_back(login);
  }
  static void onMessage(int32_t login, int32_t type, int32_t, const char* buffer, uint32_t length,
                        void* user) {
    auto* self = static_cast<CallbackLog*>(user);
    std::lock_guard<std::mutex> lock(self->mutex);
    self->messages.emplace_back(login, type);
    if (type != 11 && buffer && length >= sizeof(SdkAlarmInfo)) {
      SdkAlarmInfo info;
      std::memcpy(&info, buffer, sizeof info);
      self->alarmChannels.push_back(info.channel);
    }
  }
  size_t lostCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return lostLogins.size();
  }
  size_t messageCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return messages.size();
  }
};

class JorixDeviceSim : public DeviceTest {
 protected:
  void TearDown() override {
    // Logins and streams end before the simulator goes away.
    ReleaseSocketInterFace(0, 0);
    sim.stop();
    DeviceTest::TearDown();
  }

  void startSim(std::vector<std::string> extra = {}) {
    kelmtest::DeviceSim::Options options;
    options.extraArgs = std::move(extra);
    std::string error;
    ASSERT_TRUE(sim.start(options, &error)) << error;
  }

  // config.ini with the registry of the simulator and a language.
  void configure(const QString& language = {}) {
    QString text = QStringLiteral("[SeverSet]\nSeverIp=127.0.0.1:%1\n").arg(sim.registryPort());
    if (!language.isEmpty()) text += QStringLiteral("[Local]\nLanguage=%1\n").arg(language);
    writeConfig(text);
  }

  Kelm_DeviceInfo device(int loginType, const char* address = "127.0.0.1") {
    Kelm_DeviceInfo d;
    std::memset(&d, 0, sizeof d);
    std::strncpy(d.Address, address, sizeof d.Address - 1);
    std::strncpy(d.UserName, "admin", sizeof d.UserName - 1);
    std::strncpy(d.CloudID, sim.serial(1).c_str(), sizeof d.CloudID - 1);
    d.Port = sim.devicePort(1);
    d.LoginType = loginType;
    d.OemStatus = &oem;
    return d;
  }

  kelmtest::DeviceSim sim;
  OemDeviceStatusInfo oem{};
};

}  // namespace

TEST_F(JorixDeviceSim, LoginByEachTypeFillsTheRecord) {
  startSim();
  configure();
  CJorixConnect::setHostResolver(std::make_shared<NameToLoopback>());
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  ASSERT_NE(conn, nullptr);
  const struct {
    const char* what;
    int type;
    const char* address;
  } cases[] = {{"address", 0, "127.0.0.1"},
               {"host name", 0, "recorder.test"},
               {"IPv6 loopback", 5, "::1"},
               {"cloud serial", 2, "unused"},
               {"UID", 4, "unused"}};
  for (const auto& c : cases) {
    Kelm_DeviceInfo d = device(c.type, c.address);
    Kelm_DeviceInfo result = d;
    std::memset(result.CloudID, 0, sizeof result.CloudID);
    std::memset(&oem, 0, sizeof oem);
    const int32_t login = conn->ConnectDevice(d, &result);
    ASSERT_GT(login, 0) << c.what;
    EXPECT_EQ(result.LoginResult, 1) << c.what;
    EXPECT_EQ(result.LoginFlag, 1) << c.what;
    EXPECT_EQ(result.AnalogChan, 4) << c.what;
    EXPECT_EQ(result.DigitalChan, 0) << c.what;
    EXPECT_EQ(result.AlarmInputChan, 4) << c.what;
    EXPECT_EQ(result.AlarmChan, 1) << c.what;
    EXPECT_STREQ(result.CloudID, sim.serial(1).c_str()) << c.what;
    EXPECT_STREQ(result.DeviceText, "devicesim") << c.what;
    EXPECT_STREQ(oem.Version, "V5.00.R02.SIM") << c.what;
    EXPECT_STREQ(result.Address, d.Address) << "a resolved address is not written back";
    EXPECT_TRUE(conn->DisconnectDevice(login)) << c.what;
  }
  const QString log = readDeviceLog();
  EXPECT_TRUE(log.contains("login succeed")) << log.toStdString();
  EXPECT_TRUE(log.contains("-->login type = cloud sn")) << log.toStdString();
  EXPECT_FALSE(log.contains("secret"));
}

TEST_F(JorixDeviceSim, RelayedCloudLoginClearsTheConnectionPathWord) {
  startSim({"--relay"});
  configure();
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  Kelm_DeviceInfo d = device(2);
  Kelm_DeviceInfo result = d;
  const int32_t login = conn->ConnectDevice(d, &result);
  ASSERT_GT(login, 0);
  EXPECT_EQ(result.LoginFlag, 0);
  // The same device by address takes the direct path.
  d = device(0);
  result = d;
  const int32_t direct = conn->ConnectDevice(d, &result);
  ASSERT_GT(direct, 0);
  EXPECT_EQ(result.LoginFlag, 1);
}

TEST_F(JorixDeviceSim, RefusedLoginsGiveTheMappedCode) {
  startSim();
  configure();
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  const struct {
    const char* mode;
    int code;
  } cases[] = {{"password", -7}, {"user", -8}, {"locked", -27}, {"blacklist", -28}};
  for (const auto& c : cases) {
    ASSERT_TRUE(sim.refuse(1, c.mode));
    Kelm_DeviceInfo d = device(0);
    Kelm_DeviceInfo result = d;
    EXPECT_EQ(conn->ConnectDevice(d, &result), c.code) << c.mode;
    EXPECT_EQ(result.LoginResult, c.code) << c.mode;
  }
  ASSERT_TRUE(sim.refuse(1, "none"));
  Kelm_DeviceInfo d = device(0);
  EXPECT_GT(conn->ConnectDevice(d, &d), 0);
}

TEST_F(JorixDeviceSim, TooManyChannelsIsRefusedAndLoggedOut) {
  startSim({"--analog", "100", "--digital", "40"});
  configure();
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  Kelm_DeviceInfo d = device(0);
  Kelm_DeviceInfo result = d;
  EXPECT_EQ(conn->ConnectDevice(d, &result), -25);
  EXPECT_EQ(result.LoginResult, -25);
  EXPECT_EQ(result.AnalogChan, 0);
  EXPECT_EQ(result.DigitalChan, 0);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.sessions(1) == 0; }));
  EXPECT_EQ(sim.received(1)["logins"].size(), 1u);
}

TEST_F(JorixDeviceSim, LanguageCodeIsSentAfterLogin) {
  startSim();
  const struct {
    const char* name;
    int code;
  } cases[] = {{"Portugues(Br)", 23}, {"German", 8}, {"Klingon", 0}, {"", 0}};
  for (const auto& c : cases) {
    configure(c.name);
    ISocketInterFace* conn = GetSocketInterFace(0, 0);
    ASSERT_TRUE(sim.clearReceived(1));
    Kelm_DeviceInfo d = device(0);
    const int32_t login = conn->ConnectDevice(d, &d);
    ASSERT_GT(login, 0) << c.name;
    EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["language"].isInt(); })) << c.name;
    EXPECT_EQ(sim.received(1)["language"].asInt(), c.code) << c.name;
    conn->DisconnectDevice(login);
  }
}

TEST_F(JorixDeviceSim, LiveFramesDecodeToPicturesOfTheAnnouncedSize) {
  startSim();
  configure();
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  Kelm_DeviceInfo d = device(0);
  const int32_t login = conn->ConnectDevice(d, &d);
  ASSERT_GT(login, 0);

  StreamCollector collector;
  int error = 1;
  const int32_t play = conn->ConnectChanel(login, 0, 0, 0, &error, &StreamCollector::onData, &collector);
  ASSERT_GT(play, 0);
  EXPECT_EQ(error, 1) << "no error written on success";
  ASSERT_TRUE(
      kelmtest::waitUntil([&] { return collector.stats().video >= 30 && collector.stats().keys >= 1; }));
  EXPECT_TRUE(conn->DisconnectChanel(play, 0, 0));
  const int callsAtStop = collector.calls();

  const auto s = collector.stats();
  EXPECT_EQ(s.malformed, 0);
  EXPECT_EQ(s.width, 352u);
  EXPECT_EQ(s.height, 288u);
  EXPECT_EQ(s.fps, 25u);
  EXPECT_EQ(s.codec, framehead::VideoCodec::H264);
  EXPECT_GT(s.audio, 0);
  const auto payloads = collector.videoPayloads();
  const kelmtest::DecodeSummary decoded = kelmtest::decodeAll(s.codec, payloads);
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.pictures, int(payloads.size()));
  EXPECT_EQ(decoded.width, 352);
  EXPECT_EQ(decoded.height, 288);

  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.streams(1) == 0; }));
  EXPECT_EQ(collector.calls(), callsAtStop) << "no data after DisconnectChanel";
  EXPECT_TRUE(readDeviceLog().contains("Start RealPlay OK"));

  // A channel the device does not have fails with the SDK's code.
  const int32_t bad = conn->ConnectChanel(login, 60, 0, 0, &error, &StreamCollector::onData, &collector);
  EXPECT_LE(bad, 0);
  EXPECT_LT(error, 0);
  EXPECT_TRUE(readDeviceLog().contains("Start RealPlay Error"));
}

TEST_F(JorixDeviceSim, DroppedDeviceReportsTheLostLogin) {
  startSim();
  configure();
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  CallbackLog log;
  conn->SetCallBack(1, toGenericCallback(&CallbackLog::onLost), &log);
  Kelm_DeviceInfo d = device(0);
  const int32_t login = conn->ConnectDevice(d, &d);
  ASSERT_GT(login, 0);
  ASSERT_TRUE(sim.drop(1));
  ASSERT_TRUE(kelmtest::waitUntil([&] { return log.lostCount() >= 1; }));
  std::lock_guard<std::mutex> lock(log.mutex);
  EXPECT_EQ(log.lostLogins.front(), login);
}

TEST_F(JorixDeviceSim, PushedAlarmsArriveWithTheirAlarmType) {
  startSim();
  configure();
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  CallbackLog log;
  conn->SetCallBack(0, toGenericCallback(&CallbackLog::onMessage), &log);
  Kelm_DeviceInfo d = device(0);
  const int32_t login = conn->ConnectDevice(d, &d);
  ASSERT_GT(login, 0);
  ASSERT_TRUE(conn->SetupAlarmChan(login, true));
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["alarmSubscriptions"].asInt() >= 1; }));

  const int events[][2] = {
      {KESTO_ALARM_MOTION, 2}, {KESTO_ALARM_VIDEO_LOSS, 0}, {KESTO_ALARM_HUMAN, 8}, {7, 12}};
  for (const auto& e : events) sim.pushAlarm(1, 2, e[0]);
  ASSERT_TRUE(sim.pushNotice(1, "disk check done"));
  ASSERT_TRUE(kelmtest::waitUntil([&] { return log.messageCount() >= 5; }));
  std::lock_guard<std::mutex> lock(log.mutex);
  ASSERT_EQ(log.messages.size(), 5u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(log.messages[i].first, login);
    EXPECT_EQ(log.messages[i].second, events[i][1]) << "event " << events[i][0];
    EXPECT_EQ(log.alarmChannels[i], 2);
  }
  EXPECT_EQ(log.messages[4].second, 11);
}

TEST_F(JorixDeviceSim, LoginFailuresFromTheDeviceGiveEngineCodes) {
  startSim();
  configure();
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  // Connection failures and time-outs are tried again (twice in all).
  const struct {
    int sdk, engine, attempts;
  } cases[] = {{-11306, -3, 1}, {-11307, -3, 2},  {-11303, -27, 1}, {-11318, -7, 1},
               {-10005, -4, 2}, {-11300, -15, 1}, {-99999, 0, 1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(sim.fail(1, c.sdk, "login", c.attempts));
    Kelm_DeviceInfo d = device(0);
    Kelm_DeviceInfo result = d;
    EXPECT_EQ(conn->ConnectDevice(d, &result), c.engine) << c.sdk;
    EXPECT_EQ(result.LoginResult, c.engine) << c.sdk;
  }
  const QString log = readDeviceLog();
  EXPECT_TRUE(log.contains("error=-11303, login failed")) << log.toStdString();
}

// A capability record the device refuses, or answers with 57 of its 229
// bytes, is not read: the login is refused and its session closed.
TEST_F(JorixDeviceSim, UnreadableCapabilitiesRefuseTheLoginAndLogOut) {
  startSim();
  configure();
  ISocketInterFace* conn = GetSocketInterFace(0, 0);
  const struct {
    const char* what;
    std::function<bool()> arrange;
  } cases[] = {
      {"a refused read", [&] { return sim.fail(1, -11001, "getconfig"); }},
      {"a short record", [&] { return sim.shortAnswer(1, KESTO_CMD_SYSTEM_FUNCTION, 57); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.arrange());
    Kelm_DeviceInfo d = device(0);
    Kelm_DeviceInfo result = d;
    EXPECT_EQ(conn->ConnectDevice(d, &result), -25);
    EXPECT_EQ(result.LoginResult, -25);
    EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.sessions(1) == 0; }));
    // The next login reads them and succeeds.
    result = d;
    const int32_t handle = conn->ConnectDevice(d, &result);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(result.LoginResult, 1);
    if (handle > 0) conn->DisconnectDevice(handle);
    EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.sessions(1) == 0; }));
  }
}
