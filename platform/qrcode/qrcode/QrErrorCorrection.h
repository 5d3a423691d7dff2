// Reed-Solomon error correction of QR Code symbols over GF(256) (field
// polynomial x^8 + x^4 + x^3 + x^2 + 1) and the interleaving of the blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "qrcode/QrTables.h"

class QrErrorCorrection {
 public:
  // Splits the data codewords into the layout's blocks (the shorter blocks
  // first), computes each block's error-correction codewords and writes the
  // interleaved sequence (data column by column, then error correction) to out,
  // which holds qr::totalCodewords of the version.
  void interleave(const uint8_t* data, const qr::BlockLayout& layout, uint8_t* out);

  static uint8_t multiply(uint8_t a, uint8_t b);

 private:
  void makeGenerator(int degree);
  void remainder(const uint8_t* data, int length, int degree, uint8_t* out) const;

  std::array<uint8_t, qr::kMaxEcPerBlock> m_generator{};
  std::array<uint8_t, qr::kMaxBlocks * qr::kMaxEcPerBlock> m_ec{};
};
