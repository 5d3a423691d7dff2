#include "device/login/CLoginDeviceMdl.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <optional>

#include "core/CClientCore.h"
#include "core/CWriteLogThread.h"
#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "device/DeviceLogging.h"
#include "device/ISocketInterFace.h"
#include "device/login/LoginDeviceDirectory.h"
#include "device/login/LoginLog.h"

namespace {
// Kind of the connection singletons (the factory ignores it).
constexpr int kDeviceKind = 0;
// Vendors whose connection the module registers its callbacks with: the
// device SDK's first, then the others that may have one.
constexpr int kSdkVendor = 0;
constexpr int kOtherCallbackVendors[] = {3, 1, 7};
// Source kinds of the message callback.
constexpr int32_t kSdkSource = 0;
constexpr int32_t kVendor7Source = 7;
// A device of this type is a recorder: its clock is synchronised at login
// and its sub-connection reports are not passed on.
constexpr int32_t kRecorderType = 2;

QString loginLine(const char* what, const Kelm_DeviceInfo& d) {
  return QStringLiteral("%1 IP:%2 Type:%3 Time:%4")
      .arg(QLatin1String(what), QString::fromUtf8(d.Address))
      .arg(d.LoginType)
      .arg(deviceLogStamp());
}

// The SDK's callbacks, registered with the module as user pointer.
void onMessage(int32_t login, int32_t type, int32_t source, const char* buffer, uint32_t length, void* user) {
  if (user) static_cast<CLoginDeviceMdl*>(user)->onSdkMessage(login, type, source, buffer, length);
}
void onLost(int32_t, int32_t login, void* user) {
  if (user) static_cast<CLoginDeviceMdl*>(user)->onDisconnect(login);
}
void onSubLost(int32_t login, int32_t, int32_t value, void* user) {
  if (user) static_cast<CLoginDeviceMdl*>(user)->onSubDisconnect(login, value);
}
}  // namespace

CLoginDeviceMdl::AttemptGuard::AttemptGuard(CLoginDeviceMdl& module, int deviceId)
    : m_module(module), m_deviceId(deviceId) {
  std::unique_lock lock(m_module.m_attemptMutex);
  m_module.m_attemptDone.wait(lock, [&] { return !m_module.m_attempting.count(deviceId); });
  m_module.m_attempting.insert(deviceId);
}

CLoginDeviceMdl::AttemptGuard::~AttemptGuard() {
  {
    std::lock_guard lock(m_module.m_attemptMutex);
    m_module.m_attempting.erase(m_deviceId);
  }
  m_module.m_attemptDone.notify_all();
}

CLoginDeviceMdl::CLoginDeviceMdl(CProcessBase* router, LoginDeviceDirectory* directory, LoginTiming timing,
                                 ConnectionLookup connections)
    : CProcessBase(router, false),
      m_directory(directory),
      m_timing(timing),
      m_connections(connections ? std::move(connections)
                                : [](int vendor) { return GetSocketInterFace(kDeviceKind, vendor); }),
      m_address(directory, m_connections, m_reloginStop) {
  registerCallbacks(true);
  m_reloginThread.setCallback(&CLoginDeviceMdl::reloginWorker, this);
  m_alarmThread.setCallback(&CLoginDeviceMdl::alarmWorker, this);
  m_initialThread.setCallback(&CLoginDeviceMdl::initialLoginWorker, this);
  m_reloginThread.start();
  m_alarmThread.start();
}

CLoginDeviceMdl::~CLoginDeviceMdl() {
  qCDebug(lcLogin).noquote() << "RegisterAllCallback before" << deviceLogStamp();
  registerCallbacks(false);
  qCDebug(lcLogin).noquote() << "StopReloginThread() before" << deviceLogStamp();
  m_reloginStop.request();
  m_queues.wake();
  m_reloginThread.wait();
  qCDebug(lcLogin).noquote() << "StopAlarmThread() before" << deviceLogStamp();
  m_alarmStop.request();
  m_alarms.wake();
  m_alarmThread.wait();
  qCDebug(lcLogin).noquote() << "StopCheckAllDevLinkStatus() before" << deviceLogStamp();
  m_initialStop.request();
  m_initialThread.wait();
  // The bus thread is the router's to stop; it must not outlive the module.
  if (isRunning()) waitStopped();
}

ISocketInterFace* CLoginDeviceMdl::connection(int vendor) const { return m_connections(vendor); }

