#include "KestoClient.h"

#include <climits>

#include "KestoLastError.h"
#include "VornetLog.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"

namespace vornet {

namespace {
std::mutex g_instanceMutex;
std::shared_ptr<KestoClient> g_instance;
// Media streams whose reader may still be running after Cleanup took them out.
constexpr int kLogoutTimeoutMs = 1000;
}  // namespace

bool KestoClient::init(KestoDisconnectCallback onDisconnect, void* user) {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = std::make_shared<KestoClient>(onDisconnect, user);
  return true;
}

void KestoClient::cleanup() {
  std::shared_ptr<KestoClient> client;
  {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    client.swap(g_instance);
  }
  if (client) client->shutdown();
}

std::shared_ptr<KestoClient> KestoClient::instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) setLastError(KESTO_ERR_NOT_INITIALISED);
  return g_instance;
}

KestoClient::KestoClient(KestoDisconnectCallback onDisconnect, void* user)
    : m_onDisconnect(onDisconnect), m_disconnectUser(user) {}

KestoClient::~KestoClient() { shutdown(); }

void KestoClient::shutdown() {
  std::map<int32_t, std::shared_ptr<KestoSession>> sessions;
  std::map<int32_t, std::shared_ptr<MediaStream>> media;
  std::map<int32_t, std::shared_ptr<UpgradeTransfer>> upgrades;
  std::map<UploadKey, std::shared_ptr<UploadSlot>> uploads;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    sessions.swap(m_sessions);
    media.swap(m_media);
    upgrades.swap(m_upgrades);
    m_voices.clear();
    uploads.swap(m_uploads);
  }
  // Cleared outside the lock: a running callback may call into the client.
  for (auto& [key, slot] : uploads) slot->clear();
  for (auto& [h, u] : upgrades) u->stop();
  for (auto& [h, m] : media) m->stop();
  for (auto& [h, s] : sessions) s->close(0);
  m_dispatcher.stop();
}

void KestoClient::setMessageCallback(KestoMessageCallback callback, void* user) {
  m_message.set(callback, user);
}

void KestoClient::setReconnectCallback(KestoReconnectCallback callback, void* user) {
  m_reconnect.set(callback, user);
}

void KestoClient::setConnectSettings(int timeoutMs, int tries) {
  if (timeoutMs > 0) m_connectTimeoutMs = timeoutMs;
  if (tries > 0) m_connectTries = tries;
}

void KestoClient::setRegistry(const std::string& address, int port) {
  std::string host = address;
  int p = port;
  // "host:port" (one colon; IPv6 literals go in brackets: "[::1]:34588").
  auto colon = host.rfind(':');
  if (colon != std::string::npos && (host.find(':') == colon || host.front() == '[')) {
    int parsed = std::atoi(host.c_str() + colon + 1);
    host = host.substr(0, colon);
    if (parsed > 0 && p <= 0) p = parsed;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_registryHost = host;
  m_registryPort = uint16_t(p > 0 && p < 65536 ? p : KESTO_DEFAULT_REGISTRY_PORT);
}

int KestoClient::resolveSerial(const std::string& serial, int timeoutMs, std::string& host, uint16_t& port,
                               bool& relay) {
  std::string registryHost;
  uint16_t registryPort;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    registryHost = m_registryHost;
    registryPort = m_registryPort;
  }
  if (registryHost.empty()) return KESTO_ERR_DEVICE_OFFLINE;
  Deadline deadline = deadlineIn(timeoutMs);
  Socket socket;
  auto c = Socket::connectTo(registryHost, registryPort, deadline, socket);
  if (c == Socket::IoResult::Timeout) return KESTO_ERR_TIMEOUT;
  if (c != Socket::IoResult::Ok) return KESTO_ERR_CONNECT;
  WireConnection connection(std::move(socket));
  Json::Value op, reply;
  op[vornet::wire::kOp] = vornet::wire::kOpResolve;
  op["serial"] = serial;
  int ret = KestoSession::loginExchange(connection, op, deadline, reply);
  if (ret < 0) return ret;
  kelmbase::JsonReader r(reply);
  host = r.requireString("address", kMaxHostBytes);
  port = uint16_t(r.requireInt("port", 1, 65535));
  relay = r.getBool("relay", false);
  if (!r.ok()) {
    qCWarning(lcVornet) << "KestoClient: malformed registry answer:" << r.error().c_str();
    return KESTO_ERR_PROTOCOL;
  }
  return host.empty() ? KESTO_ERR_DEVICE_OFFLINE : KESTO_OK;
}

