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

FrameSplitter::FrameSplitter(size_t maxFrameSize) : maxFrame_(maxFrameSize), limit_(2 * maxFrameSize) {}

size_t FrameSplitter::put(const uint8_t* data, size_t size) {
  size_t unread = end_ - begin_;
  size_t take = std::min(size, limit_ - unread);
  if (take == 0) return 0;
  if (store_.size() - end_ < take) {
    // Move the unread bytes to the front; grow only when that is not enough.
    if (begin_ > 0) {
      std::memmove(store_.data(), store_.data() + begin_, unread);
      begin_ = 0;
      end_ = unread;
    }
    if (store_.size() - end_ < take) {
      size_t want = std::max(std::max(kInitialStore, store_.size() * 2), unread + take);
      store_.resize(std::min(want, limit_));
    }
  }
  std::memcpy(store_.data() + end_, data, take);
  end_ += take;
  return take;
}

void FrameSplitter::reset() {
  begin_ = end_ = 0;
  searching_ = false;
  skipped_ = 0;
  codec_ = STRYMO_CODEC_UNKNOWN;
  width_ = height_ = frameRate_ = packedTime_ = 0;
}

void FrameSplitter::skip(size_t n) {
  begin_ += n;
  uint64_t s = uint64_t(skipped_) + n;
  skipped_ = s > UINT32_MAX ? UINT32_MAX : uint32_t(s);
  searching_ = true;
}

void FrameSplitter::skipToNextStartCode() {
  // Called when the byte at begin_ does not start a frame: drop it and every
  // byte up to the next 00 00 01 that may be followed by a frame kind. A tail
  // that may be the start of a start code is kept.
  const uint8_t* base = store_.data();
  size_t pos = begin_ + 1;
  while (pos < end_) {
    const void* hit = std::memchr(base + pos, 0x01, end_ - pos);
    if (!hit) break;
    size_t one = size_t(static_cast<const uint8_t*>(hit) - base);
    if (one >= begin_ + 1 + 2 && base[one - 1] == 0 && base[one - 2] == 0 &&
        (one + 1 >= end_ || isFrameKindByte(base[one + 1]))) {
      skip(one - 2 - begin_);
      return;
    }
    pos = one + 1;
  }
  // No start code: keep up to two trailing zero bytes, which may begin one.
  size_t keep = 0;
  while (keep < 2 && end_ - keep > begin_ + 1 && base[end_ - keep - 1] == 0) ++keep;
  skip(end_ - keep - begin_);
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
    if (*total > maxFrame_) return HeaderCheck::Bad;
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
    size_t avail = end_ - begin_;
    if (avail == 0) return nullptr;
    const uint8_t* p = store_.data() + begin_;
    size_t total = 0;
    switch (checkHeader(p, avail, searching_, &total)) {
      case HeaderCheck::NeedMore: return nullptr;
      case HeaderCheck::Bad: skipToNextStartCode(); continue;
      case HeaderCheck::Good: break;
    }
    size_t hs = framehead::headerSizeOf(framehead::FrameKind(p[3]));
    if (total > maxFrame_) {
      // Too large to hold: report it so the consumer can resynchronise at the
      // next key frame, then search on after its header.
      const STRYMO_FRAME_INFO* r = emit(p, hs, hs, false);
      begin_ += hs;
      searching_ = true;
      return r;
    }
    if (avail < total) return nullptr;
    const STRYMO_FRAME_INFO* r = emit(p, total, hs, true);
    begin_ += total;
    searching_ = false;
    return r;
  }
}

const STRYMO_FRAME_INFO* FrameSplitter::emit(const uint8_t* p, size_t size, size_t headerSize,
                                             bool complete) {
  using framehead::FrameKind;
  framehead::FrameHeader h;
  framehead::parseHeader(p, headerSize, h);
  STRYMO_FRAME_INFO& r = record_;
  r = STRYMO_FRAME_INFO{};
  r.data = p;
  r.length = uint32_t(size);
  r.complete = complete ? 1 : 0;
  r.keyFlag = 1;
  r.headerSize = uint32_t(headerSize);
  r.payloadLength = h.payloadLength;
  r.sequence = sequence_++;
  r.skippedBytes = skipped_;
  skipped_ = 0;
  switch (h.kind) {
    case FrameKind::KeyFrame:
      r.kind = STRYMO_KIND_VIDEO;
      r.keyFlag = 0;
      codec_ = int32_t(h.codec);
      width_ = h.width;
      height_ = h.height;
      frameRate_ = h.frameRate;
      packedTime_ = h.packedTime;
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
  r.codec = codec_;
  r.width = width_;
  r.height = height_;
  r.frameRate = frameRate_;
  r.packedTime = packedTime_;
  return &r;
}

}  // namespace strymo
