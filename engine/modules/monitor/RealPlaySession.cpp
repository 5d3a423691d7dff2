#include "modules/monitor/RealPlaySession.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cstring>

#include "KelmClient.h"
#include "core/EngineVocabulary.h"
#include "core/util/PathRoutines.h"
#include "device/ISocketInterFace.h"
#include "device/MapSdkError.h"
#include "media/CDecodeChannel.h"
#include "media/CDecodeChannelPool.h"
#include "media/VendorSets.h"
#include "modules/ModulesLog.h"
#include "modules/monitor/LiveDirectory.h"
#include "modules/monitor/SessionRecords.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace {
// Vendors whose devices may be fisheye cameras (the SDK and ONVIF connections).
bool fisheyeVendor(int vendor) { return vendor == 0 || vendor == 1 || (vendor >= 8 && vendor <= 10); }

// Windows whose streams use the device's extra logins: hidden recording
// windows use the first, device-alarm windows 448-457 the second.
constexpr int kFirstHiddenWindow = KELM_WND_TVWALL_FIRST;
constexpr int kFirstSecondLoginWindow = 448;
constexpr int kLastSecondLoginWindow = 457;
constexpr int kLastWindow = KELM_WND_LAST;

// The fisheye record of configuration command 145 and where its value lies.
constexpr uint32_t kFisheyeRecordSize = 264;
constexpr size_t kFisheyeValueOffset = 32;
// The capability record is read for all channels.
constexpr int kAllChannels = -1;
constexpr int kFirstChannel = 0;

// The decode channel's preview and live-stream flags.
constexpr int kLiveStream = 1;
constexpr int kStopAll = 1;
constexpr int kRegionOff = 0;

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd hh:mm:ss")); }

uint64_t nextSerial() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}
}  // namespace

RealPlaySession::RealPlaySession(const SessionServices& services, int device, int channel, int window)
    : m_services(services), m_serial(nextSerial()), m_device(device), m_channel(channel), m_window(window) {
  Kelm_DeviceInfo record{};
  if (deviceRecord(&record) && record.LoginType == kCloudSerialLogin) m_streamType = kSubStream;
  m_records = std::make_unique<SessionRecords>(*this);
}

RealPlaySession::~RealPlaySession() {
  if (isOpen()) CloseVideo(nullptr);
}

bool RealPlaySession::deviceRecord(Kelm_DeviceInfo* out) const {
  return m_services.directory && m_services.directory->device(m_device, out);
}

bool RealPlaySession::awaitsFirstPicture() const {
  // Only these streams report a picture size (OnStreamData), so only they
  // can tell that nothing has been shown yet.
  return isOpen() && media::isSdkVendor(m_streamVendor.load()) && m_lastWidth.load() == 0;
}

media::CDecodeChannel* RealPlaySession::decodeChannel() const {
  const int index = m_decodeIndex.load();
  return index < 0 ? nullptr : media::CDecodeChannelPool::Instance()->channel(index);
}

// ---- Open and close --------------------------------------------------------------

bool RealPlaySession::OpenVideo(void* surface, int window) {
  m_openError = 0;
  // A stream that moves to another window leaves nothing behind in the one it
  // leaves: its stream stops and that window's decode channel closes first.
  if (isOpen() && m_decodeIndex.load() != window) leaveWindow();
  m_decodeIndex.store(window);
  Kelm_DeviceInfo device{};
  if (!deviceRecord(&device)) return false;
  ISocketInterFace* connection = m_services.connection ? m_services.connection(device.Vendor) : nullptr;
  media::CDecodeChannel* decode = decodeChannel();
  if (!connection || !decode) {
    qCDebug(lcMonitorMdl) << "RealPlaySession::OpenVideo no connection or decode channel, vendor"
                          << device.Vendor << "window" << window;
    return false;
  }
  if (m_services.directory->clientType() == LiveDirectory::kRecordPlanClient)
    return openForRecordPlan(*connection, *decode, device, surface);
  return openForDisplay(*connection, *decode, device, surface, window);
}

