// The device-control session of one device: reboot, clearing the device's
// log, setting its time from the PC clock, and two-way talk (the device's
// voice session, the microphone capture through the decode-channel pool and
// the talk port that plays the device's audio).
//
//   openTalk   capture (player's capture thread) -> TalkLink::sendBlock ->
//              uplink frames -> ISocketInterFace::SendTalkData
//              device audio (SDK thread) -> TalkLink::onDeviceAudio ->
//              CDecodeChannelPool::inputDeviceAudio -> port 499 -> sound
//   closeTalk  capture stopped first (no block is encoded after it), then the
//              talk port, then the voice session
//
// The implementation is split by kind of operation:
//   CDevControlSession.cpp      lifetime, reboot, log, time, the IP-channel check
//   CDevControlSessionTalk.cpp  talk
//
// Threads: created, used and destroyed on the device-control module's
// thread. The talk callbacks reach only the session's TalkLink, by token.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "KelmRecords.h"
#include "device/config/CDeviceSession.h"
#include "modules/devctrl/DevControlContext.h"
#include "modules/devctrl/TalkLink.h"

class CDevControlSession : public CDeviceSession {
 public:
  // A device of this type talks as a whole device, whatever the channel.
  static constexpr int kWholeDeviceType = 2;
  // The talk channel that means the whole device.
  static constexpr int kWholeDevice = -1;

  CDevControlSession(const QString& key, int32_t deviceId, DevControlContext context = {});
  // Closes the talk; its callbacks find nothing afterwards.
  ~CDevControlSession();

  // True when the device did it. Unknown device, not logged in or no
  // connection: false.
  bool rebootDevice();
  bool clearDeviceLog();
  bool syncDeviceTime();

  // Whether an IP channel behind a recorder supports talk; any failure reads
  // as "not supported".
  bool isIpcTalkSupported(int channel);

  // Channel -1 (or any channel of a kWholeDeviceType device): the device's
  // own voice session; 0 and above: the IP channel's. A session carries one
  // talk at a time: an open while talking is refused and leaves it running.
  bool openTalk(int channel);
  // Why the last openTalk could not start the microphone: the player's
  // error (PLIVEX_ERR_AUDIO when the PC has none); 0 when the capture
  // started or the open failed elsewhere.
  int captureError() const { return m_captureError; }
  // Stops every part this session started, in order; false when a part
  // refused its stop (the others are stopped all the same; a voice session
  // the device would not end is asked again by the next close). Idle:
  // nothing to do, true.
  bool closeTalk();

  // The uplink encoding of the next talk (media::TalkFormat).
  void setTalkFormat(int format) { m_talkFormat = format; }
  int talkFormat() const { return m_talkFormat; }
  // 0 when no talk runs.
  int32_t voiceHandle() const { return m_link->voice.load(); }
  // Whether any part of a talk is open (capture, playback or voice session).
  bool talking() const { return m_capturing || m_playing || voiceHandle() != 0; }
  int talkPort() const { return TalkLink::kTalkPort; }
  // The user word the talk callbacks receive (for tests).
  void* talkToken() const { return m_token; }

 private:
  // The device record and its connection; false for an unknown device.
  bool lookUp(Kelm_DeviceInfo* record, ISocketInterFace** connection) const;
  // Looks the device up for reboot and log clearing: the connection when the
  // device is known and logged in, else null.
  ISocketInterFace* loggedInConnection(int32_t* login) const;
  void stopOpenedParts();

  DevControlContext m_context;
  int m_talkFormat = media::TalkFormat::Alaw;
  // Copy of the device record, taken when talk opens or the IP-channel check
  // runs; zeroed when talk closes.
  Kelm_DeviceInfo m_record{};
  // Words 2 and 3 of the talk parameter block (always 0).
  int32_t m_talkWords[2] = {0, 0};

  // What the running talk opened, so a close undoes exactly that.
  bool m_capturing = false;
  bool m_playing = false;
  int m_captureError = 0;
  int32_t m_talkVendor = 0;
  ISocketInterFace* m_talkConnection = nullptr;

  std::shared_ptr<TalkLink> m_link;
  void* m_token = nullptr;
};
