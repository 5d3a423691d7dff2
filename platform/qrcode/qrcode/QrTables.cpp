#include "qrcode/QrTables.h"

namespace qr {

namespace {

// Error-correction codewords per block, by level (L, M, Q, H) and version.
constexpr int8_t kEcPerBlock[kLevels][kMaxVersion] = {
    {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};

// Error-correction blocks, by level and version.
constexpr int8_t kBlocks[kLevels][kMaxVersion] = {
    {1, 1, 1, 1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Alignment-pattern centres by version (version 1 has none).
constexpr uint8_t kAlignment[kMaxVersion][kMaxAlignmentCentres] = {
    {},
    {6, 18},
    {6, 22},
    {6, 26},
    {6, 30},
    {6, 34},
    {6, 22, 38},
    {6, 24, 42},
    {6, 26, 46},
    {6, 28, 50},
    {6, 30, 54},
    {6, 32, 58},
    {6, 34, 62},
    {6, 26, 46, 66},
    {6, 26, 48, 70},
    {6, 26, 50, 74},
    {6, 30, 54, 78},
    {6, 30, 56, 82},
    {6, 30, 58, 86},
    {6, 34, 62, 90},
    {6, 28, 50, 72, 94},
    {6, 26, 50, 74, 98},
    {6, 30, 54, 78, 102},
    {6, 28, 54, 80, 106},
    {6, 32, 58, 84, 110},
    {6, 30, 58, 86, 114},
    {6, 34, 62, 90, 118},
    {6, 26, 50, 74, 98, 122},
    {6, 30, 54, 78, 102, 126},
    {6, 26, 52, 78, 104, 130},
    {6, 30, 56, 82, 108, 134},
    {6, 34, 60, 86, 112, 138},
    {6, 30, 58, 86, 114, 142},
    {6, 34, 62, 90, 118, 146},
    {6, 30, 54, 78, 102, 126, 150},
    {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158},
    {6, 32, 58, 84, 110, 136, 162},
    {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170},
};

// Character-count widths by mode and version class.
constexpr int8_t kCountWidth[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
constexpr int kModeIndicator[4] = {0b0001, 0b0010, 0b0100, 0b1000};
constexpr int kClassFirst[3] = {1, 10, 27};
constexpr int kClassLast[3] = {9, 26, 40};
// Format-information level bits of L, M, Q and H.
constexpr int kLevelBits[kLevels] = {0b01, 0b00, 0b11, 0b10};

constexpr int kFormatGenerator = 0x537;
constexpr int kFormatMask = 0x5412;
constexpr int kVersionGenerator = 0x1F25;

// The remainder of value * x^degree divided by generator (of that degree) over GF(2).
int bchRemainder(int value, int generator, int degree) {
  int remainder = value << degree;
  for (int bit = 31; bit >= degree; --bit)
    if (remainder & (1 << bit)) remainder ^= generator << (bit - degree);
  return remainder;
}

}  // namespace

int versionClassOf(int version) { return version <= kClassLast[0] ? 0 : version <= kClassLast[1] ? 1 : 2; }
int firstVersionOf(int versionClass) { return kClassFirst[versionClass]; }
int lastVersionOf(int versionClass) { return kClassLast[versionClass]; }
int countWidth(Mode mode, int versionClass) { return kCountWidth[mode][versionClass]; }
int modeIndicator(Mode mode) { return kModeIndicator[mode]; }

int symbolSizeOf(int version) { return 4 * version + 17; }

int totalCodewords(int version) {
  // Modules left for data once every function pattern is placed, in whole codewords.
  int modules = (16 * version + 128) * version + 64;
  if (version >= 2) {
    const int centres = version / 7 + 2;
    modules -= (25 * centres - 10) * centres - 55;
    if (version >= 7) modules -= 36;
  }
  return modules / 8;
}

BlockLayout blockLayout(int version, int level) {
  const int ec = kEcPerBlock[level][version - 1];
  const int blocks = kBlocks[level][version - 1];
  const int data = totalCodewords(version) - ec * blocks;
  return {ec, blocks - data % blocks, data / blocks, data % blocks};
}

int dataCodewords(int version, int level) { return blockLayout(version, level).dataCodewords(); }

int alignmentCentres(int version, int* centres) {
  int count = 0;
  for (uint8_t centre : kAlignment[version - 1]) {
    if (centre == 0) break;
    centres[count++] = centre;
  }
  return count;
}

int formatBits(int level, int mask) {
  const int data = (kLevelBits[level] << 3) | mask;
  return ((data << 10) | bchRemainder(data, kFormatGenerator, 10)) ^ kFormatMask;
}

int versionBits(int version) { return (version << 12) | bchRemainder(version, kVersionGenerator, 12); }

}  // namespace qr
