// Login with the WS-UsernameToken digest, what the login learns, and refusals.
#include <cstring>

#include "CamlexTestBase.h"

namespace {

class CamlexLoginTest : public CamlexTestBase {};

TEST_F(CamlexLoginTest, LogsInAndReportsTheDevice) {
  int error = -1;
  const int32_t handle = login(kPassword, &error);
  ASSERT_GT(handle, 0) << "error " << error;
  EXPECT_EQ(error, 0);

  CamlexDeviceInfo info{};
  ASSERT_GT(CAMLEX_GetDeviceConfig(handle, CAMLEX_CFG_DEVICE_INFO, -1, &info, sizeof(info)), 0);
  const onvifsim::SimConfig& c = camera->config();
  EXPECT_STREQ(info.serialNumber, c.serialNumber.c_str());
  EXPECT_STREQ(info.manufacturer, c.manufacturer.c_str());
  EXPECT_STREQ(info.model, c.model.c_str());
  EXPECT_STREQ(info.firmwareVersion, c.firmwareVersion.c_str());
  EXPECT_STREQ(info.hardwareId, c.hardwareId.c_str());
  EXPECT_EQ(info.videoSources, 1);
  EXPECT_EQ(info.deviceKind, CAMLEX_DEVICE_CAMERA);

  CamlexDeviceAbility ability{};
  ASSERT_GT(
      CAMLEX_QueryDevice(handle, CAMLEX_QUERY_ABILITY, -1, &ability, sizeof(ability), CAMLEX_ABILITY_VERSION),
      0);
  EXPECT_EQ(ability.alarmOutputs, c.relayOutputs);
  EXPECT_EQ(ability.alarmInputs, c.digitalInputs);
  EXPECT_EQ(ability.mediaProfiles, 2);
  EXPECT_EQ(ability.ptz, 1);
  EXPECT_EQ(ability.events, 1);
  // The word the engine reads for the alarm-output count.
  int32_t word28 = 0;
  std::memcpy(&word28, reinterpret_cast<const char*>(&ability) + 28, 4);
  EXPECT_EQ(word28, c.relayOutputs);

  auto table = std::make_unique<CamlexChannelTable>();
  ASSERT_GT(CAMLEX_GetDeviceConfig(handle, CAMLEX_CFG_CHANNEL_TABLE, -1, table.get(), sizeof(*table)), 0);
  EXPECT_EQ(table->count, 1);
  EXPECT_EQ(table->layouts[0].digital[0], 1);
  int32_t index = -1;
  ASSERT_GT(CAMLEX_GetDeviceConfig(handle, CAMLEX_CFG_CHANNEL_LAYOUT_INDEX, -1, &index, sizeof(index)), 0);
  EXPECT_EQ(index, 0);

  EXPECT_GT(CAMLEX_Logout(handle), 0);
  EXPECT_EQ(CAMLEX_GetDeviceConfig(handle, CAMLEX_CFG_DEVICE_INFO, -1, &info, sizeof(info)), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_INVALID_HANDLE);
}

TEST_F(CamlexLoginTest, WrongPasswordOrUserIsRefused) {
  for (const auto& [user, password] : {std::pair{kUser, "wrong"}, std::pair{"nobody", kPassword}}) {
    int error = 0;
    EXPECT_EQ(login(password, &error, user), 0);
    EXPECT_EQ(error, CAMLEX_ERR_PASSWORD);
    EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PASSWORD);
  }
  EXPECT_GE(camera->received().authFailures(), 2);
  // The right password still works afterwards.
  EXPECT_GT(login(), 0);
}

TEST_F(CamlexLoginTest, HostNamesWork) {
  EXPECT_GT(CAMLEX_Login("localhost", camera->httpPort(), kUser, kPassword, 0, 0, 0, nullptr), 0)
      << CAMLEX_GetLastError();
}

TEST_F(CamlexLoginTest, ClosedPortIsOffline) {
  const uint16_t port = camera->httpPort();
  camera->stop();
  int error = 0;
  EXPECT_EQ(CAMLEX_Login("127.0.0.1", port, kUser, kPassword, 0, 0, 0, &error), 0);
  EXPECT_EQ(error, CAMLEX_ERR_DEVICE_OFFLINE);
}

