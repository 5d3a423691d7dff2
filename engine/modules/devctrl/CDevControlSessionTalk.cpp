// Two-way talk of a device-control session.
#include <cstring>

#include "device/ISocketInterFace.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "media/CDecodeChannelPool.h"
#include "modules/ModulesLog.h"
#include "modules/devctrl/CDevControlSession.h"

namespace {
// The capture the talk asks the player for: 16-bit mono PCM at 8000 Hz in
// blocks of 40 ms, the G.711 rate.
constexpr int kCaptureBits = 16;
constexpr int kCaptureRate = 8000;
constexpr int kCaptureBlockBytes = 640;
// The talk parameter block handed to the voice session (all zero).
constexpr size_t kTalkBlockWords = 4;

media::CDecodeChannelPool& pool() { return *media::CDecodeChannelPool::Instance(); }
}  // namespace

bool CDevControlSession::openTalk(int channel) {
  m_captureError = 0;
  if (m_link->voice.load() != 0) {
    qCWarning(lcDevControlMdl) << "CDevControlSession::openTalk: device" << GetDeviceId()
                               << "is talking already";
    return false;
  }
  Kelm_DeviceInfo record{};
  ISocketInterFace* connection = nullptr;
  if (!lookUp(&record, &connection)) return false;
  m_record = record;
  if (m_context.deviceDirectory().loginState(GetDeviceId()) != ConfigDeviceDirectory::kLoggedIn ||
      !connection)
    return false;
  // A close that failed half-way left parts open: finish it first.
  if ((m_capturing || m_playing) && !closeTalk()) return false;

  const int32_t login = record.LoginHandle;
  int32_t block[kTalkBlockWords] = {};
  m_talkWords[0] = block[2];
  m_talkWords[1] = block[3];

  m_talkVendor = record.Vendor;
  m_talkConnection = connection;
  m_link->format = m_talkFormat;
  m_link->vendor = record.Vendor;
  m_link->connection = connection;

  if (!pool().startAudioCapture(&TalkLink::onCapturedBlock, kCaptureBits, kCaptureRate, kCaptureBlockBytes, 0,
                                m_token, record.Vendor, &m_captureError))
    return false;
  m_capturing = true;
  if (!pool().openTalkPlayback(talkPort(), record.Vendor)) {
    stopOpenedParts();
    return false;
  }
  m_playing = true;

  int32_t voice = 0;
  if (record.DeviceType == kWholeDeviceType || channel == kWholeDevice)
    voice = connection->PrepareTalk(login, block, &TalkLink::onDeviceAudio, m_token);
  else if (channel >= 0)
    voice = connection->StartTalk(login, channel, block, &TalkLink::onDeviceAudio, m_token);
  if (voice == 0) {
    stopOpenedParts();
    return false;
  }
  m_link->voice = voice;
  return true;
}

void CDevControlSession::stopOpenedParts() {
  if (m_playing) pool().closeTalkPlayback(talkPort(), m_talkVendor);
  if (m_capturing) pool().stopAudioCapture(m_talkVendor);
  m_playing = m_capturing = false;
}

bool CDevControlSession::closeTalk() {
  // The parts are closed with the vendor and connection they were opened
  // with, so a device removed meanwhile does not leave them running. A part
  // that refuses its stop makes the close a failure, but never keeps the
  // others open: the device's voice session above all.
  bool closed = true;
  if (m_capturing) {
    m_capturing = false;
    // The player refuses the stop only when no capture runs any more.
    if (!pool().stopAudioCapture(m_talkVendor)) closed = false;
  }
  if (m_playing) {
    m_playing = false;
    pool().closeTalkPlayback(talkPort(), m_talkVendor);
  }
  const int32_t voice = m_link->voice.load();
  if (voice != 0 && m_talkConnection) {
    if (m_talkConnection->StopTalk(voice, 0))
      m_link->voice = 0;
    else
      closed = false;  // kept: the next close asks the device again
  }
  std::memset(&m_record, 0, sizeof m_record);
  return closed;
}
