#include "qrcode/QrErrorCorrection.h"

#include <algorithm>

namespace {
constexpr int kFieldPolynomial = 0x11D;  // x^8 + x^4 + x^3 + x^2 + 1
}  // namespace

uint8_t QrErrorCorrection::multiply(uint8_t a, uint8_t b) {
  int product = 0;
  for (int bit = 7; bit >= 0; --bit) {
    product = (product << 1) ^ ((product >> 7) * kFieldPolynomial);
    product ^= ((b >> bit) & 1) * a;
  }
  return uint8_t(product);
}

// The generator of the given degree, roots alpha^0 .. alpha^(degree-1),
// coefficients from the highest power down, the leading 1 left out.
void QrErrorCorrection::makeGenerator(int degree) {
  std::fill(m_generator.begin(), m_generator.end(), 0);
  m_generator[size_t(degree - 1)] = 1;
  uint8_t root = 1;
  for (int i = 0; i < degree; ++i) {
    for (int j = 0; j < degree; ++j) {
      m_generator[size_t(j)] = multiply(m_generator[size_t(j)], root);
      if (j + 1 < degree) m_generator[size_t(j)] ^= m_generator[size_t(j + 1)];
    }
    root = multiply(root, 0x02);
  }
}

void QrErrorCorrection::remainder(const uint8_t* data, int length, int degree, uint8_t* out) const {
  std::fill(out, out + degree, 0);
  for (int i = 0; i < length; ++i) {
    const uint8_t factor = data[i] ^ out[0];
    std::copy(out + 1, out + degree, out);
    out[degree - 1] = 0;
    for (int j = 0; j < degree; ++j) out[j] ^= multiply(m_generator[size_t(j)], factor);
  }
}

void QrErrorCorrection::interleave(const uint8_t* data, const qr::BlockLayout& layout, uint8_t* out) {
  const int blocks = layout.blocks();
  const int degree = layout.ecPerBlock;
  makeGenerator(degree);
  auto blockStart = [&](int block) {
    return block * layout.shortDataCodewords + std::max(0, block - layout.shortBlocks);
  };
  auto blockLength = [&](int block) {
    return layout.shortDataCodewords + (block >= layout.shortBlocks ? 1 : 0);
  };
  for (int block = 0; block < blocks; ++block)
    remainder(data + blockStart(block), blockLength(block), degree, m_ec.data() + block * degree);

  int written = 0;
  for (int column = 0; column <= layout.shortDataCodewords; ++column)
    for (int block = 0; block < blocks; ++block)
      if (column < blockLength(block)) out[written++] = data[blockStart(block) + column];
  for (int column = 0; column < degree; ++column)
    for (int block = 0; block < blocks; ++block) out[written++] = m_ec[size_t(block * degree + column)];
}
