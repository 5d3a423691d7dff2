#include "device/connection/CJorixConnect.h"

#include <cstring>

#include "device/DeviceLogging.h"
#include "device/MapSdkError.h"
#include "device/connection/DeviceLanguageTable.h"
#include "device/connection/DeviceLogFile.h"
#include "device/connection/DeviceTimeSync.h"
#include "device/connection/IHostResolver.h"
#include "device/connection/JorixDeviceOps.h"
#include "device/connection/JorixLogin.h"
#include "device/connection/JorixPlaybackOps.h"
#include "device/connection/JorixSdkSettings.h"
#include "device/connection/SdkAlarmEventMap.h"
#include "vornet/KestoSdk.h"

namespace {

std::mutex g_instanceMutex;
CJorixConnect* g_instance = nullptr;

// Longest registry address the SDK takes.
constexpr int kMaxServerAddressBytes = 64;

}  // namespace

CJorixConnect* CJorixConnect::Instance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) {
    qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "JorixConnect::Instance() Create";
    g_instance = new CJorixConnect();
  }
  return g_instance;
}

CJorixConnect* CJorixConnect::current() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  return g_instance;
}

void CJorixConnect::UnInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

void CJorixConnect::setHostResolver(std::shared_ptr<IHostResolver> resolver) {
  IHostResolver::setDefault(std::move(resolver));
}

CJorixConnect::CJorixConnect() : m_resolver(IHostResolver::makeDefault()) { InitSdk(); }

CJorixConnect::~CJorixConnect() {
  // Searches still running would call the SDK after its clean-up.
  m_recordSearch.stop();
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "CJorixConnect:: KESTO_Cleanup  before";
  // Stops and waits for every SDK thread: no callback runs after this.
  KESTO_Cleanup();
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "CJorixConnect:: KESTO_Cleanup  after";
}

void CJorixConnect::InitSdk() {
  const JorixSdkSettings settings = JorixSdkSettings::load();
  if (settings.skipP2P) KESTO_SkipP2P(1);
  m_sdkReady = KESTO_Init(&CJorixConnect::OnSdkDisconnect, this) != 0;
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "KESTO_Init" << m_sdkReady;
  // After the SDK exists: our SDK keeps the registry address in its client object.
  if (!settings.serverAddress.isEmpty()) SetP2PServer(settings.serverAddress);
  KESTO_Encrypt(settings.encrypt ? 1 : 0);
  KESTO_SetLanSearchPort(settings.lanSearchPort);
  KESTO_SetMessageCallback(&CJorixConnect::OnSdkMessage, this);
  KESTO_SetReconnectCallback(&CJorixConnect::OnSdkReconnect, this);
}

void CJorixConnect::SetP2PServer(const QString& address) {
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "Init P2P Address " << address;
  // "host:port" keeps its port; an IPv6 literal (several colons) is taken whole.
  QString host = address;
  QString port;
  if (address.count(QLatin1Char(':')) == 1) {
    host = address.section(QLatin1Char(':'), 0, 0);
    port = address.section(QLatin1Char(':'), 1);
  }
  host = QString::fromUtf8(host.toUtf8().left(kMaxServerAddressBytes));
  if (!IHostResolver::isDottedIpv4(host) && host.count(QLatin1Char(':')) == 0) {
    const QString resolved = m_resolver->resolveIpv4(host);
    if (!resolved.isEmpty()) host = resolved;
    qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "Domain P2P Address Convert" << host;
  }
  const QString full = port.isEmpty() ? host : host + QLatin1Char(':') + port;
  KESTO_SetP2PServer(0, full.toUtf8().constData(), 0);
}

// ------------------------------------------------------------------- login

int32_t CJorixConnect::ConnectDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) {
  Kelm_DeviceInfo scratch = device;
  JorixLogin login(*this, *m_resolver);
  return login.connect(device, result ? *result : scratch);
}

