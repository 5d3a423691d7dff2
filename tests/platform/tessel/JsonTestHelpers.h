// Device replies for the conversion tests, built with jsoncpp.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tesseltest {

// {"Name": name, "Ret": ret, "SessionID": "0x0000000B", name: content}
inline std::string deviceReply(const std::string& name, const Json::Value& content, int ret = 100) {
  Json::Value v(Json::objectValue);
  v["Name"] = name;
  v["Ret"] = ret;
  v["SessionID"] = "0x0000000B";
  v[name] = content;
  return Json::writeString(Json::StreamWriterBuilder(), v);
}

inline Json::Value parsed(const std::string& text) {
  Json::Value v;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  reader->parse(text.data(), text.data() + text.size(), &v, &errors);
  return v;
}

// The bytes of a record, for comparing whole records.
template <typename R>
std::vector<uint8_t> bytesOf(const R& r) {
  std::vector<uint8_t> out(sizeof r);
  std::memcpy(out.data(), &r, sizeof r);
  return out;
}

template <typename T>
void putAt(std::vector<uint8_t>& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

inline void putText(std::vector<uint8_t>& bytes, size_t offset, const std::string& text) {
  std::memcpy(bytes.data() + offset, text.data(), text.size());
}

}  // namespace tesseltest
