/*
 * Writes the model's settings as key=value lines under two section headings, then stores that text
 * in the record behind its length.
 */
#include "config/ConfigFileDefaults.h"

#include <algorithm>
#include <string>

namespace devicesim::config {
namespace {
constexpr size_t kLengthAt = 0;
constexpr size_t kDataAt = 68;
constexpr size_t kDataBytes = 65536;

std::string settingsText(const DeviceModel& m) {
  std::string text = "[Device]\n";
  const auto line = [&text](const char* key, const std::string& value) {
    text += key;
    text += '=';
    text += value;
    text += '\n';
  };
  line("Type", std::to_string(m.deviceType));
  line("Version", m.version);
  line("Text", m.deviceText);
  line("AnalogChannels", std::to_string(m.analog));
  line("DigitalChannels", std::to_string(m.digital));
  line("AlarmIn", std::to_string(m.alarmIn));
  line("AlarmOut", std::to_string(m.alarmOut));
  text += "[Channels]\n";
  // Keys count from 1, so names[0] becomes Name1. The temporary key string lives until the call to
  // line ends, which keeps its c_str() pointer valid.
  for (size_t c = 0; c < m.names.size(); ++c) line(("Name" + std::to_string(c + 1)).c_str(), m.names[c]);
  return text;
}
}  // namespace

void configFileDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  const std::string text = settingsText(model);
  // Text beyond 65536 bytes is cut, and the stored length is that of the cut text, so length and
  // data agree.
  const size_t bytes = std::min(text.size(), kDataBytes);
  r.i32(kLengthAt, int32_t(bytes));
  // The data is text, not a terminated field: written byte by byte.
  for (size_t i = 0; i < bytes; ++i) r.u8(kDataAt + i, uint8_t(text[i]));
}

}  // namespace devicesim::config