int32_t CJorixConnect::LoginDevice(Kelm_DeviceInfo device, Kelm_DeviceInfo* result) {
  Kelm_DeviceInfo scratch = device;
  JorixLogin login(*this, *m_resolver);
  return login.connectCloudOnly(device, result ? *result : scratch);
}

bool CJorixConnect::DisconnectDevice(int32_t login) {
  std::lock_guard<std::mutex> lock(m_logoutLock);
  return KESTO_Logout(login) != 0;
}

void CJorixConnect::WriteDeviceLog(const QString& text) { m_deviceLog.write(text); }

void CJorixConnect::SetDeviceLanguage(int32_t login) {
  const QString name = JorixSdkSettings::language();
  const int32_t code = DeviceLanguageTable::code(name);
  const int rc = KESTO_SetDevConfig(login, KESTO_CMD_LANGUAGE, -1, &code, sizeof code, kLanguageTimeoutMs);
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + " ChangeLanguage nRet = " << rc << "Language:" << name;
}

// --------------------------------------------------------------- real play

int32_t CJorixConnect::ConnectChanel(int32_t login, int channel, int stream, int, int* sdkError,
                                     RealPlayDataCallback callback, void* user) {
  SdkRealPlayClient client;
  std::memset(&client, 0, sizeof client);
  client.channel = channel;
  client.stream = stream;
  const int32_t play = KESTO_RealPlayStart(login, &client);
  if (play <= 0) {
    const int error = KESTO_GetLastError();
    if (sdkError) *sdkError = error;
    const QString text = QStringLiteral("Start RealPlay Error,loginhandle = %1 channel = %2 error = %3")
                             .arg(login)
                             .arg(channel)
                             .arg(error);
    qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + text;
    WriteDeviceLog(text);
    return play;
  }
  const QString text =
      QString::asprintf("Start RealPlay OK,loginhandle=%d, channel=%d,stream = %d\n", login, channel, stream);
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + text.trimmed();
  WriteDeviceLog(text);
  KESTO_ChannelRefresh(login, channel, stream);
  AddRealPlayCallback(play, callback, user);
  KESTO_SetRealDataCallback(play, &CJorixConnect::OnSdkRealData, this);
  return play;
}

bool CJorixConnect::DisconnectChanel(int32_t play, int, int) {
  {
    // Unregistering is serialised with logouts; the waits below are not, so a
    // data callback that stops its own stream (or any other) while another
    // thread stops it never waits for a lock that waits for it.
    std::lock_guard<std::mutex> lock(m_logoutLock);
    KESTO_SetRealDataCallback(play, nullptr, nullptr);
  }
  // Waits for a call of the stream's callback on another thread; from inside
  // the callback itself it does not wait.
  RemoveRealPlayCallback(play);
  // Ends the SDK's stream thread: joined from outside, left to finish from inside.
  return KESTO_RealPlayStop(play, 0) != 0;
}

int CJorixConnect::ChanelRefresh(int32_t login, int channel, int stream) {
  return KESTO_ChannelRefresh(login, channel, stream);
}

int CJorixConnect::OnSdkRealData(int32_t handle, int32_t dataKind, const uint8_t* buffer, uint32_t size,
                                 void* user) {
  if (!user) return 0;
  return static_cast<CJorixConnect*>(user)->DispatchRealPlayData(handle, dataKind, buffer, size);
}

// --------------------------------------------------------------- callbacks

int CJorixConnect::SetCallBack(int kind, GenericCallback callback, void* user) {
  switch (ConnectionCallbackKind(kind)) {
    case ConnectionCallbackKind::Message:
      m_message.set(reinterpret_cast<DeviceMessageCallback>(callback), user);
      KESTO_SetMessageCallback(&CJorixConnect::OnSdkMessage, this);
      return 1;
    case ConnectionCallbackKind::Disconnect:
      m_disconnect.set(reinterpret_cast<DeviceDisconnectCallback>(callback), user);
      return 1;
    case ConnectionCallbackKind::Reconnect:
      m_reconnect.set(reinterpret_cast<DeviceReconnectCallback>(callback), user);
      return 1;
  }
  return kind;
}

