#include "device/config/module/CConfigureMdl.h"

#include <chrono>
#include <thread>

#include "core/EngineVocabulary.h"
#include "device/ISocketInterFace.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/module/ConfigModuleCodes.h"
#include "device/config/module/ConfigModuleLog.h"
#include "device/config/module/ConfigTypeRequests.h"
#include "device/config/module/DecoderRequests.h"
#include "device/config/module/DeviceLogRequests.h"
#include "device/config/module/DeviceRequests.h"
#include "device/config/module/FirmwareUpgrade.h"
#include "device/config/module/PtzRequests.h"

namespace {
// Answer of a refused request, and of request 274 (the application drops it).
constexpr int kRefused = -1;
constexpr int kSessionReleased = 1;
// The two words every session of the module is created with.
constexpr int32_t kSessionWord = -1;

QString sessionKey(int32_t deviceId) { return QString::number(deviceId); }
}  // namespace

CConfigureMdl::CConfigureMdl(CProcessBase* router, ConfigDeviceDirectory* directory, Options options)
    : CProcessBase(router, false), m_directory(directory), m_options(std::move(options)) {
  if (!m_options.connections)
    m_options.connections = [](int deviceType, int vendor) { return GetSocketInterFace(deviceType, vendor); };
  if (!m_options.pause)
    m_options.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  m_types = std::make_unique<ConfigTypeRequests>(context());
  m_device = std::make_unique<DeviceRequests>(context());
  m_ptz = std::make_unique<PtzRequests>(context());
  m_upgrade = std::make_unique<FirmwareUpgrade>(context());
  m_logs = std::make_unique<DeviceLogRequests>(context());
  m_decoders = std::make_unique<DecoderRequests>(context());
}

CConfigureMdl::~CConfigureMdl() {
  // The bus thread is the router's to stop; it must not outlive the module.
  if (isRunning()) waitStopped();
  // Handlers go first: their SDK callbacks may still look sessions up.
  m_decoders.reset();
  m_logs.reset();
  m_upgrade.reset();
  m_ptz.reset();
  m_device.reset();
  m_types.reset();
  std::lock_guard lock(m_sessionMutex);
  m_sessions.clear();
}

bool CConfigureMdl::hasSession(int32_t deviceId) const {
  std::lock_guard lock(m_sessionMutex);
  for (const auto& [key, s] : m_sessions)
    if (s->GetDeviceId() == deviceId) return true;
  return false;
}

size_t CConfigureMdl::sessionCount() const {
  std::lock_guard lock(m_sessionMutex);
  return m_sessions.size();
}

// ---- Sessions ---------------------------------------------------------------

CDeviceConfigSession* CConfigureMdl::findOrCreateSession(const QString& key, int32_t deviceId) {
  // Lookup and insertion take the lock separately: only this thread inserts.
  QString useKey = key;
  {
    std::lock_guard lock(m_sessionMutex);
    if (!key.isEmpty()) {
      auto it = m_sessions.find(key);
      if (it != m_sessions.end()) return it->second.get();
    } else {
      for (const auto& [k, s] : m_sessions)
        if (s->GetDeviceId() == deviceId) return s.get();
      useKey = sessionKey(deviceId);
    }
  }
  auto created =
      std::make_unique<CDeviceConfigSession>(useKey, deviceId, kSessionWord, kSessionWord, m_directory);
  CDeviceConfigSession* session = created.get();
  std::lock_guard lock(m_sessionMutex);
  m_sessions[useKey] = std::move(created);
  return session;
}

CDeviceConfigSession* CConfigureMdl::session(int32_t deviceId) {
  return findOrCreateSession(QString(), deviceId);
}

int CConfigureMdl::releaseDeviceSession(const ProcessMessage& request) {
  std::unique_ptr<CDeviceConfigSession> gone;
  {
    std::lock_guard lock(m_sessionMutex);
    auto it = m_sessions.find(sessionKey(request.word(11)));
    if (it != m_sessions.end()) {
      gone = std::move(it->second);
      m_sessions.erase(it);
    }
  }
  // Deleted outside the lock: it unregisters the device from the library.
  gone.reset();
  return kSessionReleased;
}