bool KestoClient::readLoginAnswer(const Json::Value& reply, LoginAnswer& out) {
  kelmbase::JsonReader r(reply);
  out.token = r.getString("token", {}, kMaxTokenBytes);
  kelmbase::JsonReader d = r.object("info");
  out.version = d.getString("version");
  out.serial = d.getString("serial");
  out.deviceText = d.getString("deviceText");
  out.analog = d.getInt("analog", 0);
  out.digital = d.getInt("digital", 0);
  out.alarmIn = d.getInt("alarmIn", 0);
  out.alarmOut = d.getInt("alarmOut", 0);
  out.deviceType = d.getInt("deviceType", 0);
  if (!r.ok()) qCWarning(lcVornet) << "KestoClient: malformed login answer:" << r.error().c_str();
  return r.ok();
}

int32_t KestoClient::login(const char* address, uint16_t port, const char* user, const char* password,
                           SdkDeviceInfo* info, int* error, int mode) {
  auto fail = [&](int code) -> int32_t {
    if (error) *error = code;
    return failWith(code);
  };
  if (!address || !*address || !user || !password) return fail(KESTO_ERR_PARAM);
  std::string host = address;
  uint16_t devicePort = port;
  bool relay = false;
  int timeoutMs = m_connectTimeoutMs;
  if (mode == KESTO_LOGIN_CLOUD_SERIAL || mode == KESTO_LOGIN_UID) {
    int r = resolveSerial(address, timeoutMs, host, devicePort, relay);
    if (r < 0) return fail(r);
  }
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpLogin;
  op["user"] = user;
  op["password"] = password;
  op["mode"] = mode;
  op["keepAliveTimeoutMs"] = KestoSession::kDefaultKeepAliveTimeoutMs;
  int code = KESTO_ERR_CONNECT;
  Json::Value reply;
  std::unique_ptr<WireConnection> connection;
  for (int attempt = 0; attempt < m_connectTries.load(); ++attempt) {
    Deadline deadline = deadlineIn(timeoutMs);
    Socket socket;
    auto c = Socket::connectTo(host, devicePort, deadline, socket);
    if (c != Socket::IoResult::Ok) {
      code = c == Socket::IoResult::Timeout ? KESTO_ERR_TIMEOUT : KESTO_ERR_CONNECT;
      continue;
    }
    auto attemptConnection = std::make_unique<WireConnection>(std::move(socket));
    code = KestoSession::loginExchange(*attemptConnection, op, deadline, reply);
    if (code >= 0) {
      connection = std::move(attemptConnection);
      break;
    }
    // Refusals by the device are final; only lost or silent connections are retried.
    if (code != KESTO_ERR_TIMEOUT && code != KESTO_ERR_CONNECT && code != KESTO_ERR_PROTOCOL) break;
  }
  if (!connection) return fail(code);

  LoginAnswer answer;
  // The device let us in but said so in a form we cannot trust: leave again.
  if (!readLoginAnswer(reply, answer)) return fail(KESTO_ERR_PROTOCOL);
  if (info) {
    copyText(info->softwareVersion, sizeof(info->softwareVersion), answer.version);
    copyText(info->serialNumber, sizeof(info->serialNumber), answer.serial);
    copyText(info->deviceText, sizeof(info->deviceText), answer.deviceText);
    info->analogChannels = answer.analog;
    info->digitalChannels = answer.digital;
    info->alarmInputs = answer.alarmIn;
    info->alarmOutputs = answer.alarmOut;
    info->deviceType = answer.deviceType;
  }
  int32_t handle = nextHandle();
  auto session = std::make_shared<KestoSession>(handle, host, devicePort, connection.release());
  std::string hostCopy = host;
  session->start(answer.token, SessionHandlers{[this, handle](const Json::Value& e, std::vector<uint8_t> b) {
                                                 onSessionEvent(handle, e, std::move(b));
                                               },
                                               [this, handle, hostCopy, devicePort] {
                                                 onSessionLost(handle, hostCopy, devicePort);
                                               }});
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[handle] = session;
  }
  if (error) *error = 0;
  setLastError(relay ? KESTO_ERR_RELAY_PATH : KESTO_OK);
  return handle;
}