bool RealPlaySession::openForRecordPlan(ISocketInterFace& connection, media::CDecodeChannel& decode,
                                        const Kelm_DeviceInfo& device, void* surface) {
  if (const int32_t old = m_realPlay.exchange(0)) {
    connection.DisconnectChanel(old, device.LoginHandle, m_channel);
    decode.CloseFrameReader(0);
  }
  decode.OpenFrameReader(0);
  decode.SetVendor(device.Vendor);
  int sdkError = 0;
  const int32_t r = connect(connection, device.LoginHandle, &sdkError);
  qCDebug(lcMonitorMdl) << "FUN_RECORDPLAN pSocket->ConnectChanel() result = " << r << "pChannel type "
                        << decode.vendor();
  if (r > 0) {
    m_realPlay.store(r);
    m_streamVendor.store(device.Vendor);
    m_streamLogin.store(device.LoginHandle);
    if (fisheyeVendor(device.Vendor)) queryFisheye(connection, decode, device.LoginHandle);
    return true;
  }
  decode.SetDisplayRegion(surface, 0, 0, 0, 0, 0, 0, kRegionOff, r);
  media::CDecodeChannelPool::Instance()->releaseChannel(m_decodeIndex.load());
  return false;
}

bool RealPlaySession::openForDisplay(ISocketInterFace& connection, media::CDecodeChannel& decode,
                                     const Kelm_DeviceInfo& device, void* surface, int window) {
  decode.SetPlayWnd(surface);
  decode.SetPortMode(m_decodeFlag);
  bool ok = decode.open(0, device.Vendor, kLiveStream);
  qCDebug(lcMonitorMdl) << "pChannel->open() result = " << ok;
  if (!ok) return false;
  ok = decode.StartPreview(0);
  qCDebug(lcMonitorMdl) << "pChannel->StartPreview() result = " << ok;
  if (!ok) return false;

  const int32_t login = loginFor(connection, device, window);
  if (const int32_t old = m_realPlay.exchange(0)) connection.DisconnectChanel(old, login, m_channel);
  if (m_services.directory) decode.SetFluencyLevel(0, m_services.directory->fluencyLevel());

  int sdkError = 0;
  const int32_t r = login > 0 ? connect(connection, login, &sdkError) : login;
  // The library's reason reaches the window: "Timeout", not a bare failure.
  if (r <= 0 && login > 0 && sdkError != 0) m_openError = MapSdkError(sdkError, device.Vendor);
  qCDebug(lcMonitorMdl) << "RealPlaySession pSocket->ConnectChanel() result = " << r
                        << "channel= " << m_channel << "wndNo = " << window << "time" << now();
  if (r > 0) {
    m_realPlay.store(r);
    m_streamVendor.store(device.Vendor);
    m_streamLogin.store(login);
    m_window.store(window);
    bool fisheye = false;
    if (fisheyeVendor(device.Vendor)) fisheye = queryFisheye(connection, decode, login);
    m_services.directory->appEvent(AppEvents::VideoProportion, m_device, fisheye ? 1 : 0, window, 0, 0, 0);
    return true;
  }
  if (sdkError == kNoMoreChannels)
    m_services.directory->appEvent(AppEvents::DecodeLimitReached, m_device, m_channel, window, 0, 0, 0);
  decode.SetDisplayRegion(surface, 0, 0, 0, 0, 0, 0, kRegionOff, m_realPlay.load());
  decode.Stop(0, kStopAll);
  decode.close(0);
  return false;
}

int32_t RealPlaySession::connect(ISocketInterFace& connection, int32_t login, int* sdkError) {
  return connection.ConnectChanel(login, m_channel, m_streamType, 0, sdkError, &RealPlaySession::streamData,
                                  this);
}

