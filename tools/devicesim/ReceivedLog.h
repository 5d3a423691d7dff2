// What a device received, kept for the control interface's read-back: logins,
// the language code, configuration reads and writes, PTZ commands, talk data, time sets,
// device control and keep-alive losses. Thread-safe; read as one JSON object.
#pragma once

#include <json/json.h>

#include <mutex>

namespace devicesim {

class ReceivedLog {
 public:
  ReceivedLog() { clear(); }
  // Appends value to the array called key.
  void append(const char* key, const Json::Value& value);
  // Adds delta to the counter called key.
  void count(const char* key, int64_t delta = 1);
  void set(const char* key, const Json::Value& value);
  Json::Value snapshot() const;
  void clear();

 private:
  mutable std::mutex m_mutex;
  Json::Value m_root;
};

}  // namespace devicesim
