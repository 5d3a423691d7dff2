// Checked access to parsed XML replies. Elements are matched by local name
// (devices choose their own namespace prefixes); every text is bounded,
// trimmed and checked for valid UTF-8 without control characters, every
// number is range-checked and every repeated element counted, so a hostile
// reply can make a call fail but never hand out a wrong value.
#pragma once

#include <tinyxml2.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace camlex::xml {

using tinyxml2::XMLElement;

// "tt:Name" -> "Name".
std::string_view localName(const char* qualifiedName);

// First child element with the local name, or null.
const XMLElement* child(const XMLElement* parent, std::string_view name);
// Follows a chain of child names; null when a link is missing.
const XMLElement* path(const XMLElement* element, std::initializer_list<std::string_view> names);

// Calls fn(element) for each child element with the local name, in order.
// False (after calling fn for none) when there are more than maxCount of them.
template <typename F>
bool eachChild(const XMLElement* parent, std::string_view name, size_t maxCount, F&& fn) {
  if (!parent) return true;
  size_t count = 0;
  for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
    if (localName(e->Name()) == name && ++count > maxCount) return false;
  for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
    if (localName(e->Name()) == name) fn(e);
  return true;
}

// Checks a text: at most maxBytes, valid UTF-8, no control characters.
bool checkedText(std::string_view text, size_t maxBytes);

// The element's text, trimmed; a missing element or text gives "". False when
// the text breaks checkedText.
bool text(const XMLElement* element, size_t maxBytes, std::string& out);
// The attribute with the local name; "" when absent. False when it breaks checkedText.
bool attribute(const XMLElement* element, std::string_view name, size_t maxBytes, std::string& out);

// Decimal integer in [low, high] (an optional sign, digits only).
bool integerText(std::string_view text, long long low, long long high, long long& out);
// Element text as an integer in [low, high]; false when missing or out of range.
bool integer(const XMLElement* element, long long low, long long high, long long& out);
// A number with an optional fraction ("25", "25.0"), rounded down, in [low, high].
bool numberText(std::string_view text, long long low, long long high, long long& out);
// "true"/"1" or "false"/"0"; false for anything else.
bool booleanText(std::string_view text, bool& out);

}  // namespace camlex::xml
