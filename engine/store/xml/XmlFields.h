// Values of the XML stores' attributes: numbers read the way the files have
// always been read, and texts cut into their fixed fields.
//
// A number is the leading decimal digits of the attribute's text (after
// blanks, with an optional sign); text without such digits gives 0. Values
// beyond 64 bits saturate, and a field narrower than the value keeps its low
// bits (a 16-bit channel of 65537 reads as 1). Texts are byte strings (UTF-8)
// cut on a character boundary to the field's size, so a long name never
// splits a character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace xmlfields {

int64_t leadingNumber(const char* text);
// The text cut to at most maxBytes bytes on a UTF-8 character boundary,
// each carriage return (with a line feed after it or not) made a line feed.
std::string cutUtf8(std::string_view text, size_t maxBytes);

// The attribute's number in out; false (out unchanged) when it is missing.
bool readNumber(const tinyxml2::XMLElement* element, const char* name, int32_t& out);
bool readNumber(const tinyxml2::XMLElement* element, const char* name, int16_t& out);
bool readNumber(const tinyxml2::XMLElement* element, const char* name, uint32_t& out);
// The attribute's number, or 0 when it is missing.
int32_t numberOr0(const tinyxml2::XMLElement* element, const char* name);
// The attribute's text cut to maxBytes in out; false (out unchanged) when missing.
bool readText(const tinyxml2::XMLElement* element, const char* name, std::string& out, size_t maxBytes);

// Attributes written as decimal numbers.
void writeSigned(tinyxml2::XMLElement* element, const char* name, int64_t value);
void writeUnsigned(tinyxml2::XMLElement* element, const char* name, uint32_t value);

}  // namespace xmlfields
