// One JSON reply of a device: {"Name": ..., "Ret": 100, "SessionID": ...,
// <content>: ...}, parsed once and read only through the checked reader.
//
// Used by one thread at a time; the reader refers to the reply's own value.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "kelmbase/JsonReader.h"

namespace tessel {

// "Ret" of a reply that succeeded.
constexpr int32_t kRetOk = 100;
// Result of a conversion that succeeded, and of a reply that is not JSON, not
// of the expected form, or holds a member of the wrong type.
constexpr int32_t kConverted = 1;
constexpr int32_t kMalformed = -1;

class DeviceReply {
 public:
  // Parses text (comments allowed); the root must be an object.
  explicit DeviceReply(std::string_view text);
  DeviceReply(const DeviceReply&) = delete;
  DeviceReply& operator=(const DeviceReply&) = delete;

  bool parsed() const { return m_parsed; }
  const kelmbase::JsonReader& reader() const { return m_reader; }

  // The envelope. ret() is kRetOk, another positive code, or 0 when "Ret" is
  // missing or not a positive integer (a malformed reply).
  std::string name() const;
  int32_t ret() const;
  std::string sessionId() const;

  // The result of a reply whose "Ret" is not kRetOk: always negative, so a
  // refusal never reads as success (kMalformed when "Ret" itself is unusable).
  int32_t refusal() const;

 private:
  Json::Value m_root;
  bool m_parsed;
  kelmbase::JsonReader m_reader;
};

}  // namespace tessel
