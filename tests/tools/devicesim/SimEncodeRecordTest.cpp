// A simulated device's encode record: every channel's two streams hold
// values the record's own lists offer, with the bit rate the library
// proposes for them; a digital channel's settings sit in its own entry;
// the status copies follow the sources as they are at the read, also in a
// record the client saved; a camera chooses its profile per channel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ConfigStore.h"
#include "WaitFor.h"
#include "config/EncodeDefaults.h"
#include "config/JsonExchange.h"
#include "tessel/StreamBitRate.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"

using namespace devicesim;

namespace {

constexpr size_t kEncodeBytes = 3917164;
constexpr size_t kMainCodecs = 0x3BC524;
constexpr size_t kMainResolutions = 0x3BC424;
constexpr size_t kExtraResolutions = 0x3BC4A4;
constexpr size_t kMaxFpsMain = 0x20;
constexpr size_t kProfileSelectable = 0x06;
constexpr size_t kProfileValue = 0x3BBA78;

int32_t wordAt(const std::vector<uint8_t>& r, size_t at) {
  int32_t v = 0;
  if (at + 4 <= r.size()) std::memcpy(&v, r.data() + at, 4);
  return v;
}

std::string statusOf(const std::vector<uint8_t>& r, int d) {
  const size_t at =
      config::encode::kStatusBase + size_t(d) * config::encode::kStatusStride + config::encode::kStatusText;
  return std::string(reinterpret_cast<const char*>(r.data() + at));
}

std::vector<uint8_t> read(ConfigStore& store, int channel) {
  std::vector<uint8_t> r;
  EXPECT_EQ(store.get(TESSEL_CMD_ENCODE, channel, 0, r), KESTO_OK);
  EXPECT_EQ(r.size(), kEncodeBytes);
  return r;
}

DeviceProfile hybrid() {
  DeviceProfile p;
  p.deviceType = 3;
  p.analog = 4;
  p.digital = 4;
  p.alarmIn = 0;
  p.alarmOut = 2;
  p.capabilityProfile = "recorder";
  return p;
}

}  // namespace

TEST(SimEncodeRecord, EveryChannelsStreamsAreOfferedValuesWithTheProposedBitRate) {
  ConfigStore store(hybrid());
  const std::vector<uint8_t> r = read(store, 0);
  const auto& record = *reinterpret_cast<const ENCODE_CONFIG_INFO*>(r.data());
  for (int channel = 0; channel < 8; ++channel) {
    for (int stream : {0, 1}) {
      SCOPED_TRACE("channel " + std::to_string(channel) + " stream " + std::to_string(stream));
      const auto format = tessel::streamFormat(record, channel, stream);
      ASSERT_TRUE(format);
      EXPECT_NE(wordAt(r, kMainCodecs + size_t(format->compression) * 4), 0);
      EXPECT_NE(wordAt(r, (stream ? kExtraResolutions : kMainResolutions) + size_t(format->resolution) * 4),
                0);
      EXPECT_GE(format->frameRate, 1);
      EXPECT_LE(format->frameRate, wordAt(r, kMaxFpsMain));
      EXPECT_GE(format->iFrameInterval, 1);
      EXPECT_LE(format->iFrameInterval, 12);
      int32_t block[32] = {};
      EXPECT_EQ(tessel::evaluateBitRates(record, channel, *format, block), format->bitRate);
    }
  }
}

TEST(SimEncodeRecord, StatusCopiesFollowTheSourcesAlsoInASavedRecord) {
  ConfigStore store(hybrid());
  std::vector<uint8_t> r = read(store, 0);
  for (int d = 0; d < 4; ++d) EXPECT_EQ(statusOf(r, d), "Connected") << d;
  ASSERT_TRUE(store.setSourceOnline(1, false));
  r = read(store, 0);
  EXPECT_EQ(statusOf(r, 1), "Offline");
  EXPECT_EQ(statusOf(r, 2), "Connected");
  // A saved record holds what the client sent, but not the sources' states.
  r[0x3BC420] = 14;
  ASSERT_EQ(store.set(TESSEL_CMD_ENCODE, 0, r), KESTO_OK);
  ASSERT_TRUE(store.setSourceOnline(1, true));
  ASSERT_TRUE(store.setSourceOnline(3, false));
  r = read(store, 0);
  EXPECT_EQ(r[0x3BC420], 14);
  EXPECT_EQ(statusOf(r, 1), "Connected");
  EXPECT_EQ(statusOf(r, 3), "Offline");
}

TEST(SimEncodeRecord, ACameraRebootDropsItsChannelsSourceAndBringsItBack) {
  ConfigStore store(hybrid());
  Json::Value reboot;
  reboot["Command"] = "RebootDev";
  // Channel 6 is the third digital one; an analog channel has no camera to drop.
  config::onJsonSet(store, "OPIPCControl", 1, reboot);
  config::onJsonSet(store, "OPIPCControl", 6, reboot);
  std::vector<uint8_t> r = read(store, 0);
  EXPECT_EQ(statusOf(r, 2), "Offline");
  EXPECT_EQ(statusOf(r, 1), "Connected");
  // Another command leaves the source alone.
  Json::Value other;
  other["Command"] = "Status";
  config::onJsonSet(store, "OPIPCControl", 7, other);
  EXPECT_EQ(statusOf(read(store, 0), 3), "Connected");
  EXPECT_TRUE(kelmtest::waitFor([&] { return statusOf(read(store, 0), 2) == "Connected"; }));
}

TEST(SimEncodeRecord, ACameraChoosesItsProfilePerChannelAndARecorderByMask) {
  DeviceProfile camera;
  camera.deviceType = 2;
  camera.analog = 1;
  camera.capabilityProfile = "camera";
  ConfigStore cameraStore(camera);
  std::vector<uint8_t> r = read(cameraStore, 0);
  EXPECT_EQ(r[kProfileSelectable], 1);
  EXPECT_EQ(wordAt(r, kProfileValue), 40);
  // A device without digital channels has no status copy that says connected.
  EXPECT_EQ(statusOf(r, 0), "");
  ConfigStore recorderStore(DeviceProfile{});
  r = read(recorderStore, -1);
  EXPECT_EQ(r[kProfileSelectable], 0);
  EXPECT_EQ(wordAt(r, 0x3BC074), 7);
}
