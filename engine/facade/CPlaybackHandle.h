// The playback facade: remote playback of device record files, playback of
// local record files, downloads by file and by time, their control (pause,
// speed, seek, frame steps), snapshots, sound and zoom of playback windows
// (ids from 256), and the conversion of a recorded stream file to AVI.
//
//   export thread --op--> CPlaybackHandle --request record--> CPlaybackSessionRegistry
//                                          --403/404/406-416--> playback module (bus)
//   playback module --notification 7--> delivery thread --> onNotify
//        --> program events (3, 10/11) and follow-up requests (next file, stop)
//   local files: CPlaybackHandle --> IPlaybackMedia (the window's decode channel)
//        player thread --file end--> queue --> worker thread --> next file or stop
//   worker thread, every second --> the program's progress callbacks
//
// Threads: the operations run on the program's threads (exports), onReply and
// onNotify on the delivery thread, the file-end hand-over and the progress
// reports on the facade's own worker thread. One mutex (m_controlMutex)
// serialises the operations that start, stop or advance a playback and the
// rounds of progress reports, so a stop from the program and a file end never
// work on one window at once and no position follows a playback's end. The
// program's progress callbacks are only decided under that lock: they run
// after it is released (ProgressOutbox), in the order decided. The window
// records are the core's (each field one atomic word) and the progress set
// has its own mutex.
//
// Lifetime: the composition root creates it on first use and deletes it in
// the engine's stop sequence after the delivery thread has ended; the
// destructor stops the worker, ends a running AVI conversion and stops the
// local playbacks still running.
#pragma once

#include <QDateTime>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "KelmClient.h"
#include "core/IFacadeSink.h"
#include "facade/IPlaybackMedia.h"
#include "facade/ProgressOutbox.h"
#include "facade/SurfaceHandles.h"
#include "store/playback/PlaybackRequests.h"

class CClientCore;
class PlayWindowInfo;

class CPlaybackHandle : public IFacadeSink {
 public:
  // Speeds of a playback window: normal, and the limits one doubling or
  // halving at a time reaches (eight times and an eighth of normal).
  static constexpr int kNormalSpeed = 1024;
  static constexpr int kFastestSpeed = 8192;
  static constexpr int kSlowestSpeed = 128;
  // Run states kept in a playback window's open flag.
  static constexpr int kIdle = 0;
  static constexpr int kPlaying = 1;
  static constexpr int kPaused = 2;
  static constexpr int kStepping = 4;
  // How often the worker reports progress to the program.
  static constexpr std::chrono::milliseconds kProgressInterval{1000};
  // Record type of files whose name carries their start time.
  static constexpr int kTimedNameType = 2;
  // Playback windows from here on (ids below are preview windows).
  static constexpr int kFirstPlaybackWindow = KELM_WND_PLAYBACK_FIRST;
  // stopAllPlayback covers these windows.
  static constexpr int kLastPlaybackWindow = KELM_WND_PLAYBACK_LAST;
  // The device vendor whose devices take snapshots of a remote playback.
  static constexpr int kRemoteSnapshotVendor = 7;

  struct Services {
    std::unique_ptr<IPlaybackMedia> media;
    // Local time for the default snapshot names; the system clock when empty.
    std::function<QDateTime()> clock;
    // The span (start, end) of the local record file of a channel that starts
    // at start; false when the index has none. Empty: none is ever found.
    std::function<bool(int device, int channel, int64_t start, int64_t* startOut, int64_t* endOut)>
        findRecordSpan;
    // Whether the worker runs (tests drive reportProgress and file ends
    // themselves when it does not).
    bool startWorker = true;
  };

  explicit CPlaybackHandle(Services services);
  ~CPlaybackHandle() override;
  CPlaybackHandle(const CPlaybackHandle&) = delete;
  CPlaybackHandle& operator=(const CPlaybackHandle&) = delete;

  // ---- Playback -----------------------------------------------------------
  // Remote playback of the request's files in its window; false when its
  // current index is past the list or the window is unknown.
  bool playRemoteFile(const PlaybackFileRequest& request);
  // Local playback of the request's current file; stopFirst when a new
  // playback replaces the window's (the request is stored), else the next
  // file of the stored one. True when the file plays.
  bool playLocalFile(const PlaybackFileRequest& request, bool stopFirst);
  void stopPlayback(int window);
  void stopAllPlayback();
  bool pause(int window);
  // 1 when the speed changed, else 0.
  int faster(int window);
  int slower(int window);
  // position: thousandths of the file.
  bool seek(int window, int position);
  bool nextFrame(int window);
  bool prevFrame(int window);
  // The window's open flag and its play state in *state; 0 (state
  // untouched) for an unknown window.
  int status(int window, int* state);

