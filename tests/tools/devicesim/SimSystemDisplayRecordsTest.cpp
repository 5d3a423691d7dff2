// A simulated device's system and display records: the version record
// shows the device's description, and every list the PTZ record offers has
// at least two names, which each channel's lines name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ConfigStore.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"

using namespace devicesim;

namespace {

int32_t wordAt(const std::vector<uint8_t>& r, size_t at) {
  int32_t v = 0;
  if (at + 4 <= r.size()) std::memcpy(&v, r.data() + at, 4);
  return v;
}

std::string textAt(const std::vector<uint8_t>& r, size_t at, size_t width) {
  if (at >= r.size()) return {};
  return std::string(reinterpret_cast<const char*>(r.data() + at),
                     strnlen(reinterpret_cast<const char*>(r.data() + at), std::min(width, r.size() - at)));
}

std::vector<uint8_t> read(ConfigStore& store, uint32_t command, int channel) {
  std::vector<uint8_t> r;
  EXPECT_EQ(store.get(command, channel, 0, r), KESTO_OK);
  return r;
}

TEST(SimSystemDisplayRecords, VersionRecordDescribesTheDevice) {
  DeviceProfile profile;
  profile.analog = 4;
  profile.digital = 4;
  profile.alarmIn = 0;
  profile.alarmOut = 2;
  ConfigStore store(profile);
  const std::vector<uint8_t> r = read(store, TESSEL_CMD_SYSTEM_VERSION, -1);
  ASSERT_EQ(r.size(), 640u);
  EXPECT_EQ(textAt(r, 0, 64), profile.version);
  EXPECT_EQ(wordAt(r, 64) + wordAt(r, 68), 8);
  EXPECT_EQ(wordAt(r, 76), 0);
  EXPECT_EQ(wordAt(r, 80), 2);
  EXPECT_GT(wordAt(r, 84), 60);  // running: more than a minute
  EXPECT_EQ(wordAt(r, 92), 2026);
  EXPECT_EQ(wordAt(r, 96), 11);
  EXPECT_EQ(wordAt(r, 124), 3);  // NAT connected
  EXPECT_EQ(textAt(r, 128, 256), "0x0000");
  // A second read answers the same: nothing in it runs.
  EXPECT_EQ(read(store, TESSEL_CMD_SYSTEM_VERSION, -1), r);
}

TEST(SimSystemDisplayRecords, PtzLinesNameListedProtocolsOnEveryChannel) {
  ConfigStore store(DeviceProfile{});
  const std::vector<uint8_t> r = read(store, TESSEL_CMD_PTZ, 0);
  ASSERT_EQ(r.size(), 17172u);
  struct List {
    size_t countAt, namesAt, blocksAt;
  } lists[] = {{6924, 6928, 3084}, {13968, 13972, 10128}};
  for (const List& list : lists) {
    const int count = wordAt(r, list.countAt);
    ASSERT_GE(count, 2);
    ASSERT_LE(count, 100);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(textAt(r, list.namesAt + size_t(i) * 32, 32));
    for (size_t c = 0; c < 64; ++c) {
      const size_t block = list.blocksAt + c * 60;
      EXPECT_NE(std::find(names.begin(), names.end(), textAt(r, block, 32)), names.end()) << c;
      EXPECT_GE(wordAt(r, block + 32), 0);
      EXPECT_LE(wordAt(r, block + 32), 255);
      EXPECT_EQ(wordAt(r, block + 44), 8);
      EXPECT_EQ(wordAt(r, block + 56), 9600);
    }
  }
  // Power-up offered, to a preset within 1..64.
  EXPECT_EQ(r[4], 1);
  EXPECT_EQ(r[44], 1);
  EXPECT_GE(wordAt(r, 48), 1);
  EXPECT_LE(wordAt(r, 48), 64);
}

}  // namespace
