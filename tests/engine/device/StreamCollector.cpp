#include "StreamCollector.h"

int StreamCollector::onData(int32_t, int32_t, const uint8_t* buffer, uint32_t size, void* user) {
  auto* self = static_cast<StreamCollector*>(user);
  std::lock_guard<std::mutex> lock(self->m_mutex);
  ++self->m_calls;
  framehead::FrameHeader h;
  if (!buffer || !framehead::parseHeader(buffer, size, h) || h.headerSize + h.payloadLength > size) {
    ++self->m_stats.malformed;
    return 0;
  }
  Stats& s = self->m_stats;
  if (h.kind == framehead::FrameKind::Audio) {
    ++s.audio;
    return 0;
  }
  if (h.kind != framehead::FrameKind::KeyFrame && h.kind != framehead::FrameKind::DeltaFrame) return 0;
  ++s.video;
  if (h.kind == framehead::FrameKind::KeyFrame) {
    ++s.keys;
    s.width = h.width;
    s.height = h.height;
    s.fps = h.frameRate;
    s.codec = h.codec;
  }
  if (s.keys > 0)
    self->m_payloads.emplace_back(buffer + h.headerSize, buffer + h.headerSize + h.payloadLength);
  return 0;
}

StreamCollector::Stats StreamCollector::stats() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_stats;
}

int StreamCollector::calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

std::vector<std::vector<uint8_t>> StreamCollector::videoPayloads() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_payloads;
}