void CLoginDeviceMdl::registerCallbacks(bool on) {
  void* user = on ? this : nullptr;
  auto kind = [](ConnectionCallbackKind k) { return static_cast<int>(k); };
  if (ISocketInterFace* sdk = connection(kSdkVendor)) {
    sdk->SetCallBack(kind(ConnectionCallbackKind::Disconnect), on ? toGenericCallback(&onLost) : nullptr,
                     user);
    sdk->SetCallBack(kind(ConnectionCallbackKind::Reconnect), on ? toGenericCallback(&onSubLost) : nullptr,
                     user);
    sdk->SetCallBack(kind(ConnectionCallbackKind::Message), on ? toGenericCallback(&onMessage) : nullptr,
                     user);
  }
  // The other connections keep the module only while it lives: unlike the
  // original design, their registrations are cleared too, so no callback
  // reaches a deleted module.
  for (int vendor : kOtherCallbackVendors) {
    ISocketInterFace* other = connection(vendor);
    if (!other || other == connection(kSdkVendor)) continue;
    other->SetCallBack(kind(ConnectionCallbackKind::Disconnect), on ? toGenericCallback(&onLost) : nullptr,
                       user);
    other->SetCallBack(kind(ConnectionCallbackKind::Message), on ? toGenericCallback(&onMessage) : nullptr,
                       user);
  }
}

// ---- Scheduling ---------------------------------------------------------

void CLoginDeviceMdl::queueLoginNow(int deviceId) { m_queues.queueNow(deviceId); }

void CLoginDeviceMdl::queueLoginLater(int deviceId) { m_queues.queueLater(deviceId); }

bool CLoginDeviceMdl::reloginQueued(int deviceId) const {
  for (const std::vector<int>& queue : {m_queues.immediate(), m_queues.delayed()})
    if (std::find(queue.begin(), queue.end(), deviceId) != queue.end()) return true;
  return false;
}

void CLoginDeviceMdl::relogin(int deviceId) {
  disconnectDevice(deviceId, kPlainLogout);
  // Asked for again: no longer held by the operator's logout.
  if (m_directory && m_directory->loginState(deviceId) == kLoggedOutByUser)
    m_directory->setLoginState(deviceId, kNotLoggedIn);
  queueLoginNow(deviceId);
}

void CLoginDeviceMdl::startInitialLoginThread() {
  std::lock_guard lock(m_initialMutex);
  if (m_initialThread.isRunning()) return;  // a pass is under way
  m_initialStop.reset();
  m_initialThread.start();
}

void CLoginDeviceMdl::setAutoModifyIP(bool on) { m_autoModifyIP.store(on); }

// ---- Bus ----------------------------------------------------------------

int CLoginDeviceMdl::onRequest(const ProcessMessage& message) {
  switch (message.code()) {
    case BusCode::LoginDevice: return handleLoginRequest(message);
    case BusCode::RemoveIdleDevice: return removeIdleDevice(message.word(11));
    default: return -1;
  }
}

int CLoginDeviceMdl::onNotify(const ProcessMessage& message) {
  switch (message.code()) {
    case BusCode::LogoutDevice: logoutForCaller(message); break;
    case BusCode::LogoutHandle: logoutHandle(message); break;
    case BusCode::AutoAddress:
    case BusCode::ModifyAddress:
    case BusCode::ModifyAddressV2: handleAddressRequest(message); break;
    default: break;
  }
  return 0;
}

int CLoginDeviceMdl::onReply(const ProcessMessage& reply, const ProcessMessage&) {
  // The module sends no requests: a reply's context is dropped with it.
  ProcessMessage context;
  if (reply.body.contextId()) takeContext(reply.body.contextId(), context);
  return 0;
}

int CLoginDeviceMdl::handleLoginRequest(const ProcessMessage& request) {
  const int deviceId = request.word(11);
  bool changed = false;
  const int r = connectDevice(deviceId, &changed);
  int answer = r;
  if (r == kNoConnection || r == kAlreadyLoggedIn) {
    ProcessMessage reply;
    buildReply(request, reply, r);
    postMessage(reply);
    postDeviceStatus(deviceId, 0);
    answer = 0;
  }
  if (changed) postSaveDevice(deviceId);
  // A device the program asked for that does not answer yet (one restarting
  // after its defaults were restored, say) is tried again as a dropped device
  // is, until it answers or the operator logs it out; a refused login is not.
  // A login the monitor asks for on its own (a capture of a device the
  // operator logged out) stays one attempt.
  if (request.source == ModuleId::Application && r < 0 && r != kNoDevice && r != kNoDataCentre && !givenUp(r))
    queueLoginLater(deviceId);
  return answer;
}

