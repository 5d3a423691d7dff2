// Copies texts into the fixed text fields of the library's records: cut on a
// UTF-8 character boundary, always zero-terminated, the rest of the field zero.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace camlex {

inline void copyText(char* field, size_t fieldSize, std::string_view text) {
  if (fieldSize == 0) return;
  size_t n = text.size() < fieldSize - 1 ? text.size() : fieldSize - 1;
  // Step back over continuation bytes so no character is cut in half.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memset(field, 0, fieldSize);
  std::memcpy(field, text.data(), n);
}

template <size_t N>
void copyText(char (&field)[N], std::string_view text) {
  copyText(field, N, text);
}

}  // namespace camlex
