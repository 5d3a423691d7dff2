// Conversions between the device's JSON configuration and the records that
// the library reads through a session's callbacks: the session's get and set
// callbacks use them for the JSON-built commands (TESSEL_JSON_GENERAL,
// TESSEL_JSON_LOCATION, TESSEL_JSON_TIME), its ability callback for the
// ability replies (AbilityReplies.h).
//
// Everything from the device is untrusted: replies are read only through the
// checked JSON reader, and JSON is written only through jsoncpp, which escapes
// every text. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessel/TesselRecords.h"

namespace tessel {

// How the session reaches one JSON-built command on the device.
struct JsonCommandInfo {
  uint32_t command;
  const char* name;  // the configuration's JSON name
  int32_t readCode;  // request code of the read
  int32_t readTimeoutMs;
  bool writable;        // false: a write sends nothing and fails
  uint32_t recordSize;  // bytes of the record the callback fills or sends
};

// Bytes of the reply buffer the session reads a JSON-built command into. A
// reply that fills it (all but the terminating zero) may have been cut and is
// refused.
constexpr size_t kJsonReplyBufferSize = 65536;

// Request code of every JSON write.
constexpr int32_t kJsonWriteCode = 1040;
// A write waits this long for the device's answer.
constexpr int32_t kJsonWriteTimeoutMs = 5000;

// nullptr for a command that has no JSON form.
const JsonCommandInfo* jsonCommand(uint32_t command);

// Fills the record of a JSON-built command from the device's reply. Results:
// 1 converted; -1 when the reply is not a JSON object, lacks its content, its
// content or a member has the wrong type or form, the record is smaller than
// the command's, or the command has no JSON form; minus "Ret" when the device
// refused (always negative). Members read before a wrong one keep their new
// values; a missing member reads as 0 or empty text, except "VideoFormat",
// "Language", "DateFormat" and "DateSeparator", which must be texts.
int32_t jsonToConfig(std::string_view reply, uint32_t command, void* record, size_t recordSize);

// The JSON text and configuration name that write the record of a writable
// JSON-built command; false (and nothing set) for a missing or too small
// record or a command that cannot be written.
bool configToJson(uint32_t command, const void* record, size_t recordSize, std::string& text,
                  std::string& name);

// The white-light record as the device reads it ("Camera.WhiteLight"); the
// period is always sent enabled.
std::string whiteLightJson(const WhiteLightRecord& record);

// Texts of the time format (location record): 0 is the 24-hour clock.
constexpr int32_t kTimeFormat24 = 0;
constexpr int32_t kTimeFormat12 = 1;

}  // namespace tessel
