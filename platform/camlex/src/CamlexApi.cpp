// The C calls of CamlexSdk.h: argument checks, then the library instance.
#include <cstring>
#include <memory>
#include <mutex>

#include "CallbackScope.h"
#include "CamlexLog.h"
#include "LastError.h"
#include "Library.h"
#include "camlex/CamlexSdk.h"

using camlex::failWith;
using camlex::Library;

namespace {

// Texts a caller passes: host names, user names and passwords.
constexpr size_t kMaxHostText = 255;
constexpr size_t kMaxCredentialText = 256;

// Guards only the g_library pointer, not the work done through it: each call copies the pointer
// under the lock and runs after releasing it, so a slow request on one device does not hold up
// calls for others.
std::mutex g_mutex;
std::shared_ptr<Library> g_library;

// The instance for one call; the caller's reference keeps it alive until the
// call returns, even when CAMLEX_Cleanup runs meanwhile.
std::shared_ptr<Library> library() {
  std::lock_guard lock(g_mutex);
  // The error is recorded here, so callers that get null only have to return their failure value.
  if (!g_library) camlex::setLastError(CAMLEX_ERR_NOT_INITIALISED);
  return g_library;
}

// Scanning stops one byte past the limit, so an unterminated or huge text is never read to its
// end. With a limit of 256, a text of 256 bytes gives n = 256 and passes; a longer one gives 257
// and is refused. Null is refused even where an empty text is allowed.
bool boundedText(const char* text, size_t maxBytes, bool mayBeEmpty) {
  if (!text) return false;
  const size_t n = strnlen(text, maxBytes + 1);
  return n <= maxBytes && (mayBeEmpty || n > 0);
}

// A host text goes into request lines and headers: no spaces or control characters.
bool hostText(const char* text) {
  if (!boundedText(text, kMaxHostText, false)) return false;
  // The cast keeps bytes above 0x7F positive; as signed chars they would be negative and count as
  // control characters.
  for (const char* p = text; *p; ++p)
    if (static_cast<unsigned char>(*p) <= ' ' || *p == 0x7F) return false;
  return true;
}

}  // namespace

