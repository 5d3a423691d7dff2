// The two exports that put the private frame header in front of one frame,
// into a C stream or a caller's buffer. The layout is framehead's.
//
// Both are pure functions of their arguments: they need no running engine and
// pass no engine gate, so a program may use them before Kelm_Client_Init or
// after Kelm_Client_UnInit.
#include <cstdio>
#include <cstring>

#include "KelmClient.h"
#include "framehead/PrivateFrameHeader.h"

namespace {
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

// The record and its payload are checked, unlike the historical exports: a
// null record or a payload-less frame would be read through null. An audio
// frame longer than its header's 16-bit length field is refused: a header
// whose length disagrees with the payload after it would corrupt the rest of
// the stream for every reader.
bool validFrame(const StreamFrameInfo* info, int frameType, int length) {
  if (!info || length < 0 || (length > 0 && !info->Payload)) return false;
  return frameType != kAudioFrame || uint32_t(length) <= framehead::kMaxAudioLength;
}
}  // namespace

KELM_API int AddPrivateHead(StreamFrameInfo* info, int frameType, int length, FILE* file) {
  if (!file) return KELM_ERR_NULL_TARGET;
  if (!validFrame(info, frameType, length)) return KELM_ERR_BAD_ARGUMENT;
  uint8_t header[framehead::kMaxHeaderSize];
  const size_t size = buildHeader(*info, frameType, uint32_t(length), header);
  // A short write (a full disk) is reported: the caller's stream now ends in
  // a cut frame and must not be taken as complete.
  if (size && std::fwrite(header, 1, size, file) != size) return KELM_ERR_FAILED;
  if (length && std::fwrite(info->Payload, 1, size_t(length), file) != size_t(length)) return KELM_ERR_FAILED;
  return KELM_DONE;
}

KELM_API int AddPrivateHead1(StreamFrameInfo* info, char* buffer, int frameType, int length) {
  if (!buffer) return KELM_ERR_NULL_TARGET;
  if (!validFrame(info, frameType, length)) return KELM_ERR_BAD_ARGUMENT;
  uint8_t header[framehead::kMaxHeaderSize];
  const size_t size = buildHeader(*info, frameType, uint32_t(length), header);
  std::memcpy(buffer, header, size);
  if (length) std::memcpy(buffer + size, info->Payload, size_t(length));
  return KELM_DONE;
}
