#include "DeviceRequests.h"

#include <cstring>
#include <random>

#include "RecordCatalogue.h"
#include "SimDevice.h"
#include "synthvideo/SyntheticVideo.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace devicesim {

using vornet::WireConnection;
using vornet::WireKind;

namespace {
// A session that says nothing for this long is dropped unless its login or
// keep-alive named another time-out.
constexpr int kDefaultSessionTimeoutMs = 60000;
// Bounds what a client may ask as its keep-alive time-out.
constexpr int kMinSessionTimeoutMs = 100;
constexpr int kMaxSessionTimeoutMs = 600000;
// How long sending one answer may block.
constexpr int kReplySendMs = 5000;
// Reads wait at most this long, so stops and pushes are seen promptly.
constexpr int kReadSliceMs = 200;
// The language code is written with this configuration command.
constexpr uint32_t kLanguageCommand = 164;
constexpr int kJsonRetOk = 100;
constexpr int kJsonRetUnknown = 607;
// A file search answers at most this many files per call.
constexpr size_t kFindPageFiles = 64;
// Largest file an export hands out.
constexpr size_t kMaxExportBytes = 8u << 20;
// Pushed data uploads (traffic figures) come this often.
constexpr auto kUploadInterval = std::chrono::milliseconds(500);
// Bytes of the last talk packet kept for the read-back.
constexpr size_t kMaxTalkEcho = 1024;
// handle() result for requests that expect no answer (voice data).
constexpr int kNoAnswer = 1;

std::string newToken() {
  static std::mutex m;
  static std::mt19937_64 rng{std::random_device{}()};
  std::lock_guard<std::mutex> lock(m);
  char buf[20];
  std::snprintf(buf, sizeof(buf), "%016llx", static_cast<unsigned long long>(rng()));
  return buf;
}

int clampTimeout(int ms) {
  return ms < kMinSessionTimeoutMs ? kMinSessionTimeoutMs
                                   : (ms > kMaxSessionTimeoutMs ? kMaxSessionTimeoutMs : ms);
}

}  // namespace

DeviceRequests::DeviceRequests(SimDevice& device, SimConnection& connection)
    : m_device(device), m_connection(connection), m_keepAliveTimeoutMs(kDefaultSessionTimeoutMs) {}

bool DeviceRequests::reply(uint32_t sequence, int ret, Answer& a) {
  if (!m_device.applyDelay(m_connection)) return false;
  a.reply["ret"] = ret;
  return m_connection.wire.send(WireKind::Reply, sequence, vornet::toJson(a.reply), a.binary.data(),
                                a.binary.size(),
                                vornet::deadlineIn(kReplySendMs)) == WireConnection::Result::Ok;
}

void DeviceRequests::run(uint32_t sequence, const Json::Value& first) {
  std::string op = first.get("op", "").asString();
  m_connection.kind = SimConnection::Kind::Control;
  // A silent device reads and never answers; the client's deadline decides.
  bool silentLogin = m_device.behaviour().silent || m_device.behaviour().refusal == LoginRefusal::Timeout;
  if (silentLogin) {
    vornet::WireMessage ignored;
    while (!m_connection.stop && m_connection.wire.receive(ignored, vornet::deadlineIn(kReadSliceMs)) !=
                                     WireConnection::Result::Closed) {}
    return;
  }
  Answer a;
  int ret = KESTO_ERR_NOT_SUPPORTED;
  if (int injected = m_device.takeInjectedFailure(op)) {
    reply(sequence, injected, a);
    return;
  }
  if (op == "login") {
    ret = login(first, a);
  } else if (op == "restore") {
    // Password recovery works without a login: one answer, then the connection ends.
    ret = restore(first, a);
    reply(sequence, ret, a);
    return;
  } else if (op == "resolve") {
    ret = KESTO_ERR_NOT_SUPPORTED;  // the registry answers these, not a device
  }
  if (!reply(sequence, ret, a) || ret < 0) return;
  serveSession();
  m_device.closeMediaOf(m_connection.token());
}

int DeviceRequests::login(const Json::Value& op, Answer& a) {
  std::string user = op.get("user", "").asString();
  int ret = m_device.checkLogin(user, op.get("password", "").asString(), m_connection.peer);
  Json::Value entry;
  entry["user"] = user;
  entry["mode"] = op.get("mode", 0).asInt();
  entry["result"] = ret;
  m_device.received().append("logins", entry);
  m_device.addLogEntry("LogIn", user + (ret == KESTO_OK ? " logged in" : " refused"));
  if (ret != KESTO_OK) return ret;
  m_keepAliveTimeoutMs = clampTimeout(op.get("keepAliveTimeoutMs", kDefaultSessionTimeoutMs).asInt());
  const DeviceProfile& s = m_device.profile();
  std::string token = newToken();
  m_connection.setIdentity(token);
  a.reply["token"] = token;
  Json::Value& info = a.reply["info"];
  info["version"] = s.version;
  info["serial"] = s.serial;
  info["analog"] = s.analog;
  info["digital"] = s.digital;
  info["alarmIn"] = s.alarmIn;
  info["alarmOut"] = s.alarmOut;
  info["deviceType"] = s.deviceType;
  info["deviceText"] = s.deviceText;
  return KESTO_OK;
}

