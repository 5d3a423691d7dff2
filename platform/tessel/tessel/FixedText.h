// Texts in fixed record fields: always zero-terminated inside the field and
// cut on a UTF-8 character boundary, never read beyond the field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessel {

// Copies text into field (fieldSize bytes): at most fieldSize - 1 bytes, cut
// before an incomplete UTF-8 character, the rest of the field zeroed.
void copyText(char* field, size_t fieldSize, std::string_view text);

// The text of a field: up to its first zero byte or its end.
std::string_view fieldText(const char* field, size_t fieldSize);

// True when text is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF); an embedded zero byte is allowed.
bool isValidUtf8(std::string_view text);

template <size_t N>
void copyText(char (&field)[N], std::string_view text) {
  copyText(field, N, text);
}
template <size_t N>
std::string_view fieldText(const char (&field)[N]) {
  return fieldText(field, N);
}

}  // namespace tessel
