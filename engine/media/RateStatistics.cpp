/*
 * Turns byte and frame counters into rates each time a window closes. Other threads only add to
 * the counters; update() swaps them to zero, so an addition made meanwhile counts in the next
 * window.
 */
#include "media/RateStatistics.h"

#include <chrono>

namespace media {

namespace {
uint32_t steadyTick() {
  using namespace std::chrono;
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

RateStatistics::RateStatistics() : m_tick(steadyTick) {}

// An empty source restores the steady clock, so m_tick can be called without a check.
void RateStatistics::setTickSource(TickSource source) { m_tick = source ? std::move(source) : steadyTick; }

void RateStatistics::addBytes(uint32_t length) {
  m_lastLength.store(length, std::memory_order_relaxed);
  m_bytes.fetch_add(length, std::memory_order_relaxed);
}

RateStatistics::Rates RateStatistics::update() {
  const uint32_t now = m_tick();
  if (m_callbacks.load() == 0) m_windowStart.store(now);
  m_callbacks.fetch_add(1);
  const uint32_t elapsed = now - m_windowStart.load();  // unsigned: survives the tick wrapping
  if (elapsed >= kWindowMs) {
    // With 128000 bytes and 25 frames in 1250 ms, kbits is 1000 and the rates are 800 kbit/s and
    // 20 frames per second.
    const uint64_t kbits = (m_bytes.exchange(0) * 8) / 1024;
    m_bitRate.store(int(kbits * 1000 / elapsed));
    m_frameRate.store(int(uint64_t(m_frames.exchange(0)) * 1000 / elapsed));
    m_callbacks.store(0);
  }
  return Rates{m_frameRate.load(), m_bitRate.load()};
}

void RateStatistics::reset() {
  m_windowStart = 0;
  m_bytes = 0;
  m_callbacks = 0;
  m_frames = 0;
  m_lastLength = 0;
  m_bitRate = 0;
  m_frameRate = 0;
}

}  // namespace media
