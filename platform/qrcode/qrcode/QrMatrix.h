// The module matrix of one QR Code symbol while it is built: function
// patterns (finders with separators, timing, alignment, reserved format areas,
// version information), the codewords in the two-column zigzag, the data
// masks with their penalty score, and the format information. Addressed by
// column x, then row y; a fixed 177 x 177 buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "qrcode/QrTables.h"

class QrMatrix {
 public:
  static constexpr int kMasks = 8;
  using Modules = std::array<std::array<uint8_t, qr::kMaxModules>, qr::kMaxModules>;

  // Clears the matrix and places every function pattern and the codewords.
  void build(int version, const uint8_t* codewords, int count);
  // Inverts the data modules where the mask's condition holds (again: undoes it).
  void applyMask(int mask);
  // The penalty of the symbol as it stands, function patterns included.
  int penalty() const;
  // Writes the format information of level and mask, and the dark module.
  void writeFormat(int level, int mask);
  // Reduces every module of the symbol to 1 (dark) or 0 (light) into out.
  void copyTo(Modules& out) const;
  int size() const { return m_size; }

  static bool maskCondition(int mask, int row, int column);

 private:
  void set(int x, int y, bool dark, bool function);
  bool isDark(int x, int y) const { return m_modules[size_t(x)][size_t(y)] & kDark; }
  bool isFunction(int x, int y) const { return m_modules[size_t(x)][size_t(y)] & kFunction; }
  void placeFinder(int cx, int cy);
  void placeAlignment(int cx, int cy);
  void placeVersion(int version);
  void reserveFormatAreas();
  // Every module that carries a format bit, in bit order, for the two copies.
  template <typename Visit>
  void forEachFormatModule(Visit visit) const;
  void placeCodewords(const uint8_t* codewords, int count);
  int runPenalty(bool rows) const;
  int finderLikePenalty(bool rows) const;

  static constexpr uint8_t kDark = 0x01;
  static constexpr uint8_t kFunction = 0x02;

  Modules m_modules{};
  int m_size = 0;
};
