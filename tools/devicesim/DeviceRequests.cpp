#include "DeviceRequests.h"

#include <climits>
#include <cstring>
#include <random>

#include "DeviceSimLog.h"
#include "RecordCatalogue.h"
#include "SimDevice.h"
#include "config/JsonExchange.h"
#include "kelmbase/JsonReader.h"
#include "synthvideo/SyntheticVideo.h"
#include "tessel/TesselCommands.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace devicesim {

using kelmbase::JsonReader;
using vornet::WireConnection;
using vornet::WireKind;
namespace wire = vornet::wire;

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
constexpr int kJsonRetOk = 100;
constexpr int kJsonRetUnknown = 607;
// Longest parameter text of a password restore command.
constexpr size_t kMaxRestoreParameterBytes = 4096;
// A file search answers at most this many files per call.
constexpr uint32_t kFindPageFiles = 64;
// Largest file an export hands out.
constexpr uint32_t kMaxExportBytes = 8u << 20;
// Largest blob a configuration read may ask for: what one reply can carry.
constexpr uint32_t kMaxConfigBytes = vornet::kMaxBinaryLength;
// Longest names a client may send (users, passwords, configuration names).
constexpr size_t kMaxNameBytes = 256;
constexpr size_t kConditionTextBytes = 32;
// Bytes of the last talk packet kept for the read-back.
constexpr size_t kMaxTalkEcho = 1024;
// handle() result for requests that expect no answer (voice data).
constexpr int kNoAnswer = 1;
// Date and time fields of a search condition, and of a time setting.
constexpr size_t kConditionFields = 6;
constexpr size_t kTimeFields = 8;
// File-send answers: state 1 done, 2 refused with code 603 (empty file).
constexpr int kSendDone = 1;
constexpr int kSendRefused = 2;
constexpr int kSendRefusedCode = 603;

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

// The date and time fields of a condition member (missing fields are 0).
void readFields(const JsonReader& r, const char* key, int32_t (&fields)[kConditionFields]) {
  const JsonReader a = r.array(key);
  for (size_t i = 0; i < kConditionFields; ++i) fields[i] = a.intAt(i, 0);
}

}  // namespace

DeviceRequests::DeviceRequests(SimDevice& device, SimConnection& connection)
    : m_device(device),
      m_connection(connection),
      m_keepAliveTimeoutMs(kDefaultSessionTimeoutMs),
      m_reports(device, connection) {}

bool DeviceRequests::reply(uint32_t sequence, int ret, Answer& a) {
  if (!m_device.applyDelay(m_connection)) return false;
  a.reply[wire::kRet] = ret;
  return m_connection.wire().send(WireKind::Reply, sequence, vornet::toJson(a.reply), a.binary.data(),
                                  a.binary.size(),
                                  vornet::deadlineIn(kReplySendMs)) == WireConnection::Result::Ok;
}

int DeviceRequests::malformed(const std::string& op, const Reader& r) const {
  qCWarning(lcDeviceSim) << "device" << m_device.number() << "refuses a malformed request" << op.c_str()
                         << ":" << r.error().c_str();
  return KESTO_ERR_PROTOCOL;
}

void DeviceRequests::run(uint32_t sequence, const Json::Value& first) {
  const JsonReader r(first);
  const std::string op = r.getString(wire::kOp, {}, kMaxNameBytes);
  m_connection.setKind(SimConnection::Kind::Control);
  // A silent device reads and never answers; the client's deadline decides.
  bool silentLogin = m_device.behaviour().silent || m_device.behaviour().refusal == LoginRefusal::Timeout;
  if (silentLogin) {
    vornet::WireMessage ignored;
    while (!m_connection.stopping() &&
           m_connection.wire().receive(ignored, vornet::deadlineIn(kReadSliceMs)) !=
               WireConnection::Result::Closed) {}
    return;
  }
  Answer a;
  if (!r.ok()) {
    reply(sequence, malformed("(opening)", r), a);
    return;
  }
  int ret = KESTO_ERR_NOT_SUPPORTED;
  if (int injected = m_device.takeInjectedFailure(op)) {
    reply(sequence, injected, a);
    return;
  }
  if (op == wire::kOpLogin) {
    ret = login(r, a);
  } else if (op == wire::kOpRestore) {
    // Password recovery works without a login: one answer, then the connection ends.
    ret = restore(r, a);
    reply(sequence, ret, a);
    return;
  }
  // Anything else (a registry "resolve" included) is not served by a device.
  if (!reply(sequence, ret, a) || ret < 0) return;
  serveSession();
  m_device.closeMediaOf(m_connection.token());
}