int CLoginDeviceMdl::removeIdleDevice(int deviceId) {
  if (!m_directory) return -1;
  // No attempt may run while the device's data goes.
  AttemptGuard guard(*this, deviceId);
  const int state = m_directory->loginState(deviceId);
  if (state != kNotLoggedIn && state != kConnectionLost) return -1;
  m_queues.remove(deviceId);
  return m_directory->removeDeviceData(deviceId) ? 0 : -1;
}

void CLoginDeviceMdl::logoutForCaller(const ProcessMessage& message) {
  const int outcome =
      message.result() != 0 ? message.result() : disconnectDevice(message.word(11), message.word(12));
  if (m_directory) m_directory->notifyRemovalResult(message.word(11), outcome);
}

int CLoginDeviceMdl::logoutHandle(const ProcessMessage& message) {
  ISocketInterFace* socket = connection(message.word(5));
  if (!socket) return -1;
  // No removal waits for this: it waits for its own device's logout.
  if (message.word(12) != 0) socket->DisconnectDevice(message.word(12));
  return message.result();
}

void CLoginDeviceMdl::handleAddressRequest(const ProcessMessage& message) {
  // Word 9 names the facade's copy of the caller's record (none: 0). The
  // copy lives until the facade has reported this answer, which names it.
  const int32_t handle = message.word(9);
  void* record = HandleTable::instance().get(handle);
  const int tag = message.word(11);
  int r = -1;
  if (message.code() == BusCode::AutoAddress) {
    if (record) r = m_address.suggestAddress(static_cast<Kelm_LanDeviceInfo*>(record));
  } else if (message.code() == BusCode::ModifyAddress) {
    r = m_address.modifyDeviceAddress(tag, static_cast<LanAddressConfig*>(record),
                                      [this](int id) { relogin(id); });
  } else if (record) {
    r = m_address.modifyLanAddress(static_cast<LanAddressConfig*>(record));
  }
  postAddressAnswer(message.code(), tag, r, handle);
}

// ---- Login and logout ---------------------------------------------------

int CLoginDeviceMdl::connectDevice(int deviceId, bool* changed) {
  if (changed) *changed = false;
  if (!m_directory) return kNoDataCentre;
  AttemptGuard guard(*this, deviceId);
  return attemptLogin(deviceId, changed);
}

void CLoginDeviceMdl::logoutStep(ISocketInterFace* socket, const Kelm_DeviceInfo& record, int32_t handle) {
  qCDebug(lcLogin).noquote() << loginLine("pSocket->DisconnectDevice() before", record);
  CWriteLogThread::append(loginLine("pSocket->DisconnectDevice() before", record));
  const bool done = socket->DisconnectDevice(handle);
  qCDebug(lcLogin).noquote() << loginLine("pSocket->DisconnectDevice() after", record);
  CWriteLogThread::append(loginLine("pSocket->DisconnectDevice() after", record) +
                          QStringLiteral(" nRet:%1").arg(done ? 1 : 0));
}