void CJorixConnect::OnSdkDisconnect(int32_t login, const char*, int32_t, void* user) {
  auto* self = static_cast<CJorixConnect*>(user);
  if (!self) return;
  self->m_disconnect.call([&](DeviceDisconnectCallback callback, void* u) { callback(0, login, u); });
}

void CJorixConnect::OnSdkReconnect(int32_t login, int32_t status, int32_t word, void* user) {
  auto* self = static_cast<CJorixConnect*>(user);
  if (!self || status != 1) return;
  self->m_reconnect.call(
      [&](DeviceReconnectCallback callback, void* u) { callback(login, status, word, u); });
}

int CJorixConnect::OnSdkMessage(int32_t login, const char* buffer, uint32_t length, void* user, int32_t kind,
                                int32_t) {
  auto* self = static_cast<CJorixConnect*>(user);
  if (!self) return 1;
  if (kind == KESTO_MSG_ALARM) {
    // Callers read the whole alarm record: a shorter message is dropped.
    if (!buffer || length < sizeof(SdkAlarmInfo)) {
      qCWarning(lcDeviceSdk) << "CJorixConnect: alarm message of" << length << "bytes dropped";
      return 1;
    }
    int32_t event = 0;
    std::memcpy(&event, buffer + sizeof(int32_t), sizeof event);
    self->m_message.call([&](DeviceMessageCallback callback, void* u) {
      callback(login, SdkAlarmEventMap::alarmType(event), 0, buffer, length, u);
    });
  } else if (kind == KESTO_MSG_NOTICE) {
    self->m_message.call([&](DeviceMessageCallback callback, void* u) {
      callback(login, SdkAlarmEventMap::kDeviceNotice, 0, buffer, length, u);
    });
  }
  return 1;
}

// ------------------------------------------------- configuration and control

int CJorixConnect::GetDevConfig(int32_t login, int, uint32_t command, int channel, void* buffer,
                                uint32_t size, uint32_t* sizeOut, bool raw) {
  return JorixDeviceOps::getConfig(login, command, channel, buffer, size, sizeOut, raw);
}

int CJorixConnect::SetDevConfig(int32_t login, int, uint32_t command, int channel, const void* buffer,
                                uint32_t size, bool raw) {
  return JorixDeviceOps::setConfig(login, command, channel, buffer, size, raw);
}

bool CJorixConnect::GetDevConfigJson(int32_t login, int, int command, const char* name, int channel,
                                     char* buffer, uint32_t size) {
  return JorixDeviceOps::getConfigJson(login, command, name, channel, buffer, size);
}

int CJorixConnect::SetDevConfigJson(int32_t login, int, int, const char* name, int channel, const char* data,
                                    uint32_t length) {
  return JorixDeviceOps::setConfigJson(login, name, channel, data, length);
}

bool CJorixConnect::PtzControl(int32_t login, int command, int channel, const PtzParameters* parameters, int,
                               int, int) {
  return JorixDeviceOps::ptzControl(login, command, channel, parameters);
}

int32_t CJorixConnect::PrepareTalk(int32_t login, void*, TalkDataCallback callback, void* user) {
  const int32_t voice = KESTO_StartVoiceCom(login, callback, user);
  return voice > 0 ? voice : 0;
}

int32_t CJorixConnect::StartTalk(int32_t login, int channel, void*, TalkDataCallback callback, void* user) {
  const int32_t voice = KESTO_StartVoiceCom_NVR_IPC(login, channel, callback, user);
  return voice > 0 ? voice : 0;
}

bool CJorixConnect::StopTalk(int32_t voice, int) { return KESTO_StopVoiceCom(voice) != 0; }

int CJorixConnect::SendTalkData(int32_t voice, const uint8_t* buffer, uint32_t length) {
  return KESTO_SendVoiceData(voice, buffer, length) != 0 ? 1 : 0;
}