int KestoClient::logout(int32_t login) {
  std::shared_ptr<KestoSession> session;
  std::vector<std::shared_ptr<MediaStream>> streams;
  std::vector<std::shared_ptr<UploadSlot>> uploads;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_sessions.find(login);
    if (it == m_sessions.end()) return failWith(KESTO_ERR_INVALID_HANDLE);
    session = it->second;
    m_sessions.erase(it);
    for (auto m = m_media.begin(); m != m_media.end();) {
      if (m->second->login() == login) {
        streams.push_back(m->second);
        m = m_media.erase(m);
      } else {
        ++m;
      }
    }
    for (auto v = m_voices.begin(); v != m_voices.end();)
      v = v->second.login == login ? m_voices.erase(v) : ++v;
    for (auto u = m_uploads.begin(); u != m_uploads.end();) {
      if (std::get<0>(u->first) == login) {
        uploads.push_back(u->second);
        u = m_uploads.erase(u);
      } else {
        ++u;
      }
    }
  }
  for (auto& u : uploads) u->clear();
  for (auto& s : streams) s->stop();
  // A lost session is released all the same, so the caller can log in again.
  session->close(kLogoutTimeoutMs);
  return 1;
}

std::shared_ptr<KestoSession> KestoClient::session(int32_t login) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_sessions.find(login);
  return it == m_sessions.end() ? nullptr : it->second;
}

int KestoClient::request(int32_t login, Json::Value op, const void* binary, size_t binLength, int timeoutMs,
                         Json::Value* reply, std::vector<uint8_t>* replyBinary) {
  auto s = session(login);
  if (!s) return KESTO_ERR_INVALID_HANDLE;
  return s->request(std::move(op), binary, binLength, timeoutMs, reply, replyBinary);
}

void KestoClient::addMedia(const std::shared_ptr<MediaStream>& stream) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_media[stream->handle()] = stream;
}

std::shared_ptr<MediaStream> KestoClient::media(int32_t handle) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_media.find(handle);
  return it == m_media.end() ? nullptr : it->second;
}

std::shared_ptr<MediaStream> KestoClient::takeMedia(int32_t handle) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_media.find(handle);
  if (it == m_media.end()) return nullptr;
  auto s = it->second;
  m_media.erase(it);
  return s;
}

void KestoClient::addUpgrade(int32_t handle, const std::shared_ptr<UpgradeTransfer>& upgrade) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_upgrades[handle] = upgrade;
}

std::shared_ptr<UpgradeTransfer> KestoClient::upgrade(int32_t handle) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_upgrades.find(handle);
  return it == m_upgrades.end() ? nullptr : it->second;
}

std::shared_ptr<UpgradeTransfer> KestoClient::takeUpgrade(int32_t handle) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_upgrades.find(handle);
  if (it == m_upgrades.end()) return nullptr;
  auto u = it->second;
  m_upgrades.erase(it);
  return u;
}

int32_t KestoClient::addVoice(const Voice& v) {
  int32_t h = nextHandle();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_voices[h] = v;
  return h;
}

bool KestoClient::voice(int32_t handle, Voice& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_voices.find(handle);
  if (it == m_voices.end()) return false;
  out = it->second;
  return true;
}

bool KestoClient::takeVoice(int32_t handle, Voice& out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_voices.find(handle);
  if (it == m_voices.end()) return false;
  out = it->second;
  m_voices.erase(it);
  return true;
}

