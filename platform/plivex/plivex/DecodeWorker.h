// The decode thread of one playing port.
//
// Pipeline of a port (one stage per thread):
//   input thread (PLIVEX_InputData)  -> strymo splits -> PacketQueue
//   or the file (StreamFile, read here on demand: natural back-pressure)
//   -> DecodeWorker thread: VideoDecoder (libavcodec), A-law to PortAudio,
//      info frames and the decoded-frame callback; live pictures go on at
//      once, playback pictures wait in a small queue (decoded a few frames
//      ahead) until their time by frame number, rate and speed
//   -> FrameSlot (latest frame, reference-counted YUV; for a software
//      surface also converted to RGB at the surface's size on this thread)
//   -> the surface, which draws it when it paints on the GUI thread.
// Controls (pause, speed, steps, seek) come from API threads through the
// worker's mutex and wake it at once; stop is an atomic flag plus a wake-up,
// then join.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "plivex/ArrivalClock.h"
#include "plivex/BandShrinker.h"
#include "plivex/Packet.h"
#include "plivex/VideoDecoder.h"
#include "plivex/VideoFrame.h"

namespace plivex {

class FrameSlot;
class PacketQueue;
class PortAudio;
struct PortCallbacks;
class StreamFile;

struct WorkerContext {
  int port = 0;
  bool live = true;              // live stream: no pacing, newest first
  PacketQueue* queue = nullptr;  // stream modes
  StreamFile* file = nullptr;    // file mode
  std::shared_ptr<FrameSlot> slot;
  PortAudio* audio = nullptr;
  PortCallbacks* callbacks = nullptr;
};

class DecodeWorker {
 public:
  static constexpr int kMinSpeed = -4;  // 1/16
  static constexpr int kMaxSpeed = 4;   // 16x

  explicit DecodeWorker(WorkerContext context);
  ~DecodeWorker();  // stops and joins

  void start();
  // Stop in two halves, so a caller can let go of its locks before joining.
  void requestStop();
  void join();
  void stop();
  bool onWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

  void setPaused(bool paused);
  bool paused() const;
  // Speed level: 0 normal, +n = 2^n faster, -n = 2^n slower. Returns the new level.
  int changeSpeed(int delta);
  int speed() const;
  void setFluency(int level);
  // Shows the next frame and stays paused.
  void stepForward();
  // File mode: shows the previous frame and stays paused. False when there is none.
  bool stepBack();
  // File mode: jumps to the video frame at `fraction` (0..1) of the file.
  bool seek(double fraction);
  // Forgets queued input and decoder state (before a seek in stream modes).
  void resetDecoder();

  // Any thread.
  int64_t currentIndex() const { return m_current.load(); }
  // Stream modes: time of the picture shown, ms since 1970 (-1 before the first).
  int64_t currentEpochMs() const { return m_currentEpochMs.load(); }
  unsigned frameRate() const { return m_frameRate.load(); }
  uint64_t decodedCount() const { return m_decoded.load(); }
  // Of the newest picture shown (0 before the first).
  int pictureWidth() const { return m_width.load(); }
  int pictureHeight() const { return m_height.load(); }
  bool atEnd() const { return m_atEnd.load(); }
  // CPU time the decode thread had used at its last packet (benchmarks).
  double cpuSeconds() const;

 private:
  struct TagInfo {
    int64_t inputNs = 0;
    int64_t decodeStartNs = 0;
    int64_t index = -1;
    int64_t epochMs = -1;  // the frame's time from the headers (ms since 1970)
  };
  static constexpr size_t kTagRing = 256;  // far more than the decoder's delay

  struct ReadyFrame {
    VideoFrame frame;
    int64_t epochMs = -1;
  };
  // What the decode thread does next, decided under the lock.
  struct Step {
    enum Kind { Wait, Reset, Seek, Present, Decode, End } kind = Wait;
    int64_t value = 0;  // Seek: the target; Decode: wait for input until then (monotonic ns)
  };
  static constexpr size_t kReadyFrames = 3;  // playback decodes this far ahead of the clock

  Step nextStep();
  void run();
  bool nextPacket(Packet& out, int64_t deadlineNs);
  void process(Packet& packet);
  void deliver(AVFrame* frame, int64_t tag);
  void publish(ReadyFrame ready, const BandShrinker* bands = nullptr);
  void presentReady();
  // When the picture `index` is due (monotonic ns); restarts the clock after
  // a change of pause, speed or position, or when far behind. Under m_mutex.
  int64_t dueLocked(int64_t index);
  // Live with a fluency level: waits until the picture is due by its
  // arrival (`inputNs`). False when a stop or reset came meanwhile.
  bool pace(int64_t index, int64_t inputNs);
  void finishFile();
  void noteCpuTime();  // decode thread
  void seekToVideo(int64_t target);
  void wake();

  WorkerContext m_ctx;
  VideoDecoder m_decoder;
  // Live: each picture box-filtered for its surface while it is decoded.
  // Playback pictures wait in m_ready, long after their bands.
  BandShrinker m_bands;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};

  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_paused = false;
  int m_speed = 0;
  int m_fluency = 0;
  int m_steps = 0;  // frames to show while paused
  int64_t m_seekTarget = -1;
  bool m_resetPending = false;
  uint64_t m_generation = 0;  // bumped by anything that invalidates pacing

  // Decode thread only.
  std::array<TagInfo, kTagRing> m_tags{};
  int64_t m_nextTag = 0;
  size_t m_readPos = 0;            // file mode: next entry
  int64_t m_discardBefore = -1;    // seek: frames before this one are decoded, not shown
  bool m_showNext = false;         // seek: show the target frame at once, even while paused
  bool m_sourceDone = false;       // file: everything read and drained (guarded by m_mutex)
  std::deque<ReadyFrame> m_ready;  // playback: decoded, waiting for their time
  int64_t m_anchorNs = 0;
  int64_t m_anchorIndex = 0;
  uint64_t m_anchorGeneration = ~0ull;
  ArrivalClock m_liveClock;  // live with a fluency level (under m_mutex)
  uint64_t m_liveGeneration = ~0ull;
  int64_t m_streamIndex = 0;   // stream modes: running frame number for pacing
  int64_t m_streamKeyMs = -1;  // time of the last key frame read
  int64_t m_streamSinceKey = 0;

  std::atomic<int64_t> m_current{-1};
  std::atomic<int64_t> m_currentEpochMs{-1};
  std::atomic<unsigned> m_frameRate{25};
  std::atomic<uint64_t> m_decoded{0};
  std::atomic<int> m_width{0};
  std::atomic<int> m_height{0};
  std::atomic<bool> m_atEnd{false};
  std::atomic<double> m_cpuSeconds{0.0};
};

}  // namespace plivex
