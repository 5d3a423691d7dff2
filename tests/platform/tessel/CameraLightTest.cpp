// CAMERA_LIGHT_CONFIG assembled from the four mode-list abilities and the
// white-light ability, and its light written through the white-light ability.
#include <gtest/gtest.h>

#include <cstring>

#include "FakeConfigDevice.h"
#include "JsonTestHelpers.h"
#include "tessel/TesselApi.h"

using namespace tesseltest;

namespace {

constexpr int32_t kDevice = 4301;
constexpr int32_t kChannel = 2;

Bytes flagList(std::initializer_list<uint8_t> flags) {
  FlagListRecord r{};
  size_t i = 0;
  for (uint8_t f : flags) r.flags[i++] = f;
  return bytesOf(r);
}

WhiteLightRecord sampleLight() {
  WhiteLightRecord light{};
  std::strcpy(light.workMode, "Timing");
  light.duration = 45;
  light.level = 2;
  light.periodEnabled = 1;
  light.startHour = 18;
  light.endHour = 6;
  return light;
}

class CameraLight : public testing::Test {
 protected:
  FakeConfigDevice device{kDevice};
};

}  // namespace

TEST_F(CameraLight, ReadingTakesTheListFlagsOfItsChannelAndTheLight) {
  device.abilities[{TESSEL_ABILITY_DOUBLE_LIGHT_BOX_CAMERA, kChannel}] = flagList({1, 1, 0});
  device.abilities[{TESSEL_ABILITY_CAMERA_WHITE_LIGHT, kChannel}] = flagList({0, 0, 1});
  device.abilities[{TESSEL_ABILITY_DOUBLE_LIGHT_BULB, kChannel}] = flagList({0, 0, 0});
  // No answer for the music bulb list: the device does not know it.
  device.abilities[{TESSEL_ABILITY_WHITE_LIGHT_GET, kChannel}] = bytesOf(sampleLight());
  CAMERA_LIGHT_CONFIG r;
  std::memset(&r, 0x77, sizeof r);
  ASSERT_EQ(Tessel_GetCameraLightInfo(&r, kChannel, kDevice), TESSEL_OK);
  EXPECT_EQ(r.listFlags[0], 0);
  EXPECT_EQ(r.listFlags[1], 1);
  EXPECT_EQ(r.listFlags[2], 0);
  EXPECT_EQ(r.listFlags[3], 0);
  EXPECT_EQ(bytesOf(r.light), bytesOf(sampleLight()));
  for (const auto& call : device.calls) {
    EXPECT_EQ(call.channel, kChannel);
    EXPECT_EQ(call.size, call.command == TESSEL_ABILITY_WHITE_LIGHT_GET ? 100u : 208u);
  }
}

TEST_F(CameraLight, TheWholeDeviceReadsTheFlagsOfChannelZero) {
  device.abilities[{TESSEL_ABILITY_MUSIC_LIGHT_BULB, -1}] = flagList({1, 0});
  device.abilities[{TESSEL_ABILITY_WHITE_LIGHT_GET, -1}] = bytesOf(sampleLight());
  CAMERA_LIGHT_CONFIG r{};
  ASSERT_EQ(Tessel_GetCameraLightInfo(&r, -1, kDevice), TESSEL_OK);
  EXPECT_EQ(r.listFlags[3], 1);
  // A channel beyond the flag lists offers no list.
  device.abilities[{TESSEL_ABILITY_MUSIC_LIGHT_BULB, 70}] = flagList({1, 1});
  device.abilities[{TESSEL_ABILITY_WHITE_LIGHT_GET, 70}] = bytesOf(sampleLight());
  ASSERT_EQ(Tessel_GetCameraLightInfo(&r, 70, kDevice), TESSEL_OK);
  EXPECT_EQ(r.listFlags[3], 0);
}

TEST_F(CameraLight, AFailedLightReadFailsTheRecord) {
  device.failures[TESSEL_ABILITY_WHITE_LIGHT_GET] = -1;
  CAMERA_LIGHT_CONFIG r{};
  EXPECT_EQ(Tessel_GetCameraLightInfo(&r, 0, kDevice), -1);
  device.failures[TESSEL_ABILITY_WHITE_LIGHT_GET] = 0;
  EXPECT_EQ(Tessel_GetCameraLightInfo(&r, 0, kDevice), TESSEL_ERR_REFUSED);
  EXPECT_EQ(Tessel_GetCameraLightInfo(nullptr, 0, kDevice), TESSEL_ERR_PARAM);
}

TEST_F(CameraLight, SavingSendsExactlyTheLightAndReadsBackUnchanged) {
  CAMERA_LIGHT_CONFIG r{};
  r.listFlags[1] = 1;
  r.light = sampleLight();
  ASSERT_EQ(Tessel_SaveCameraLightInfo(&r, kChannel, kDevice), TESSEL_OK);
  ASSERT_EQ(device.calls.size(), 1u);
  EXPECT_EQ(device.calls[0].command, uint32_t(TESSEL_ABILITY_WHITE_LIGHT_SET));
  EXPECT_EQ(device.calls[0].size, 100u);
  EXPECT_EQ(device.calls[0].channel, kChannel);
  device.abilities[{TESSEL_ABILITY_CAMERA_WHITE_LIGHT, kChannel}] = flagList({0, 0, 1});
  CAMERA_LIGHT_CONFIG back{};
  ASSERT_EQ(Tessel_GetCameraLightInfo(&back, kChannel, kDevice), TESSEL_OK);
  EXPECT_EQ(bytesOf(back), bytesOf(r));

  device.failures[TESSEL_ABILITY_WHITE_LIGHT_SET] = -11200;
  EXPECT_EQ(Tessel_SaveCameraLightInfo(&r, kChannel, kDevice), -11200);
  EXPECT_EQ(Tessel_SaveCameraLightInfo(nullptr, kChannel, kDevice), TESSEL_ERR_PARAM);
}
