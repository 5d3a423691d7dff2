#include "modules/alarmlink/AlarmReply.h"

#include <json/value.h>

#include <string>

#include "kelmbase/JsonReader.h"

namespace AlarmReply {

namespace {
constexpr int32_t kMaxStream = 1;
constexpr int32_t kMaxPort = 65535;

QString text(const kelmbase::JsonReader& r, const char* key) {
  return QString::fromStdString(r.getString(key, {}, kMaxTextBytes));
}
}  // namespace

std::optional<std::vector<AlarmRecord>> parse(std::string_view reply) {
  Json::Value root;
  if (!kelmbase::parseJsonObject(reply, root)) return std::nullopt;
  const kelmbase::JsonReader r(root);
  const kelmbase::JsonReader alarms = r.requireArray("alarms");
  if (!r.ok() || alarms.size() > kMaxRecords) return std::nullopt;
  std::vector<AlarmRecord> records;
  for (size_t i = 0; i < alarms.size(); ++i) {
    const kelmbase::JsonReader a = alarms.objectAt(i);
    AlarmRecord record;
    record.state = a.getInt("state", AlarmRecord::kNothing);
    record.kind = a.getInt("kind", AlarmRecord::kByAddress);
    record.stream = a.getInt("stream", 0, 0, kMaxStream);
    record.channel = a.getInt("channel", 0, 0, kMaxChannel);
    record.port = a.getInt("port", KELM_DEFAULT_DEVICE_PORT, 1, kMaxPort);
    record.address = text(a, "address");
    record.cloudId = text(a, "cloudId");
    record.user = text(a, "user");
    record.password = text(a, "password");
    if (!r.ok()) return std::nullopt;
    // A record to show names a channel and a device.
    const bool shows = record.state != AlarmRecord::kNothing && record.state != AlarmRecord::kClose;
    if (shows && (record.channel < 1 || record.key().isEmpty())) return std::nullopt;
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace AlarmReply
