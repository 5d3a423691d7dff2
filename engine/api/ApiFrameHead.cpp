// The two exports that put the private frame header in front of one frame,
// into a C stream or a caller's buffer. The layout is framehead's.
#include <cstdio>
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "framehead/PrivateFrameHeader.h"

namespace {
constexpr int kNullTarget = -2;
constexpr int kBadArgument = -1;

// The record carries no codec: frames handed to these exports are H.264.
constexpr framehead::VideoCodec kDefaultCodec = framehead::VideoCodec::H264;

enum FrameType { kKeyFrame = 0, kDeltaFrame = 1, kAudioFrame = 2 };

// Builds the header of the frame type into out; returns its size (0 for
// types without a header).
size_t buildHeader(const StreamFrameInfo& info, int frameType, uint32_t length, uint8_t* out) {
  switch (frameType) {
    case kKeyFrame: {
      framehead::FrameTime t;
      t.year = info.Year;
      t.month = info.Month;
      t.day = info.Day;
      t.hour = info.Hour;
      t.minute = info.Minute;
      t.second = info.Second;
      const unsigned fps = info.FrameRate < 0 ? 0u : unsigned(info.FrameRate);
      return framehead::writeKeyFrameHeader(out, kDefaultCodec, fps, info.Width, info.Height,
                                            framehead::packFrameTime(t), length);
    }
    case kDeltaFrame: return framehead::writeShortHeader(out, framehead::FrameKind::DeltaFrame, length);
    case kAudioFrame: return framehead::writeAudioHeader(out, length);
    default: return 0;
  }
}

// The record and its payload are checked here, unlike the historical
// exports: a null record or a payload-less frame would be read through null.
bool validFrame(const StreamFrameInfo* info, int length) {
  return info && length >= 0 && (length == 0 || info->Payload);
}
}  // namespace

KELM_API int AddPrivateHead(StreamFrameInfo* info, int frameType, int length, FILE* file) {
  KELM_REQUIRE_ENGINE(kBadArgument);
  if (!file) return kNullTarget;
  if (!validFrame(info, length)) return kBadArgument;
  uint8_t header[framehead::kMaxHeaderSize];
  const size_t size = buildHeader(*info, frameType, uint32_t(length), header);
  if (size) std::fwrite(header, 1, size, file);
  if (length) std::fwrite(info->Payload, 1, size_t(length), file);
  return 1;
}

KELM_API int AddPrivateHead1(StreamFrameInfo* info, char* buffer, int frameType, int length) {
  KELM_REQUIRE_ENGINE(kBadArgument);
  if (!buffer) return kNullTarget;
  if (!validFrame(info, length)) return kBadArgument;
  uint8_t header[framehead::kMaxHeaderSize];
  const size_t size = buildHeader(*info, frameType, uint32_t(length), header);
  std::memcpy(buffer, header, size);
  if (length) std::memcpy(buffer + size, info->Payload, size_t(length));
  return 1;
}
