// The QR Code encoder: symbols are read back by an independent decoder
// (zbarimg), their format and version information is read from the matrix
// and checked against the standard's codes, the chosen version agrees with the
// standard's capacity table, the automatic mask has the lowest penalty, and
// the error correction repairs damaged modules.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QrRead.h"
#include "qrcode/CQREncoder.h"
#include "qrcode/QrSegmentCoder.h"

namespace {

// These tests encode with a CQREncoder and inspect the result through symbolSize() and isDark(),
// so most checks do not rely on what the encoder reports about itself. One path draws the symbol
// with render() and hands the image to decode(); the other reads format and version bits straight
// from the modules. formatPositions() serves both readFormat() and penaltyWithoutFormat(), so a
// wrong position there upsets the format checks and the mask comparison alike. The level constants
// are passed to encodeData() and also index kLevelBits, so their order must match that table.
constexpr int kLevelL = 0, kLevelM = 1, kLevelQ = 2, kLevelH = 3;
// Format-information level bits of L, M, Q and H.
constexpr int kLevelBits[4] = {1, 0, 3, 2};

std::unique_ptr<CQREncoder> encoder() { return std::make_unique<CQREncoder>(); }

// The symbol drawn with a quiet zone of four modules, four pixels a module.
QImage render(const CQREncoder& qr, int flipFrom = -1, int flipSide = 0) {
  // A version 1 symbol has 21 modules, so its image is (21 + 8) * 4 = 116 pixels a side. The
  // default flipFrom of -1 leaves the symbol undamaged; otherwise a square of flipSide modules,
  // starting at flipFrom on both axes, is drawn inverted.
  const int scale = 4, quiet = 4, n = qr.symbolSize();
  QImage image((n + 2 * quiet) * scale, (n + 2 * quiet) * scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      bool dark = qr.isDark(x, y);
      if (flipFrom >= 0 && x >= flipFrom && x < flipFrom + flipSide && y >= flipFrom &&
          y < flipFrom + flipSide)
        dark = !dark;
      if (dark) painter.fillRect((x + quiet) * scale, (y + quiet) * scale, scale, scale, Qt::black);
    }
  return image;
}

// What zbarimg reads from an image; the encoder's tests need the decoder.
QByteArray decode(const QImage& image) {
  // ADD_FAILURE marks the test failed but does not stop it, so a missing decoder shows as a
  // failure and not as a skipped test, and the caller goes on with an empty result.
  if (!qrread::available()) {
    ADD_FAILURE() << "zbarimg not found: scripts/install-deps.sh installs zbar-tools";
    return {};
  }
  return qrread::decode(image);
}

// Polynomial division over GF(2): the value is shifted up by degree, then the generator is XORed
// in under each set bit from the top down. The generator's highest set bit must be bit number
// degree, or the leading bits are not cleared. With value 1, generator 0x537 and degree 10, r
// starts as 0x400 and ends as 0x137.
int bchRemainder(int value, int generator, int degree) {
  int r = value << degree;
  for (int bit = 31; bit >= degree; --bit)
    if (r & (1 << bit)) r ^= generator << (bit - degree);
  return r;
}

struct FormatInfo {
  bool valid = false;
  int levelBits = -1;
  int mask = -1;
};

// The positions of the 15 format bits of the first and the second copy.
void formatPositions(int n, int bit, int& x1, int& y1, int& x2, int& y2) {
  // The first copy bends around the corner at (8, 8) and steps over row 6 and column 6, which hold
  // the timing patterns: bit 6 lies at y = 7, and bit 9 at x = 5 straight after bit 8 at x = 7.
  if (bit <= 5) x1 = 8, y1 = bit;
  if (bit == 6) x1 = 8, y1 = 7;
  if (bit == 7) x1 = 8, y1 = 8;
  if (bit == 8) x1 = 7, y1 = 8;
  if (bit >= 9) x1 = 14 - bit, y1 = 8;
  // The second copy is split: bits 0 to 7 run leftwards from the right edge along row 8, bits 8 to
  // 14 run down column 8 to the bottom edge. With n = 21, bit 8 is at y = 14, just below the dark
  // module at y = 13.
  if (bit < 8) x2 = n - 1 - bit, y2 = 8;
  if (bit >= 8) x2 = 8, y2 = n - 15 + bit;
}

// Collects both copies of the format bits, bit 0 first, and decodes the first one. The result
// counts as valid only if the copies are equal, the check bits fit the data and the dark module at
// (8, n - 8) is set. levelBits and mask are filled in even when valid is false, so callers check
// valid first.
FormatInfo readFormat(const CQREncoder& qr) {
  const int n = qr.symbolSize();
  int first = 0, second = 0;
  for (int bit = 0; bit < 15; ++bit) {
    int x1, y1, x2, y2;
    formatPositions(n, bit, x1, y1, x2, y2);
    first |= int(qr.isDark(x1, y1)) << bit;
    second |= int(qr.isDark(x2, y2)) << bit;
  }
  FormatInfo info;
  // The standard XORs the 15 bits with 0x5412, which has to be undone before the check. For level
  // M and mask 1 the data is 1, the codeword (1 << 10) | 0x137 = 0x537, and the modules hold 0x537
  // ^ 0x5412 = 0x5125.
  const int unmasked = first ^ 0x5412;
  const int data = unmasked >> 10;
  info.valid = first == second && (unmasked & 0x3FF) == bchRemainder(data, 0x537, 10) && qr.isDark(8, n - 8);
  info.levelBits = data >> 3;
  info.mask = data & 7;
  return info;
}

// The version sits in two 3 x 6 blocks that mirror each other across the diagonal, six version
// bits above twelve check bits. Version 7 reads as 0x7C94: 7 in the top bits, remainder 0xC94.
// Symbols below version 7 carry no such blocks, so call this only from version 7 on; -1 means the
// copies differ or the check fails.
int readVersionInfo(const CQREncoder& qr) {
  const int n = qr.symbolSize();
  int first = 0, second = 0;
  for (int i = 0; i < 18; ++i) {
    first |= int(qr.isDark(n - 11 + i % 3, i / 3)) << i;
    second |= int(qr.isDark(i / 3, n - 11 + i % 3)) << i;
  }
  if (first != second || (first & 0xFFF) != bchRemainder(first >> 12, 0x1F25, 12)) return -1;
  return first >> 12;
}

// The penalty of a symbol as the mask choice scores it: the format modules
// and the dark module are light while it is scored.
int penaltyWithoutFormat(const CQREncoder& qr) {
  const int n = qr.symbolSize();
  std::vector<std::vector<bool>> dark(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n)));
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) dark[size_t(x)][size_t(y)] = qr.isDark(x, y);
  // Both copies are blanked, because the scores are compared with a choice made before these
  // modules were written.
  for (int bit = 0; bit < 15; ++bit) {
    int x1, y1, x2, y2;
    formatPositions(n, bit, x1, y1, x2, y2);
    dark[size_t(x1)][size_t(y1)] = false;
    dark[size_t(x2)][size_t(y2)] = false;
  }
  dark[8][size_t(n - 8)] = false;
  // Positions outside the symbol read as light, so the quiet zone counts as light in the pattern
  // search below. With rows true, i runs along x; otherwise it runs along y.
  auto at = [&](bool rows, int line, int i) {
    if (i < 0 || i >= n) return false;
    return rows ? bool(dark[size_t(i)][size_t(line)]) : bool(dark[size_t(line)][size_t(i)]);
  };
  int score = 0;
  for (bool rows : {true, false})
    for (int line = 0; line < n; ++line) {
      for (int i = 0; i < n;) {
        int j = i;
        while (j < n && at(rows, line, j) == at(rows, line, i)) ++j;
        // A run of five equal modules costs 3 and each further one costs 1, so a run of seven
        // costs 5.
        if (j - i >= 5) score += 3 + (j - i - 5);
        i = j;
      }
      const bool pattern[7] = {true, false, true, true, true, false, true};
      // Looks for the finder-like 1:1:3:1:1 sequence with four light modules on at least one side.
      // Light on both sides still adds 40 only once, and a match at the symbol's edge can use the
      // quiet zone.
      for (int s = 0; s + 7 <= n; ++s) {
        bool match = !at(rows, line, s - 1) && !at(rows, line, s + 7);
        for (int k = 0; k < 7; ++k) match = match && at(rows, line, s + k) == pattern[k];
        bool quietBefore = true, quietAfter = true;
        for (int k = 1; k <= 4; ++k) {
          quietBefore = quietBefore && !at(rows, line, s - k);
          quietAfter = quietAfter && !at(rows, line, s + 6 + k);
        }
        if (match && (quietBefore || quietAfter)) score += 40;
      }
    }
  int light = 0;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) {
      light += dark[size_t(x)][size_t(y)] ? 0 : 1;
      // The 2 x 2 blocks overlap: a 3 x 3 area of one colour holds four of them and costs 12.
      if (x + 1 < n && y + 1 < n) {
        const bool c = dark[size_t(x)][size_t(y)];
        if (dark[size_t(x + 1)][size_t(y)] == c && dark[size_t(x)][size_t(y + 1)] == c &&
            dark[size_t(x + 1)][size_t(y + 1)] == c)
          score += 3;
      }
    }
  // Both divisions truncate, so only full steps of 5 percent away from half light cost anything.
  // With 190 light modules of 441 the share is 43, the distance 7, and the cost 10.
  return score + 10 * (std::abs(50 - light * 100 / (n * n)) / 5);
}