int DeviceRequests::login(const Reader& r, Answer& a) {
  const std::string user = r.getString("user", {}, kMaxNameBytes);
  const std::string password = r.getString("password", {}, kMaxNameBytes);
  const int mode = r.getInt("mode", 0);
  const int keepAliveMs = r.getInt("keepAliveTimeoutMs", kDefaultSessionTimeoutMs);
  if (!r.ok()) return malformed(wire::kOpLogin, r);
  int ret = m_device.checkLogin(user, password, m_connection.peer());
  Json::Value entry;
  entry["user"] = user;
  entry["mode"] = mode;
  entry["result"] = ret;
  m_device.received().append("logins", entry);
  m_device.addLogEntry("LogIn", user + (ret == KESTO_OK ? ",logged in" : ",refused"), DeviceLogBook::kUsers);
  if (ret != KESTO_OK) return ret;
  m_keepAliveTimeoutMs = clampTimeout(keepAliveMs);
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
  while (!m_connection.stopping()) {
    auto limit = lastHeard + std::chrono::milliseconds(m_keepAliveTimeoutMs);
    auto r = m_connection.wire().receive(m, std::min(limit, vornet::deadlineIn(kReadSliceMs)));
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
    std::string error;
    int ret = KESTO_ERR_PROTOCOL;
    if (kelmbase::parseJsonObject(m.json, op, &error))
      ret = handle(op, m.binary, a);
    else
      qCWarning(lcDeviceSim) << "device" << m_device.number()
                             << "refuses a request that is not a JSON object:" << error.c_str();
    if (ret == kNoAnswer) continue;
    if (!reply(m.tag, ret, a) || a.endSession) return;
  }
}

int DeviceRequests::handle(const Json::Value& op, const Binary& binary, Answer& a) {
  const JsonReader r(op);
  const std::string name = r.getString(wire::kOp, {}, kMaxNameBytes);
  if (!r.ok()) return malformed("(unnamed)", r);
  // Keep-alives are never failed on purpose, so injected failures hit real requests.
  if (name != wire::kOpKeepAlive) {
    // A typed read or write may be failed for its command alone.
    int injected = 0;
    if (name == wire::kOpGetConfig || name == wire::kOpSetConfig)
      injected = m_device.takeInjectedFailure(name + ":" + std::to_string(r.getUInt("command", 0)));
    if (name == wire::kOpJsonGet || name == wire::kOpJsonSet)
      injected = m_device.takeInjectedFailure(name + ":" + r.getString("name", {}, kMaxNameBytes));
    if (!injected) injected = m_device.takeInjectedFailure(name);
    if (injected) return injected < 0 ? injected : deviceCode(name, r, injected, a);
  }
  int ret = KESTO_ERR_NOT_SUPPORTED;
  if (name == wire::kOpKeepAlive) {
    ret = keepAlive(r);
  } else if (name == wire::kOpLogout) {
    a.endSession = true;
    ret = KESTO_OK;
  } else if (name == wire::kOpRefresh) {
    ret = refresh(r);
  } else if (name == wire::kOpGetConfig) {
    ret = getConfig(r, a);
  } else if (name == wire::kOpSetConfig) {
    ret = setConfig(r, binary);
  } else if (name == wire::kOpQuery) {
    a.binary.assign(256, 0);
    ret = KESTO_OK;
  } else if (name == wire::kOpJsonGet) {
    ret = jsonGet(r, a);
  } else if (name == wire::kOpJsonSet) {
    ret = jsonSet(r, binary, a);
  } else if (name == wire::kOpAbility) {
    ret = ability(r, a);
  } else if (name == wire::kOpPtz) {
    ret = ptz(r);
  } else if (name == wire::kOpTalkStart) {
    ret = talkStart(r, a);
  } else if (name == wire::kOpTalkData) {
    ret = talkData(r, binary);
  } else if (name == wire::kOpTalkStop) {
    ret = KESTO_OK;
  } else if (name == wire::kOpControl) {
    ret = control(r, a);
  } else if (name == wire::kOpSetTime) {
    ret = setTime(r);
  } else if (name == wire::kOpAlarm) {
    ret = alarm(r);
  } else if (name == wire::kOpLogQuery) {
    ret = logQuery(r, a);
  } else if (name == wire::kOpFindFile) {
    ret = findFile(r, a);
  } else if (name == wire::kOpUploadStart || name == wire::kOpUploadStop) {
    ret = upload(name, r);
  } else if (name == wire::kOpFileSend) {
    ret = fileSend(binary, a);
  } else if (name == wire::kOpFileExport) {
    ret = fileExport(r, a);
  }
  if (!r.ok()) return malformed(name, r);
  return ret;
}

