// The engine's record of one play window. Exports, facades and module threads
// read and write its fields from their own threads; every field is a single
// atomic word, so a reader sees either the old or the new value.
#pragma once

#include <atomic>
#include <cstdint>

class PlayWindowInfo {
 public:
  // Play states.
  static constexpr int kIdle = 0;
  static constexpr int kLive = 1;
  static constexpr int kRemotePlayback = 2;
  static constexpr int kLocalPlayback = 3;
  static constexpr int kNormalSpeed = 1024;

  explicit PlayWindowInfo(int windowId, void* hwnd = nullptr);

  // Clears open, play and want-open state, device, channel, session and
  // playback handles and the flags, and sets normal speed; keeps the window
  // id, the handle and the stream type.
  void reset();

  void* hwnd() const { return m_hwnd.load(); }
  void setHwnd(void* h) { m_hwnd.store(h); }
  int windowId() const { return m_windowId; }
  int openFlag() const { return m_openFlag.load(); }
  void setOpenFlag(int v) { m_openFlag.store(v); }
  int playState() const { return m_playState.load(); }
  void setPlayState(int v) { m_playState.store(v); }
  int wantOpen() const { return m_wantOpen.load(); }
  void setWantOpen(int v) { m_wantOpen.store(v); }
  int streamType() const { return m_streamType.load(); }
  void setStreamType(int v) { m_streamType.store(v); }
  bool reopen() const { return m_reopen.load(); }
  void setReopen(bool v) { m_reopen.store(v); }
  int deviceId() const { return m_deviceId.load(); }
  void setDeviceId(int v) { m_deviceId.store(v); }
  int channel() const { return m_channel.load(); }
  void setChannel(int v) { m_channel.store(v); }
  int speed() const { return m_speed.load(); }
  void setSpeed(int v) { m_speed.store(v); }
  // A preview window: the number of the open that made the record (the
  // live-view facade numbers its opens from 1 up; 0: none or unknown), so
  // that the answer to a close or an older open never undoes a newer open.
  // A playback window: its playback session's handle.
  int sessionId() const { return m_sessionId.load(); }
  void setSessionId(int v) { m_sessionId.store(v); }
  int playbackHandle() const { return m_playbackHandle.load(); }
  void setPlaybackHandle(int v) { m_playbackHandle.store(v); }
  // The key of the window's file playback request.
  int playbackContext() const { return m_playbackHandle.load(); }
  bool timeMode() const { return m_timeMode.load(); }
  void setTimeMode(bool v) { m_timeMode.store(v); }
  bool recording() const { return m_recording.load(); }
  void setRecording(bool v) { m_recording.store(v); }
  bool sound() const { return m_sound.load(); }
  void setSound(bool v) { m_sound.store(v); }
  int64_t openTime() const { return m_openTime.load(); }
  void setOpenTime(int64_t v) { m_openTime.store(v); }

 private:
  std::atomic<void*> m_hwnd;
  const int m_windowId;
  std::atomic<int> m_openFlag{0};
  std::atomic<int> m_playState{0};
  std::atomic<int> m_wantOpen{0};
  std::atomic<int> m_streamType{0};
  std::atomic<bool> m_reopen{false};
  std::atomic<int> m_deviceId{0};
  std::atomic<int> m_channel{0};
  std::atomic<int> m_speed{kNormalSpeed};
  std::atomic<int> m_sessionId{0};
  std::atomic<int> m_playbackHandle{0};
  std::atomic<bool> m_timeMode{false};
  std::atomic<bool> m_recording{false};
  std::atomic<bool> m_sound{false};
  std::atomic<int64_t> m_openTime{0};
};
