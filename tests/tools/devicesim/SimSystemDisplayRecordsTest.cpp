// A simulated device's system and display records: the version record
// shows the device's description, every list the PTZ record offers has at
// least two names, which each channel's lines name, and the output mode
// record keeps its overlays inside the picture and lists its resolution.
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

// Decodes numbers and texts at fixed offsets of the version, PTZ, serial port and output mode
// records a ConfigStore answers, and checks that they agree with the profile and with each other.
// Each test builds its own store, reads a record, asserts its exact size and only then looks
// inside. That order matters because the word and text helpers answer 0 or an empty string past
// the end instead of failing. A selected name or resolution is looked up in the list the same
// record carries.
int32_t wordAt(const std::vector<uint8_t>& r, size_t at) {
  int32_t v = 0;
  if (at + 4 <= r.size()) std::memcpy(&v, r.data() + at, 4);
  return v;
}

// Ends at the first zero byte, at width or at the record's end, whichever comes first, so a field
// filled without a terminator does not run into the next one.
std::string textAt(const std::vector<uint8_t>& r, size_t at, size_t width) {
  if (at >= r.size()) return {};
  return std::string(reinterpret_cast<const char*>(r.data() + at),
                     strnlen(reinterpret_cast<const char*>(r.data() + at), std::min(width, r.size() - at)));
}

// A failed get is reported but does not stop the test; the caller's size assertion does that.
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
  // Only the sum is fixed, four analog and four digital channels, not which word holds which.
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
    // The offsets fit end to end: 64 blocks of 60 bytes from 3084 reach the count at 6924, and 100
    // names of 32 bytes from 6928 reach the second list's blocks at 10128.
    size_t countAt, namesAt, blocksAt;
  } lists[] = {{6924, 6928, 3084}, {13968, 13972, 10128}};
  for (const List& list : lists) {
    const int count = wordAt(r, list.countAt);
    ASSERT_GE(count, 2);
    // A list has room for 100 names; the second one's would end at 13972 + 3200 = 17172, the
    // record's size.
    ASSERT_LE(count, 100);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(textAt(r, list.namesAt + size_t(i) * 32, 32));
    for (size_t c = 0; c < 64; ++c) {
      const size_t block = list.blocksAt + c * 60;
      // A block starts with its protocol's name, which must match a listed name exactly.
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

TEST(SimSystemDisplayRecords, SerialPortFunctionIsAmongItsList) {
  ConfigStore store(DeviceProfile{});
  const std::vector<uint8_t> r = read(store, TESSEL_CMD_UART, -1);
  ASSERT_EQ(r.size(), 3308u);
  const int count = wordAt(r, 104);
  ASSERT_GE(count, 2);
  bool listed = false;
  // Names start at 108, 32 bytes each, and the chosen function is the text at 0. Once a match is
  // found, the later names are not compared.
  for (int i = 0; i < count; ++i) listed = listed || textAt(r, 108 + size_t(i) * 32, 32) == textAt(r, 0, 32);
  EXPECT_TRUE(listed) << textAt(r, 0, 32);
  EXPECT_EQ(wordAt(r, 48), 9600);
  EXPECT_EQ(wordAt(r, 36), 8);
}

TEST(SimSystemDisplayRecords, OutputModeRecordHoldsValidOverlaysNamesAndResolutions) {
  DeviceProfile profile;
  profile.analog = 4;
  profile.digital = 4;
  ConfigStore store(profile);
  const std::vector<uint8_t> r = read(store, TESSEL_CMD_DISPLAY, -1);
  ASSERT_EQ(r.size(), 1413520u);
  EXPECT_EQ(wordAt(r, 8), 4);
  EXPECT_EQ(wordAt(r, 12), 4);
  EXPECT_EQ(r[1], 1);  // OSD offered
  for (size_t c = 0; c < 64; ++c) {
    // 64 overlays of 360 bytes from 24 end at 23064, where the channel names begin.
    const size_t overlay = 24 + c * 360;
    // Masks 0..3, title and time: every coordinate inside 0..8192.
    for (size_t itemAt : {size_t(0), size_t(28), size_t(56), size_t(84), size_t(224), size_t(252)})
      for (size_t k = 0; k < 4; ++k) {
        // An item's four coordinates are the words at 8, 12, 16 and 20 from its start.
        EXPECT_GE(wordAt(r, overlay + itemAt + 8 + 4 * k), 0);
        EXPECT_LE(wordAt(r, overlay + itemAt + 8 + 4 * k), 8192);
      }
    EXPECT_EQ(r[overlay + 25], 1);  // one mask on
    // The first mask's first coordinate lies below its third, so the mask is not empty in that
    // direction.
    EXPECT_LT(wordAt(r, overlay + 8), wordAt(r, overlay + 16));
    EXPECT_FALSE(textAt(r, 23064 + c * 64, 64).empty()) << c;
    EXPECT_FALSE(textAt(r, 27532 + c * 796 + 28, 64).empty()) << c;
  }
  EXPECT_EQ(textAt(r, 23064, 64), "CAM1");
  const int transparency = wordAt(r, 27160);
  EXPECT_GE(transparency, 128);
  EXPECT_LE(transparency, 255);
  // At least two resolutions, the current one listed.
  ASSERT_GE(wordAt(r, 27176), 2);
  // The word at 27504 comes first although it is stored second: 1920 there and 1080 at 27500 give
  // "1920*1080", which with its terminator fills a 10-byte list entry.
  const std::string current = std::to_string(wordAt(r, 27504)) + "*" + std::to_string(wordAt(r, 27500));
  bool listed = false;
  for (int i = 0; i < wordAt(r, 27176); ++i)
    listed = listed || textAt(r, 27180 + size_t(i) * 10, 10) == current;
  EXPECT_TRUE(listed) << current;
}

}  // namespace
