// Logins against devicesim: the device information, every refusal the device
// can give as the SDK's code, IPv6, and logins by serial through the registry.
#include <chrono>

#include "SdkTestBase.h"
#include "vornet/Socket.h"

namespace {

class KestoLogin : public SdkTestBase {
 protected:
  kelmtest::DeviceSim::Options simOptions() override {
    kelmtest::DeviceSim::Options o;
    o.devices = 2;
    o.extraArgs = {"--user", "admin:secret", "--user", "guest1:pw", "--analog", "8", "--alarm-in", "2"};
    return o;
  }
};

TEST_F(KestoLogin, SucceedsAndReportsTheDevice) {
  SdkDeviceInfo info{};
  int error = -1;
  int32_t h = login(1, "admin", "secret", &info, &error);
  ASSERT_GT(h, 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(KESTO_GetLastError(), 0);
  EXPECT_EQ(std::string(info.serialNumber), sim.serial(1));
  EXPECT_EQ(info.analogChannels, 8);
  EXPECT_EQ(info.digitalChannels, 0);
  EXPECT_EQ(info.alarmInputs, 2);
  EXPECT_EQ(info.alarmOutputs, 1);
  EXPECT_STRNE(info.softwareVersion, "");
  ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.sessions(1) == 1; }));
  EXPECT_EQ(KESTO_Logout(h), 1);
  EXPECT_TRUE(kelmtest::waitUntil([&] { return sim.sessions(1) == 0; }));
  // A logout is not a lost connection: a later login's loss is the first report.
  int32_t other = login(1, "admin", "secret");
  ASSERT_GT(other, 0);
  ASSERT_TRUE(sim.drop(1));
  ASSERT_TRUE(kelmtest::waitUntil([&] { return !disconnects().empty(); }));
  EXPECT_EQ(disconnects().front().login, other);
  // The handle is gone after the logout.
  EXPECT_EQ(KESTO_Logout(h), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_INVALID_HANDLE);
}

TEST_F(KestoLogin, RefusalsArriveAsTheirSdkCodes) {
  // The engine maps these: -11301 -> -7, -11302 -> -8, -11303 -> -27,
  // -11304 -> -28, -10005 -> -4, -11307 -> -3.
  struct Case {
    const char* name;
    const char* simCommand;  // applied to device 2 before the login
    const char* user;
    const char* password;
    int expected;
  } cases[] = {
      {"wrong password", nullptr, "admin", "wrong", KESTO_ERR_PASSWORD},
      {"unknown user", nullptr, "nobody", "secret", KESTO_ERR_NO_USER},
      {"locked", "refuse 2 locked", "admin", "secret", KESTO_ERR_USER_LOCKED},
      {"black list", "refuse 2 blacklist", "admin", "secret", KESTO_ERR_BLACKLIST},
      {"no answer", "refuse 2 timeout", "admin", "secret", KESTO_ERR_TIMEOUT},
      {"silent device", "silent 2 on", "admin", "secret", KESTO_ERR_TIMEOUT},
      {"offline", "offline 2 on", "admin", "secret", KESTO_ERR_CONNECT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.simCommand) { ASSERT_TRUE(sim.ok(c.simCommand)); }
    int error = 0;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(login(2, c.user, c.password, nullptr, &error), 0);
    EXPECT_EQ(error, c.expected);
    EXPECT_EQ(KESTO_GetLastError(), c.expected);
    // Every failure comes within the connect time-out, never later.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kConnectTimeoutMs + 1000));
    for (const char* reset : {"refuse 2 none", "silent 2 off", "offline 2 off"}) ASSERT_TRUE(sim.ok(reset));
  }
  // Device 1 was never touched.
  EXPECT_GT(login(1, "admin", "secret"), 0);
}

TEST_F(KestoLogin, RepeatedWrongPasswordsLockTheUser) {
  for (int i = 0; i < 3; ++i) {
    int error = 0;
    EXPECT_EQ(login(1, "guest1", "bad", nullptr, &error), 0);
    EXPECT_EQ(error, KESTO_ERR_PASSWORD);
  }
  int error = 0;
  EXPECT_EQ(login(1, "guest1", "pw", nullptr, &error), 0);
  EXPECT_EQ(error, KESTO_ERR_USER_LOCKED);
  // Another user is not affected.
  EXPECT_GT(login(1, "admin", "secret"), 0);
  Json::Value logins = sim.received(1)["logins"];
  ASSERT_EQ(logins.size(), 5u);
  EXPECT_EQ(logins[3]["result"].asInt(), KESTO_ERR_USER_LOCKED);
}

