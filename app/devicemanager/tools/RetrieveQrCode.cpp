#include "tools/RetrieveQrCode.h"

#include <QPainter>
#include <cstring>

namespace RetrieveQrCode {

namespace {
// Symbol sizes grow by four modules per version.
constexpr int kSizeStep = 4;
// The "0x" in front of the digits.
constexpr size_t kPrefixChars = 2;
constexpr int kWordBytes = 4;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool validSize(int size) {
  return size >= kMinSize && size <= kMaxSize && (size - kMinSize) % kSizeStep == 0;
}

QByteArray moduleStream(const char* code, size_t length) {
  if (!code) return {};
  const size_t chars = strnlen(code, length);
  if (chars < kPrefixChars) return {};
  const size_t pairs = (chars - kPrefixChars) / 2;
  QByteArray bytes;
  bytes.reserve(int(pairs));
  for (size_t k = 0; k < pairs; ++k) {
    const int high = hexValue(code[kPrefixChars + 2 * k]);
    const int low = hexValue(code[kPrefixChars + 2 * k + 1]);
    if (high < 0 || low < 0) break;
    bytes.append(char(high << 4 | low));
  }
  // Only whole words have a place in the stream; a partial last word keeps
  // its bytes at their positions and the rest stays zero (light).
  QByteArray stream((bytes.size() + kWordBytes - 1) / kWordBytes * kWordBytes, '\0');
  for (int k = 0; k < bytes.size(); ++k)
    stream[kWordBytes * (k / kWordBytes) + (kWordBytes - 1) - k % kWordBytes] = bytes[k];
  return stream;
}

bool isDark(const QByteArray& stream, int size, int row, int column) {
  const qsizetype bit = qsizetype(row) * size + column;
  if (bit / 8 >= stream.size()) return false;
  return (uchar(stream[bit / 8]) >> (bit % 8)) & 1;
}

QImage picture(int size, const char* code, size_t length) {
  if (!validSize(size)) return {};
  const QByteArray stream = moduleStream(code, length);
  const int side = kModuleStep * size + 2 * kMargin;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c)
      painter.fillRect(kMargin + kModuleStep * c, kMargin + kModuleStep * r, kModuleSquare, kModuleSquare,
                       isDark(stream, size, r, c) ? Qt::black : Qt::white);
  return image;
}

}  // namespace RetrieveQrCode
