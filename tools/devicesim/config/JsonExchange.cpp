#include "config/JsonExchange.h"

#include <chrono>
#include <cstring>
#include <ctime>

#include "ConfigStore.h"
#include "vornet/KestoCodes.h"

namespace devicesim::config {

namespace {

constexpr char kDropLogName[] = "GetIpcLog";
constexpr char kDropLogMember[] = "LostConetLogInfo";
constexpr char kTimeQueryName[] = "OPTimeQuery";
constexpr char kDropLogResetName[] = "ResetIpcLostLog";
constexpr char kFileTransferName[] = "OPFile";
constexpr char kGeneralName[] = "General.General";
constexpr char kShutdownWritten[] = "ScreenAutoShutdown";
constexpr char kShutdownKept[] = "ScreenAutoShutDown";
// A command to the camera behind a channel; its reboot drops the channel's
// source for as long as a camera takes to start again (short, for tests).
constexpr char kCameraControlName[] = "OPIPCControl";
constexpr char kCameraReboot[] = "RebootDev";
constexpr std::chrono::milliseconds kCameraRestart{2000};

Json::Value dropLogEntry(int channel, const char* address, const char* mac,
                         std::initializer_list<const char*> times) {
  Json::Value e;
  e["chnal"] = channel;
  e["LostTime"] = int(times.size());
  e["ipAddr"] = address;
  e["GetwayAddr"] = "192.168.1.1";
  e["MacAddr"] = mac;
  Json::Value list(Json::arrayValue);
  for (const char* t : times) {
    Json::Value item;
    item["time"] = t;
    list.append(item);
  }
  e["time"] = list;
  return e;
}

}  // namespace

namespace {

// Seconds of this machine's local clock counted as if it were UTC, so that
// shifts never meet a daylight-saving gap.
int64_t localSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return int64_t(timegm(&t));
}

}  // namespace

std::string nowText(int64_t shiftSeconds) {
  const std::time_t shifted = std::time_t(localSeconds() + shiftSeconds);
  std::tm t{};
  gmtime_r(&shifted, &t);
  char text[80];  // room for any int fields, though real dates need 19
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

bool clockShift(const std::vector<uint8_t>& record, int64_t* shiftSeconds) {
  constexpr size_t kWords = 7;  // year, month, day, spare, hour, minute, second
  if (record.size() < 4 * kWords || !shiftSeconds) return false;
  int32_t w[kWords];
  std::memcpy(w, record.data(), sizeof w);
  static constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool valid = w[0] >= 1970 && w[0] <= 9999 && w[1] >= 1 && w[1] <= 12 && w[2] >= 1 &&
                     w[2] <= kDaysIn[w[1] - 1] && w[4] >= 0 && w[4] <= 23 && w[5] >= 0 && w[5] <= 59 &&
                     w[6] >= 0 && w[6] <= 59;
  if (!valid) return false;
  std::tm t{};
  t.tm_year = w[0] - 1900;
  t.tm_mon = w[1] - 1;
  t.tm_mday = w[2];
  t.tm_hour = w[4];
  t.tm_min = w[5];
  t.tm_sec = w[6];
  // timegm normalises 29 February of a common year to 1 March, as a device would.
  *shiftSeconds = int64_t(timegm(&t)) - localSeconds();
  return true;
}

std::vector<std::pair<std::string, Json::Value>> exchangeDefaults() {
  Json::Value log(Json::arrayValue);
  log.append(
      dropLogEntry(0, "192.168.1.20", "00:12:34:56:78:00", {"2026-01-05 10:00:00", "2026-01-06 11:30:00"}));
  log.append(dropLogEntry(2, "192.168.1.22", "00:12:34:56:78:02", {"2026-01-07 08:15:00"}));
  return {{kDropLogName, log}, {kTimeQueryName, Json::Value("")}};
}

void logCameraDrop(Json::Value& log, int channel, const std::string& at) {
  if (!log.isArray()) log = Json::Value(Json::arrayValue);
  for (Json::Value& e : log) {
    if (!e.isObject() || e["chnal"] != channel) continue;
    if (!e["time"].isArray()) e["time"] = Json::Value(Json::arrayValue);
    Json::Value item;
    item["time"] = at;
    e["time"].append(item);
    e["LostTime"] = int(e["time"].size());
    return;
  }
  char address[32], mac[32];
  std::snprintf(address, sizeof address, "192.168.1.%d", 20 + (channel & 0xff) % 200);
  std::snprintf(mac, sizeof mac, "00:12:34:56:78:%02x", channel & 0xff);
  Json::Value e = dropLogEntry(channel, address, mac, {});
  Json::Value item;
  item["time"] = at;
  e["time"].append(item);
  e["LostTime"] = 1;
  log.append(e);
}

void fillContent(const std::string& name, const Json::Value& stored, Json::Value& envelope) {
  if (name == kDropLogName) {
    envelope[kDropLogMember] = stored;
  } else if (name == kTimeQueryName) {
    // The device clock, unless a test set the text the device answers.
    envelope[kTimeQueryName] =
        stored.isString() && !stored.asString().empty() ? stored : Json::Value(nowText());
  } else {
    envelope[name] = stored;
  }
}

int jsonSetRefusal(const std::string& name, const Json::Value& value, int channels) {
  if (name != kFileTransferName || !value.isObject() || !value.isMember("Channel")) return KESTO_OK;
  const auto lacks = [channels](const Json::Value& c) {
    return !c.isInt() || c.asInt() < 0 || c.asInt() >= channels;
  };
  const Json::Value& named = value["Channel"];
  if (!named.isArray()) return lacks(named) ? KESTO_ERR_VALUE_RANGE : KESTO_OK;
  if (named.empty()) return KESTO_ERR_VALUE_RANGE;
  for (const Json::Value& c : named)
    if (lacks(c)) return KESTO_ERR_VALUE_RANGE;
  return KESTO_OK;
}

Json::Value onJsonSet(ConfigStore& store, const std::string& name, int channel, const Json::Value& value) {
  if (name == kGeneralName && value.isObject() && value.isMember(kShutdownWritten)) {
    // The device takes either spelling of the screen shut-down and keeps its own.
    Json::Value kept = value;
    kept[kShutdownKept] = kept[kShutdownWritten];
    kept.removeMember(kShutdownWritten);
    store.setJson(name, channel, kept);
    return Json::Value();
  }
  if (name == kDropLogResetName && value.isObject() && value["MacAddr"].isString()) {
    Json::Value log;
    if (!store.getJson(kDropLogName, -1, log) || !log.isArray()) return Json::Value();
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& e : log)
      if (!(e.isObject() && e["MacAddr"] == value["MacAddr"])) kept.append(e);
    store.setJson(kDropLogName, -1, kept);
    return Json::Value();
  }
  if (name == kFileTransferName && value.isObject() && value["Action"] == "Recv") {
    Json::Value content;
    content["FileSize"] = kExportFileSize;
    return content;
  }
  if (name == kCameraControlName && value.isObject() && value["Command"] == kCameraReboot)
    store.rebootCamera(channel, kCameraRestart);
  return Json::Value();
}

}  // namespace devicesim::config
