#include "strymo/FrameSplitter.h"

#include <algorithm>
#include <cstring>

#include "framehead/PrivateFrameHeader.h"

namespace strymo {

namespace {

// The store starts small and grows on demand up to its limit.
constexpr size_t kInitialStore = 64 * 1024;
// G.711 is always sampled at 8000 Hz, mono, and expands to 16-bit PCM.
constexpr int32_t kAlawRate = 8000;
constexpr int32_t kAlawPcmBits = 16;

bool isFrameKindByte(uint8_t b) {
  using framehead::FrameKind;
  return b == uint8_t(FrameKind::KeyFrame) || b == uint8_t(FrameKind::DeltaFrame) ||
         b == uint8_t(FrameKind::Audio) || b == uint8_t(FrameKind::Extra);
}

}  // namespace

FrameSplitter::FrameSplitter(size_t maxFrameSize) : m_maxFrame(maxFrameSize), m_limit(2 * maxFrameSize) {}

size_t FrameSplitter::put(const uint8_t* data, size_t size) {
  size_t unread = m_end - m_begin;
  size_t take = std::min(size, m_limit - unread);
  if (take == 0) return 0;
  if (m_store.size() - m_end < take) {
    // Move the unread bytes to the front; grow only when that is not enough.
    if (m_begin > 0) {
      std::memmove(m_store.data(), m_store.data() + m_begin, unread);
      m_begin = 0;
      m_end = unread;
    }
    if (m_store.size() - m_end < take) {
      size_t want = std::max(std::max(kInitialStore, m_store.size() * 2), unread + take);
      m_store.resize(std::min(want, m_limit));
    }
  }
  std::memcpy(m_store.data() + m_end, data, take);
  m_end += take;
  return take;
}

void FrameSplitter::reset() {
  m_begin = m_end = 0;
  m_searching = false;
  m_skipped = 0;
  m_codec = STRYMO_CODEC_UNKNOWN;
  m_width = m_height = m_frameRate = m_packedTime = 0;
}

void FrameSplitter::skip(size_t n) {
  m_begin += n;
  uint64_t s = uint64_t(m_skipped) + n;
  m_skipped = s > UINT32_MAX ? UINT32_MAX : uint32_t(s);
  m_searching = true;
}

void FrameSplitter::skipToNextStartCode() {
  // Called when the byte at m_begin does not start a frame: drop it and every
  // byte up to the next 00 00 01 that may be followed by a frame kind. A tail
  // that may be the start of a start code is kept.
  const uint8_t* base = m_store.data();
  size_t pos = m_begin + 1;
  while (pos < m_end) {
    const void* hit = std::memchr(base + pos, 0x01, m_end - pos);
    if (!hit) break;
    size_t one = size_t(static_cast<const uint8_t*>(hit) - base);
    if (one >= m_begin + 1 + 2 && base[one - 1] == 0 && base[one - 2] == 0 &&
        (one + 1 >= m_end || isFrameKindByte(base[one + 1]))) {
      skip(one - 2 - m_begin);
      return;
    }
    pos = one + 1;
  }
  // No start code: keep up to two trailing zero bytes, which may begin one.
  size_t keep = 0;
  while (keep < 2 && m_end - keep > m_begin + 1 && base[m_end - keep - 1] == 0) ++keep;
  skip(m_end - keep - m_begin);
}

FrameSplitter::HeaderCheck FrameSplitter::checkHeader(const uint8_t* p, size_t avail, bool strict,
                                                      size_t* total) const {
  using framehead::FrameKind;
  static constexpr uint8_t kStart[3] = {0, 0, 1};
  size_t n = std::min<size_t>(avail, 3);
  if (std::memcmp(p, kStart, n) != 0) return HeaderCheck::Bad;
  if (avail < 4) return HeaderCheck::NeedMore;
  if (!isFrameKindByte(p[3])) return HeaderCheck::Bad;
  size_t hs = framehead::headerSizeOf(FrameKind(p[3]));
  if (avail < hs) return HeaderCheck::NeedMore;
  framehead::FrameHeader h;
  if (!framehead::parseHeader(p, avail, h)) return HeaderCheck::Bad;
  *total = hs + size_t(h.payloadLength);
  if (strict) {
    // After skipped bytes a header must look like one a device writes.
    if (*total > m_maxFrame) return HeaderCheck::Bad;
    if (h.kind == FrameKind::KeyFrame &&
        ((h.codec != framehead::VideoCodec::H264 && h.codec != framehead::VideoCodec::H265) || h.width == 0 ||
         h.height == 0))
      return HeaderCheck::Bad;
    if (h.kind == FrameKind::Audio && p[5] != 0x02) return HeaderCheck::Bad;
  }
  return HeaderCheck::Good;
}

const STRYMO_FRAME_INFO* FrameSplitter::next() {
  for (;;) {
    size_t avail = m_end - m_begin;
    if (avail == 0) return nullptr;
    const uint8_t* p = m_store.data() + m_begin;
    size_t total = 0;
    switch (checkHeader(p, avail, m_searching, &total)) {
      case HeaderCheck::NeedMore: return nullptr;
      case HeaderCheck::Bad: skipToNextStartCode(); continue;
      case HeaderCheck::Good: break;
    }
    size_t hs = framehead::headerSizeOf(framehead::FrameKind(p[3]));
    if (total > m_maxFrame) {
      // Too large to hold: report it so the consumer can resynchronise at the
      // next key frame, then search on after its header.
      const STRYMO_FRAME_INFO* r = emit(p, hs, hs, false);
      m_begin += hs;
      m_searching = true;
      return r;
    }
    if (avail < total) return nullptr;
    const STRYMO_FRAME_INFO* r = emit(p, total, hs, true);
    m_begin += total;
    m_searching = false;
    return r;
  }
}

const STRYMO_FRAME_INFO* FrameSplitter::emit(const uint8_t* p, size_t size, size_t headerSize,
                                             bool complete) {
  using framehead::FrameKind;
  framehead::FrameHeader h;
  framehead::parseHeader(p, headerSize, h);
  STRYMO_FRAME_INFO& r = m_record;
  r = STRYMO_FRAME_INFO{};
  r.data = p;
  r.length = uint32_t(size);
  r.complete = complete ? 1 : 0;
  r.keyFlag = 1;
  r.headerSize = uint32_t(headerSize);
  r.payloadLength = h.payloadLength;
  r.sequence = m_sequence++;
  r.skippedBytes = m_skipped;
  m_skipped = 0;
  switch (h.kind) {
    case FrameKind::KeyFrame:
      r.kind = STRYMO_KIND_VIDEO;
      r.keyFlag = 0;
      m_codec = int32_t(h.codec);
      m_width = h.width;
      m_height = h.height;
      m_frameRate = h.frameRate;
      m_packedTime = h.packedTime;
      break;
    case FrameKind::DeltaFrame: r.kind = STRYMO_KIND_VIDEO; break;
    case FrameKind::Audio:
      r.kind = STRYMO_KIND_AUDIO;
      r.audioCodec = h.audioCodec;
      r.audioChannels = 1;
      if (h.audioCodec == framehead::kAudioCodecAlaw) {
        r.audioBits = kAlawPcmBits;
        r.audioRate = kAlawRate;
      }
      break;
    default: r.kind = STRYMO_KIND_OTHER; break;
  }
  r.codec = m_codec;
  r.width = m_width;
  r.height = m_height;
  r.frameRate = m_frameRate;
  r.packedTime = m_packedTime;
  return &r;
}

}  // namespace strymo
