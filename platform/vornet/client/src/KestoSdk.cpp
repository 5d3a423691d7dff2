// Flat C entry points: set-up, login and live pictures.
#include "vornet/KestoSdk.h"

#include "KestoClient.h"
#include "KestoLastError.h"

using vornet::failWith;
using vornet::KestoClient;
using vornet::MediaStream;
using vornet::setLastError;

namespace {
constexpr int kRefreshTimeoutMs = 3000;
}  // namespace

extern "C" {

int KESTO_Init(KestoDisconnectCallback onDisconnect, void* user) {
  return KestoClient::init(onDisconnect, user) ? 1 : 0;
}

void KESTO_Cleanup(void) { KestoClient::cleanup(); }

int KESTO_GetLastError(void) { return vornet::lastError(); }

// Our devices are reached directly or through the registry; there is no
// peer-to-peer path to skip, and the protocol has no optional encryption switch.
int KESTO_SkipP2P(int) { return 1; }
int KESTO_Encrypt(int) { return 1; }

int KESTO_SetP2PServer(int, const char* address, int port) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (!address) return failWith(KESTO_ERR_PARAM);
  c->setRegistry(address, port);
  return 1;
}

int KESTO_SetMessageCallback(KestoMessageCallback callback, void* user) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  c->setMessageCallback(callback, user);
  return 1;
}

int KESTO_SetReconnectCallback(KestoReconnectCallback callback, void* user) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  c->setReconnectCallback(callback, user);
  return 1;
}

int KESTO_SetConnectSettings(int timeoutMs, int tries) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (timeoutMs <= 0 || tries <= 0) return failWith(KESTO_ERR_PARAM);
  c->setConnectSettings(timeoutMs, tries);
  return 1;
}

int KESTO_SetKeepAliveMs(int32_t login, int intervalMs, int timeoutMs) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (intervalMs <= 0 || timeoutMs < intervalMs) return failWith(KESTO_ERR_PARAM);
  auto s = c->session(login);
  if (!s) return failWith(KESTO_ERR_INVALID_HANDLE);
  s->setKeepAlive(intervalMs, timeoutMs);
  return 1;
}

int KESTO_SetKeepAlive(int32_t login, int intervalSeconds, int timeoutSeconds) {
  return KESTO_SetKeepAliveMs(login, intervalSeconds * 1000, timeoutSeconds * 1000);
}

int32_t KESTO_Login(const char* address, uint16_t port, const char* user, const char* password,
                    SdkDeviceInfo* info, int* error, int mode) {
  auto c = KestoClient::instance();
  if (!c) {
    if (error) *error = KESTO_ERR_NOT_INITIALISED;
    return 0;
  }
  return c->login(address, port, user, password, info, error, mode);
}

int32_t KESTO_LoginForUpgrade(const char* address, uint16_t port, const char* user, const char* password,
                              SdkDeviceInfo* info, int, int* error) {
  return KESTO_Login(address, port, user, password, info, error, KESTO_LOGIN_UPGRADE);
}

int KESTO_Logout(int32_t login) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  return c->logout(login);
}

int32_t KESTO_RealPlayStart(int32_t login, const SdkRealPlayClient* client) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (!client) return failWith(KESTO_ERR_PARAM);
  auto s = c->session(login);
  if (!s) return failWith(KESTO_ERR_INVALID_HANDLE);
  if (s->lost()) return failWith(KESTO_ERR_CONNECT);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpStream;
  op["token"] = s->token();
  op["channel"] = client->channel;
  op["stream"] = client->stream;
  auto stream = std::make_shared<MediaStream>(c->nextHandle(), login);
  int ret = stream->open(s->host(), s->port(), op, c->connectTimeoutMs(), nullptr);
  if (ret < 0) return failWith(ret);
  c->addMedia(stream);
  stream->start();
  setLastError(KESTO_OK);
  return stream->handle();
}

int KESTO_SetRealDataCallback(int32_t play, KestoRealDataCallback callback, void* user) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  auto m = c->media(play);
  if (!m) return failWith(KESTO_ERR_INVALID_HANDLE);
  m->setDataCallback(callback, user);
  return 1;
}

int KESTO_RealPlayStop(int32_t play, int) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  auto m = c->takeMedia(play);
  if (!m) return failWith(KESTO_ERR_INVALID_HANDLE);
  m->stop();
  return 1;
}

int KESTO_ChannelRefresh(int32_t login, int channel, int stream) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpRefresh;
  op["channel"] = channel;
  op["stream"] = stream;
  int ret = c->request(login, op, nullptr, 0, kRefreshTimeoutMs);
  return ret < 0 ? failWith(ret) : 1;
}

}  // extern "C"
