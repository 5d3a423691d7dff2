// Layout of the device stream's private frame header.
//
// Every frame of a device stream or stream file starts with 00 00 01 and a kind
// byte:
//   FC  video key frame, 16-byte header
//         [4]  low nibble: codec (2 H.264, 5 H.265)
//              bits 4-5: bits 8-9 of width/8, bits 6-7: bits 8-9 of height/8
//         [5]  bits 0-4: frame rate
//         [6]  width/8, low 8 bits      [7] height/8, low 8 bits
//         [8]  packed local date and time (see packFrameTime), little-endian
//         [12] payload length, little-endian
//   FD  other video frame, 8-byte header: [4] payload length
//   FA  audio frame, 8-byte header: [4] audio codec (0E G.711 A-law),
//         [5] 02, [6] payload length, 16 bits little-endian
//   F9  extra data, 8-byte header: [4] payload length
// The 10-bit picture fields keep pictures up to 8184 pixels wide or high, so
// 4K streams round-trip; 1920x1080 at 25 fps H.264 still gives 02 19 F0 87.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace framehead {

enum class FrameKind : uint8_t { None = 0, KeyFrame = 0xFC, DeltaFrame = 0xFD, Audio = 0xFA, Extra = 0xF9 };

enum class VideoCodec : uint8_t { Unknown = 0, H264 = 2, H265 = 5 };

constexpr uint8_t kAudioCodecAlaw = 0x0E;
constexpr size_t kKeyHeaderSize = 16;
constexpr size_t kShortHeaderSize = 8;
constexpr size_t kMaxHeaderSize = kKeyHeaderSize;
constexpr unsigned kMaxFrameRate = 31;      // 5 bits
constexpr unsigned kMaxPictureSide = 8184;  // 10 bits of side/8
constexpr uint32_t kMaxAudioLength = 0xFFFF;

struct FrameTime {
  int year = 2000;  // 2000-2063
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// One parsed header.
struct FrameHeader {
  FrameKind kind = FrameKind::None;
  VideoCodec codec = VideoCodec::Unknown;  // key frames only
  unsigned frameRate = 0;                  // key frames only
  unsigned width = 0;                      // key frames only, multiple of 8
  unsigned height = 0;                     // key frames only, multiple of 8
  uint32_t packedTime = 0;                 // key frames only
  uint32_t payloadLength = 0;
  uint8_t audioCodec = 0;  // audio frames only
  size_t headerSize = 0;
};

inline void putLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

inline uint32_t getLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Fields that do not fit are clamped to their range instead of spilling into
// their neighbours.
inline uint32_t packFrameTime(const FrameTime& t) {
  auto clamp = [](int v, int lo, int hi) { return uint32_t(v < lo ? lo : (v > hi ? hi : v)); };
  return clamp(t.second, 0, 63) | clamp(t.minute, 0, 63) << 6 | clamp(t.hour, 0, 31) << 12 |
         clamp(t.day, 0, 31) << 17 | clamp(t.month, 0, 15) << 22 | clamp(t.year - 2000, 0, 63) << 26;
}

inline FrameTime unpackFrameTime(uint32_t w) {
  FrameTime t;
  t.second = int(w & 63);
  t.minute = int((w >> 6) & 63);
  t.hour = int((w >> 12) & 31);
  t.day = int((w >> 17) & 31);
  t.month = int((w >> 22) & 15);
  t.year = int(w >> 26) + 2000;
  return t;
}

inline size_t headerSizeOf(FrameKind kind) {
  switch (kind) {
    case FrameKind::KeyFrame: return kKeyHeaderSize;
    case FrameKind::DeltaFrame:
    case FrameKind::Audio:
    case FrameKind::Extra: return kShortHeaderSize;
    default: return 0;
  }
}

// Writes a key-frame header into out (16 bytes). Returns the header size.
inline size_t writeKeyFrameHeader(uint8_t* out, VideoCodec codec, unsigned frameRate, unsigned width,
                                  unsigned height, uint32_t packedTime, uint32_t length) {
  unsigned w8 = (width > kMaxPictureSide ? kMaxPictureSide : width) / 8;
  unsigned h8 = (height > kMaxPictureSide ? kMaxPictureSide : height) / 8;
  unsigned fps = frameRate > kMaxFrameRate ? kMaxFrameRate : frameRate;
  out[0] = 0;
  out[1] = 0;
  out[2] = 1;
  out[3] = uint8_t(FrameKind::KeyFrame);
  out[4] = uint8_t((uint8_t(codec) & 0x0F) | ((w8 >> 8) & 3) << 4 | ((h8 >> 8) & 3) << 6);
  out[5] = uint8_t(fps & 0x1F);
  out[6] = uint8_t(w8 & 0xFF);
  out[7] = uint8_t(h8 & 0xFF);
  putLe32(out + 8, packedTime);
  putLe32(out + 12, length);
  return kKeyHeaderSize;
}

// Writes the 8-byte header of a delta frame or an extra-data packet.
inline size_t writeShortHeader(uint8_t* out, FrameKind kind, uint32_t length) {
  out[0] = 0;
  out[1] = 0;
  out[2] = 1;
  out[3] = uint8_t(kind);
  putLe32(out + 4, length);
  return kShortHeaderSize;
}

// Writes the 8-byte header of an audio frame; lengths above 65535 are clamped
// (callers split longer audio into several frames).
inline size_t writeAudioHeader(uint8_t* out, uint32_t length, uint8_t audioCodec = kAudioCodecAlaw) {
  uint32_t len = length > kMaxAudioLength ? kMaxAudioLength : length;
  out[0] = 0;
  out[1] = 0;
  out[2] = 1;
  out[3] = uint8_t(FrameKind::Audio);
  out[4] = audioCodec;
  out[5] = 0x02;
  out[6] = uint8_t(len);
  out[7] = uint8_t(len >> 8);
  return kShortHeaderSize;
}

// Parses the header at data. Returns false when fewer bytes than the header
// are available or the bytes do not start a header.
inline bool parseHeader(const uint8_t* data, size_t size, FrameHeader& out) {
  out = FrameHeader{};
  if (size < kShortHeaderSize || data[0] != 0 || data[1] != 0 || data[2] != 1) return false;
  FrameKind kind = FrameKind(data[3]);
  size_t hs = headerSizeOf(kind);
  if (hs == 0 || size < hs) return false;
  out.kind = kind;
  out.headerSize = hs;
  switch (kind) {
    case FrameKind::KeyFrame:
      out.codec = VideoCodec(data[4] & 0x0F);
      out.frameRate = data[5] & 0x1F;
      out.width = (unsigned(data[6]) | unsigned((data[4] >> 4) & 3) << 8) * 8;
      out.height = (unsigned(data[7]) | unsigned((data[4] >> 6) & 3) << 8) * 8;
      out.packedTime = getLe32(data + 8);
      out.payloadLength = getLe32(data + 12);
      break;
    case FrameKind::Audio:
      out.audioCodec = data[4];
      out.payloadLength = uint32_t(data[6]) | uint32_t(data[7]) << 8;
      break;
    default: out.payloadLength = getLe32(data + 4); break;
  }
  return true;
}

}  // namespace framehead
