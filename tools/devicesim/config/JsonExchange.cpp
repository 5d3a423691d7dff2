#include "config/JsonExchange.h"

#include <ctime>

#include "ConfigStore.h"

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

std::string nowText() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[80];  // room for any int fields, though real dates need 19
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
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
  (void)channel;
  return Json::Value();
}

}  // namespace devicesim::config