int DeviceRequests::deviceCode(const std::string& op, const Reader& r, int code, Answer& a) {
  // A JSON request carries the device's code in its envelope.
  if (op == wire::kOpJsonGet || op == wire::kOpJsonSet || op == wire::kOpAbility) {
    const std::string name = r.getString("name", {}, kMaxNameBytes);
    if (!r.ok()) return KESTO_ERR_PROTOCOL;
    const std::string text = envelope(name, code, nullptr);
    a.binary.assign(text.begin(), text.end());
    return KESTO_OK;
  }
  // A configuration write's positive answer (a DDNS provider's code) rides
  // beside a successful reply: replies carry no positive codes.
  if (op == wire::kOpSetConfig) {
    a.reply["code"] = code;
    return KESTO_OK;
  }
  // A file transfer is refused with the code.
  if (op == wire::kOpFileSend) {
    a.reply["state"] = kSendRefused;
    a.reply["code"] = code;
    return KESTO_OK;
  }
  return code;
}

// Every handler reads its members first and acts only when they were all
// well-formed (handle() turns a failed read into KESTO_ERR_PROTOCOL).

int DeviceRequests::keepAlive(const Reader& r) {
  const int timeoutMs = r.getInt("timeoutMs", m_keepAliveTimeoutMs);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  m_keepAliveTimeoutMs = clampTimeout(timeoutMs);
  m_device.received().count("keepAlives");
  return KESTO_OK;
}

int DeviceRequests::refresh(const Reader& r) {
  const int channel = r.getInt("channel", 0);
  const int stream = r.getInt("stream", 0);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  m_device.refreshStreams(m_connection.token(), channel, stream);
  return KESTO_OK;
}

int DeviceRequests::ptz(const Reader& r) {
  Json::Value e;
  for (const char* k : {"channel", "command", "p1", "p2", "p3", "stop"}) e[k] = r.getInt(k, 0);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  m_device.received().append("ptz", e);
  const int channel = e["channel"].asInt();
  m_device.ptz().apply(channel, e["command"].asInt(), e["p1"].asInt(), e["p2"].asInt(), e["p3"].asInt());
  // The channel's preset and tour documents list what the camera keeps now.
  m_device.config().setJson("Uart.PTZPreset", channel, m_device.ptz().presetDocument(channel));
  m_device.config().setJson("Uart.PTZTour", channel, m_device.ptz().tourDocument(channel));
  return KESTO_OK;
}

int DeviceRequests::talkStart(const Reader& r, Answer& a) {
  const int channel = r.getInt("channel", -1);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  Json::Value e;
  e["channel"] = channel;
  e["talkId"] = m_nextTalkId;
  m_device.received().append("talks", e);
  a.reply["talkId"] = m_nextTalkId++;
  return KESTO_OK;
}

int DeviceRequests::talkData(const Reader& r, const Binary& binary) {
  const int talkId = r.getInt("talkId", 0);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  ReceivedLog& log = m_device.received();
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
  // The device answers with its own audio of about the same length, in the
  // frames of its streams' audio, which the client's player reads.
  auto tone = synthvideo::wrapAudio(synthvideo::alawTone(int(binary.size() / 8)));
  Json::Value e;
  e[wire::kEvent] = wire::kEventTalk;
  e["talkId"] = talkId;
  m_connection.wire().send(WireKind::Event, 0, vornet::toJson(e), tone.data(), tone.size(),
                           vornet::deadlineIn(kReplySendMs));
  return kNoAnswer;
}

int DeviceRequests::control(const Reader& r, Answer& a) {
  const int type = r.getInt("type", -1);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  m_device.received().append("controls", type);
  if (type == KESTO_CONTROL_REBOOT) {
    m_device.addLogEntry("Reboot", "remote reboot", DeviceLogBook::kSystem);
    a.endSession = true;
    return KESTO_OK;
  }
  if (type == KESTO_CONTROL_CLEAR_LOG) {
    m_device.clearLog();
    return KESTO_OK;
  }
  return KESTO_ERR_NOT_SUPPORTED;
}

int DeviceRequests::setTime(const Reader& r) {
  const JsonReader fields = r.array("time");
  Json::Value time(Json::arrayValue);
  for (size_t i = 0; i < kTimeFields; ++i) time.append(fields.intAt(i, 0));
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  m_device.received().append("times", time);
  return KESTO_OK;
}

