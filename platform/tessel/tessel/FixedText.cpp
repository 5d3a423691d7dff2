#include "tessel/FixedText.h"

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

}  // namespace tessel
