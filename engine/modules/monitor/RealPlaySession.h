// One device channel shown in one play window: the session asks the device
// connection for the channel's live stream, points the stream at the decode
// channel whose index is the window number, and carries the per-window
// operations on that stream (surface, capture, sound, colour, volume, zoom,
// render flag, fluency level).
//
//   ISocketInterFace::ConnectChanel(login, channel, stream, ..., streamData, this)
//     SDK data thread --> streamData --> OnStreamData --> CDecodeChannel::InputData
//                                                    --> picture size (3,7) once per change
//
// Threads: the monitor module creates, drives and destroys sessions on its
// own thread (or its packaging worker) with the session map's mutex held;
// OnStreamData runs on the device SDK's data threads at the same time and
// reads only atomics. A session is destroyed only after DisconnectChanel has
// returned, after which the connection never calls it again.
//
// Ownership: the session map owns sessions; the pool owns decode channels;
// the program owns surfaces (opaque plivex::IVideoSurface*); the session owns
// its record activities (SessionRecords).
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "KelmRecords.h"
#include "modules/monitor/SessionServices.h"

namespace media {
class CDecodeChannel;
}
class SessionRecords;

class RealPlaySession {
 public:
  // Result of CloseVideo when the connection could not stop the stream.
  static constexpr int kCloseFailed = -100;
  // The connection's error when the device serves no more streams.
  static constexpr int kNoMoreChannels = -12002;
  // Stream types; cloud-serial logins default to the sub stream.
  static constexpr int kMainStream = 0;
  static constexpr int kSubStream = 1;
  static constexpr int kCloudSerialLogin = 2;
  // Volumes: the program's 0-10 and the player's 0-65535.
  static constexpr int kProgramVolumeMax = 10;
  static constexpr int kPlayerVolumeMax = 65535;

  RealPlaySession(const SessionServices& services, int device, int channel, int window);
  // Closes an open session.
  ~RealPlaySession();
  RealPlaySession(const RealPlaySession&) = delete;
  RealPlaySession& operator=(const RealPlaySession&) = delete;

  // ---- Module thread, map mutex held ------------------------------------------
  // Connects the stream into the window's decode channel (stops an earlier
  // stream of the session first; when that stream played in another window,
  // that window's decode channel closes). True when the stream runs.
  bool OpenVideo(void* surface, int window);
  // Why the last OpenVideo failed, as the engine's result code (-4 the
  // device did not answer in time, ...); 0 when it did not fail or the
  // device's library named no reason.
  int openError() const { return m_openError; }
  // Stops stream and decode channel and resets; 0, or kCloseFailed.
  int CloseVideo(void* surface);
  void SetPlayWnd(void* surface);
  // 1 when the picture was written; creates the path's folder first.
  uint8_t CapturePicture(const QString& path);
  bool OpenSound();
  bool CloseSound();
  bool SetColor(int brightness, int contrast, int saturation, int hue);
  bool SetVolume(int volume);
  bool GetVolume(int* volume);
  void SetDisplayRegion(void* surface, int x1, int y1, int x2, int y2, int enable);
  void SetDrawRegion(void* surface, int x1, int y1, int x2, int y2);
  bool SetRenderStatus(int flag);
  int SetFluencyLevel(int level);
  // Whether the decode channel writes the plan recording now; reads only
  // the channel's own locked state, so any thread may ask. Changes nothing.
  bool planRecordingNow() const;
  // The plan recording's file path, empty without decode channel.
  std::string recordFilePath();

  // ---- Device SDK data thread --------------------------------------------------
  void OnStreamData(int32_t handle, int32_t dataType, const uint8_t* data, uint32_t length);

  // ---- Fields -------------------------------------------------------------------
  int deviceId() const { return m_device; }
  int channel() const { return m_channel; }
  int window() const { return m_window.load(); }
  void setWindow(int window) { m_window.store(window); }
  int32_t realPlayHandle() const { return m_realPlay.load(); }
  bool isOpen() const { return m_realPlay.load() != 0; }
  // Whether the running stream is one that reports its picture size and has
  // shown no picture yet. Reads atomics only.
  bool awaitsFirstPicture() const;
  // Tells this session from a later one that may take its address.
  uint64_t serial() const { return m_serial; }
  int streamType() const { return m_streamType; }
  void setStreamType(int type) { m_streamType = type; }
  void setDecodeFlag(int flag) { m_decodeFlag = uint8_t(flag); }
  int decodeChannelIndex() const { return m_decodeIndex.load(); }
  // Whether the session plays (or last played) in the window.
  bool showsIn(int window) const {
    const int index = m_decodeIndex.load();
    return index >= 0 ? index == window : m_window.load() == window;
  }
  bool soundOn() const { return m_sound; }
  // The decode channel of the session's index (created on first use), or null.
  media::CDecodeChannel* decodeChannel() const;
  // The device record as the directory has it now; false when it is gone.
  bool deviceRecord(Kelm_DeviceInfo* out) const;
  const SessionServices& services() const { return m_services; }
  // The session's record activities (local and alarm recording).
  SessionRecords& records() { return *m_records; }

 private:
  bool openForRecordPlan(ISocketInterFace& connection, media::CDecodeChannel& decode,
                         const Kelm_DeviceInfo& device, void* surface);
  bool openForDisplay(ISocketInterFace& connection, media::CDecodeChannel& decode,
                      const Kelm_DeviceInfo& device, void* surface, int window);
  // The login handle of the window's range, logging in once more when an
  // extra login is needed and missing; <= 0 when none could be had.
  int32_t loginFor(ISocketInterFace& connection, const Kelm_DeviceInfo& device, int window);
  // Reads the fisheye value of the channel; true when the camera is a fisheye.
  bool queryFisheye(ISocketInterFace& connection, media::CDecodeChannel& decode, int32_t login);
  int32_t connect(ISocketInterFace& connection, int32_t login, int* sdkError);
  void stopDecode(media::CDecodeChannel& decode, void* surface);
  // Stops the stream on the connection that opened it; 0, or kCloseFailed.
  int disconnectStream();
  // Stops the stream and closes the decode channel of the window it leaves.
  void leaveWindow();
  void reset();

  static int streamData(int32_t handle, int32_t dataType, const uint8_t* data, uint32_t size, void* user);

  const SessionServices m_services;
  const uint64_t m_serial;
  const int m_device;
  const int m_channel;
  std::atomic<int> m_window;
  std::atomic<int32_t> m_realPlay{0};
  // The vendor and login the running stream was opened with: its stop needs
  // them when the device record is gone.
  std::atomic<int> m_streamVendor{-1};
  std::atomic<int32_t> m_streamLogin{0};
  int m_streamType = kMainStream;
  int m_openError = 0;
  std::atomic<int> m_decodeIndex{-1};
  uint8_t m_decodeFlag = 0;
  bool m_sound = false;
  std::atomic<int> m_lastWidth{0};
  std::atomic<int> m_lastHeight{0};
  std::unique_ptr<SessionRecords> m_records;
};