TEST_F(CamlexLoginTest, BadArgumentsAndSmallBuffersAreRefused) {
  int error = 0;
  EXPECT_EQ(CAMLEX_Login(nullptr, 80, kUser, kPassword, 0, 0, 0, &error), 0);
  EXPECT_EQ(error, CAMLEX_ERR_PARAM);
  EXPECT_EQ(CAMLEX_Login("", 80, kUser, kPassword, 0, 0, 0, &error), 0);
  EXPECT_EQ(error, CAMLEX_ERR_PARAM);
  EXPECT_EQ(CAMLEX_Login("host\r\nX: y", 80, kUser, kPassword, 0, 0, 0, &error), 0);
  EXPECT_EQ(error, CAMLEX_ERR_PARAM);
  const std::string longName(300, 'a');
  EXPECT_EQ(CAMLEX_Login(longName.c_str(), 80, kUser, kPassword, 0, 0, 0, &error), 0);
  EXPECT_EQ(error, CAMLEX_ERR_PARAM);

  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  char small[100];
  EXPECT_EQ(CAMLEX_GetDeviceConfig(handle, CAMLEX_CFG_DEVICE_INFO, -1, small, sizeof(small)), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PARAM);
  EXPECT_EQ(CAMLEX_GetDeviceConfig(handle, CAMLEX_CFG_CHANNEL_TABLE, -1, small, sizeof(small)), 0);
  EXPECT_EQ(
      CAMLEX_QueryDevice(handle, CAMLEX_QUERY_ABILITY, -1, small, sizeof(small), CAMLEX_ABILITY_VERSION), 0);
  CamlexDeviceAbility ability{};
  EXPECT_EQ(CAMLEX_QueryDevice(handle, CAMLEX_QUERY_ABILITY, -1, &ability, sizeof(ability), 3), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_PARAM);
}

TEST(CamlexLifecycle, CallsBeforeInitFail) {
  int error = 0;
  EXPECT_EQ(CAMLEX_Login("127.0.0.1", 80, "a", "b", 0, 0, 0, &error), 0);
  EXPECT_EQ(error, CAMLEX_ERR_NOT_INITIALISED);
  EXPECT_EQ(CAMLEX_Logout(1), 0);
  EXPECT_EQ(CAMLEX_GetLastError(), CAMLEX_ERR_NOT_INITIALISED);
  CAMLEX_Cleanup();  // harmless without Init
}

// A device whose clock is hours off: the token's creation time follows the
// device's clock, read at login without credentials.
class CamlexSkewedClockTest : public CamlexTestBase {
  onvifsim::SimConfig cameraConfig() override {
    auto config = CamlexTestBase::cameraConfig();
    config.clockOffsetSeconds = 3 * 3600 + 17;
    config.tokenWindowSeconds = 60;
    return config;
  }
};

TEST_F(CamlexSkewedClockTest, LogsInDespiteTheOffset) { EXPECT_GT(login(), 0); }

// A device without GetCapabilities: its services come from GetServices, the
// alarm counts from the device-IO service's capabilities.
class CamlexServicesOnlyTest : public CamlexTestBase {
  onvifsim::SimConfig cameraConfig() override {
    auto config = CamlexTestBase::cameraConfig();
    config.capabilitiesSupported = false;
    config.relayOutputs = 4;
    config.digitalInputs = 3;
    return config;
  }
};

TEST_F(CamlexServicesOnlyTest, FindsTheServicesThroughGetServices) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  CamlexDeviceAbility ability{};
  ASSERT_GT(
      CAMLEX_QueryDevice(handle, CAMLEX_QUERY_ABILITY, -1, &ability, sizeof(ability), CAMLEX_ABILITY_VERSION),
      0);
  EXPECT_EQ(ability.alarmOutputs, 4);
  EXPECT_EQ(ability.alarmInputs, 3);
  EXPECT_EQ(ability.mediaProfiles, 2);
  EXPECT_EQ(ability.ptz, 1);
}

// A recorder: several video sources become digital channels.
class CamlexRecorderTest : public CamlexTestBase {
  onvifsim::SimConfig cameraConfig() override {
    auto config = CamlexTestBase::cameraConfig();
    config.sources = onvifsim::defaultSources();
    auto second = config.sources[0];
    second.token = "video_source_1";
    for (auto& p : second.profiles) p.token += "_1";
    auto third = config.sources[0];
    third.token = "video_source_2";
    for (auto& p : third.profiles) p.token += "_2";
    config.sources.push_back(second);
    config.sources.push_back(third);
    return config;
  }
};

TEST_F(CamlexRecorderTest, ReportsItsSourcesAsDigitalChannels) {
  const int32_t handle = login();
  ASSERT_GT(handle, 0);
  CamlexDeviceInfo info{};
  ASSERT_GT(CAMLEX_GetDeviceConfig(handle, CAMLEX_CFG_DEVICE_INFO, -1, &info, sizeof(info)), 0);
  EXPECT_EQ(info.deviceKind, CAMLEX_DEVICE_RECORDER);
  EXPECT_EQ(info.videoSources, 3);
  auto table = std::make_unique<CamlexChannelTable>();
  ASSERT_GT(CAMLEX_GetDeviceConfig(handle, CAMLEX_CFG_CHANNEL_TABLE, -1, table.get(), sizeof(*table)), 0);
  EXPECT_EQ(table->layouts[0].digital[0], 3);
}

}  // namespace
