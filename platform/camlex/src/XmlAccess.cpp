/*
 * Finds elements by local name and converts their text to checked values. Lookups accept a null
 * parent and return null, so they can be chained and tested once at the end. Element and attribute
 * text is trimmed, then passed through checkedText(); the number and boolean parsers trim again
 * because they also take plain strings. The string getters clear their output first, while the
 * parsers leave it untouched when they fail.
 */
#include "XmlAccess.h"

#include <charconv>
#include <cstring>

namespace camlex::xml {

namespace {

// The result is a view into the caller's text, so it is valid only as long as that text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view localName(const char* qualifiedName) {
  if (!qualifiedName) return {};
  std::string_view name(qualifiedName);
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const XMLElement* child(const XMLElement* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
    if (localName(e->Name()) == name) return e;
  return nullptr;
}

// An empty list of names returns the element itself.
const XMLElement* path(const XMLElement* element, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    element = child(element, name);
    if (!element) return nullptr;
  }
  return element;
}

// Decodes each character to its code point to check it. Tabs and line breaks count as control
// characters, so they are accepted only at the ends, where the callers trim them.
bool checkedText(std::string_view text, size_t maxBytes) {
  if (text.size() > maxBytes) return false;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) return false;
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t code = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte must lie inside the text: a two-byte character starting at index
    // 4 of a 5-byte text is cut off and refused.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      code = code << 6 | (cc & 0x3F);
    }
    // The smallest code point for each length, which refuses overlong forms: bytes C0 AF decode to
    // 0x2F, below 0x80. Surrogates and values above 0x10FFFF are refused too.
    static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool text(const XMLElement* element, size_t maxBytes, std::string& out) {
  out.clear();
  if (!element) return true;
  const char* raw = element->GetText();
  if (!raw) return true;
  // Bound the scan before trimming: a huge text is refused without copying it.
  const size_t rawLength = strnlen(raw, maxBytes + 4096);
  // Reaching the scan bound means that no end was found. With maxBytes 32, up to 4127 raw bytes go
  // on to trimming, which leaves room for surrounding white space.
  if (rawLength > maxBytes + 4095) return false;
  const std::string_view value = trim(std::string_view(raw, rawLength));
  if (!checkedText(value, maxBytes)) return false;
  out.assign(value);
  return true;
}

bool attribute(const XMLElement* element, std::string_view name, size_t maxBytes, std::string& out) {
  out.clear();
  if (!element) return true;
  // The first attribute with the local name decides; later ones with another prefix are not looked
  // at.
  for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
    if (localName(a->Name()) != name) continue;
    const std::string_view value = trim(a->Value() ? a->Value() : "");
    if (!checkedText(value, maxBytes)) return false;
    out.assign(value);
    return true;
  }
  return true;
}

bool integerText(std::string_view text, long long low, long long high, long long& out) {
  text = trim(text);
  // from_chars does not accept a leading '+', so it is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // The longest long long, "-9223372036854775808", has 20 characters.
  if (text.empty() || text.size() > 20) return false;
  long long value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must reach the end of the text, so "12a" is refused, as is a value that overflows.
  if (ec != std::errc() || ptr != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

bool integer(const XMLElement* element, long long low, long long high, long long& out) {
  std::string value;
  // A missing element is a failure here, whereas text() would report it as an empty string.
  if (!element || !text(element, 32, value)) return false;
  return integerText(value, low, high, out);
}

// Checks the fraction and then cuts it off, so the range applies to the whole part: "25.9" gives
// 25 and passes a high of 25. An exponent such as "1e3" is refused by integerText().
bool numberText(std::string_view text, long long low, long long high, long long& out) {
  text = trim(text);
  const size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    const std::string_view fraction = text.substr(dot + 1);
    if (fraction.size() > 12) return false;
    for (char c : fraction)
      if (c < '0' || c > '9') return false;
    text = text.substr(0, dot);
  }
  return integerText(text, low, high, out);
}

// The comparison is case-sensitive, so "True" is refused. The return value tells whether the text
// was understood, and out holds the boolean.
bool booleanText(std::string_view text, bool& out) {
  text = trim(text);
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}

}  // namespace camlex::xml
