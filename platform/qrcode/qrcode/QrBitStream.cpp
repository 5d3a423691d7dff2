#include "qrcode/QrBitStream.h"

void QrBitStream::clear() {
  m_bytes.fill(0);
  m_bits = 0;
  m_overflow = false;
}

bool QrBitStream::append(uint32_t value, int bits) {
  if (m_overflow || m_bits + bits > qr::kMaxDataBits) {
    m_overflow = true;
    return false;
  }
  for (int bit = bits - 1; bit >= 0; --bit, ++m_bits)
    if ((value >> bit) & 1u) m_bytes[size_t(m_bits / 8)] |= uint8_t(0x80u >> (m_bits % 8));
  return true;
}
