// One live stream of a device: the RTSP source, the repackaging into private
// frames and the delivery to the caller's callback, on a thread of its own.
//
//   RTSP (libavformat, TCP) -> RtspSource -> FrameRepackager -> data callback
//
// start() opens the stream on the caller's thread, so a refused login or a
// missing stream fails the start; then the play's thread reads and delivers
// until stop(). A stream that ends, breaks or stalls is opened again after a
// pause that grows up to a limit, until stopped.
//
// Threads: start() and stop() on any thread (stop() also from inside the
// callback, on the play's own thread); the callback runs on the play's thread
// only. After stop() returns on another thread, the callback is not running
// and never runs again. The object must be stopped before it is destroyed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FrameRepackager.h"
#include "RtspSource.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

class RealPlay {
 public:
  struct Params {
    int32_t handle = 0;
    std::string url;     // with credentials
    std::string masked;  // for logs
    StreamHints hints;
    int openTimeoutMs = 5000;
    CamlexRealDataCallback callback = nullptr;
    void* user = nullptr;
  };

  // No packet for this long means the stream stalled: it is opened again.
  static constexpr int kStallTimeoutMs = 10000;
  // Pauses before reopening a broken stream: doubling from the first to the last.
  static constexpr int kFirstRetryMs = 500;
  static constexpr int kLastRetryMs = 8000;

  explicit RealPlay(Params params);
  ~RealPlay();
  RealPlay(const RealPlay&) = delete;
  RealPlay& operator=(const RealPlay&) = delete;

  // 0 and the play's thread running, or a CamlexError.
  int start();
  // Stops the play; waits for its thread unless called on it. True when the
  // thread has ended (false only for a stop from inside the callback).
  bool stop();
  // Waits for the thread (after a stop from inside the callback).
  void join();
  // True on the play's own thread (inside its callback).
  bool onOwnThread() const { return m_thread.get_id() == std::this_thread::get_id(); }

 private:
  void run();
  // Waits the pause before a reopen; false when stopped meanwhile.
  bool pause(int milliseconds);

  Params m_params;
  std::atomic<bool> m_stop{false};
  std::mutex m_pauseMutex;
  std::condition_variable m_pauseWake;
  RtspSource m_source{m_stop};
  FrameRepackager m_repackager;
  std::thread m_thread;
};

}  // namespace camlex
