// One remote playback or download of one device channel.
//
//   The playback module (bus thread) creates the session for a key (device,
//   channel, mode), opens it from a request, drives it (pause, seek, speed,
//   single frames, sound, zoom) and destroys it.
//   The device library calls downloadPosCallback (position and progress) and,
//   for a playback, streamDataCallback (the stream, fed straight into the
//   play window's decode channel) on its own threads.
//   The heartbeat worker, one per session, wakes every 500 ms: it turns the
//   decode channel's displayed time into positions of a time-range playback,
//   forces the end of a playback that stops moving just before its end, and
//   reports a download that has sent nothing for 10 seconds as stalled.
//   Every report goes to the listener (the module) on the reporting thread.
//
// The session writes no file: the device library writes downloads to the
// path (file downloads) or folder (time downloads) the session gives it; the
// session chooses the file names from the sanitised device name.
//
// Threads: the operations run on the module's bus thread; every field that
// the callbacks or the heartbeat read is an atomic word, and the two texts sit
// under their own mutex. The destructor stops the heartbeat and any device
// transfer (which returns after the transfer's last callback), so no callback
// reaches a destroyed session.
#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "modules/playback/IPlaybackListener.h"
#include "modules/playback/PlaybackEnvironment.h"
#include "store/playback/PlaybackRequests.h"

class ISocketInterFace;

class CPlaybackSession {
 public:
  // Session modes.
  static constexpr int kFilePlayback = 0;
  static constexpr int kTimePlayback = 1;
  static constexpr int kFileDownload = 2;
  static constexpr int kTimeDownload = 3;
  // Transfer states the module sets from the progress reports.
  static constexpr int kTransferRunning = 4;
  static constexpr int kTransferFinished = 5;
  // Positions and progress travel in thousandths; this one means finished.
  static constexpr int kFinished = 1000;
  // A playback whose position stays above this and does not move for
  // kEndAfterSeconds is taken as ended: devices often stop a few frames
  // short of the end without sending their end mark.
  static constexpr int kNearEnd = 900;
  static constexpr int64_t kEndAfterSeconds = 30;
  // A download that reports nothing for this long is stalled (reported again
  // every kStallSeconds until the facade stops it).
  static constexpr int64_t kStallSeconds = 10;
  // The heartbeat's period: positions at most once a second need two looks.
  static constexpr int kHeartbeatMs = 500;
  // The device's position callback marks the end with this current value;
  // any other negative value (or a negative total) means the transfer failed.
  static constexpr int32_t kPositionEnd = -1;
  // Speed: state and level (1..kMaxSpeedLevel steps of doubling or halving).
  static constexpr int kSpeedNormal = 0;
  static constexpr int kSpeedSlower = 1;
  static constexpr int kSpeedFaster = 2;
  static constexpr int kMaxSpeedLevel = 3;
  // Arguments of changeSpeed.
  static constexpr int kToNormal = 0;
  static constexpr int kStepDown = 1;
  static constexpr int kStepUp = 2;
  static constexpr int kNoWindow = -1;
  // The device library writes the name it chose for a time download into
  // this many bytes (with the zero).
  static constexpr int kDeviceFileNameBytes = 32;
  // The fallback name of a device whose name gives no usable file name.
  static constexpr const char* kUnnamedDevice = "Device";

  CPlaybackSession(IPlaybackListener* listener, IPlaybackEnvironment& environment);
  ~CPlaybackSession();
  CPlaybackSession(const CPlaybackSession&) = delete;
  CPlaybackSession& operator=(const CPlaybackSession&) = delete;

  // Opens a playback (download false) or download of the request's current
  // file. position (thousandths) only matters for a restart; folder is where
  // a download goes. The device handle, or 0.
  int32_t startByFile(bool download, const PlaybackFileRequest& request, bool byTimeInFile, int position,
                      const std::string& folder);
  // Opens a playback or download of the request's time range from position
  // (thousandths); name is the program's text for the transfer.
  int32_t startByTime(bool download, const TimeRangeRequest& request, int position, const std::string& folder,
                      const std::string& name);
  // Ends the transfer (and the playback's picture); true when the device
  // accepted or nothing was open. Resets the session.
  bool stop();
  // Ends a time-range download without resetting; true when the device
  // accepted or nothing was open.
  bool stopDownloadByTime();
  bool seekByFile(int position, const PlaybackFileRequest& request, bool restart);
  bool seekByTime(int position, const TimeRangeRequest& request, bool restart);
  bool togglePause();
  bool changeSpeed(int change);
  bool stepForward();
  bool stepBackward();
  bool soundOn();
  bool soundOff();
  void setDisplayRegion(void* window, int x1, int y1, int x2, int y2, int a, int b, int enable);