void DeviceRequests::serveSession() {
  vornet::WireMessage m;
  auto lastHeard = vornet::Clock::now();
  while (!m_connection.stop) {
    auto limit = lastHeard + std::chrono::milliseconds(m_keepAliveTimeoutMs);
    auto r = m_connection.wire.receive(m, std::min(limit, vornet::deadlineIn(kReadSliceMs)));
    pushUploads();
    if (r == WireConnection::Result::Timeout) {
      if (vornet::Clock::now() >= limit) {
        m_device.received().count("keepAliveDrops");
        return;
      }
      continue;
    }
    if (r != WireConnection::Result::Ok) return;
    lastHeard = vornet::Clock::now();
    if (m.kind != WireKind::Request || m_device.behaviour().silent) continue;
    Json::Value op;
    Answer a;
    int ret = vornet::parseJson(m.json, op) && op.isObject() ? handle(op, m.binary, a) : KESTO_ERR_PROTOCOL;
    if (ret == kNoAnswer) continue;
    if (!reply(m.tag, ret, a) || a.endSession) return;
  }
}

int DeviceRequests::handle(const Json::Value& op, const std::vector<uint8_t>& binary, Answer& a) {
  std::string name = op.get("op", "").asString();
  // Keep-alives are never failed on purpose, so injected failures hit real requests.
  if (name != "keepalive")
    if (int injected = m_device.takeInjectedFailure(name)) return injected;
  ReceivedLog& log = m_device.received();
  if (name == "keepalive") {
    if (op.isMember("timeoutMs")) m_keepAliveTimeoutMs = clampTimeout(op["timeoutMs"].asInt());
    log.count("keepAlives");
    return KESTO_OK;
  }
  if (name == "logout") {
    a.endSession = true;
    return KESTO_OK;
  }
  if (name == "refresh") {
    m_device.refreshStreams(m_connection.token(), op.get("channel", 0).asInt(), op.get("stream", 0).asInt());
    return KESTO_OK;
  }
  if (name == "getconfig") return getConfig(op, a);
  if (name == "setconfig") return setConfig(op, binary);
  if (name == "query") {
    a.binary.assign(256, 0);
    return KESTO_OK;
  }
  if (name == "jsonget") return jsonGet(op, a);
  if (name == "jsonset") return jsonSet(op, binary, a);
  if (name == "ability") {
    std::string n = op.get("name", "").asString();
    Json::Value value = m_device.config().ability(n, op.get("channel", -1).asInt());
    a.binary.clear();
    std::string text = envelope(n, kJsonRetOk, &value);
    a.binary.assign(text.begin(), text.end());
    return KESTO_OK;
  }
  if (name == "ptz") {
    Json::Value e;
    for (const char* k : {"channel", "command", "p1", "p2", "p3", "stop"}) e[k] = op.get(k, 0);
    log.append("ptz", e);
    return KESTO_OK;
  }
  if (name == "talkstart") {
    Json::Value e;
    e["channel"] = op.get("channel", -1);
    e["talkId"] = m_nextTalkId;
    log.append("talks", e);
    a.reply["talkId"] = m_nextTalkId++;
    return KESTO_OK;
  }
  if (name == "talkdata") {
    log.count("talkBytes", int64_t(binary.size()));
    log.count("talkPackets");
    // The last packet's bytes, so tests can check what was encoded.
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < binary.size() && i < kMaxTalkEcho; ++i) {
      hex += kHex[binary[i] >> 4];
      hex += kHex[binary[i] & 15];
    }
    log.set("talkLastPacket", hex);
    // The device answers with its own audio of the same length.
    auto tone = synthvideo::alawTone(int(binary.size() / 8));
    Json::Value e;
    e["event"] = "talk";
    e["talkId"] = op.get("talkId", 0);
    m_connection.wire.send(WireKind::Event, 0, vornet::toJson(e), tone.data(), tone.size(),
                           vornet::deadlineIn(kReplySendMs));
    return kNoAnswer;
  }
  if (name == "talkstop") return KESTO_OK;
  if (name == "control") {
    int type = op.get("type", -1).asInt();
    log.append("controls", type);
    if (type == KESTO_CONTROL_REBOOT) {
      m_device.addLogEntry("Reboot", "remote reboot");
      a.endSession = true;
      return KESTO_OK;
    }
    if (type == KESTO_CONTROL_CLEAR_LOG) {
      m_device.clearLog();
      return KESTO_OK;
    }
    return KESTO_ERR_NOT_SUPPORTED;
  }
  if (name == "settime") {
    log.append("times", op["time"]);
    return KESTO_OK;
  }
  if (name == "alarm") {
    bool on = op.get("on", false).asBool();
    m_connection.alarms = on;
    if (on) log.count("alarmSubscriptions");
    return KESTO_OK;
  }
  if (name == "logquery") return logQuery(op, a);
  if (name == "findfile") return findFile(op, a);
  if (name == "uploadstart" || name == "uploadstop") {
    std::pair<int, std::string> key{op.get("type", 0).asInt(), op.get("name", "").asString()};
    if (name == "uploadstart")
      m_uploads[key] = true;
    else
      m_uploads.erase(key);
    return KESTO_OK;
  }
  if (name == "filesend") {
    Json::Value e;
    e["size"] = Json::UInt(binary.size());
    log.append("fileSends", e);
    a.reply["state"] = binary.empty() ? 2 : 1;
    a.reply["code"] = binary.empty() ? 603 : 0;
    return KESTO_OK;
  }
  if (name == "fileexport") {
    size_t size = std::min<size_t>(op.get("size", 0).asUInt(), kMaxExportBytes);
    static const std::string pattern = "devicesim export\n";
    a.binary.resize(size);
    for (size_t i = 0; i < size; ++i) a.binary[i] = uint8_t(pattern[i % pattern.size()]);
    Json::Value e;
    e["size"] = Json::UInt(size);
    e["channel"] = op.get("channel", 0);
    e["purpose"] = op.get("purpose", 0);
    log.append("fileExports", e);
    return KESTO_OK;
  }
  return KESTO_ERR_NOT_SUPPORTED;
}