struct DecodeCase {
  const char* name;
  std::string text;
  int level;
};

class QrDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(QrDecodeTest, TheIndependentDecoderReadsTheSameTextAndTheFormatNamesTheLevel) {
  const DecodeCase& c = GetParam();
  auto qr = encoder();
  // Version 0 leaves the version to the encoder, mask -1 leaves the mask to it, and length 0 takes
  // the text up to its terminating zero.
  ASSERT_TRUE(qr->encodeData(c.level, 0, true, -1, c.text.c_str(), 0));
  EXPECT_EQ(qr->symbolSize(), 4 * qr->version() + 17);
  const FormatInfo format = readFormat(*qr);
  ASSERT_TRUE(format.valid);
  EXPECT_EQ(format.levelBits, kLevelBits[c.level]);
  EXPECT_EQ(format.mask, qr->maskNumber());
  if (qr->version() >= 7) { EXPECT_EQ(readVersionInfo(*qr), qr->version()); }
  EXPECT_EQ(decode(render(*qr)).toStdString(), c.text);
}

// The names become part of the test names, so they must be unique and alphanumeric. The 300 digits
// of VersionInfo exceed the 293 that version 7 holds at level M, so that case reaches the version
// check.
INSTANTIATE_TEST_SUITE_P(
    Texts, QrDecodeTest,
    ::testing::Values(DecodeCase{"Digits", "01234567", kLevelM},
                      DecodeCase{"SerialNumber", "AB12CD34EF56", kLevelM},
                      DecodeCase{"DigitsThenCapitals", "0123456789012ABCDEFGH", kLevelM},
                      DecodeCase{"CloudId", "norv://device/7F3A-22C1-90BB?channel=16", kLevelM},
                      DecodeCase{"MixedModes", "12345678901234567890abcDEF 1234 $%*+-./: xyz", kLevelQ},
                      DecodeCase{"LevelL", std::string(100, 'q'), kLevelL},
                      DecodeCase{"LevelH", "HIGH LEVEL 0123456789", kLevelH},
                      DecodeCase{"VersionInfo", std::string(300, '7') + "END", kLevelM},
                      DecodeCase{"Version40", std::string(2331, 'a'), kLevelM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QrEncoder, EightDigitsAtLevelMAreOneNumericSegmentInVersionOne) {
  auto qr = encoder();
  ASSERT_TRUE(qr->encodeData(kLevelM, 0, true, -1, "01234567", 0));
  EXPECT_EQ(qr->version(), 1);
  EXPECT_EQ(qr->symbolSize(), 21);
  // The segments are checked apart from the encoder because eight characters fit version 1 at
  // level M as alphanumerics or bytes too, so the version alone would not prove numeric mode.
  QrSegmentCoder segments;
  ASSERT_TRUE(segments.segment(reinterpret_cast<const uint8_t*>("01234567"), 8, 0));
  ASSERT_EQ(segments.segmentCount(), 1);
  EXPECT_EQ(segments.modeOf(0), qr::Numeric);
}

TEST(QrSegments, NeighboursMergeWhereOneSegmentIsShorter) {
  struct Case {
    const char* text;
    std::vector<std::pair<qr::Mode, int>> expected;
  };
  // Expected lengths are in bytes, so two Kanji count as 4. The bit counts follow the header sizes
  // of versions 1 to 9: "abc1" takes 36 + 18 = 54 bits split but 44 as one byte segment, while 13
  // digits and "ABC" take 58 + 30 = 88 split and 101 merged.
  const Case cases[] = {
      {"123ABC", {{qr::Alphanumeric, 6}}},                               // 54 bits apart, 46 as one
      {"0123456789012ABC", {{qr::Numeric, 13}, {qr::Alphanumeric, 3}}},  // long digits stay numeric
      {"abc1", {{qr::Byte, 4}}},                                         // a lone digit joins the bytes
      {"ABCDEFGHIJ", {{qr::Alphanumeric, 10}}},
      {"\x93\x5F\xE4\xAA", {{qr::Kanji, 4}}},  // Shift JIS characters are Kanji
  };
  for (const Case& c : cases) {
    QrSegmentCoder segments;
    const int length = int(std::strlen(c.text));
    ASSERT_TRUE(segments.segment(reinterpret_cast<const uint8_t*>(c.text), length, 0)) << c.text;
    ASSERT_EQ(segments.segmentCount(), int(c.expected.size())) << c.text;
    for (int i = 0; i < segments.segmentCount(); ++i) {
      EXPECT_EQ(segments.modeOf(i), c.expected[size_t(i)].first) << c.text << " segment " << i;
      EXPECT_EQ(segments.lengthOf(i), c.expected[size_t(i)].second) << c.text << " segment " << i;
    }
  }
}

TEST(QrEncoder, KanjiIsReadBackAsTheSameCharacters) {
  auto qr = encoder();
  const char sjis[] = "\x93\x5F\xE4\xAA";  // two Kanji in Shift JIS
  ASSERT_TRUE(qr->encodeData(kLevelM, 0, true, -1, sjis, 0));
  const QByteArray read = decode(render(*qr));
  // The decoder gives Kanji as Shift JIS or converted to UTF-8.
  EXPECT_TRUE(read == QByteArray(sjis) ||
              QString::fromUtf8(read) == QString::fromUtf8("\xE7\x82\xB9\xE8\x8C\x97"))
      << read.toHex().toStdString();
}

// The largest input of each mode that the standard's capacity table gives for
// a version and level takes exactly that version; one character more does not.
TEST(QrEncoder, VersionsFollowTheCapacityTable) {
  struct Capacity {
    int version, level, numeric, alphanumeric, bytes;
  };
  const Capacity table[] = {
      {1, kLevelL, 41, 25, 17},        {1, kLevelM, 34, 20, 14},        {1, kLevelQ, 27, 16, 11},
      {1, kLevelH, 17, 10, 7},         {2, kLevelL, 77, 47, 32},        {2, kLevelM, 63, 38, 26},
      {2, kLevelQ, 48, 29, 20},        {2, kLevelH, 34, 20, 14},        {40, kLevelL, 7089, 4296, 2953},
      {40, kLevelM, 5596, 3391, 2331}, {40, kLevelQ, 3993, 2420, 1663}, {40, kLevelH, 3057, 1852, 1273},
  };
  for (const Capacity& c : table) {
    // The fill character settles the mode: a digit is numeric, a capital alphanumeric, and a small
    // letter exists only in byte mode. For version 1 at level L, 41 digits need 4 + 10 + 137 = 151
    // of 152 data bits; 42 would need 154.
    const std::pair<char, int> modes[] = {{'7', c.numeric}, {'K', c.alphanumeric}, {'k', c.bytes}};
    for (const auto& [fill, count] : modes) {
      auto qr = encoder();
      const std::string fits(size_t(count), fill);
      ASSERT_TRUE(qr->encodeData(c.level, 0, true, -1, fits.c_str(), count)) << c.version << fill;
      EXPECT_EQ(qr->version(), c.version) << "level " << c.level << " mode " << fill;
      const std::string more(size_t(count + 1), fill);
      // Automatic extension is on, so one character too many moves to a higher version, except at
      // 40, where there is none and encoding must fail.
      const bool encoded = qr->encodeData(c.level, 0, true, -1, more.c_str(), count + 1);
      if (c.version == 40)
        EXPECT_FALSE(encoded) << "level " << c.level << " mode " << fill;
      else
        EXPECT_GT(qr->version(), c.version) << "level " << c.level << " mode " << fill;
    }
  }
}

TEST(QrEncoder, ARequestedVersionIsRaisedOnlyWithAutoExtent) {
  const std::string needsFive(70, 'v');  // 70 bytes at level M: version 5
  auto qr = encoder();
  ASSERT_TRUE(qr->encodeData(kLevelM, 0, true, -1, needsFive.c_str(), 0));
  EXPECT_EQ(qr->version(), 5);
  ASSERT_TRUE(qr->encodeData(kLevelM, 2, true, -1, needsFive.c_str(), 0));
  EXPECT_EQ(qr->version(), 5);
  EXPECT_FALSE(qr->encodeData(kLevelM, 2, false, -1, needsFive.c_str(), 0));
  // The failed call must not leave the version 5 symbol of the call before it.
  EXPECT_EQ(qr->symbolSize(), 0);
  // A requested version is a minimum too: this text would fit version 1 but stays at 2.
  ASSERT_TRUE(qr->encodeData(kLevelM, 2, false, -1, "SMALL", 0));
  EXPECT_EQ(qr->version(), 2);
  EXPECT_EQ(decode(render(*qr)), "SMALL");
}

TEST(QrEncoder, AForcedMaskIsWrittenAndTheAutomaticOneHasTheLowestPenalty) {
  const char* text = "Forced and chosen masks 0123456789";
  int penalties[8];
  for (int mask = 0; mask < 8; ++mask) {
    auto qr = encoder();
    ASSERT_TRUE(qr->encodeData(kLevelQ, 0, true, mask, text, 0));
    const FormatInfo format = readFormat(*qr);
    ASSERT_TRUE(format.valid);
    EXPECT_EQ(format.mask, mask);
    EXPECT_EQ(format.levelBits, kLevelBits[kLevelQ]);
    EXPECT_EQ(decode(render(*qr)).toStdString(), text) << "mask " << mask;
    penalties[mask] = penaltyWithoutFormat(*qr);
  }
  // min_element returns the first minimum, so on equal penalties the encoder must also take the
  // lowest mask number. penaltyWithoutFormat() has to score by the encoder's rules for this to
  // hold.
  const int best = int(std::min_element(penalties, penalties + 8) - penalties);  // the first of equals
  auto qr = encoder();
  ASSERT_TRUE(qr->encodeData(kLevelQ, 0, true, -1, text, 0));
  EXPECT_EQ(qr->maskNumber(), best);
  EXPECT_EQ(readFormat(*qr).mask, best);
}

TEST(QrEncoder, ErrorCorrectionRepairsADamagedPatch) {
  const std::string text = "DAMAGED BUT READABLE 0123456789";
  for (int level : {kLevelM, kLevelH}) {
    auto qr = encoder();
    // The version is fixed at 3 so that both levels give 29 modules a side and the patch, modules
    // 12 to 15 on both axes, stays clear of the finder, timing and alignment patterns. The 31
    // characters still fit at level H, which holds 35 alphanumerics there.
    ASSERT_TRUE(qr->encodeData(level, 3, false, -1, text.c_str(), 0));
    // A 4 x 4 patch of data modules in the middle of a version-3 symbol.
    EXPECT_EQ(decode(render(*qr, 12, 4)).toStdString(), text) << "level " << level;
  }
}

TEST(QrEncoder, RefusesNothingToEncodeAndArgumentsOutOfRange) {
  auto qr = encoder();
  EXPECT_FALSE(qr->encodeData(kLevelM, 0, true, -1, "", 0));
  EXPECT_FALSE(qr->encodeData(kLevelM, 0, true, -1, nullptr, 0));
  // Each argument is tried just outside its range: levels run from 0 to 3, versions from 0
  // (automatic) to 40, masks from -1 (automatic) to 7.
  EXPECT_FALSE(qr->encodeData(-1, 0, true, -1, "A", 0));
  EXPECT_FALSE(qr->encodeData(4, 0, true, -1, "A", 0));
  EXPECT_FALSE(qr->encodeData(kLevelM, 41, true, -1, "A", 0));
  EXPECT_FALSE(qr->encodeData(kLevelM, -1, true, -1, "A", 0));
  EXPECT_FALSE(qr->encodeData(kLevelM, 0, true, 8, "A", 0));
  EXPECT_FALSE(qr->encodeData(kLevelM, 0, true, -2, "A", 0));
  // An explicit length takes embedded zero bytes as data.
  ASSERT_TRUE(qr->encodeData(kLevelM, 0, true, -1, "A\0B", 3));
  EXPECT_EQ(qr->version(), 1);
}

}  // namespace