int DeviceRequests::alarm(const Reader& r) {
  const bool on = r.getBool("on", false);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  m_connection.setAlarms(on);
  if (on) m_device.received().count("alarmSubscriptions");
  return KESTO_OK;
}

int DeviceRequests::upload(const std::string& name, const Reader& r) {
  std::pair<int, std::string> key{r.getInt("type", 0), r.getString("name", {}, kMaxNameBytes)};
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  if (name == wire::kOpUploadStart)
    m_reports.start(key.first, key.second);
  else
    m_reports.stop(key.first, key.second);
  return KESTO_OK;
}

int DeviceRequests::fileSend(const Binary& binary, Answer& a) {
  Json::Value e;
  e["size"] = Json::UInt(binary.size());
  m_device.received().append("fileSends", e);
  if (const auto answer = m_device.fileSendAnswers().take()) {
    a.reply["state"] = answer->state;
    a.reply["code"] = answer->code;
    return KESTO_OK;
  }
  a.reply["state"] = binary.empty() ? kSendRefused : kSendDone;
  a.reply["code"] = binary.empty() ? kSendRefusedCode : 0;
  return KESTO_OK;
}

int DeviceRequests::fileExport(const Reader& r, Answer& a) {
  const uint32_t size = std::min(r.getUInt("size", 0), kMaxExportBytes);
  const int channel = r.getInt("channel", 0);
  const int purpose = r.getInt("purpose", 0);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  static const std::string pattern = "devicesim export\n";
  a.binary.resize(size);
  for (size_t i = 0; i < size; ++i) a.binary[i] = uint8_t(pattern[i % pattern.size()]);
  Json::Value e;
  e["size"] = Json::UInt(size);
  e["channel"] = channel;
  e["purpose"] = purpose;
  m_device.received().append("fileExports", e);
  return KESTO_OK;
}

int DeviceRequests::getConfig(const Reader& r, Answer& a) {
  const uint32_t command = r.getUInt("command", 0);
  const int channel = r.getInt("channel", -1);
  const uint32_t size = r.getUInt("size", 0, kMaxConfigBytes);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  Json::Value read;
  read["command"] = command;
  read["channel"] = channel;
  m_device.received().append("configReads", read);
  const int ret = m_device.config().get(command, channel, size, a.binary);
  // The status block's first word counts the device's connections as they
  // are now: its open media connections, one per stream a client watches.
  if (ret == KESTO_OK && command == KESTO_CMD_DEVICE_STATUS && a.binary.size() >= sizeof(int32_t)) {
    const int32_t streams = m_device.streamCount();
    std::memcpy(a.binary.data(), &streams, sizeof streams);
  }
  if (ret == KESTO_OK) m_device.shortAnswers().apply(command, a.binary);
  // The recorder's searches of its network, with the protocol the channel carries.
  if (command == TESSEL_CMD_LOCAL_DEVICE_SEARCH || command == TESSEL_CMD_DEVICE_SEARCH) {
    Json::Value e;
    e["command"] = command;
    e["protocol"] = channel;
    m_device.received().append("searches", e);
  }
  return ret;
}

