// The alarm service's answer from arbitrary text: never more records than
// windows, and every record a window would show names a channel and a device.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modules/alarmlink/AlarmReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto records = AlarmReply::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!records) return 0;
  if (records->size() > AlarmReply::kMaxRecords) abort();
  for (const AlarmRecord& r : *records) {
    const bool shows = r.state != AlarmRecord::kNothing && r.state != AlarmRecord::kClose;
    if (shows && (r.channel < 1 || r.key().isEmpty())) abort();
    (void)r.deviceRecord();
  }
  return 0;
}