  // Device library callbacks; user is the session.
  static void downloadPosCallback(int32_t handle, int32_t total, int32_t current, void* user);
  static int streamDataCallback(int32_t handle, int32_t dataKind, const uint8_t* data, uint32_t length,
                                void* user);
  void DealWithDownPosCallback(int32_t total, int32_t current);
  int onStreamData(int32_t dataKind, const uint8_t* data, uint32_t length);
  // One heartbeat pass (the worker runs it every kHeartbeatMs). Passes never
  // overlap, so one second is reported once whoever runs it.
  void HeartBeat();

  // Any thread.
  int mode() const { return m_mode.load(); }
  int requestKey() const { return m_requestKey.load(); }
  int32_t deviceHandle() const { return m_deviceHandle.load(); }
  bool isDownload() const { return m_download.load(); }
  int deviceId() const { return m_deviceId.load(); }
  int channel() const { return m_channel.load(); }
  int window() const { return m_window.load(); }
  bool paused() const { return m_paused.load(); }
  int speedState() const { return m_speedState.load(); }
  int speedLevel() const { return m_speedLevel.load(); }
  int transferState() const { return m_transferState.load(); }
  void setTransferState(int state) { m_transferState.store(state); }
  // The current record file's name (file requests) or the program's text
  // (time requests).
  std::string fileName() const;
  // The full path of a file download; the device's name of a time download.
  std::string path() const;
  bool heartbeatRunning() const { return m_heartbeat.joinable(); }

 private:
  int32_t startFilePlayback(const PlaybackDevice& device, ISocketInterFace& connection,
                            const PlaybackFileRequest& request, int position);
  int32_t startFileDownload(const PlaybackDevice& device, ISocketInterFace& connection,
                            const PlaybackFileRequest& request, const std::string& folder);
  // Points the window's channel at the surface, opens it and starts it.
  media::CDecodeChannel* prepareChannel(int windowId, void* surface, int32_t vendor);
  static void endChannel(media::CDecodeChannel* channel);
  // Empties what the channel holds of the stream (after a seek).
  static void dropQueuedPictures(media::CDecodeChannel& channel);
  // The window's decode channel when it is open, else null.
  media::CDecodeChannel* openChannel();
  // Pauses the device (once) and resets the speed before single steps.
  void holdForSteps();
  QString downloadName(const PlaybackDevice& device, const LocalRecordFileEntry& entry);
  // The session's connection (by the vendor it was opened with), or null.
  ISocketInterFace* connection();
  bool displayedTime(int64_t& seconds);
  bool currentPosition(int& position);
  int forceEndNearFinish(int position, int64_t now);
  // Reports a playback position; 1000 only once per opening.
  void reportPosition(int position);
  void reset();
  void setTexts(const std::string& fileName, const std::string& path);
  void setFileName(const std::string& fileName);
  void setPath(const std::string& path);

  void startHeartBeat();
  void stopHeartBeat();
  void heartBeatLoop();

  IPlaybackListener* const m_listener;
  IPlaybackEnvironment& m_env;

  std::atomic<int> m_mode{kFilePlayback};
  std::atomic<int> m_requestKey{0};
  std::atomic<int32_t> m_deviceHandle{0};
  std::atomic<bool> m_download{false};
  std::atomic<int> m_deviceId{0};
  std::atomic<int> m_channel{0};
  std::atomic<int32_t> m_vendor{0};
  std::atomic<int> m_window{kNoWindow};
  std::atomic<bool> m_paused{false};
  std::atomic<int32_t> m_total{0};
  std::atomic<int32_t> m_current{0};
  std::atomic<bool> m_byTimeInFile{false};
  std::atomic<int> m_transferState{0};
  std::atomic<int> m_speedState{kSpeedNormal};
  std::atomic<int> m_speedLevel{0};
  std::atomic<int64_t> m_lastReportedSecond{0};
  std::atomic<int32_t> m_begin{0};
  std::atomic<int32_t> m_end{0};
  std::atomic<int64_t> m_lastProgressTime{0};
  std::atomic<int> m_lastPosition{0};
  std::atomic<int64_t> m_positionSince{0};
  std::atomic<bool> m_endForced{false};
  std::atomic<bool> m_doneReported{false};
  // A playback reports 1000 once per opening, whoever notices the end first.
  std::atomic<bool> m_endReported{false};

  mutable std::mutex m_textMutex;
  std::string m_fileName;
  std::string m_path;
  // Held on the bus thread while a time download opens; the transfer's
  // reports take it first. Recursive, so a connection that reports on the
  // opening thread itself passes.
  std::recursive_mutex m_startGate;

  std::mutex m_passMutex;  // one heartbeat pass at a time
  std::mutex m_heartbeatMutex;
  std::condition_variable m_heartbeatWake;
  bool m_heartbeatStop = false;  // under m_heartbeatMutex
  std::thread m_heartbeat;
};