// ---- Context ----------------------------------------------------------------

ISocketInterFace* CConfigureMdl::connectionFor(const Kelm_DeviceInfo& device) {
  return m_options.connections(device.DeviceType, device.Vendor);
}

ISocketInterFace* CConfigureMdl::connection(int vendor) { return m_options.connections(0, vendor); }

void CConfigureMdl::reply(const ProcessMessage& request, int result) {
  ProcessMessage answer;
  buildReply(request, answer, result);
  postMessage(answer);
}

void CConfigureMdl::notifyApplication(ProcessMessage& notification) {
  notification.kind() = MessageKind::Notification;
  notification.source = ModuleId::Configure;
  notification.destination = ModuleId::Application;
  postMessage(notification);
}

int CConfigureMdl::loginThenResume(const ProcessMessage& request) {
  // A request that runs again after its login asks only once: a device that
  // still is not logged in then would send it round for ever.
  if (m_resuming) return kRefused;
  ProcessMessage login = request;
  login.code() = ConfigModuleCode::LoginRequest;
  login.kind() = MessageKind::Request;
  login.source = ModuleId::Configure;
  login.destination = ModuleId::Login;
  login.body.contextId() = saveContext(request);
  qCDebug(lcConfigMdl) << "request" << request.code() << "waits for the login of device" << request.word(11);
  postMessage(login);
  return 0;
}

void CConfigureMdl::pause(int ms) {
  if (ms > 0) m_options.pause(ms);
}

// ---- Bus --------------------------------------------------------------------

ConfigRequestHandler* CConfigureMdl::handlerFor(int32_t code) const {
  using namespace BusCode;
  switch (code) {
    case ConfigModuleCode::Unused252:
    case ConfigModuleCode::Unused256:
    case ConfigModuleCode::StartLanSearch:
    case ConfigModuleCode::Unused277: return nullptr;
    case GetConfig:
    case SetConfig:
    case GetBitRate:
    case GetBitRateByFrame: return m_types.get();
    case GetChannelNames:
    case GetDecoderStatus:
    case GetOemStatus:
    case GetConfigByFunction:
    case SetConfigByFunction:
    case SetFishEyeMode: return m_device.get();
    case StartUpgrade: return m_upgrade.get();
    case QueryDeviceLog:
    case ExportDeviceLog: return m_logs.get();
    default: break;
  }
  if (code >= PtzPresetSet && code <= PtzTourRun) return m_ptz.get();
  if (code >= ReadDeviceConfigBlock && code <= ConfigModuleCode::DecoderLast) return m_decoders.get();
  return nullptr;
}

int CConfigureMdl::dispatch(const ProcessMessage& request) {
  if (request.code() == BusCode::ReleaseDeviceSession) return releaseDeviceSession(request);
  ConfigRequestHandler* handler = handlerFor(request.code());
  return handler ? handler->handle(request) : kRefused;
}

int CConfigureMdl::onRequest(const ProcessMessage& message) { return dispatch(message); }

int CConfigureMdl::onNotify(const ProcessMessage& message) {
  if (message.code() == ConfigModuleCode::StartLanSearch) return m_decoders->searchLanDevices();
  return kRefused;
}

int CConfigureMdl::onReply(const ProcessMessage& reply, const ProcessMessage& request) {
  ProcessMessage saved;
  if (takeContext(request.body.contextId(), saved) != 0) return kRefused;
  if (reply.code() == ConfigModuleCode::LoginRequest) resumeAfterLogin(reply, saved);
  return 0;
}

void CConfigureMdl::resumeAfterLogin(const ProcessMessage& loginReply, const ProcessMessage& saved) {
  const int login = loginReply.result();
  if (login != ConfigModuleCode::LoginDone && login != ConfigModuleCode::LoginAlreadyDone) {
    qCInfo(lcConfigMdl) << "request" << saved.code() << "for device" << saved.word(11)
                        << "ends: the device did not log in," << login;
    reply(saved, kRefused);
    return;
  }
  m_resuming = true;
  const int result = dispatch(saved);
  m_resuming = false;
  if (result != 0) reply(saved, result);
}
