#include "tessel/DropLogJson.h"

#include <json/json.h>

#include <algorithm>

#include "tessel/DeviceReply.h"
#include "tessel/FixedText.h"

namespace tessel {

namespace {

using kelmbase::JsonReader;

// One JSON string, escaped by jsoncpp ("..." with its quotes).
std::string quoted(std::string_view text) {
  Json::StreamWriterBuilder builder;
  builder["emitUTF8"] = true;
  return Json::writeString(builder, Json::Value(text.data(), text.data() + text.size()));
}

}  // namespace

int32_t readDropLogSwitch(std::string_view text, IpcLostLogRecord& record) {
  const DeviceReply reply(text);
  if (!reply.parsed() || reply.ret() != kRetOk) return kMalformed;
  const JsonReader& r = reply.reader();
  const int32_t enabled = r.object(kDropLogSwitchName).getInt("IpcLogEnable", 0);
  if (!r.ok()) return kMalformed;
  record.enabled = enabled != 0 ? 1 : 0;
  return kConverted;
}

int32_t readDropLog(std::string_view text, int32_t channelCount, IpcLostLogRecord& record) {
  const DeviceReply reply(text);
  if (!reply.parsed() || reply.ret() != kRetOk) return kMalformed;
  const JsonReader& r = reply.reader();
  // The count comes from the device: the record has room for 64 channels.
  record.channelCount = std::clamp<int32_t>(channelCount, 0, IPC_LOST_LOG_CHANNELS);
  const JsonReader list = r.array("LostConetLogInfo");
  int32_t nextTime = 0;
  for (size_t i = 0; i < list.size() && r.ok(); ++i) {
    const JsonReader element = list.objectAt(i);
    const int32_t drops = element.getInt("LostTime", 0, 0);
    const int32_t channel = element.getInt("chnal", 0);
    if (!r.ok()) break;
    if (channel < 0 || channel >= IPC_LOST_LOG_CHANNELS) continue;
    IpcLostLogChannel& entry = record.channels[channel];
    entry.channel = channel;
    for (const auto& [key, field] :
         {std::pair{"ipAddr", entry.ipAddr}, std::pair{"GetwayAddr", entry.gatewayAddr},
          std::pair{"MacAddr", entry.macAddr}}) {
      if (!element.has(key)) continue;
      const std::string value = element.getString(key);
      if (r.ok()) copyText(field, sizeof entry.ipAddr, value);
    }
    // Readers take a channel's drops as dropCount entries from
    // firstTimeIndex on, so both count what was stored, never what the
    // device claims: a claim beyond its times would read other channels'.
    entry.firstTimeIndex = nextTime;
    const JsonReader times = element.array("time");
    const size_t listed = std::min<size_t>(size_t(drops), times.size());
    for (size_t j = 0; j < listed && r.ok(); ++j) {
      const Json::Value& t = times.value()[Json::ArrayIndex(j)];
      if (!t.isObject()) continue;
      const JsonReader time = times.objectAt(j);
      if (!time.has("time")) continue;
      const std::string at = time.getString("time");
      if (!r.ok() || nextTime >= IPC_LOST_LOG_TIMES) continue;
      record.times[nextTime].channel = channel;
      copyText(record.times[nextTime].time, at);
      ++nextTime;
    }
    entry.dropCount = nextTime - entry.firstTimeIndex;
  }
  record.dropTotal = nextTime;
  return r.ok() ? kConverted : kMalformed;
}

std::string dropLogSwitchText(uint8_t enabled) {
  return "{\"IpcLogEnable\": " + std::to_string(enabled) + " }";
}

std::string dropLogResetText(const IpcLostLogChannel& entry) {
  return "{\"MacAddr\": " + quoted(fieldText(entry.macAddr)) + " }";
}

std::string pingAddressText(const PingAddressRecord& address) {
  Json::Value v(Json::objectValue);
  const std::string_view text = fieldText(address.address);
  v["pingIpAddr"] = Json::Value(text.data(), text.data() + text.size());
  return v.toStyledString();
}

std::string dottedAddress(const uint8_t bytes[4]) {
  return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
         std::to_string(bytes[3]);
}

}  // namespace tessel