int32_t RealPlaySession::loginFor(ISocketInterFace& connection, const Kelm_DeviceInfo& device, int window) {
  int which = 0;
  if (window >= kFirstSecondLoginWindow && window <= kLastSecondLoginWindow)
    which = 2;
  else if (window >= kFirstHiddenWindow && window <= kLastWindow)
    which = 1;
  if (which == 0) return device.LoginHandle;
  const int32_t current = which == 2 ? device.SubLoginHandle2 : device.SubLoginHandle1;
  if (current > 0) return current;
  Kelm_DeviceInfo result = device;
  const int32_t handle = connection.ConnectDevice(device, &result);
  qCDebug(lcMonitorMdl) << "extra login" << which << "of device" << m_device << "result" << handle;
  if (handle > 0) m_services.directory->setSubLoginHandle(m_device, which, handle);
  return handle;
}

bool RealPlaySession::queryFisheye(ISocketInterFace& connection, media::CDecodeChannel& decode,
                                   int32_t login) {
  SdkSystemFunction capability{};
  uint32_t length = 0;
  // An unread capability record tells nothing: the stream plays as a plain one.
  if (connection.GetDevConfig(login, 0, KESTO_CMD_SYSTEM_FUNCTION, kAllChannels, &capability,
                              sizeof capability, &length, false) <= 0 ||
      capability.flags[KESTO_SF_FISHEYE] == 0)
    return false;
  std::array<uint8_t, kFisheyeRecordSize> record{};
  if (connection.GetDevConfig(login, 0, KESTO_CMD_FISHEYE, kFirstChannel, record.data(), kFisheyeRecordSize,
                              &length, false) <= 0)
    return false;
  int32_t value = 0;
  std::memcpy(&value, record.data() + kFisheyeValueOffset, sizeof value);
  decode.SetFishEyeValue(value);
  return value != 0;
}

int RealPlaySession::CloseVideo(void* surface) {
  const int result = disconnectStream();
  media::CDecodeChannel* decode = decodeChannel();
  if (!decode) return result;
  stopDecode(*decode, surface);
  reset();
  return result;
}

int RealPlaySession::disconnectStream() {
  const int32_t handle = m_realPlay.load();
  if (handle == 0) return 0;
  // The stream is stopped on the connection that opened it, also when the
  // device record went meanwhile (a removed device): otherwise the device
  // would go on sending into a decode channel that nothing closes.
  Kelm_DeviceInfo device{};
  const bool known = deviceRecord(&device);
  const int vendor = known ? device.Vendor : m_streamVendor.load();
  const int32_t login = known ? device.LoginHandle : m_streamLogin.load();
  ISocketInterFace* connection =
      m_services.connection && vendor >= 0 ? m_services.connection(vendor) : nullptr;
  if (connection && !connection->DisconnectChanel(handle, login, m_channel)) return kCloseFailed;
  return 0;
}

void RealPlaySession::leaveWindow() {
  disconnectStream();
  if (media::CDecodeChannel* left = decodeChannel()) stopDecode(*left, nullptr);
  m_realPlay.store(0);
  m_lastWidth.store(0);
  m_lastHeight.store(0);
}

void RealPlaySession::stopDecode(media::CDecodeChannel& decode, void* surface) {
  decode.SetDisplayRegion(surface, 0, 0, 0, 0, 0, 0, kRegionOff, m_realPlay.load());
  decode.Stop(0, kStopAll);
  decode.close(0);
  decode.CloseFrameReader(0);
}

void RealPlaySession::reset() {
  m_realPlay.store(0);
  m_streamType = kMainStream;
  m_decodeIndex.store(-1);
  m_decodeFlag = 0;
  m_records->onSessionReset();
}

// ---- Per-window operations ---------------------------------------------------------

void RealPlaySession::SetPlayWnd(void* surface) {
  media::CDecodeChannel* decode = decodeChannel();
  if (decode && decode->isOpen()) decode->SetPlayWnd(surface);
}

uint8_t RealPlaySession::CapturePicture(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  makePath(cut < 0 ? path : path.left(cut));
  media::CDecodeChannel* decode = decodeChannel();
  if (!decode) return 0;
  const QByteArray local = path.toLocal8Bit();
  const uint8_t answer = decode->CapturePicture(m_realPlay.load(), local.constData()) ? 1 : 0;
  qCDebug(lcMonitorMdl) << "pChannel->CapturePicture fileName" << path << " Result" << answer;
  return answer;
}