int DeviceRequests::getConfig(const Json::Value& op, Answer& a) {
  uint32_t command = op.get("command", 0).asUInt();
  int channel = op.get("channel", -1).asInt();
  return m_device.config().get(command, channel, op.get("size", 0).asUInt(), a.binary);
}

int DeviceRequests::setConfig(const Json::Value& op, const std::vector<uint8_t>& binary) {
  uint32_t command = op.get("command", 0).asUInt();
  int channel = op.get("channel", -1).asInt();
  int ret = m_device.config().set(command, channel, binary);
  Json::Value e;
  e["command"] = command;
  e["channel"] = channel;
  e["size"] = Json::UInt(binary.size());
  e["result"] = ret;
  m_device.received().append("configWrites", e);
  if (ret == KESTO_OK && command == kLanguageCommand && binary.size() >= 4) {
    int32_t code;
    std::memcpy(&code, binary.data(), 4);
    m_device.received().set("language", code);
  }
  return ret;
}

std::string DeviceRequests::envelope(const std::string& name, int ret, const Json::Value* value) const {
  Json::Value e;
  e["Name"] = name;
  e["Ret"] = ret;
  char session[16];
  std::snprintf(session, sizeof(session), "0x%08X", unsigned(m_device.number()));
  e["SessionID"] = session;
  if (value) e[name] = *value;
  return vornet::toStyledJson(e);
}

int DeviceRequests::jsonGet(const Json::Value& op, Answer& a) {
  std::string name = op.get("name", "").asString();
  Json::Value value;
  bool known = m_device.config().getJson(name, op.get("channel", -1).asInt(), value);
  std::string text = envelope(name, known ? kJsonRetOk : kJsonRetUnknown, known ? &value : nullptr);
  a.binary.assign(text.begin(), text.end());
  return KESTO_OK;
}

int DeviceRequests::jsonSet(const Json::Value& op, const std::vector<uint8_t>& binary, Answer& a) {
  std::string name = op.get("name", "").asString();
  int channel = op.get("channel", -1).asInt();
  Json::Value doc;
  const char* begin = reinterpret_cast<const char*>(binary.data());
  if (!vornet::parseJson(begin, begin + binary.size(), doc)) return KESTO_ERR_CONFIG_PARSE;
  // Either the whole envelope or just the value.
  Json::Value value = doc.isObject() && doc.isMember(name) ? doc[name] : doc;
  m_device.config().setJson(name, channel, value);
  Json::Value e;
  e["name"] = name;
  e["channel"] = channel;
  e["command"] = op.get("command", 0);
  e["value"] = value;
  m_device.received().append("jsonWrites", e);
  std::string text = envelope(name, kJsonRetOk, nullptr);
  a.binary.assign(text.begin(), text.end());
  return KESTO_OK;
}

