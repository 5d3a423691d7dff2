// Frame rate and bit rate of a channel over one-second windows, for the draw
// callback. Bytes are counted by the data thread, decoded frames by the
// decode thread and the window is closed by the draw callback (GUI thread);
// the counters are atomic and their values advisory.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace media {

class RateStatistics {
 public:
  // Milliseconds on a monotonic clock; replaceable for tests.
  using TickSource = std::function<uint32_t()>;
  static constexpr uint32_t kWindowMs = 1000;

  RateStatistics();
  void setTickSource(TickSource source);

  void addBytes(uint32_t length);
  void addDecodedFrame() { m_frames.fetch_add(1, std::memory_order_relaxed); }

  struct Rates {
    int frameRate = 0;  // frames per second
    int bitRate = 0;    // kbit/s
  };
  // One draw callback: counts it and closes the window once a second has
  // passed; the last rates.
  Rates update();
  void reset();

 private:
  TickSource m_tick;
  std::atomic<uint32_t> m_windowStart{0};
  std::atomic<uint64_t> m_bytes{0};
  std::atomic<uint32_t> m_callbacks{0};
  std::atomic<uint32_t> m_frames{0};
  std::atomic<uint32_t> m_lastLength{0};
  std::atomic<int> m_bitRate{0};
  std::atomic<int> m_frameRate{0};
};

}  // namespace media
