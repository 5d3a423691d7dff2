#include "store/xml/XmlFields.h"

#include <tinyxml2.h>

#include <algorithm>
#include <limits>

namespace xmlfields {

int64_t leadingNumber(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  // Accumulated as a negative number, whose range reaches one further.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const int digit = *p - '0';
    if (value < (kMin + digit) / 10) {
      value = kMin;
      break;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  return value == kMin ? std::numeric_limits<int64_t>::max() : -value;
}

std::string cutUtf8(std::string_view text, size_t maxBytes) {
  // An XML reader turns a carriage return in an attribute into a line feed:
  // so does the store, and a text reads back as it was written.
  std::string out;
  out.reserve(std::min(text.size(), maxBytes + 1));
  for (size_t i = 0; i < text.size() && out.size() <= maxBytes; ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out += '\n';
    }
  }
  if (out.size() <= maxBytes) return out;
  size_t n = maxBytes;
  // Back off over continuation bytes to the start of the cut character.
  while (n > 0 && (static_cast<unsigned char>(out[n]) & 0xC0) == 0x80) --n;
  out.resize(n);
  return out;
}

bool readNumber(const tinyxml2::XMLElement* element, const char* name, int32_t& out) {
  const char* text = element ? element->Attribute(name) : nullptr;
  if (!text) return false;
  out = static_cast<int32_t>(static_cast<uint32_t>(leadingNumber(text)));  // low 32 bits
  return true;
}

bool readNumber(const tinyxml2::XMLElement* element, const char* name, int16_t& out) {
  const char* text = element ? element->Attribute(name) : nullptr;
  if (!text) return false;
  out = static_cast<int16_t>(static_cast<uint16_t>(leadingNumber(text)));  // low 16 bits
  return true;
}

bool readNumber(const tinyxml2::XMLElement* element, const char* name, uint32_t& out) {
  const char* text = element ? element->Attribute(name) : nullptr;
  if (!text) return false;
  out = static_cast<uint32_t>(leadingNumber(text));
  return true;
}

int32_t numberOr0(const tinyxml2::XMLElement* element, const char* name) {
  int32_t value = 0;
  readNumber(element, name, value);
  return value;
}

bool readText(const tinyxml2::XMLElement* element, const char* name, std::string& out, size_t maxBytes) {
  const char* text = element ? element->Attribute(name) : nullptr;
  if (!text) return false;
  out = cutUtf8(text, maxBytes);
  return true;
}

void writeSigned(tinyxml2::XMLElement* element, const char* name, int64_t value) {
  element->SetAttribute(name, value);
}

void writeUnsigned(tinyxml2::XMLElement* element, const char* name, uint32_t value) {
  element->SetAttribute(name, static_cast<unsigned>(value));
}

}  // namespace xmlfields
