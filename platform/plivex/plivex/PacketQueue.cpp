#include "plivex/PacketQueue.h"

namespace plivex {

namespace {
// Bookkeeping cost of one queued packet, so a flood of tiny packets is bounded too.
constexpr size_t kPacketOverhead = 64;

size_t costOf(const Packet& p) { return p.payload.size() + kPacketOverhead; }
}  // namespace

PacketQueue::PacketQueue(size_t byteCapacity) : m_capacity(byteCapacity) {}

void PacketQueue::setLive(bool live) {
  std::lock_guard lock(m_mutex);
  m_live = live;
  m_canPush.notify_all();
}

void PacketQueue::setCapacity(size_t bytes) {
  std::lock_guard lock(m_mutex);
  m_capacity = bytes;
  m_canPush.notify_all();
}

void PacketQueue::dropOldestLocked(size_t neededBytes) {
  // Drop from the front until there is room, then on to the next key frame,
  // so what remains starts decodable.
  while (!m_packets.empty() && m_bytes + neededBytes > m_capacity) {
    const Packet& p = m_packets.front();
    if (p.isVideo()) {
      ++m_dropped;
      --m_videoPackets;
    }
    m_bytes -= costOf(p);
    m_packets.pop_front();
  }
  while (!m_packets.empty() && !m_packets.front().isKey()) {
    const Packet& p = m_packets.front();
    if (p.isVideo()) {
      ++m_dropped;
      --m_videoPackets;
    }
    m_bytes -= costOf(p);
    m_packets.pop_front();
  }
  if (m_packets.empty()) m_waitKey = true;
}

PacketQueue::PushResult PacketQueue::push(Packet packet) {
  const size_t cost = costOf(packet);
  std::unique_lock lock(m_mutex);
  if (m_closed) return PushResult::Closed;
  if (m_live) {
    if (m_waitKey) {
      if (packet.isVideo() && !packet.isKey()) {
        ++m_dropped;
        return PushResult::Queued;  // consumed: live input never fails for lack of room
      }
      if (packet.isKey()) m_waitKey = false;
    }
    if (m_bytes + cost > m_capacity) {
      dropOldestLocked(cost);
      // The queue now starts at a key frame or is empty; a delta cannot follow nothing.
      if (m_packets.empty() && packet.isVideo() && !packet.isKey()) {
        ++m_dropped;
        m_waitKey = true;
        return PushResult::Queued;
      }
      if (!m_packets.empty() || packet.isKey()) m_waitKey = false;
    }
  }
  m_bytes += cost;
  if (packet.isVideo()) ++m_videoPackets;
  m_packets.push_back(std::move(packet));
  m_canPop.notify_one();
  return PushResult::Queued;
}

bool PacketQueue::waitForRoom(size_t bytes, std::chrono::milliseconds wait) {
  std::unique_lock lock(m_mutex);
  const uint64_t aborts = m_abortCount;
  const bool room = m_canPush.wait_for(lock, wait, [&] {
    return aborts != m_abortCount || m_closed || m_live || m_packets.empty() || m_bytes + bytes <= m_capacity;
  });
  return room && aborts == m_abortCount;
}

void PacketQueue::abortWaits() {
  std::lock_guard lock(m_mutex);
  ++m_abortCount;
  m_canPush.notify_all();
}

bool PacketQueue::pop(Packet& out, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(m_mutex);
  if (!m_canPop.wait_until(lock, deadline, [&] { return !m_packets.empty() || m_interrupted || m_closed; }))
    return false;
  // An interrupt sends the taker back to its controls first, even with
  // packets waiting: a pause that came just before this call must hold.
  if (m_interrupted || m_packets.empty()) {
    m_interrupted = false;
    return false;
  }
  out = std::move(m_packets.front());
  m_packets.pop_front();
  m_bytes -= costOf(out);
  if (out.isVideo()) --m_videoPackets;
  m_canPush.notify_all();
  return true;
}

void PacketQueue::interrupt() {
  std::lock_guard lock(m_mutex);
  m_interrupted = true;
  m_canPop.notify_all();
}

void PacketQueue::clear() {
  std::lock_guard lock(m_mutex);
  m_packets.clear();
  m_bytes = 0;
  m_videoPackets = 0;
  m_waitKey = m_live;
  m_canPush.notify_all();
}

void PacketQueue::close() {
  std::lock_guard lock(m_mutex);
  m_closed = true;
  m_canPop.notify_all();
  m_canPush.notify_all();
}

void PacketQueue::reopen() {
  std::lock_guard lock(m_mutex);
  m_closed = false;
  m_interrupted = false;
}

bool PacketQueue::closed() const {
  std::lock_guard lock(m_mutex);
  return m_closed;
}

size_t PacketQueue::size() const {
  std::lock_guard lock(m_mutex);
  return m_packets.size();
}

size_t PacketQueue::videoCount() const {
  std::lock_guard lock(m_mutex);
  return m_videoPackets;
}

}  // namespace plivex
