// Sends the live streams of one device: one thread wakes at each frame time
// and sends every stream that is due, so serving N streams costs one wake-up
// per frame interval instead of N. Each stream's own connection thread only
// registers it and watches its socket for the client leaving.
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
  vornet::Clock::time_point next;
};

class LivePacer {
 public:
  explicit LivePacer(const DeviceBehaviour& behaviour);
  ~LivePacer();
  LivePacer(const LivePacer&) = delete;
  LivePacer& operator=(const LivePacer&) = delete;

  void add(const std::shared_ptr<LiveStream>& stream);
  // After remove() returns, the pacer no longer touches the stream's connection.
  void remove(const std::shared_ptr<LiveStream>& stream);
  void stop();

 private:
  void run();
  bool sendFrame(LiveStream& s);

  const DeviceBehaviour& m_behaviour;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::vector<std::shared_ptr<LiveStream>> m_streams;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace devicesim
