// The PTZ command table of the live-view facade: which request each command
// of a window's channel becomes, and how value and parameter travel.
#include <gtest/gtest.h>

#include <map>

#include "facade/MonitorRequests.h"

namespace {

constexpr int kDevice = 31;
constexpr int kChannel = 5;

struct PtzCase {
  int command;
  int value;
  int parameter;
  int code;  // 0: nothing is sent
  std::map<int, int> words;
};

// Parameter of the tour point commands: tour 1, preset 2, stay 3.
constexpr int kPacked = (3 << 16) | (2 << 8) | 1;
// The same with a negative upper half: the shift keeps the sign.
constexpr int kPackedNegative = int(0xFFFE0201u);

const PtzCase kPtzCases[] = {
    {0, 4, 9, 260, {{6, 4}, {13, 9}}},
    {7, 1, 2, 260, {{6, 1}, {13, 2}}},
    {8, 6, 7, 261, {{6, 6}, {13, 7}}},
    {13, 3, 1, 261, {{6, 3}, {13, 1}}},
    {17, 5, 12, 253, {{12, 12}}},
    {18, 5, 12, 254, {{12, 12}}},
    {19, 5, 12, 255, {{12, 12}}},
    {26, 0, kPacked, 257, {{6, 1}, {7, 2}, {12, 3}}},
    {27, 0, kPacked, 258, {{6, 1}, {7, 2}, {12, 3}}},
    {26, 0, kPackedNegative, 257, {{6, 1}, {7, 2}, {12, -2}}},
    {28, 9, 4, 262, {{6, 4}}},
    {29, 9, 4, 262, {{6, 4}}},
    {30, 0, 0x1234, 259, {{6, 0x34}}},
    {14, 1, 1, 0, {}},
    {15, 1, 1, 0, {}},
    {16, 1, 1, 0, {}},
    {20, 1, 1, 0, {}},
    {25, 1, 1, 0, {}},
    {31, 1, 1, 0, {}},
    {-1, 1, 1, 0, {}},
};

TEST(MonitorRequestsTest, EveryPtzCommandBecomesItsRequestWithItsWords) {
  for (const PtzCase& c : kPtzCases) {
    SCOPED_TRACE("command " + std::to_string(c.command));
    auto request = MonitorRequests::ptzCommand(kDevice, kChannel, c.command, c.value, c.parameter);
    if (c.code == 0) {
      EXPECT_FALSE(request.has_value());
      continue;
    }
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->code(), c.code);
    EXPECT_EQ(request->kind(), MessageKind::Request);
    std::map<int, int> expected = c.words;
    expected[4] = kChannel;
    expected[5] = c.command;
    expected[11] = kDevice;
    for (int n = 4; n < ClientEvent::kWords; ++n) {
      auto it = expected.find(n);
      EXPECT_EQ(request->word(n), it == expected.end() ? 0 : it->second) << "word " << n;
    }
  }
}

TEST(MonitorRequestsTest, TextsAreCutToTheirFieldAndAlwaysTerminated) {
  const std::string longFolder(400, 'f');
  const ClientEvent e = MonitorRequests::startManualRecord(1, 2, 3, longFolder.c_str());
  EXPECT_EQ(std::string(e.payload()), std::string(255, 'f'));
  EXPECT_EQ(e.payload()[255], '\0');
  const ClientEvent none = MonitorRequests::startManualRecord(1, 2, 3, nullptr);
  EXPECT_EQ(none.payload()[0], '\0');
}

}  // namespace
