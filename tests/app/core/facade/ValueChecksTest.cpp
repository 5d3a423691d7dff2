// Result texts, IPv6 texts and the character-class test, as tables.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>

#include "CharClass.h"
#include "Ipv6Text.h"
#include "ResultTexts.h"

namespace {

struct CodeCase {
  int code;
  const char* text;
};

// The codes 0, -9 and 12345 share one text, which is the answer for a code without a text of its
// own, even one that lies between known codes.
TEST(ResultTexts, EngineCodes) {
  const CodeCase cases[] = {
      {1, "Success"},
      {0, "Unknow Error"},
      {-1, "Invalid Param"},
      {-2, "Device Not Exist"},
      {-3, "Offline"},
      {-4, "Timeout"},
      {-5, "Connect Server Error!"},
      {-6, "Group Not Exist"},
      {-7, "Invalid Password"},
      {-8, "User Not Exist"},
      {-9, "Unknow Error"},
      {-12, "Device Name Is Exist"},
      {-13, "Device IP Is Exist"},
      {-14, "Group Is Exist"},
      {-15, "No power"},
      {-25, "Function is not supported"},
      {-27, "User is Locked"},
      {-28, "In BlackList"},
      {-41, "Function is not supported"},
      {-43, "Partly saved, read the page again to see what the device holds"},
      {-100, "Success,Take effect affter reboot device"},
      {12345, "Unknow Error"},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(ResultTexts::errorString(c.code), c.text) << c.code;
}

// The same number reads differently here: -1 is "Invalid Param" for errorString but "Device is not
// connected" for upgradeErrorString, so a caller has to pick the function that fits where the code
// came from.
TEST(ResultTexts, UpgradeCodes) {
  const CodeCase cases[] = {
      {1, "Success"},
      {0, "Unkown error"},
      {-1, "Device is not connected"},
      {-2, "Device is not existing"},
      {-3, "Unkown error"},
      {-10008, "Open file error"},
      {-11804, "No enough Memory"},
      {-11805, "Invalid Format"},
      {-11806, "Update part fail"},
      {-11807, "Invalid hardware"},
      {-11808, "Invalid vendor"},
      {-11809, "Invalid compalible"},
      {-11810, "Invalid version"},
      {-11811, "Invalid wifi drive"},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(ResultTexts::upgradeErrorString(c.code), c.text) << c.code;
}

struct Ipv6Case {
  const char* text;
  const char* hex;  // nullptr: refused
};

// "::" fills up to eight groups with zeros and has to stand for at least one. "1::3:4:5:6:7:8"
// names seven groups, so one zero group goes in after the 1; "1::2:3:4:5:6:7:8" already names
// eight and is refused. Digits may be upper or lower case, and the result is always lower case
// with leading zeros.
TEST(Ipv6Text, ParsesAndRefuses) {
  const Ipv6Case cases[] = {
      {"fe80::1", "fe800000000000000000000000000001"},
      {"fe80::", "fe800000000000000000000000000000"},
      {"2001:db8:0:0:1:0:0:1", "20010db8000000000001000000000001"},
      {"2001:DB8::ff00:42:8329", "20010db8000000000000ff0000428329"},
      {"1::3:4:5:6:7:8", "00010000000300040005000600070008"},
      {"::1", "00000000000000000000000000000001"},  // "::" at the start
      {"::", "00000000000000000000000000000000"},
      {"1::", "00010000000000000000000000000000"},
      {"1:2:3:4:5:6::8", "00010002000300040005000600000008"},  // "::" standing for one group
      {"1::2:3:4:5:6:7:8", nullptr},                           // "::" standing for no group
      {"1:2:3:4:5:6:7", nullptr},                              // seven groups without "::"
      {"12345::1", nullptr},                                   // five digits in a group
      {"1::2::3", nullptr},                                    // "::" twice
      {"1:::2", nullptr},                                      // three colons count as two "::"
      {":1:2:3:4:5:6:7", nullptr},                             // a lone leading colon
      {"1:2:3:4:5:6:7:", nullptr},                             // a lone trailing colon
      {"fe80::g", nullptr},                                    // not a hex digit
      {":", nullptr},                                          // too short
      {"::ffff:10.0.0.1", nullptr},                            // no dotted tail
      {"1111:2222:3333:4444:5555:6666:7777:88889", nullptr},   // 40 characters
      {"1:2:3:4:5:6:7:8:9", nullptr},                          // nine groups
      {"1:2:3:4:5:6:7::8", nullptr},                           // "::" standing for no group
      {"1:2:3:4:5:6:7:8::9:a", nullptr},                       // more groups than an address has
      {"1111:2222:3333:4444:5555:6666:7777:8888", "11112222333344445555666677778888"},  // 39 characters
  };
  for (const Ipv6Case& c : cases) {
    char buffer[Ipv6Text::kHexBufferSize];
    // The fill makes a write visible: after a refusal the first byte must still be 'x'.
    std::memset(buffer, 'x', sizeof buffer);
    const int ok = Ipv6Text::toHex(buffer, sizeof buffer, QByteArray(c.text));
    if (c.hex) {
      EXPECT_EQ(ok, 1) << c.text;
      EXPECT_STREQ(buffer, c.hex) << c.text;
    } else {
      // A refusal is reported by 0 alone, so a caller that ignores the result would go on with
      // whatever the buffer held before.
      EXPECT_EQ(ok, 0) << c.text;
      EXPECT_EQ(buffer[0], 'x') << c.text << ": a refused text leaves the buffer untouched";
    }
  }
}

TEST(Ipv6Text, BytesHighByteFirstAndSmallBufferRefused) {
  Ipv6Text::Bytes out{};
  ASSERT_TRUE(Ipv6Text::parse("fe80::1", out));
  const Ipv6Text::Bytes expected = {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(out, expected);
  Ipv6Text::Bytes untouched{};
  // A fill other than zero, so that a parse which clears its output before refusing the text would
  // be noticed.
  untouched.fill(0xEE);
  EXPECT_FALSE(Ipv6Text::parse("1:2:3", untouched));
  EXPECT_EQ(untouched[0], 0xEE);
  // The 32 digits would fit exactly, but not the terminator behind them, so a valid address is
  // refused as well.
  char small[32];
  EXPECT_EQ(Ipv6Text::toHex(small, sizeof small, "fe80::1"), 0);
}

// Counts equal leading bits of two hex texts, four to a digit. "20010db8" and "20010db9" share
// seven digits, 28 bits, and then 8 (1000) and 9 (1001) share three more, which makes 31. The
// count ends with the shorter text: "abc" against "ab" gives 8, and an empty text gives 0.
TEST(Ipv6Text, CommonPrefixBits) {
  struct Case {
    const char* a;
    const char* b;
    int bits;
  } cases[] = {
      {"20010db8", "20010db9", 31},
      {"20010db800000000000000000000000a", "20010db800000000000000000000000a", 128},
      {"8", "0", 0},
      {"f", "e", 3},
      {"abc", "ab", 8},
      {"", "ff", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Ipv6Text::commonPrefixBits(c.a, c.b), c.bits) << c.a << " " << c.b;
}

// The meaning of true changes with the mode. In mode 0 it says that all characters are accepted
// ones, which holds for an empty text too; a space, an apostrophe, a question mark or a letter
// outside ASCII makes it false. In modes 1 to 3 it says that a character outside the mode's class
// was found: in mode 1 "123" gives false, "12a" true, and an empty text false because it has
// nothing to find.
TEST(CharClass, Modes) {
  struct Case {
    QString text;
    int mode;
    bool result;
  } cases[] = {
      {"abc 1", 0, false},
      {"abc", 3, false},
      {"", 0, true},
      {"", 1, false},
      {"Ab9!@#$%^&*(){}", 0, true},
      {"a'b", 0, false},
      {"a?b", 0, false},
      {QString::fromUtf8("ä"), 0, false},
      {"|:<>~_+\"[]\\;,./`-=", 0, true},
      {"123", 1, false},
      {"12a", 1, true},
      {"abc", 2, false},
      {"ab-", 2, true},
      {"a1", 3, true},
      {"abc", 4, false},
      {QString(5000, 'a'), 0, true},  // any length, no fixed buffer
      {QString(5000, 'a') + ' ', 0, false},
  };
  for (const Case& c : cases) {
    // Only the first 20 characters go into the message, as two of the texts have 5000 or more.
    EXPECT_EQ(CharClass::check(c.text, c.mode), c.result) << c.text.left(20).toStdString() << " " << c.mode;
  }
}

}  // namespace
