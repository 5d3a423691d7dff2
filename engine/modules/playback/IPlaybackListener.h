// What a playback or download session reports to its owner, the playback
// module. Sessions call it from the device library's callback threads and
// from their own heartbeat threads, never from the module's bus thread while
// it holds its session map.
#pragma once

class CPlaybackSession;

class IPlaybackListener {
 public:
  // Kinds of report.
  static constexpr int kPosition = 3;  // playback position, thousandths
  static constexpr int kProgress = 4;  // download progress, thousandths
  static constexpr int kStalled = 9;   // a download sent nothing for a while (value 0)

  virtual ~IPlaybackListener() = default;
  virtual void OnRuntimeNotify(int kind, CPlaybackSession* session, int value) = 0;
};
