#include "tessel/FixedText.h"

#include <cstdint>
#include <cstring>

namespace tessel {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of text that fit into limit bytes without splitting a character.
size_t fittingLength(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text.size();
  size_t n = limit;
  // Step back over the continuation bytes of a character cut at the limit.
  while (n > 0 && isContinuation(static_cast<unsigned char>(text[n]))) --n;
  return n;
}

}  // namespace

void copyText(char* field, size_t fieldSize, std::string_view text) {
  if (!field || fieldSize == 0) return;
  const size_t n = fittingLength(text, fieldSize - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, fieldSize - n);
}

std::string_view fieldText(const char* field, size_t fieldSize) {
  if (!field) return {};
  const void* end = std::memchr(field, 0, fieldSize);
  return {field, end ? size_t(static_cast<const char*>(end) - field) : fieldSize};
}

bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if (!isContinuation(next)) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // The smallest code point each length may carry (anything less is overlong).
    constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace tessel
