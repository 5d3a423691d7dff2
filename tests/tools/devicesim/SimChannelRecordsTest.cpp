// A simulated recorder's channel records: its digital channels each with
// remote devices behind them, its channel modes, and its own search of its
// network, which lists the cameras each protocol finds and moves a camera
// an address change names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ConfigStore.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"

using namespace devicesim;

namespace {

int32_t wordAt(const std::vector<uint8_t>& r, size_t at) {
  int32_t v = 0;
  if (at + 4 <= r.size()) std::memcpy(&v, r.data() + at, 4);
  return v;
}

std::string textAt(const std::vector<uint8_t>& r, size_t at) {
  return std::string(reinterpret_cast<const char*>(r.data() + at),
                     strnlen(reinterpret_cast<const char*>(r.data() + at), r.size() - at));
}

std::vector<uint8_t> read(ConfigStore& store, uint32_t command, int channel) {
  std::vector<uint8_t> r;
  EXPECT_EQ(store.get(command, channel, 0, r), KESTO_OK);
  return r;
}

DeviceProfile recorder(int analog, int digital) {
  DeviceProfile p;
  p.deviceType = 3;
  p.analog = analog;
  p.digital = digital;
  p.capabilityProfile = "recorder";
  return p;
}

constexpr size_t kBlocks = 296, kBlockBytes = 19356, kEntries = 20, kEntryBytes = 604;

TEST(SimChannelRecords, EveryDigitalChannelHasItsRemoteDevicesLinkModeAndLevels) {
  ConfigStore store(recorder(4, 4));
  const std::vector<uint8_t> r = read(store, TESSEL_CMD_DIGITAL_CHANNEL, -1);
  ASSERT_EQ(r.size(), 1239336u);
  EXPECT_EQ(wordAt(r, 4), 4);  // channels: the digital ones
  EXPECT_EQ(wordAt(r, 8), 4);  // the first after the analog ones
  for (size_t k = 1; k < 7; ++k) EXPECT_GT(wordAt(r, 12 + 4 * k), wordAt(r, 12 + 4 * (k - 1))) << k;
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    const size_t block = kBlocks + size_t(c) * kBlockBytes;
    EXPECT_EQ(r[block], 1);
    EXPECT_EQ(wordAt(r, block + 4), c % 2);  // single and multi link by turns
    const int32_t tour = wordAt(r, block + 8);
    EXPECT_GE(tour, 10);
    EXPECT_LE(tour, 600);
    EXPECT_EQ(wordAt(r, block + 12), c % 2 == 0 ? 1 : 0);  // a single link uses its first device
    const int used = 1 + c % 3;
    for (int e = 0; e < 32; ++e) {
      const size_t entry = block + kEntries + size_t(e) * kEntryBytes;
      EXPECT_EQ(!textAt(r, entry + 129).empty(), e < used) << e;
      if (e < used) {
        EXPECT_EQ(textAt(r, entry + 276), "chConfig" + std::to_string(e + 1));
        EXPECT_EQ(wordAt(r, entry + 264), 34567);
      }
    }
    // Its decode level is one of the levels; its time sync mode a listed one.
    EXPECT_EQ(wordAt(r, 40 + 4 * size_t(c)), wordAt(r, 12 + 8));
    EXPECT_EQ(wordAt(r, 1239080 + 4 * size_t(c)), 1);
  }
  EXPECT_EQ(r[kBlocks + 4 * kBlockBytes], 0);
  // A decoder (no digital cameras offered) has its channels enabled, nothing bound.
  DeviceProfile decoder = recorder(4, 4);
  decoder.capabilityProfile.clear();
  ConfigStore decoding(decoder);
  const std::vector<uint8_t> d = read(decoding, TESSEL_CMD_DIGITAL_CHANNEL, -1);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(d[kBlocks + size_t(c) * kBlockBytes], 1) << c;
    EXPECT_EQ(textAt(d, kBlocks + size_t(c) * kBlockBytes + kEntries + 129), "") << c;
  }
  // A recorder without digital channels describes none.
  ConfigStore plain(recorder(4, 0));
  EXPECT_EQ(wordAt(read(plain, TESSEL_CMD_DIGITAL_CHANNEL, -1), 4), 0);
}

TEST(SimChannelRecords, ChannelModesAndRemoteChannelCapabilitiesFollowTheCounts) {
  ConfigStore store(recorder(4, 4));
  const std::vector<uint8_t> modes = read(store, TESSEL_CMD_CHANNEL_MODE, -1);
  ASSERT_EQ(modes.size(), 4696u);
  const int32_t count = wordAt(modes, 132);
  EXPECT_GE(count, 2);
  EXPECT_LE(count, 4);
  EXPECT_EQ(wordAt(modes, 2184), 0);
  EXPECT_EQ(wordAt(modes, 2260), count - 1);
  // Mode 0: the analog channels at 1080N, the digital ones at 1080P.
  EXPECT_EQ(modes[136 + 32 + 12], 4);
  EXPECT_EQ(modes[136 + 3], 4);
  for (int m = 0; m < count; ++m) {
    const size_t row = 2264 + size_t(m) * 76;
    EXPECT_EQ(modes[row + 7], 1) << m;  // eight channels may be chosen
    EXPECT_EQ(wordAt(modes, row + 72), 8) << m;
  }
  for (int c = 0; c < 8; ++c) EXPECT_EQ(modes[2196 + size_t(c)], c < 4 ? 1 : 0) << c;

  const std::vector<uint8_t> remote = read(store, TESSEL_CMD_REMOTE_CHANNEL, -1);
  ASSERT_EQ(remote.size(), 216u);
  EXPECT_EQ(remote[67], 1);  // searches by protocol
  EXPECT_EQ(remote[136], 192);
  EXPECT_EQ(remote[139], 20);
}