extern "C" {

// Calling this again while initialised keeps the existing instance with its logins and only
// replaces the disconnect callback and its user pointer.
int CAMLEX_Init(CamlexDisconnectCallback onDisconnect, void* user) {
  std::shared_ptr<Library> lib;
  {
    std::lock_guard lock(g_mutex);
    if (!g_library) g_library = std::make_shared<Library>();
    lib = g_library;
  }
  lib->setDisconnectCallback(onDisconnect, user);
  camlex::setLastError(CAMLEX_OK);
  return 1;
}

void CAMLEX_Cleanup(void) {
  if (camlex::CallbackScope::active()) {
    // It would wait for the very callback that called it.
    qCWarning(lcCamlex) << "CAMLEX_Cleanup called from a callback: refused";
    return;
  }
  std::shared_ptr<Library> lib;
  {
    std::lock_guard lock(g_mutex);
    // Taking the instance out under the lock makes new calls fail as not initialised at once, and
    // a second cleanup finds null and does nothing. The shutdown waits for threads, so it runs
    // after the lock is released; a callback that calls the library meanwhile would otherwise
    // block on g_mutex.
    lib.swap(g_library);
  }
  if (lib) lib->shutdown();
}

// Does not go through library(), which would overwrite the very code being read when there is no
// instance.
int CAMLEX_GetLastError(void) { return camlex::lastError(); }

int CAMLEX_SetConnectSettings(int timeoutMs, int tries) {
  const auto lib = library();
  return lib ? lib->setConnectSettings(timeoutMs, tries) : 0;
}

int CAMLEX_SetKeepAlive(int intervalMs, int timeoutMs) {
  const auto lib = library();
  return lib ? lib->setKeepAlive(intervalMs, timeoutMs) : 0;
}

int CAMLEX_SetDiscoveryTarget(const char* address, uint16_t port, const char* interfaceAddress) {
  const auto lib = library();
  if (!lib) return 0;
  // Port 0 is refused here, whereas CAMLEX_Login passes it on to mean the default. The interface
  // address may be null or empty, and both end up as an empty string in the target.
  if (!hostText(address) || port == 0 ||
      (interfaceAddress && !boundedText(interfaceAddress, kMaxHostText, true)))
    return failWith(CAMLEX_ERR_PARAM);
  camlex::DiscoveryTarget target;
  target.address = address;
  target.port = port;
  target.interfaceAddress = interfaceAddress ? interfaceAddress : "";
  return lib->setDiscoveryTarget(target);
}

int32_t CAMLEX_Login(const char* address, uint16_t port, const char* user, const char* password,
                     int /*reserved1*/, int /*reserved2*/, int /*reserved3*/, int* error) {
  // Every path ends at the shared exit below, so *error is written on success and on failure
  // alike, and only when the caller gave a pointer.
  int code = 0;
  int32_t handle = 0;
  const auto lib = library();
  if (!lib) {
    // library() has already set the last error, so only the local code needs filling; the argument
    // branch has to set both.
    code = CAMLEX_ERR_NOT_INITIALISED;
  } else if (!hostText(address) || !boundedText(user, kMaxCredentialText, true) ||
             !boundedText(password, kMaxCredentialText, true)) {
    code = CAMLEX_ERR_PARAM;
    failWith(code);
  } else {
    camlex::LoginRequest request;
    request.host = address;
    // "[::1]" is accepted as well as "::1".
    if (request.host.size() > 2 && request.host.front() == '[' && request.host.back() == ']')
      request.host = request.host.substr(1, request.host.size() - 2);
    request.port = port;
    request.user = user;
    request.password = password;
    handle = lib->login(request, code);
  }
  if (error) *error = code;
  return handle;
}

int CAMLEX_Logout(int32_t login) {
  const auto lib = library();
  return lib ? lib->logout(login) : 0;
}

int CAMLEX_GetDeviceConfig(int32_t login, int category, int /*channel*/, void* buffer, uint32_t size) {
  const auto lib = library();
  return lib ? lib->getDeviceConfig(login, category, buffer, size) : 0;
}

int CAMLEX_QueryDevice(int32_t login, int category, int /*channel*/, void* buffer, uint32_t size,
                       int version) {
  const auto lib = library();
  return lib ? lib->queryDevice(login, category, buffer, size, version) : 0;
}

int32_t CAMLEX_RealPlayStart(int32_t login, CamlexClientInfo client, CamlexRealDataCallback callback,
                             void* user) {
  const auto lib = library();
  return lib ? lib->realPlayStart(login, client, callback, user) : 0;
}

int CAMLEX_RealPlayStop(int32_t play) {
  const auto lib = library();
  return lib ? lib->realPlayStop(play) : 0;
}

int CAMLEX_ChannelRefresh(int32_t /*login*/, int /*channel*/, int /*stream*/) {
  const auto lib = library();
  // Without an instance the last error stays CAMLEX_ERR_NOT_INITIALISED rather than being replaced
  // by the not-supported code.
  return lib ? failWith(CAMLEX_ERR_NOT_SUPPORTED) : 0;
}

int CAMLEX_PtzControl(int32_t login, int channel, CamlexPtzCommand command, int stop) {
  const auto lib = library();
  return lib ? lib->ptzControl(login, channel, command, stop != 0) : 0;
}

int CAMLEX_DeviceControl(int32_t login, int kind, const void* data, uint32_t size) {
  const auto lib = library();
  // Success is any value >= 0 for this call, so the 0 that the other calls return without an
  // instance would read as success here.
  return lib ? lib->deviceControl(login, kind, data, size) : CAMLEX_ERR_NOT_INITIALISED;
}

int CAMLEX_AlarmSubscribe(int32_t login) {
  const auto lib = library();
  return lib ? lib->subscribe(login, true) : 0;
}

int CAMLEX_AlarmUnsubscribe(int32_t login) {
  const auto lib = library();
  return lib ? lib->subscribe(login, false) : 0;
}

int CAMLEX_SearchDevice(CamlexLanEntry* entries, int capacity, int* found, int timeoutMs) {
  const auto lib = library();
  return lib ? lib->search(entries, capacity, found, timeoutMs) : 0;
}

}  // extern "C"