TEST_F(KestoLogin, RetriesOnlyWhatMayPass) {
  // Two tries against an offline device: both fail with the connection error.
  ASSERT_TRUE(sim.offline(1, true));
  ASSERT_NE(KESTO_SetConnectSettings(500, 2), 0);
  int error = 0;
  EXPECT_EQ(login(1, "admin", "secret", nullptr, &error), 0);
  EXPECT_EQ(error, KESTO_ERR_CONNECT);
  ASSERT_TRUE(sim.offline(1, false));
  EXPECT_GT(login(1, "admin", "secret"), 0);
  EXPECT_EQ(KESTO_SetConnectSettings(0, 1), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_PARAM);
}

TEST_F(KestoLogin, IPv6Loopback) {
  if (!vornet::Socket::listenOn("::1", 0).valid()) GTEST_SKIP() << "no IPv6 loopback on this machine";
  SdkDeviceInfo info{};
  int error = 0;
  int32_t h = KESTO_Login("::1", sim.devicePort(1), "admin", "secret", &info, &error, KESTO_LOGIN_DIRECT);
  ASSERT_GT(h, 0) << error;
  EXPECT_EQ(std::string(info.serialNumber), sim.serial(1));
}

TEST_F(KestoLogin, BySerialThroughTheRegistry) {
  std::string registry = "127.0.0.1:" + std::to_string(sim.registryPort());
  ASSERT_NE(KESTO_SetP2PServer(0, registry.c_str(), 0), 0);
  SdkDeviceInfo info{};
  int error = 0;
  int32_t h =
      KESTO_Login(sim.serial(2).c_str(), 0, "admin", "secret", &info, &error, KESTO_LOGIN_CLOUD_SERIAL);
  ASSERT_GT(h, 0) << error;
  EXPECT_EQ(KESTO_GetLastError(), 0);  // direct path, not the relay
  EXPECT_EQ(std::string(info.serialNumber), sim.serial(2));
  EXPECT_GT(KESTO_Login(sim.serial(1).c_str(), 0, "admin", "secret", &info, &error, KESTO_LOGIN_UID), 0);

  EXPECT_EQ(KESTO_Login("NO-SUCH-SERIAL", 0, "admin", "secret", &info, &error, KESTO_LOGIN_CLOUD_SERIAL), 0);
  EXPECT_EQ(error, KESTO_ERR_DEVICE_OFFLINE);
  ASSERT_TRUE(sim.offline(2, true));
  EXPECT_EQ(KESTO_Login(sim.serial(2).c_str(), 0, "admin", "secret", &info, &error, KESTO_LOGIN_CLOUD_SERIAL),
            0);
  EXPECT_EQ(error, KESTO_ERR_DEVICE_OFFLINE);
}

class KestoRelayLogin : public SdkTestBase {
 protected:
  kelmtest::DeviceSim::Options simOptions() override {
    kelmtest::DeviceSim::Options o;
    o.extraArgs = {"--relay"};
    return o;
  }
};

TEST_F(KestoRelayLogin, ReportsTheRelayPathAfterSuccess) {
  ASSERT_NE(KESTO_SetP2PServer(0, "127.0.0.1", sim.registryPort()), 0);
  int error = 0;
  SdkDeviceInfo info{};
  ASSERT_GT(KESTO_Login(sim.serial(1).c_str(), 0, "admin", "", &info, &error, KESTO_LOGIN_CLOUD_SERIAL), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_RELAY_PATH);
  // A direct login to the same device is no relay.
  EXPECT_GT(login(1), 0);
  EXPECT_EQ(KESTO_GetLastError(), 0);
}

TEST(KestoSdkState, CallsBeforeInitFailCleanly) {
  SdkDeviceInfo info{};
  int error = 0;
  EXPECT_EQ(KESTO_Login("127.0.0.1", 1, "a", "b", &info, &error, 0), 0);
  EXPECT_EQ(error, KESTO_ERR_NOT_INITIALISED);
  EXPECT_EQ(KESTO_Logout(1), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_NOT_INITIALISED);
  KESTO_Cleanup();  // harmless without init
  ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
  EXPECT_EQ(KESTO_Login(nullptr, 1, "a", "b", &info, &error, 0), 0);
  EXPECT_EQ(error, KESTO_ERR_PARAM);
  KESTO_Cleanup();
}

}  // namespace