void KestoClient::setUpload(int32_t login, int type, const std::string& name,
                            KestoUploadDataCallback callback, void* user) {
  auto slot = std::make_shared<UploadSlot>();
  slot->set(callback, user);
  std::shared_ptr<UploadSlot> old;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& entry = m_uploads[{login, type, name}];
    old = std::move(entry);
    entry = std::move(slot);
  }
  if (old) old->clear();
}

bool KestoClient::removeUpload(int32_t login, int type, const std::string& name) {
  std::shared_ptr<UploadSlot> slot;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_uploads.find({login, type, name});
    if (it == m_uploads.end()) return false;
    slot = std::move(it->second);
    m_uploads.erase(it);
  }
  // Outside the lock: the callback that may be running can call into the client.
  slot->clear();
  return true;
}

void KestoClient::onSessionEvent(int32_t login, const Json::Value& event, std::vector<uint8_t> binary) {
  kelmbase::JsonReader r(event);
  const std::string kind = r.requireString(wire::kEvent);
  const int32_t type = kind == wire::kEventUpload ? r.getInt("type", 0) : 0;
  const std::string uploadName = kind == wire::kEventUpload ? r.getString("name", {}, kMaxUploadName) : "";
  const int32_t talkId = kind == wire::kEventTalk ? r.requireInt("talkId") : 0;
  if (!r.ok()) {
    qCWarning(lcVornet) << "KestoClient: malformed event of login" << login
                        << "dropped:" << r.error().c_str();
    return;
  }
  if (kind == wire::kEventUpload) {
    binary.push_back(0);
    m_dispatcher.post([this, login, type, name = uploadName, data = std::move(binary)] {
      // A device that names no stream reports to every stream of the type.
      std::vector<std::shared_ptr<UploadSlot>> targets;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [key, slot] : m_uploads)
          if (std::get<0>(key) == login && std::get<1>(key) == type &&
              (name.empty() || std::get<2>(key) == name))
            targets.push_back(slot);
      }
      for (const auto& slot : targets)
        slot->invoke(login, type, reinterpret_cast<const char*>(data.data()), uint32_t(data.size() - 1));
    });
    return;
  }
  if (kind == wire::kEventAlarm || kind == wire::kEventNotice) {
    const int32_t messageKind = kind == wire::kEventAlarm ? KESTO_MSG_ALARM : KESTO_MSG_NOTICE;
    if (messageKind == KESTO_MSG_ALARM) {
      // Callers read a whole alarm record: a shorter message is not one.
      if (binary.size() < sizeof(SdkAlarmInfo)) {
        qCWarning(lcVornet) << "KestoClient: alarm message of" << binary.size()
                            << "bytes dropped, a record has" << sizeof(SdkAlarmInfo);
        return;
      }
      binary.resize(sizeof(SdkAlarmInfo));
      auto* alarm = reinterpret_cast<SdkAlarmInfo*>(binary.data());
      terminateText(alarm->description);
    } else {
      binary.push_back(0);
    }
    m_dispatcher.post([this, login, messageKind, data = std::move(binary)] {
      m_message.call([&](KestoMessageCallback callback, void* user) {
        callback(login, reinterpret_cast<const char*>(data.data()), uint32_t(data.size()), user, messageKind,
                 0);
      });
    });
  } else if (kind == wire::kEventTalk) {
    m_dispatcher.post([this, login, talkId, data = std::move(binary)] {
      KestoVoiceCallback cb = nullptr;
      void* user = nullptr;
      int32_t handle = 0;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [h, v] : m_voices) {
          if (v.login == login && v.talkId == talkId) {
            cb = v.callback;
            user = v.user;
            handle = h;
          }
        }
      }
      if (cb) cb(handle, data.data(), uint32_t(data.size()), 0, user);
    });
  }
}

void KestoClient::onSessionLost(int32_t login, const std::string& host, uint16_t port) {
  m_dispatcher.post([this, login, host, port] {
    if (m_onDisconnect) m_onDisconnect(login, host.c_str(), port, m_disconnectUser);
  });
}

}  // namespace vornet
