// Sends the live streams of one device: one thread wakes at each frame time
// and sends every stream that is due, so serving N streams costs one wake-up
// per frame interval instead of N. Each stream's own connection thread only
// registers it and watches its socket for the client leaving.
//
// By default every stream of one frame rate is on the same grid of frame
// times, on every device: a client's decoders all wake at once, the worst
// case. With spread phases (--spread-pacing) each stream keeps its own
// offset on that grid, as independently started cameras do.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "DeviceBehaviour.h"
#include "MediaLibrary.h"
#include "SimConnection.h"
#include "vornet/Socket.h"

namespace devicesim {

struct LiveStream {
  SimConnection* connection = nullptr;  // outlives the stream's registration
  std::shared_ptr<const EncodedStream> encoded;
  uint32_t streamId = 0;
  size_t index = 0;
  int channel = 0;
  int streamType = 0;  // 0 main, 1 sub
  vornet::Clock::time_point next;
};

class LivePacer {
 public:
  // device: the device's number, which spreads its streams' phases apart
  // from other devices' when spread is on.
  LivePacer(const DeviceBehaviour& behaviour, bool spread, int device);
  ~LivePacer();
  LivePacer(const LivePacer&) = delete;
  LivePacer& operator=(const LivePacer&) = delete;

  void add(const std::shared_ptr<LiveStream>& stream);
  // After remove() returns, the pacer no longer touches the stream's connection.
  void remove(const std::shared_ptr<LiveStream>& stream);
  void stop();

  // Where a stream sits within the frame interval: 0 unless spread; spread
  // phases of consecutive ordinals fall far apart (golden-ratio steps), so
  // any number of streams covers the interval evenly.
  static std::chrono::microseconds phaseOf(bool spread, int ordinal, std::chrono::microseconds interval);
  // The first frame time after now on the grid of interval moved by phase.
  static vornet::Clock::time_point firstFrameTime(vornet::Clock::time_point now,
                                                  std::chrono::microseconds interval,
                                                  std::chrono::microseconds phase);

 private:
  void run();
  bool sendFrame(LiveStream& s);

  const DeviceBehaviour& m_behaviour;
  const bool m_spread;
  const int m_device;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::vector<std::shared_ptr<LiveStream>> m_streams;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace devicesim