bool CJorixConnect::SetupAlarmChan(int32_t login, bool on) {
  return (on ? KESTO_SubscribeAlarm(login) : KESTO_UnsubscribeAlarm(login)) != 0;
}

int CJorixConnect::QueryDeviceLog(int32_t login, const void* condition, void* result, int, int) {
  return JorixDeviceOps::queryDeviceLog(login, condition, result);
}

int CJorixConnect::RebootDevice(int32_t login) {
  // Callers read the result as a flag: a failure is 0, never a negative code.
  return KESTO_ControlDevice(login, KESTO_CONTROL_REBOOT, JorixDeviceOps::kControlTimeoutMs) > 0 ? 1 : 0;
}

int CJorixConnect::ClearDeviceLog(int32_t login) {
  return KESTO_ControlDevice(login, KESTO_CONTROL_CLEAR_LOG, JorixDeviceOps::kControlTimeoutMs) > 0 ? 1 : 0;
}

// ------------------------------------------------- LAN, address and time

bool CJorixConnect::SearchDevice(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs) {
  return m_lanSearch.search(devices, capacity, count, timeoutMs);
}

bool CJorixConnect::SearchDeviceV2(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs,
                                   int mode) {
  return m_lanSearch.searchWithCallback(devices, capacity, count, timeoutMs, mode);
}

int CJorixConnect::ModifyIPWithoutLogin(const LanAddressConfig* config) {
  return m_lanSearch.modifyAddress(config);
}

bool CJorixConnect::SyncDeviceTime(int32_t login) {
  return DeviceTimeSync::sync(*this, login, QDateTime::currentDateTimeUtc());
}

// ------------------------------------------------ records and playback

int CJorixConnect::FindRecordFile(RecordQuery query, RecordSearchCallback callback, void* user) {
  return m_recordSearch.start(query, callback, user);
}

int32_t CJorixConnect::PlaybackByRecordFile(int32_t login, int, const LocalRecordFileEntry* entry,
                                            PlaybackPosCallback position, RealPlayDataCallback data,
                                            void* user, void*) {
  return JorixPlaybackOps::playFile(login, entry, position, data, user);
}

int32_t CJorixConnect::DownLoadByTime(int32_t login, int channel, int32_t begin, int32_t end,
                                      char* nameBuffer, const char* folder, PlaybackPosCallback position, int,
                                      void* user) {
  return JorixPlaybackOps::downloadTime(login, channel, begin, end, nameBuffer, folder, position, user);
}

int32_t CJorixConnect::DownLoadByRecordFile(int32_t login, int, const LocalRecordFileEntry* entry,
                                            const char* path, PlaybackPosCallback position, void* user) {
  return JorixPlaybackOps::downloadFile(login, entry, path, position, user);
}

int32_t CJorixConnect::PlaybackByTime(int32_t login, int channel, int32_t begin, int32_t end,
                                      PlaybackPosCallback position, RealPlayDataCallback data, void* user,
                                      int, void*) {
  return JorixPlaybackOps::playTime(login, channel, begin, end, position, data, user);
}

bool CJorixConnect::PlayBackPause(int32_t play, int, int, bool pause) {
  return JorixPlaybackOps::control(play, pause ? KESTO_PB_PAUSE : KESTO_PB_RESUME, 0) > 0;
}

bool CJorixConnect::StopPlayBack(int32_t play, int, int) { return JorixPlaybackOps::stopPlayback(play); }

bool CJorixConnect::StopDownLoad(int32_t download, int, int) {
  return JorixPlaybackOps::stopDownload(download);
}

bool CJorixConnect::PlayBackSeek(int32_t play, int value, int, int, int) {
  return JorixPlaybackOps::control(play, KESTO_PB_SEEK, value) > 0;
}

int CJorixConnect::PlayBackFast(int32_t play, int, int level) {
  return JorixPlaybackOps::control(play, KESTO_PB_FAST, level);
}

int CJorixConnect::PlayBackSlow(int32_t play, int, int level) {
  return JorixPlaybackOps::control(play, KESTO_PB_SLOW, level);
}