int DeviceRequests::findFile(const Json::Value& op, Answer& a) {
  auto time = [](const Json::Value& v) {
    int32_t f[6] = {};
    for (Json::ArrayIndex i = 0; i < 6 && v.isArray() && i < v.size(); ++i) f[i] = v[i].asInt();
    return RecordCatalogue::toTime(f);
  };
  size_t max = std::min<size_t>(op.get("max", kFindPageFiles).asUInt(), kFindPageFiles);
  auto files = m_device.catalogue().search(op.get("channel", 0).asInt(), op.get("fileType", 0).asInt(),
                                           time(op["begin"]), time(op["end"]), max);
  // Size of a file: a minute of the main stream's loop.
  auto encoded = m_device.media().find(m_device.profile().main);
  uint64_t loopBytes = 0;
  if (encoded)
    for (const auto& f : encoded->frames) loopBytes += f.payload.size();
  uint32_t kb = encoded && !encoded->frames.empty()
                    ? uint32_t(loopBytes * uint64_t(m_device.profile().main.fps) *
                               RecordCatalogue::kFileSeconds / encoded->frames.size() / 1024)
                    : 0;
  a.binary.resize(files.size() * sizeof(SdkFileRecord));
  for (size_t i = 0; i < files.size(); ++i) {
    SdkFileRecord r = RecordCatalogue::toRecord(files[i], kb);
    std::memcpy(a.binary.data() + i * sizeof(r), &r, sizeof(r));
  }
  a.reply["count"] = Json::UInt(files.size());
  return KESTO_OK;
}

void DeviceRequests::pushUploads() {
  auto now = std::chrono::steady_clock::now();
  if (m_uploads.empty() || now - m_lastUpload < kUploadInterval || m_device.behaviour().silent) return;
  m_lastUpload = now;
  for (const auto& [key, on] : m_uploads) {
    // Traffic figures in kbit/s, the only upload the client asks for ("netflow").
    Json::Value doc;
    doc["Name"] = key.second;
    doc[key.second]["Upload"] = 512 + m_device.streamCount() * 1024;
    doc[key.second]["Download"] = 64;
    Json::Value e;
    e["event"] = "upload";
    e["type"] = key.first;
    std::string text = vornet::toJson(doc);
    m_connection.wire.send(WireKind::Event, 0, vornet::toJson(e), text.data(), text.size(),
                           vornet::deadlineIn(kReplySendMs));
  }
}

int DeviceRequests::restore(const Json::Value& op, Answer& a) {
  std::string command = op.get("command", "").asString();
  Json::Value doc;
  doc["Name"] = command;
  doc["Ret"] = kJsonRetOk;
  if (command == "GetSafetyAbility") {
    doc[command]["Question"] = 1;
    doc[command]["VerifyQRCode"] = 1;
    doc[command]["SetResetUser"] = 0;
  } else if (command == "GetSafetyQuestion") {
    Json::Value q(Json::arrayValue);
    q.append("Name of your first pet?");
    q.append("Town you were born in?");
    doc[command]["Question"] = q;
    doc["Question"] = q;
  } else if (command == "GetVerifyQRCode" || command == "GetAppQRCode" || command == "GetIOSAppQRCode") {
    std::string code = "devicesim:" + m_device.profile().serial + ":" + command;
    std::string inner = command.substr(3);
    doc[inner]["size"] = Json::UInt(code.size());
    doc[inner]["code"] = code;
  } else if (command != "CheckSafetyAnswer" && command != "SetNewPassword" && command != "CheckVerifyCode" &&
             command != "ChangeRandomUser") {
    doc["Ret"] = kJsonRetUnknown;
  }
  // The parameters may hold answers and passwords: only the command is kept.
  m_device.received().append("restores", command);
  std::string text = vornet::toJson(doc);
  a.binary.assign(text.begin(), text.end());
  return KESTO_OK;
}

int DeviceRequests::logQuery(const Json::Value& op, Answer& a) {
  auto entries = m_device.logEntries();
  SdkLogResult result{};
  int position = op.get("position", 0).asInt();
  for (int i = position; i >= 0 && i < int(entries.size()) && result.count < KESTO_LOG_PAGE_ITEMS; ++i) {
    SdkLogItem& item = result.items[result.count++];
    vornet::copyText(item.type, sizeof(item.type), entries[size_t(i)]["type"].asString());
    vornet::copyText(item.data, sizeof(item.data), entries[size_t(i)]["data"].asString());
    std::time_t when = std::time_t(entries[size_t(i)]["time"].asInt64());
    std::tm t{};
    localtime_r(&when, &t);
    item.time =
        SdkDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec, 0};
    item.position = i;
  }
  a.binary.assign(reinterpret_cast<const uint8_t*>(&result),
                  reinterpret_cast<const uint8_t*>(&result) + sizeof(result));
  return KESTO_OK;
}

}  // namespace devicesim