int CLoginDeviceMdl::attemptLogin(int deviceId, bool* changed) {
  Kelm_DeviceInfo record;
  if (!m_directory->device(deviceId, &record)) return kNoDevice;
  ISocketInterFace* socket = connection(record.Vendor);
  if (!socket) return kNoConnection;
  if (m_directory->loginState(deviceId) == kLoggedIn)
    return m_directory->clientType() == kRecordPlanClient ? kLoggedInNow : kAlreadyLoggedIn;

  Kelm_DeviceInfo work = record;
  // The connection writes the version it reads into the block the record
  // points at. That is the worker's own: the store's block is written only
  // under the store's lock (storeLogin), and only while the device is there.
  OemDeviceStatusInfo status{};
  work.OemStatus = &status;
  if (record.LoginHandle > 0) logoutStep(socket, record, record.LoginHandle);
  m_directory->setLoginState(deviceId, kAttempting);
  qCDebug(lcLogin).noquote() << loginLine("pSocket->ConnectDevice() before", record);
  const int32_t handle = socket->ConnectDevice(work, &work);
  qCDebug(lcLogin).noquote() << loginLine("pSocket->ConnectDevice() after", record);

  int result;
  int reported;
  if (handle > 0) {
    for (int32_t* sub : {&work.SubLoginHandle1, &work.SubLoginHandle2}) {
      if (*sub > 0) socket->DisconnectDevice(*sub);
      *sub = 0;
    }
    if (m_directory->autoSyncSystemTime() && work.DeviceType == kRecorderType) socket->SyncDeviceTime(handle);
    const bool countsChanged = record.AnalogChan != work.AnalogChan ||
                               record.DigitalChan != work.DigitalChan || record.AlarmChan != work.AlarmChan;
    if (changed) *changed = countsChanged;
    work.LoginHandle = handle;
    work.LoginResult = ISocketInterFace::kResultOk;
    m_directory->storeLogin(deviceId, work, countsChanged);
    // Only once the handle is stored: an alarm the device sends the moment
    // it is subscribed is matched to its device by that handle.
    socket->SetupAlarmChan(handle, true);
    if (!m_directory->markLoggedIn(deviceId)) {
      // Removed while the login ran: a removal that found no session to log
      // out leaves this one to us.
      socket->DisconnectDevice(handle);
      if (changed) *changed = false;
      return kNoDevice;
    }
    result = kLoggedInNow;
    reported = ISocketInterFace::kResultOk;
  } else {
    // A connection that reports no code still failed: never a success value.
    result = work.LoginResult < 0 ? work.LoginResult : 0;
    m_directory->setLoginResult(deviceId, result);
    reported = result;
  }

  Kelm_DeviceInfo after;
  if (handle <= 0 && !m_directory->device(deviceId, &after)) return kNoDevice;  // removed meanwhile
  CClientCore::postAppEvent(AppEvents::LoginStateChanged, deviceId, 0, reported, 0, 0, 0);
  return result;
}

int CLoginDeviceMdl::disconnectDevice(int deviceId, int mode) {
  if (!m_directory) return -1;
  Kelm_DeviceInfo record;
  if (!m_directory->device(deviceId, &record)) return -1;
  ISocketInterFace* socket = connection(record.Vendor);
  if (!socket) return -1;
  // The operator's logout ends the device's retries and waits for an attempt
  // under way, so that no later attempt logs the device in again.
  std::optional<AttemptGuard> guard;
  if (mode == kUserLogout) {
    guard.emplace(*this, deviceId);
    m_queues.remove(deviceId);
    if (!m_directory->device(deviceId, &record)) return -1;
  }
  const int state = m_directory->loginState(deviceId);
  if (state == kNotLoggedIn || state == kLoggedOutByUser) return 0;
  if (mode == kUserLogout && state != kLoggedIn && record.LoginHandle <= 0) {
    // Being tried again, without a session: only the retries end.
    m_directory->setLoginState(deviceId, kLoggedOutByUser);
    postDeviceStatus(deviceId, 0);
    return 0;
  }

  const bool lostMode = mode != kPlainLogout && mode != kUserLogout;
  if (lostMode && record.LoginHandle != mode && state == kLoggedIn) {
    // The device logged in again before the loss was answered: only the
    // dead handle goes; the new login stays.
    socket->DisconnectDevice(mode);
    return 1;
  }
  const int32_t handle = lostMode ? mode : record.LoginHandle;
  // The logout of a lost connection's handle may fail (the session is gone
  // already); the device must still be logged in again, so that case goes on.
  if (!socket->DisconnectDevice(handle) && !lostMode) return -1;
  for (int32_t sub : {record.SubLoginHandle1, record.SubLoginHandle2})
    if (sub > 0) socket->DisconnectDevice(sub);
  m_directory->setLoginHandles(deviceId, 0, 0, 0);

  if (mode == kPlainLogout) {
    m_directory->setLoginState(deviceId, kNotLoggedIn);
    postDeviceStatus(deviceId, 0);
  } else if (mode == kUserLogout) {
    m_directory->setLoginState(deviceId, kLoggedOutByUser);
    postDeviceStatus(deviceId, 0);
  } else {
    m_directory->setLoginState(deviceId, kConnectionLost);
    m_directory->setChannelsClosed(deviceId);
    queueLoginNow(deviceId);
  }
  postSessionRelease(deviceId);
  return 1;
}

// ---- SDK callbacks --------------------------------------------------------

