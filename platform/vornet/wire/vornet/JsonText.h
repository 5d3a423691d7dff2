// JSON text out (jsoncpp) and fixed text fields of the SDK's records, shared
// by the SDK and devicesim. JSON from outside is read through
// kelmbase::parseJson and kelmbase::JsonReader only.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <string>

namespace vornet {

std::string toJson(const Json::Value& v);
std::string toStyledJson(const Json::Value& v);
// Copies text into a fixed field: cut on a UTF-8 character boundary, always
// zero-terminated, rest zeroed.
void copyText(char* field, size_t fieldSize, const std::string& text);
std::string fieldText(const char* field, size_t fieldSize);
// True when the field holds its terminating zero.
bool isTerminated(const char* field, size_t fieldSize);
// Makes a field that came from outside keep its promise of a terminating zero:
// a field without one is cut on a UTF-8 character boundary. True when it was
// already terminated.
bool terminateText(char* field, size_t fieldSize);

template <size_t N>
bool isTerminated(const char (&field)[N]) {
  return isTerminated(field, N);
}
template <size_t N>
bool terminateText(char (&field)[N]) {
  return terminateText(field, N);
}

}  // namespace vornet
