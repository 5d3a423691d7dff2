// The bounded packet queue between a port's input and its decode thread.
//
// Live mode never blocks the source: when the queue is full the oldest video
// is dropped up to the next key frame (a partial group of pictures cannot be
// decoded) and counted. Playback mode applies back-pressure instead: the
// producer waits for room, up to a deadline, so a reader cannot outrun the
// decoder.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "plivex/Packet.h"

namespace plivex {

class PacketQueue {
 public:
  enum class PushResult { Queued, Full, Closed };

  explicit PacketQueue(size_t byteCapacity);

  void setLive(bool live);
  void setCapacity(size_t bytes);

  // Producer (input thread). Never waits: live mode makes room by dropping,
  // playback mode takes the packet (callers wait for room first).
  PushResult push(Packet packet);
  // Producer, playback mode: waits up to `wait` until `bytes` more fit (or the
  // queue is empty, closed or live). False on time-out.
  bool waitForRoom(size_t bytes, std::chrono::milliseconds wait);

  // Consumer (decode thread): waits until `deadline` for a packet. False on
  // time-out or when interrupted.
  bool pop(Packet& out, std::chrono::steady_clock::time_point deadline);

  // Wakes the consumer: its next pop (or the one waiting) returns false at
  // once, even when packets wait, so it looks at its controls first.
  void interrupt();
  // Makes producers waiting for room give up at once (stop, reset).
  void abortWaits();
  void clear();
  // Closed queues refuse pushes and wake waiters (port stopping or closing).
  void close();
  void reopen();

  bool closed() const;
  size_t size() const;
  size_t videoCount() const;
  uint64_t dropped() const { return m_dropped.load(); }
  void resetDropped() { m_dropped = 0; }

 private:
  void dropOldestLocked(size_t neededBytes);

  mutable std::mutex m_mutex;
  std::condition_variable m_canPop;
  std::condition_variable m_canPush;
  std::deque<Packet> m_packets;
  size_t m_bytes = 0;
  size_t m_videoPackets = 0;
  size_t m_capacity;
  bool m_live = true;
  bool m_closed = false;
  bool m_interrupted = false;
  bool m_waitKey = false;  // live: deltas are useless until the next key frame
  uint64_t m_abortCount = 0;
  std::atomic<uint64_t> m_dropped{0};
};

}  // namespace plivex
