#include "vornet/JsonText.h"

#include <cstring>

namespace vornet {

namespace {
// Backs up over UTF-8 continuation bytes, so a cut at n keeps whole characters.
size_t characterBoundary(const char* text, size_t n) {
  while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  return n;
}
}  // namespace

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

void copyText(char* field, size_t fieldSize, const std::string& text) {
  if (fieldSize == 0) return;
  size_t n = text.size() < fieldSize - 1 ? text.size() : fieldSize - 1;
  if (n < text.size()) n = characterBoundary(text.data(), n);
  std::memset(field, 0, fieldSize);
  std::memcpy(field, text.data(), n);
}

std::string fieldText(const char* field, size_t fieldSize) {
  size_t n = strnlen(field, fieldSize);
  return std::string(field, n);
}

bool isTerminated(const char* field, size_t fieldSize) { return strnlen(field, fieldSize) < fieldSize; }

bool terminateText(char* field, size_t fieldSize) {
  if (fieldSize == 0 || isTerminated(field, fieldSize)) return true;
  const size_t n = characterBoundary(field, fieldSize - 1);
  std::memset(field + n, 0, fieldSize - n);
  return false;
}

}  // namespace vornet
