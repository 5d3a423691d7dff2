#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kelmconf/Md5Digest.h"

namespace {
std::string hexOf(const uint8_t* d, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += digits[d[i] >> 4];
    s += digits[d[i] & 15];
  }
  return s;
}

std::string md5HexMode(const char* text, int mode) {
  char out[40];
  std::memset(out, 'x', sizeof(out));
  md5Hex(out, text, mode);
  return std::string(out);
}
}  // namespace

TEST(Md5Test, MatchesTheRfc1321TestSuite) {
  const struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    uint8_t d[16];
    md5Digest(d, c.text, std::strlen(c.text));
    EXPECT_EQ(hexOf(d, 16), c.digest) << c.text;
  }
}

TEST(Md5Test, IncrementalUpdatesGiveTheOneShotDigest) {
  const char* text = "message digest";
  Md5Context ctx;
  md5Init(&ctx);
  md5Update(&ctx, text, 3);
  md5Update(&ctx, text + 3, std::strlen(text) - 3);
  uint8_t d[16];
  md5Final(&ctx, d);
  EXPECT_EQ(hexOf(d, 16), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(Md5HexTest, ModesGiveTheMiddleOrFullDigestInEitherCase) {
  EXPECT_EQ(md5HexMode("abc", Md5HexMiddleLower), "3cd24fb0d6963f7d");
  EXPECT_EQ(md5HexMode("abc", Md5HexMiddleUpper), "3CD24FB0D6963F7D");
  EXPECT_EQ(md5HexMode("abc", Md5HexFullLower), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5HexMode("abc", Md5HexFullUpper), "900150983CD24FB0D6963F7D28E17F72");
  for (const char* text : {"", "hello", "0a1b2c3d4e5f"}) {
    EXPECT_EQ(md5HexMode(text, 0), md5HexMode(text, 2).substr(8, 16)) << text;
  }
}

TEST(Md5HexTest, UnknownModeLeavesTheOutputAlone) {
  char out[40];
  std::memset(out, 'x', sizeof(out));
  EXPECT_FALSE(md5Hex(out, "abc", 4));
  EXPECT_FALSE(md5Hex(out, "abc", -1));
  for (char c : out) EXPECT_EQ(c, 'x');
}

TEST(DevicePasswordHashTest, KnownValueAndNoTerminator) {
  char out[10];
  std::memset(out, '#', sizeof(out));
  devicePasswordHash(out, "abc");
  EXPECT_EQ(std::string(out, 8), "LkM7s2Ht");
  EXPECT_EQ(out[8], '#');
}

TEST(DevicePasswordHashTest, FoldsEachDigestPairModulo62) {
  static const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  bool sawMultipleOf62 = false;
  for (int i = 0; i < 400; ++i) {
    // Appended: GCC 12 warns (wrongly) about "t" + text once inlined.
    std::string text;
    if (i != 0) text.append(1, 't').append(std::to_string(i));
    uint8_t d[16];
    md5Digest(d, text.data(), text.size());
    char out[8];
    devicePasswordHash(out, text.c_str());
    for (int k = 0; k < 8; ++k) {
      const unsigned sum = unsigned(d[2 * k]) + unsigned(d[2 * k + 1]);
      ASSERT_EQ(out[k], alphabet[sum % 62]) << text << " char " << k;
      if (sum % 62 == 0) {
        sawMultipleOf62 = true;
        EXPECT_EQ(out[k], '0');
      }
    }
  }
  EXPECT_TRUE(sawMultipleOf62);
}

TEST(PasswordHashDigitsTest, GivesOnlyDigitsAndRefusesNulls) {
  char out[33] = {};
  ASSERT_EQ(passwordHashDigits(out, 32, "abc"), out);
  EXPECT_EQ(std::strlen(out), 32u);
  for (int i = 0; i < 32; ++i) EXPECT_TRUE(out[i] >= '0' && out[i] <= '9');
  // "LkM7s2Ht" contributes its digits 7 and 2 first.
  EXPECT_EQ(out[0], '7');
  EXPECT_EQ(out[1], '2');
  EXPECT_EQ(passwordHashDigits(nullptr, 4, "abc"), nullptr);
  EXPECT_EQ(passwordHashDigits(out, 4, nullptr), nullptr);
}
