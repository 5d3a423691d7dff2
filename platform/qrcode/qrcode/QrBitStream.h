// The data bit stream of a QR Code symbol in a fixed buffer: values are
// appended most significant bit first; nothing is written past the largest
// symbol's data capacity (an append that would is refused and remembered).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "qrcode/QrTables.h"

class QrBitStream {
 public:
  void clear();
  // Appends the low bits of value; false (and nothing written) when the stream would overflow.
  bool append(uint32_t value, int bits);
  int bitCount() const { return m_bits; }
  bool overflowed() const { return m_overflow; }
  uint8_t byteAt(int index) const { return m_bytes[size_t(index)]; }
  uint8_t* bytes() { return m_bytes.data(); }

 private:
  std::array<uint8_t, qr::kMaxDataCodewords> m_bytes{};
  int m_bits = 0;
  bool m_overflow = false;
};