int DeviceRequests::setConfig(const Reader& r, const Binary& binary) {
  const uint32_t command = r.getUInt("command", 0);
  const int channel = r.getInt("channel", -1);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  int ret = m_device.config().set(command, channel, binary);
  Json::Value e;
  e["command"] = command;
  e["channel"] = channel;
  e["size"] = Json::UInt(binary.size());
  e["result"] = ret;
  m_device.received().append("configWrites", e);
  if (ret == KESTO_OK && command == KESTO_CMD_LANGUAGE && binary.size() >= 4) {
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
  if (value) config::fillContent(name, *value, e);
  return vornet::toStyledJson(e);
}

int DeviceRequests::jsonGet(const Reader& r, Answer& a) {
  const std::string name = r.getString("name", {}, kMaxNameBytes);
  const int channel = r.getInt("channel", -1);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  Json::Value read;
  read["name"] = name;
  read["channel"] = channel;
  m_device.received().append("jsonReads", read);
  Json::Value value;
  bool known = m_device.config().getJson(name, channel, value);
  std::string text = envelope(name, known ? kJsonRetOk : kJsonRetUnknown, known ? &value : nullptr);
  a.binary.assign(text.begin(), text.end());
  m_device.shortAnswers().applyToAny(a.binary);
  return KESTO_OK;
}

int DeviceRequests::jsonSet(const Reader& r, const Binary& binary, Answer& a) {
  const std::string name = r.getString("name", {}, kMaxNameBytes);
  const int channel = r.getInt("channel", -1);
  const int command = r.getInt("command", 0);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  Json::Value doc;
  const std::string_view text(reinterpret_cast<const char*>(binary.data()), binary.size());
  if (!kelmbase::parseJson(text, doc)) return KESTO_ERR_CONFIG_PARSE;
  // Either the whole envelope or just the value.
  Json::Value value = doc.isObject() && doc.isMember(name) ? doc[name] : doc;
  const int refused =
      config::jsonSetRefusal(name, value, m_device.profile().analog + m_device.profile().digital);
  if (refused == KESTO_OK) m_device.config().setJson(name, channel, value);
  Json::Value e;
  e["name"] = name;
  e["channel"] = channel;
  e["command"] = command;
  e["value"] = value;
  e["text"] = std::string(text);
  e["result"] = refused;
  m_device.received().append("jsonWrites", e);
  if (refused != KESTO_OK) return refused;
  Json::Value content = config::onJsonSet(m_device.config(), name, channel, value);
  std::string reply = envelope(name, kJsonRetOk, content.isNull() ? nullptr : &content);
  a.binary.assign(reply.begin(), reply.end());
  return KESTO_OK;
}

int DeviceRequests::ability(const Reader& r, Answer& a) {
  const std::string name = r.getString("name", {}, kMaxNameBytes);
  const int channel = r.getInt("channel", -1);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  Json::Value value = m_device.config().ability(name, channel);
  std::string text = envelope(name, kJsonRetOk, &value);
  a.binary.assign(text.begin(), text.end());
  return KESTO_OK;
}

int DeviceRequests::findFile(const Reader& r, Answer& a) {
  int32_t begin[kConditionFields], end[kConditionFields];
  readFields(r, "begin", begin);
  readFields(r, "end", end);
  const int channel = r.getInt("channel", 0);
  const int fileType = r.getInt("fileType", 0);
  const uint32_t max = std::min(r.getUInt("max", kFindPageFiles), kFindPageFiles);
  // The condition's second text: "jpg" asks for analysis pictures (a field of 32 bytes).
  const std::string pictureText = r.getString("text2", {}, kConditionTextBytes);
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  auto files = m_device.catalogue().search(channel, fileType, RecordCatalogue::toTime(begin),
                                           RecordCatalogue::toTime(end), max, pictureText);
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
    SdkFileRecord rec =
        RecordCatalogue::toRecord(files[i], files[i].picture ? m_device.pictures().kilobytes() : kb);
    std::memcpy(a.binary.data() + i * sizeof(rec), &rec, sizeof(rec));
  }
  a.reply["count"] = Json::UInt(files.size());
  return KESTO_OK;
}

int DeviceRequests::restore(const Reader& r, Answer& a) {
  const std::string command = r.getString("command", {}, kMaxNameBytes);
  const std::string parameter = r.getString("parameter", {}, kMaxRestoreParameterBytes);
  if (!r.ok()) return malformed(wire::kOpRestore, r);
  Json::Value doc = m_device.restoreProcedure().answer(
      command, parameter, [this](const std::string& user, const std::string& password) {
        return m_device.resetPassword(user, password);
      });
  // The factory account is the device's own: a "ChangeRandomUser" takes it.
  if (command == "ChangeRandomUser") doc["Ret"] = m_device.accounts().changeRandomUser(parameter);
  // The parameters may hold answers and passwords: only the command is kept.
  m_device.received().append("restores", command);
  std::string text = vornet::toJson(doc);
  a.binary.assign(text.begin(), text.end());
  return KESTO_OK;
}

int DeviceRequests::logQuery(const Reader& r, Answer& a) {
  const int position = r.getInt("position", 0, 0);
  const int group = r.getInt("type", DeviceLogBook::kAnyGroup);
  auto timeOf = [&](const char* key) {
    const JsonReader f = r.array(key);
    return SdkDateTime{f.intAt(0, 0), f.intAt(1, 0), f.intAt(2, 0), f.intAt(3, 0),
                       f.intAt(4, 0), f.intAt(5, 0), f.intAt(6, 0), f.intAt(7, 0)};
  };
  const SdkDateTime begin = timeOf("begin"), end = timeOf("end");
  if (!r.ok()) return KESTO_ERR_PROTOCOL;
  // A group the log does not have matches no entry.
  const SdkLogResult result = m_device.logBook().page(begin, end, position, group);
  a.binary.assign(reinterpret_cast<const uint8_t*>(&result),
                  reinterpret_cast<const uint8_t*>(&result) + sizeof(result));
  return KESTO_OK;
}

}  // namespace devicesim
