#include "device/connection/COnvifConnect.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "device/DeviceLogging.h"
#include "device/connection/IHostResolver.h"
#include "device/connection/OnvifLogin.h"
#include "device/connection/OnvifRecords.h"
#include "device/connection/OnvifSettings.h"

namespace {

std::mutex g_instanceMutex;
COnvifConnect* g_instance = nullptr;

// One search fills at most this many records: more answers than any LAN
// segment holds cameras means a flood, not devices.
constexpr int kMaxSearchEntries = 1000;

}  // namespace

COnvifConnect* COnvifConnect::Instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = new COnvifConnect();
  return g_instance;
}

COnvifConnect* COnvifConnect::current() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  return g_instance;
}

void COnvifConnect::UnInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

COnvifConnect::COnvifConnect() : m_resolver(IHostResolver::makeDefault()) {
  m_libraryReady = CAMLEX_Init(&COnvifConnect::OnOnvifDisconnect, this) != 0;
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "CAMLEX_Init" << m_libraryReady.load();
}

COnvifConnect::~COnvifConnect() {
  // Stops and waits for every library thread: no callback runs after this.
  CAMLEX_Cleanup();
  m_disconnect.clear();
}

// ------------------------------------------------------------------- login

int32_t COnvifConnect::ConnectDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) {
  Kelm_DeviceInfo scratch = device;
  OnvifLogin login(*m_resolver);
  return login.connect(device, result ? *result : scratch);
}

int32_t COnvifConnect::LoginDevice(Kelm_DeviceInfo, Kelm_DeviceInfo*) { return 0; }

bool COnvifConnect::DisconnectDevice(int32_t login) {
  if (login <= 0) return false;
  return CAMLEX_Logout(login) != 0;
}

// --------------------------------------------------------------- real play

int32_t COnvifConnect::ConnectChanel(int32_t login, int channel, int stream, int, int*,
                                     RealPlayDataCallback callback, void* user) {
  std::lock_guard<std::mutex> lock(m_realPlayLock);
  CamlexClientInfo client;
  std::memset(&client, 0, sizeof client);
  client.channel = channel;
  client.stream = stream;
  const int32_t play = CAMLEX_RealPlayStart(login, client, &COnvifConnect::OnOnvifData, this);
  if (play > 0) {
    AddRealPlayCallback(play, callback, user);
  } else {
    qCInfo(lcDeviceSdk).noquote() << deviceLogStamp() + "COnvifConnect::ConnectChanel login" << login
                                  << "channel" << channel << "stream" << stream << "error"
                                  << CAMLEX_GetLastError();
  }
  return play;
}

bool COnvifConnect::DisconnectChanel(int32_t play, int, int) {
  // Unregistered first: from here on the session's callback is not called,
  // and a call running on the play's thread has returned (unless this is it).
  RemoveRealPlayCallback(play);
  return CAMLEX_RealPlayStop(play) != 0;
}

int COnvifConnect::ChanelRefresh(int32_t login, int channel, int stream) {
  return CAMLEX_ChannelRefresh(login, channel, stream) != 0 ? 1 : 0;
}

int COnvifConnect::OnOnvifData(int32_t play, const CamlexFrameInfo* info, const uint8_t* buffer,
                               uint32_t size, void* user) {
  if (!user || !info) return 0;
  static_cast<COnvifConnect*>(user)->DispatchRealPlayData(play, OnvifRecords::dataKind(*info), buffer, size);
  return 1;
}

// ------------------------------------------------------------- control

bool COnvifConnect::PtzControl(int32_t login, int command, int channel, const PtzParameters* parameters, int,
                               int, int) {
  const PtzParameters p = parameters ? *parameters : PtzParameters{};
  return CAMLEX_PtzControl(login, channel, OnvifRecords::ptzRecord(command, p), p.stop) > 0;
}

int COnvifConnect::control(int32_t login, int kind, const void* data, uint32_t size) {
  // An unknown or closed login fails here as in the library: 0, never a code.
  if (login <= 0) return 0;
  return CAMLEX_DeviceControl(login, kind, data, size) >= 0 ? 1 : 0;
}

int COnvifConnect::RebootDevice(int32_t login) {
  const int done = control(login, CAMLEX_CONTROL_REBOOT, nullptr, 0);
  qCInfo(lcDeviceSdk) << "COnvifConnect::RebootDevice login" << login << "result" << done;
  return done;
}

int COnvifConnect::ClearDeviceLog(int32_t login) {
  return control(login, CAMLEX_CONTROL_CLEAR_LOG, nullptr, 0);
}

bool COnvifConnect::SyncDeviceTime(int32_t login) {
  const CamlexTime time =
      OnvifRecords::timeRecord(QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone());
  return control(login, CAMLEX_CONTROL_SET_TIME, &time, sizeof time) == 1;
}

bool COnvifConnect::SetupAlarmChan(int32_t login, bool on) {
  return (on ? CAMLEX_AlarmSubscribe(login) : CAMLEX_AlarmUnsubscribe(login)) != 0;
}

// --------------------------------------------------------------- callbacks

int COnvifConnect::SetCallBack(int kind, GenericCallback callback, void* user) {
  switch (ConnectionCallbackKind(kind)) {
    case ConnectionCallbackKind::Message: return kResultNotSupported;
    case ConnectionCallbackKind::Disconnect:
      m_disconnect.set(reinterpret_cast<DeviceDisconnectCallback>(callback), user);
      return 1;
    case ConnectionCallbackKind::Reconnect: break;
  }
  return kind;
}

void COnvifConnect::OnOnvifDisconnect(int32_t login, int32_t, int32_t, void* user) {
  auto* self = static_cast<COnvifConnect*>(user);
  if (!self) return;
  qCInfo(lcDeviceSdk) << "COnvifConnect: login" << login << "lost";
  self->m_disconnect.call([&](DeviceDisconnectCallback callback, void* u) { callback(0, login, u); });
}

// --------------------------------------------------------------- records

int COnvifConnect::FindRecordFile(RecordQuery query, RecordSearchCallback callback, void* user) {
  if (callback) callback(query.deviceId, nullptr, kResultNotSupported, user);
  return kResultNotSupported;
}

// ------------------------------------------------------------------- LAN

bool COnvifConnect::SearchDevice(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs) {
  if (!devices || !count) return false;
  // The array's capacity is the room; the count is output only (callers
  // hand in a zeroed count, and a larger one must not overrun the array).
  const int room = std::min(capacity, kMaxSearchEntries);
  if (room <= 0) {
    *count = 0;
    return false;
  }
  const OnvifSettings settings = OnvifSettings::load();
  const QByteArray address = settings.discoveryAddress.toLatin1();
  const QByteArray nic = settings.discoveryInterface.toLatin1();
  CAMLEX_SetDiscoveryTarget(address.constData(), settings.discoveryPort, nic.constData());

  std::vector<CamlexLanEntry> entries(static_cast<size_t>(room));
  int found = 0;
  const bool sent = CAMLEX_SearchDevice(entries.data(), room, &found, timeoutMs) != 0;
  found = sent ? std::clamp(found, 0, room) : 0;
  for (int i = 0; i < found; ++i) OnvifRecords::toLanRecord(entries[size_t(i)], devices[i]);
  *count = found;
  qCDebug(lcDeviceSdk) << "COnvifConnect::SearchDevice sent" << sent << "found" << found;
  return sent;
}