  // ---- Downloads ----------------------------------------------------------
  // The request's key becomes a new handle (returned; the program sees it in
  // the progress callback and the download events).
  int32_t downloadByFile(PlaybackFileRequest request, const char* folder);
  int32_t downloadByTime(TimeRangeRequest request, const char* folder, const char* name);
  bool stopFileDownload(int32_t handle);
  bool stopTimeDownload(int32_t handle);

  // ---- Pictures and sound -------------------------------------------------
  // A null or empty path takes the capture folder and the current time.
  bool captureByWnd(int window, const char* path);
  bool openSound(int window);
  bool closeSound(int window);
  bool getVideoSize(int window, int* width, int* height);
  // values: the export's six region values (two corners, two region values).
  bool displayRegion(int window, const int values[6], bool enable);
  // Converts a recorded stream file to AVI; event (3, 26) when done, with the
  // source path when keepPath is set; its first value is kConversionFailed
  // (and it names no source) when the conversion failed or did not start.
  void convertToAvi(const char* source, const char* target, int keepPath);
  static constexpr int kConversionFailed = -1;

  // ---- Delivery thread ----------------------------------------------------
  void onReply(const ClientEvent& request, const ClientEvent& reply) override;
  void onNotify(const ClientEvent& event) override;

  // ---- Worker (public for tests) ------------------------------------------
  // One round of progress reports to the program's callbacks.
  void reportProgress();
  // A local file of the window played to its end: the next file or the stop.
  void onFileEnd(int window);

  // The picture path a snapshot without a path of its own gets: each call
  // hands out a name no other picture has (SnapshotNames).
  QString defaultSnapshotPath() const;

 private:
  PlayWindowInfo* record(int window) const;
  // The bodies of onFileEnd and reportProgress, under m_controlMutex.
  void fileEndLocked(int window);
  void progressLocked(CClientCore& core);
  void stopLocked(int window);
  void stopFileSession(PlayWindowInfo& w, bool endPlayback);
  void stopTimeSession(PlayWindowInfo& w);
  // Sends the open of a window's remote file playback (key: the window) and
  // keeps its id; under m_controlMutex.
  void openRemoteFile(int32_t key);
  bool playLocalLocked(const PlaybackFileRequest& request, bool stopFirst);
  void seekToStart(const PlaybackFileRequest& request, const LocalRecordFileEntry& file);
  int changeSpeed(int window, bool faster);
  // A pause returns a window to normal speed: its channel's pictures go with
  // it, or they would keep the old pace while the window reports normal.
  void channelToNormalSpeed(int window, int speed);
  bool frameStep(int window, bool forward);
  // The module's answer to an open: a download or a window's playback it
  // could not open ends here (the program learns of it; its download queue
  // waits for every end, its window would show a playback without pictures).
  void onOpenReply(const ClientEvent& request, int result);
  void onProgress(const ClientEvent& event);
  void onSessionError(const ClientEvent& event);
  void addProgress(int channel, int window);
  void removeProgress(int channel);
  void queueFileEnd(int window);
  void workerLoop();

  Services m_services;
  SurfaceHandles m_surfaces;

  // Start, stop and advance of playbacks, one at a time.
  std::recursive_mutex m_controlMutex;
  // Windows whose local playback runs.
  std::set<int> m_localWindows;
  // Window -> request id of its remote playback's last open still unanswered
  // (under m_controlMutex): a refusal ends the window only when it answers that open.
  std::map<int, int32_t> m_lastOpen;
  std::atomic<int> m_timeSessions{0};

  // Decode channel -> window of every playback that reports progress.
  std::mutex m_progressMutex;
  std::map<int, int> m_progress;

  // The worker: file ends to handle and the stop flag, under one mutex.
  std::mutex m_workerMutex;
  std::condition_variable m_workerWake;
  std::deque<int> m_fileEnds;
  bool m_stopWorker = false;
  std::thread m_worker;

  // The program's progress callbacks, decided under m_controlMutex.
  ProgressOutbox m_outbox;

  static void reportConversion(bool converted, const QByteArray& source);

  std::mutex m_conversionMutex;
  QByteArray m_conversionPath;
};