TEST(SimChannelRecords, SearchesListWhatEachProtocolFindsAndAnAddressChangeMovesACamera) {
  ConfigStore store(recorder(4, 4));
  struct Case {
    int protocol;
    int found;
  } cases[] = {{129, 2}, {65534, 1}, {65535, 1}, {65536, 4}, {7, 0}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> list = read(store, TESSEL_CMD_DEVICE_SEARCH, c.protocol);
    ASSERT_EQ(list.size(), 137220u);
    EXPECT_EQ(wordAt(list, 0), c.found) << c.protocol;
  }
  const std::vector<uint8_t> local = read(store, TESSEL_CMD_LOCAL_DEVICE_SEARCH, -1);
  ASSERT_EQ(local.size(), 72000u);
  EXPECT_EQ(textAt(local, 0), "IPC1");
  EXPECT_EQ(local[64 + 3], 101);
  EXPECT_EQ(local[4 * 144], 0);  // one camera per digital channel

  // The change names the camera by its MAC text inside the block at 8.
  const std::vector<uint8_t> all = read(store, TESSEL_CMD_DEVICE_SEARCH, 65536);
  std::vector<uint8_t> change(220, 0);
  std::memcpy(change.data() + 8, all.data() + 4 + 536, 64);  // the second camera's name
  std::memcpy(change.data() + 8 + 109, all.data() + 4 + 536 + 241, 32);
  const uint8_t moved[] = {192, 168, 1, 77};
  std::memcpy(change.data() + 8 + 64, moved, 4);
  ASSERT_EQ(store.set(TESSEL_CMD_COMM_NET_MODIFY, 0, change), KESTO_OK);
  const std::vector<uint8_t> after = read(store, TESSEL_CMD_DEVICE_SEARCH, 65536);
  EXPECT_EQ(after[4 + 536 + 67], 77);
  EXPECT_EQ(after[4 + 67], 101);  // the first camera stays
  // An address of zeros or a camera nobody finds is refused.
  std::vector<uint8_t> zeros = change;
  std::memset(zeros.data() + 8 + 64, 0, 4);
  EXPECT_NE(store.set(TESSEL_CMD_COMM_NET_MODIFY, 0, zeros), KESTO_OK);
  std::vector<uint8_t> stranger = change;
  std::memcpy(stranger.data() + 8 + 109, "00:00:00:00:00:00", 18);
  EXPECT_NE(store.set(TESSEL_CMD_COMM_NET_MODIFY, 0, stranger), KESTO_OK);
}

// The status of the digital channels names each one and follows the
// digital-channel record the client saved: a channel disabled, or left
// without a remote device, has nothing to connect to.
TEST(SimChannelRecords, TheChannelStatusFollowsTheSavedDigitalChannels) {
  ConfigStore store(recorder(4, 4));
  const auto status = [&](int k) {
    return textAt(read(store, KESTO_CMD_DIGITAL_CHANNEL_STATE, -1), size_t(k) * 214 + 164);
  };
  const std::vector<uint8_t> before = read(store, KESTO_CMD_DIGITAL_CHANNEL_STATE, -1);
  EXPECT_EQ(textAt(before, 0), "CAM5");
  EXPECT_EQ(textAt(before, 114), "1920x1080");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(status(k), "Connected") << k;
  std::vector<uint8_t> digital = read(store, TESSEL_CMD_DIGITAL_CHANNEL, -1);
  digital[kBlocks + kBlockBytes] = 0;  // channel 1 off
  std::fill_n(digital.begin() + std::ptrdiff_t(kBlocks + 2 * kBlockBytes + kEntries), 32 * kEntryBytes,
              uint8_t(0));
  ASSERT_EQ(store.set(TESSEL_CMD_DIGITAL_CHANNEL, -1, digital), KESTO_OK);
  EXPECT_EQ(status(0), "Connected");
  EXPECT_EQ(status(1), "NoConfig");
  EXPECT_EQ(status(2), "NoConfig");
  EXPECT_EQ(textAt(read(store, KESTO_CMD_DIGITAL_CHANNEL_STATE, -1), 214 + 114), "0x0");
  // A decoder's channels keep their sources' states whatever it binds.
  DeviceProfile decoder = recorder(4, 4);
  decoder.capabilityProfile.clear();
  ConfigStore decoding(decoder);
  ASSERT_EQ(decoding.set(TESSEL_CMD_DIGITAL_CHANNEL, -1, read(decoding, TESSEL_CMD_DIGITAL_CHANNEL, -1)),
            KESTO_OK);
  EXPECT_EQ(textAt(read(decoding, KESTO_CMD_DIGITAL_CHANNEL_STATE, -1), 164), "Connected");
}

}  // namespace
