#include "EventPayload.h"

#include <algorithm>

namespace EventPayload {

namespace {

bool isContinuation(char c) { return (uint8_t(c) & 0xC0) == 0x80; }

size_t boundedLength(intptr_t address, size_t max) {
  return address ? strnlen(reinterpret_cast<const char*>(address), max) : 0;
}

}  // namespace

size_t utf8Cut(const char* text, size_t length, size_t max) {
  if (length <= max) return length;
  size_t cut = max;
  while (cut > 0 && isContinuation(text[cut])) --cut;
  return cut;
}

QString text(intptr_t address, size_t max) {
  const size_t n = boundedLength(address, max);
  if (n == 0) return {};
  const char* p = reinterpret_cast<const char*>(address);
  return QString::fromLocal8Bit(p, qsizetype(utf8Cut(p, n, max - 1)));
}

QByteArray boundedBytes(intptr_t address, size_t max) {
  if (max == 0) return {};
  const size_t n = boundedLength(address, max);
  if (n == 0) return {};
  const char* p = reinterpret_cast<const char*>(address);
  return QByteArray(p, qsizetype(utf8Cut(p, n, max - 1)));
}

QByteArray bytes(intptr_t address, int64_t size, int64_t limit) {
  if (address == 0 || size < 1 || size > limit) return {};
  return QByteArray(reinterpret_cast<const char*>(address), qsizetype(size));
}

void copyText(char* field, size_t n, const QByteArray& text, size_t limit) {
  if (n == 0) return;
  const size_t max = std::min(limit, n - 1);
  const size_t len = utf8Cut(text.constData(), size_t(text.size()), max);
  std::memset(field, 0, n);
  std::memcpy(field, text.constData(), len);
}

}  // namespace EventPayload
