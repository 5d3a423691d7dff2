// A simulated device's network records: the settings consistent (one
// subnet, distinct ports outside the device's own), the RTSP service's
// record one store with bytes 2608-3019 of the network settings both ways,
// and the capability profiles of the network page's tabs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ConfigStore.h"
#include "config/CapabilityProfiles.h"
#include "config/RecordTable.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"

using namespace devicesim;

namespace {

// Checks raw record bytes at fixed offsets in a ConfigStore made fresh for each test that needs
// one, and capability profiles by name without a store. Tests that save data then read it back
// under another command, since several commands work on one stored state: an RTSP save shows in
// the network settings, a clear zeroes one word of the push record, and a DDNS save decides the
// DDNS status. Both helpers that decode numbers take plain byte offsets, so a change of record
// layout means changing the numbers here.
constexpr uint32_t kNetCommon = TESSEL_CMD_NET_COMMON;
constexpr uint32_t kRtsp = TESSEL_CMD_NET_SERVICE_BASE + 19;
// Byte n of the RTSP record is byte 2608 + n of the network settings: its port word at 72 is the
// settings' word at 2680.
constexpr size_t kRtspAt = 2608;

// Gives 0 when the word would pass the end of the record, so an expected 0 proves something only
// once the record's size is known.
int32_t wordAt(const std::vector<uint8_t>& r, size_t at) {
  int32_t v = 0;
  if (at + 4 <= r.size()) std::memcpy(&v, r.data() + at, 4);
  return v;
}

uint32_t addressAt(const std::vector<uint8_t>& r, size_t at) {
  return uint32_t(r[at]) << 24 | uint32_t(r[at + 1]) << 16 | uint32_t(r[at + 2]) << 8 | r[at + 3];
}

std::vector<uint8_t> read(ConfigStore& store, uint32_t command) {
  std::vector<uint8_t> r;
  EXPECT_EQ(store.get(command, -1, 0, r), KESTO_OK);
  return r;
}

TEST(SimNetworkRecord, TheSettingsAreOneSubnetWithDistinctPortsTheDeviceDoesNotKeep) {
  ConfigStore store{DeviceProfile{}};
  const std::vector<uint8_t> net = read(store, kNetCommon);
  ASSERT_EQ(net.size(), 3024u);
  const uint32_t mask = addressAt(net, 76);
  // True only for a mask of leading ones. For 0xffffff00, mask - 1 differs from it in 0x1ff, which
  // shifted is 0xff and fills the zeros to 0xffffffff. 0xff00ff00 leaves a gap and fails, and so
  // does a mask of 0.
  EXPECT_EQ(((((mask - 1) ^ mask) >> 1) ^ mask), 0xffffffffu);
  for (size_t at : {80u, 320u, 324u}) EXPECT_EQ(addressAt(net, 72) & mask, addressAt(net, at) & mask) << at;
  const int32_t ports[] = {wordAt(net, 88), wordAt(net, 84), wordAt(net, 2680), wordAt(net, 552)};
  // Each port is compared with the later ones only, six pairs for the four. Ports 34568 to 34570
  // are the device's own.
  for (size_t i = 0; i < std::size(ports); ++i) {
    EXPECT_TRUE(ports[i] > 0 && ports[i] <= 65535 && (ports[i] < 34568 || ports[i] > 34570)) << ports[i];
    for (size_t j = i + 1; j < std::size(ports); ++j) EXPECT_NE(ports[i], ports[j]);
  }
  EXPECT_EQ(wordAt(net, 2680), 554);
  EXPECT_NE(net[kRtspAt], 0);
  EXPECT_NE(net[117], 0);
}

TEST(SimNetworkRecord, TheRtspRecordAndTheSettingsAreOneStoreBothWays) {
  ConfigStore store{DeviceProfile{}};
  std::vector<uint8_t> rtsp = read(store, kRtsp);
  ASSERT_EQ(rtsp.size(), config::recordSize(kRtsp));
  const std::vector<uint8_t> net = read(store, kNetCommon);
  // Compares as many bytes as the RTSP record has, which is why its size is asserted first.
  EXPECT_TRUE(std::equal(rtsp.begin(), rtsp.end(), net.begin() + kRtspAt));
  // A save of the RTSP service reads back in the settings; nothing else moves.
  rtsp[72] = 0x2b;  // port 555 at 2680
  // Low byte first: 0x022b is 2 * 256 + 43 = 555.
  rtsp[73] = 0x02;
  ASSERT_EQ(store.set(kRtsp, -1, rtsp), KESTO_OK);
  std::vector<uint8_t> after = read(store, kNetCommon);
  EXPECT_EQ(wordAt(after, 2680), 555);
  EXPECT_TRUE(std::equal(net.begin(), net.begin() + kRtspAt, after.begin()));
  // A save of the settings reads back in the RTSP service.
  after[kRtspAt] = 0;
  ASSERT_EQ(store.set(kNetCommon, -1, after), KESTO_OK);
  EXPECT_EQ(read(store, kRtsp)[0], 0);
  // A record of another size is refused and changes nothing.
  EXPECT_NE(store.set(kRtsp, -1, std::vector<uint8_t>(100, 1)), KESTO_OK);
  // The whole settings record is compared, so a refused save that had written even part of its 100
  // bytes would show.
  EXPECT_EQ(read(store, kNetCommon), after);
}

TEST(SimNetworkRecord, AClearOfThePushPhonesZeroesTheSubscriberCountAlone) {
  constexpr uint32_t kPush = TESSEL_CMD_NET_SERVICE_BASE + 29;
  constexpr uint32_t kClear = TESSEL_CMD_NET_SERVICE_BASE + 105;
  ConfigStore store{DeviceProfile{}};
  const std::vector<uint8_t> before = read(store, kPush);
  ASSERT_EQ(before.size(), 232u);
  // The count must start above zero, or the clear would have nothing to show.
  EXPECT_GT(wordAt(before, 228), 0);
  EXPECT_NE(before[4], 0);
  ASSERT_EQ(store.set(kClear, -1, std::vector<uint8_t>(4, 0)), KESTO_OK);
  std::vector<uint8_t> after = read(store, kPush);
  EXPECT_EQ(wordAt(after, 228), 0);
  // The old count, the record's last four bytes, is put back so that one comparison covers the 228
  // bytes before it.
  std::copy(before.begin() + 228, before.end(), after.begin() + 228);
  EXPECT_EQ(after, before);
}

TEST(SimNetworkRecord, ProfilesSetTheNetworkTabsBytesNoneAllOrOneAlone) {
  constexpr size_t kTabBytes[] = {88,  65, 68, 46, 55, 45, 49, 62, 43, 48, 52, 57, 51,
                                  154, 53, 54, 56, 75, 67, 70, 66, 63, 64, 71, 69, 72};
  // Answers -1 for an unknown profile or an offset it does not list, so a tab expected to be 0
  // must be listed as 0 and not merely left out.
  const auto valueOf = [](const std::string& name, size_t offset) {
    const auto* bytes = config::capabilityProfile(name);
    EXPECT_TRUE(bytes) << name;
    if (!bytes) return -1;
    for (const auto& [at, value] : *bytes)
      if (at == offset) return int(value);
    return -1;
  };
  for (size_t offset : kTabBytes) {
    EXPECT_EQ(valueOf("netnone", offset), 0) << offset;
    EXPECT_EQ(valueOf("netall", offset), 1) << offset;
    // Each tab has a profile named after its byte, such as "net88", which sets that byte to 1 and
    // the other 25 to 0.
    const std::string alone = "net" + std::to_string(offset);
    for (size_t other : kTabBytes)
      EXPECT_EQ(valueOf(alone, other), other == offset ? 1 : 0) << alone << " " << other;
  }
  EXPECT_EQ(valueOf("netall", 91), 1);
  // The recorder offers every network tab the page has, so the round trip tries each.
  for (size_t offset :
       {62u, 49u, 54u, 68u, 154u, 69u, 72u, 56u, 71u, 91u, 48u, 53u, 63u, 64u, 65u, 66u, 67u, 70u, 75u, 88u})
    EXPECT_EQ(valueOf("recorder", offset), 1) << offset;
  EXPECT_EQ(config::capabilityProfile("net999"), nullptr);
}

}  // namespace

