#include "FixedText.h"

#include <QStringDecoder>
#include <cstring>

namespace skylop {

bool FixedText::decode(const char* bytes, size_t length, QString& out) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  out = decoder.decode(QByteArrayView(bytes, static_cast<qsizetype>(length)));
  if (decoder.hasError()) {
    out.clear();
    return false;
  }
  return true;
}

bool FixedText::argument(const char* text, size_t maxLen, QString& out) {
  out.clear();
  if (!text) return false;
  const size_t length = strnlen(text, maxLen + 1);
  if (length > maxLen) return false;
  return decode(text, length, out);
}

bool FixedText::field(const char* f, size_t size, QString& out) { return decode(f, strnlen(f, size), out); }

void FixedText::copy(const QString& text, char* f, size_t size) {
  if (size == 0) return;
  const QByteArray utf8 = text.toUtf8();
  size_t n = std::min(static_cast<size_t>(utf8.size()), size - 1);
  // Cut before the character that does not fit whole: back up over its
  // continuation bytes (10xxxxxx) to its first byte.
  if (n < static_cast<size_t>(utf8.size()))
    while (n > 0 && (static_cast<unsigned char>(utf8[static_cast<qsizetype>(n)]) & 0xC0) == 0x80) --n;
  std::memset(f, 0, size);
  std::memcpy(f, utf8.constData(), n);
}

}  // namespace skylop
