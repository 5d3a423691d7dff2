// One frame of the device stream, split off its private header, waiting to
// be decoded.
#pragma once

#include <cstdint>
#include <vector>

#include "framehead/PrivateFrameHeader.h"

namespace plivex {

// Audio of AVI files: 16-bit little-endian PCM already (not a device code).
constexpr uint8_t kAudioCodecPcm16 = 0xF0;

struct Packet {
  framehead::FrameKind kind = framehead::FrameKind::None;
  framehead::VideoCodec codec = framehead::VideoCodec::Unknown;  // key frames
  unsigned frameRate = 0;                                        // key frames
  unsigned width = 0, height = 0;                                // key frames
  uint32_t packedTime = 0;                                       // key frames
  uint8_t audioCodec = 0;                                        // audio frames
  std::vector<uint8_t> payload;                                  // without the header
  int64_t inputNs = 0;                                           // monotonic input time
  int64_t index = -1;                                            // file mode: video frame number

  bool isVideo() const {
    return kind == framehead::FrameKind::KeyFrame || kind == framehead::FrameKind::DeltaFrame;
  }
  bool isKey() const { return kind == framehead::FrameKind::KeyFrame; }
};

// Builds a packet from one whole frame (header and payload). False when the
// bytes are not a complete frame.
bool packetFromFrame(const uint8_t* data, size_t size, Packet& out);

}  // namespace plivex
