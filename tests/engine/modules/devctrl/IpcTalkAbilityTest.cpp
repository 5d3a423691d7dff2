// The device's list of IP channels that can talk, read from text the device
// sent: what marks a channel, and malformed replies that read as "no".
#include <gtest/gtest.h>

#include <string>

#include "modules/devctrl/IpcTalkAbility.h"

namespace {

using IpcTalkAbility::channelSupported;

// The flags text is pasted in unchecked, so a caller can also break the JSON with it: "[1" leaves
// the list unclosed.
std::string reply(const std::string& flags) {
  return R"({"Name": "ChannelSystemFunction@SupportIPCTalk", "Ret": 100, "SessionID": "0x0000000B", )"
         R"("ChannelSystemFunction@SupportIPCTalk": )" +
         flags + "}";
}

TEST(IpcTalkAbility, OneOrTrueMarksAChannel) {
  // Entries that do not count still keep their place: the last 1 is read as channel 11, after five
  // entries that mark nothing. The number 1.0 counts as 1, while the text "1" does not.
  const std::string text = reply(R"([1, 0, true, false, 2, "1", 1.0, null, -1, [1], {"a": 1}, 1])");
  const bool expected[] = {true, false, true, false, false, false, true, false, false, false, false, true};
  for (int channel = 0; channel < 12; ++channel)
    EXPECT_EQ(channelSupported(text, channel), expected[channel]) << channel;
  EXPECT_FALSE(channelSupported(text, 12)) << "past the list";
  EXPECT_FALSE(channelSupported(text, -1));
}

TEST(IpcTalkAbility, OnlyTheFirstSixtyFourChannelsAreRead) {
  std::string flags = "[";
  // All 70 entries are 1, so a "no" for 64 and 69 comes from the limit and not from the end of the
  // list. Channel 63 is the last of the 64.
  for (int i = 0; i < 70; ++i) flags += i ? ", 1" : "1";
  flags += "]";
  EXPECT_TRUE(channelSupported(reply(flags), 63));
  EXPECT_FALSE(channelSupported(reply(flags), 64));
  EXPECT_FALSE(channelSupported(reply(flags), 69));
}

TEST(IpcTalkAbility, MalformedRepliesReadAsNotSupported) {
  // This name is used both as the "Name" value and as the list's key, so the two match and only
  // the length is left to refuse.
  const std::string longName(124, 'N');
  const std::string cases[] = {
      "",
      "not json",
      "[1, 1]",
      reply("[1"),
      reply("1"),
      reply(R"({"0": 1})"),
      R"({"Ret": 100, "ChannelSystemFunction@SupportIPCTalk": [1]})",
      R"({"Name": 7, "ChannelSystemFunction@SupportIPCTalk": [1]})",
      R"({"Name": "", "": [1]})",
      R"({"Name": "Other", "ChannelSystemFunction@SupportIPCTalk": [1]})",
      R"({"Name": ")" + longName + R"(", ")" + longName + R"(": [1]})",
      R"({"Name": "X", "SessionID": "0123456789abcdefghij", "X": [1]})",
      R"({"Name": "X", "SessionID": 5, "X": [1]})",
      R"({"Name": "X", "X": [18446744073709551615]})",
  };
  // Channel 0 is asked for because the lists in these cases hold their single entry there; an
  // index past the end would read as "no" for the wrong reason.
  for (const std::string& text : cases) EXPECT_FALSE(channelSupported(text, 0)) << text;
  // The same shapes with sound values do read.
  EXPECT_TRUE(channelSupported(R"({"Name": "X", "SessionID": "0x1", "X": [1]})", 0));
  // The count constructor appends eight real zero bytes; written inside the literal, they would
  // end the text at the first one.
  EXPECT_TRUE(channelSupported(R"({"Name": "X", "X": [1]})" + std::string(8, '\0'), 0))
      << "zeros after the text, as a fixed buffer holds it";
}

}  // namespace
