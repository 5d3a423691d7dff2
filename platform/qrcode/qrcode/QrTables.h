// The tables of QR Code model 2 (ISO/IEC 18004) that the encoder reads:
// codeword counts, error-correction block structure per version and level,
// character-count widths, alignment-pattern centres, and the BCH-coded format
// and version information. Levels are 0 L, 1 M, 2 Q, 3 H.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qr {

constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 40;
constexpr int kLevels = 4;
constexpr int kMaxModules = 177;         // 4 x 40 + 17
constexpr int kMaxDataCodewords = 2956;  // version 40, level L
constexpr int kMaxCodewords = 3706;      // version 40, data and error correction
constexpr int kMaxDataBits = kMaxDataCodewords * 8;
constexpr int kMaxEcPerBlock = 30;
constexpr int kMaxBlocks = 81;  // version 40, level H
constexpr int kMaxAlignmentCentres = 7;

enum Mode : uint8_t { Numeric = 0, Alphanumeric = 1, Byte = 2, Kanji = 3 };

// Versions 1-9, 10-26 and 27-40 share their character-count widths.
int versionClassOf(int version);
int firstVersionOf(int versionClass);
int lastVersionOf(int versionClass);
int countWidth(Mode mode, int versionClass);
// The mode indicator written before each segment.
int modeIndicator(Mode mode);

int symbolSizeOf(int version);
int totalCodewords(int version);

struct BlockLayout {
  int ecPerBlock;
  int shortBlocks;
  int shortDataCodewords;  // long blocks hold one more
  int longBlocks;
  int dataCodewords() const {
    return shortBlocks * shortDataCodewords + longBlocks * (shortDataCodewords + 1);
  }
  int blocks() const { return shortBlocks + longBlocks; }
};
BlockLayout blockLayout(int version, int level);
int dataCodewords(int version, int level);

// Writes the alignment-pattern centre coordinates into centres; returns their count.
int alignmentCentres(int version, int* centres);

// The 15 format bits (level and mask with their BCH code, masked with 0x5412).
int formatBits(int level, int mask);
// The 18 version bits (version and its BCH code), for versions 7 and up.
int versionBits(int version);

}  // namespace qr
