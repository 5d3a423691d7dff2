#include "vornet/JsonText.h"

#include <cstring>
#include <memory>

namespace vornet {

std::string toJson(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  b["indentation"] = "";
  return Json::writeString(b, v);
}

std::string toStyledJson(const Json::Value& v) {
  Json::StreamWriterBuilder b;
  b["indentation"] = "  ";
  return Json::writeString(b, v);
}

bool parseJson(const char* begin, const char* end, Json::Value& out) {
  out = Json::Value();
  if (begin == end) return false;
  Json::CharReaderBuilder b;
  std::unique_ptr<Json::CharReader> reader(b.newCharReader());
  std::string errors;
  if (!reader->parse(begin, end, &out, &errors)) {
    out = Json::Value();
    return false;
  }
  return true;
}

bool parseJson(const std::string& text, Json::Value& out) {
  return parseJson(text.data(), text.data() + text.size(), out);
}

void copyText(char* field, size_t fieldSize, const std::string& text) {
  if (fieldSize == 0) return;
  size_t n = text.size() < fieldSize - 1 ? text.size() : fieldSize - 1;
  // Do not cut inside a multi-byte character: back up over continuation bytes.
  if (n < text.size())
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  std::memset(field, 0, fieldSize);
  std::memcpy(field, text.data(), n);
}

std::string fieldText(const char* field, size_t fieldSize) {
  size_t n = strnlen(field, fieldSize);
  return std::string(field, n);
}

}  // namespace vornet