void CLoginDeviceMdl::onDisconnect(int loginHandle) {
  if (!m_directory) return;
  Kelm_DeviceInfo record;
  if (loginHandle > 0 &&
      m_directory->deviceByLoginHandle(loginHandle, LoginDeviceDirectory::VendorGroup::Any, &record)) {
    qCInfo(lcLogin) << "connection of device" << record.ID << "lost";
    m_directory->setLoginState(record.ID, kConnectionLost);
    postDeviceStatus(record.ID, loginHandle);
  } else {
    postUnknownDisconnect(loginHandle);
  }
}

void CLoginDeviceMdl::onSubDisconnect(int32_t loginHandle, int32_t value) {
  if (!m_directory) return;
  Kelm_DeviceInfo record;
  if (m_directory->deviceByLoginHandle(loginHandle, LoginDeviceDirectory::VendorGroup::Sdk, &record) &&
      record.DeviceType != kRecorderType)
    postSubDisconnect(record.ID, value);
}

void CLoginDeviceMdl::onSdkMessage(int32_t loginHandle, int32_t alarmType, int32_t sourceKind,
                                   const char* data, uint32_t length) {
  if (!m_directory) return;
  LoginDeviceDirectory::VendorGroup group;
  if (sourceKind == kSdkSource)
    group = LoginDeviceDirectory::VendorGroup::Sdk;
  else if (sourceKind == kVendor7Source)
    group = LoginDeviceDirectory::VendorGroup::Vendor7;
  else
    return;
  Kelm_DeviceInfo record;
  if (!m_directory->deviceByLoginHandle(loginHandle, group, &record)) return;
  m_alarms.push(record.ID, loginHandle, alarmType, data, length);
}

// ---- Notifications --------------------------------------------------------

void CLoginDeviceMdl::postToApplication(ProcessMessage& message) {
  message.kind() = MessageKind::Notification;
  message.source = ModuleId::Login;
  message.destination = ModuleId::Application;
  postMessage(message);
}

void CLoginDeviceMdl::postDeviceStatus(int deviceId, int32_t lostHandle) {
  ProcessMessage m;
  m.code() = BusCode::DeviceStatus;
  m.word(11) = deviceId;
  m.word(12) = lostHandle;
  postToApplication(m);
}

void CLoginDeviceMdl::postSessionRelease(int deviceId) {
  ProcessMessage m;
  m.code() = BusCode::ReleaseConfigSession;
  m.word(11) = deviceId;
  postToApplication(m);
}

void CLoginDeviceMdl::postAddressAnswer(int request, int tag, int result, int32_t handle) {
  ProcessMessage m;
  m.code() = BusCode::AddressAnswer;
  m.word(4) = request;
  m.word(5) = result;
  m.word(11) = tag;
  m.word(9) = handle;
  postToApplication(m);
}

void CLoginDeviceMdl::postUnknownDisconnect(int32_t loginHandle) {
  ProcessMessage m;
  m.code() = BusCode::UnknownDisconnect;
  m.word(12) = loginHandle;
  postToApplication(m);
}

void CLoginDeviceMdl::postSubDisconnect(int deviceId, int32_t value) {
  ProcessMessage m;
  m.code() = BusCode::SubConnectionLost;
  m.word(11) = deviceId;
  m.word(12) = value;
  postToApplication(m);
}

void CLoginDeviceMdl::postSaveDevice(int deviceId) {
  ProcessMessage m;
  m.code() = BusCode::SaveDevice;
  m.word(11) = deviceId;
  postToApplication(m);
}

void CLoginDeviceMdl::postAlarm(const SdkAlarmMessage& entry) {
  SdkAlarmFields fields;
  if (!SdkAlarmFields::read(entry, &fields)) {
    qCWarning(lcLogin) << "alarm of device" << entry.deviceId << "with" << entry.length << "bytes dropped";
    return;
  }
  int64_t when = fields.utcSeconds();
  if (when < 0) {
    // A device with a broken clock still raises its alarm: it gets the
    // time it arrived.
    qCWarning(lcLogin) << "alarm of device" << entry.deviceId << "carries no valid date; now is used";
    when = QDateTime::currentSecsSinceEpoch();
  }
  ProcessMessage m;
  m.code() = BusCode::DeviceAlarm;
  m.word(11) = entry.deviceId;
  m.word(4) = fields.channel;
  m.word(5) = entry.alarmType;
  m.word(6) = fields.status;
  m.word(12) = static_cast<int32_t>(when);
  postToApplication(m);
}
