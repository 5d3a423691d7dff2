// Compact JSON text in and out (jsoncpp), shared by the SDK and devicesim.
#pragma once

#include <json/json.h>

#include <string>

namespace vornet {

std::string toJson(const Json::Value& v);
std::string toStyledJson(const Json::Value& v);
// False when the text is not one JSON value; out is then null.
bool parseJson(const std::string& text, Json::Value& out);
bool parseJson(const char* begin, const char* end, Json::Value& out);
// Copies text into a fixed field: cut on a UTF-8 character boundary, always
// zero-terminated, rest zeroed.
void copyText(char* field, size_t fieldSize, const std::string& text);
std::string fieldText(const char* field, size_t fieldSize);

}  // namespace vornet