namespace {

TEST(SimNetworkRecord, TheDdnsStatusFollowsTheLastApply) {
  ConfigStore store{DeviceProfile{}};
  // Five entries of 336 bytes: the enable flag is byte 0 and the text starts at byte 66, so entry
  // 4 has its flag at 1344 and its text at 1410.
  std::vector<uint8_t> settings(1680, 0);
  struct Case {
    int enabledEntry;  // -1: none
    const char* text;
    int32_t connected;
  } cases[] = {{1, "camhome", 1}, {-1, "", 0}, {4, "camhome", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabledEntry);
    std::fill(settings.begin(), settings.end(), 0);
    // Every entry gets the text, enabled or not, so the case with none enabled shows that text
    // alone does not connect. The zero fill before it ends the seven characters and clears the
    // last case's flag.
    for (size_t e = 0; e < 5; ++e) std::memcpy(settings.data() + e * 336 + 66, "camhome", 7);
    if (c.enabledEntry >= 0) settings[size_t(c.enabledEntry) * 336] = 1;
    ASSERT_EQ(store.set(KESTO_CMD_DDNS, -1, settings), KESTO_OK);
    const std::vector<uint8_t> status = read(store, KESTO_CMD_DDNS_STATUS);
    ASSERT_EQ(status.size(), 1024u);
    EXPECT_STREQ(reinterpret_cast<const char*>(status.data()), c.text);
    EXPECT_EQ(wordAt(status, 32), c.connected);
  }
}

}  // namespace