bool RealPlaySession::OpenSound() {
  media::CDecodeChannel* decode = decodeChannel();
  if (!decode) return false;
  m_sound = decode->OpenSound(0);
  return m_sound;
}

bool RealPlaySession::CloseSound() {
  media::CDecodeChannel* decode = decodeChannel();
  if (!decode) return false;
  const bool closed = decode->CloseSound(0);
  m_sound = !closed;
  return closed;
}

bool RealPlaySession::SetColor(int brightness, int contrast, int saturation, int hue) {
  media::CDecodeChannel* decode = decodeChannel();
  return decode && decode->isOpen() && decode->SetColor(0, brightness, contrast, saturation, hue);
}

bool RealPlaySession::SetVolume(int volume) {
  media::CDecodeChannel* decode = decodeChannel();
  if (!decode) return false;
  const int clamped = std::clamp(volume, 0, kProgramVolumeMax);
  return decode->SetVolume(0, uint16_t(clamped * kPlayerVolumeMax / kProgramVolumeMax));
}

bool RealPlaySession::GetVolume(int* volume) {
  media::CDecodeChannel* decode = decodeChannel();
  if (!decode || !volume) return false;
  int v = int(decode->GetVolume(0)) * kProgramVolumeMax / kPlayerVolumeMax;
  // The player's steps round down: every volume short of the top reads one higher.
  if (v <= kProgramVolumeMax - 1) v += 1;
  *volume = v;
  return true;
}

void RealPlaySession::SetDisplayRegion(void* surface, int x1, int y1, int x2, int y2, int enable) {
  media::CDecodeChannel* decode = decodeChannel();
  if (decode && decode->isOpen())
    decode->SetDisplayRegion(surface, x1, y1, x2, y2, 0, 0, enable, m_realPlay.load());
}

void RealPlaySession::SetDrawRegion(void* surface, int x1, int y1, int x2, int y2) {
  media::CDecodeChannel* decode = decodeChannel();
  if (decode && decode->isOpen()) decode->SetDrawRegion(surface, x1, y1, x2, y2);
}

bool RealPlaySession::SetRenderStatus(int flag) {
  media::CDecodeChannel* decode = decodeChannel();
  return decode && decode->SetRenderStatus(flag);
}

int RealPlaySession::SetFluencyLevel(int level) {
  media::CDecodeChannel* decode = decodeChannel();
  return decode && decode->SetFluencyLevel(0, level) ? 1 : 0;
}

bool RealPlaySession::planRecordingNow() const {
  media::CDecodeChannel* decode = decodeChannel();
  return decode && decode->IsLocalRecording();
}

std::string RealPlaySession::recordFilePath() {
  media::CDecodeChannel* decode = decodeChannel();
  return decode ? decode->recordFileName() : std::string();
}

// ---- Stream data -------------------------------------------------------------------

int RealPlaySession::streamData(int32_t handle, int32_t dataType, const uint8_t* data, uint32_t size,
                                void* user) {
  if (auto* session = static_cast<RealPlaySession*>(user))
    session->OnStreamData(handle, dataType, data, size);
  return 0;
}

void RealPlaySession::OnStreamData(int32_t, int32_t dataType, const uint8_t* data, uint32_t length) {
  media::CDecodeChannel* decode = decodeChannel();
  if (!decode) return;
  decode->InputData(0, data, length, dataType, 0, 0, 0);
  int width = 0, height = 0;
  if (!decode->GetPictureSize(0, &width, &height)) return;
  if (width == m_lastWidth.load(std::memory_order_relaxed) &&
      height == m_lastHeight.load(std::memory_order_relaxed))
    return;
  m_lastWidth.store(width);
  m_lastHeight.store(height);
  if (m_services.directory)
    m_services.directory->appEvent(AppEvents::PictureSizeChanged, m_window.load(), width, height, 0, 0, 0);
}
