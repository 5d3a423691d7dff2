// The fixed 2,048-byte head of our AVI files: RIFF and hdrl lists with the
// main header, an H.264 video stream, an optional 16-bit PCM audio stream, a
// JUNK filler and the "movi" list header, so the first chunk starts at 2,048.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace avifile {

class AviHeader {
 public:
  static constexpr size_t kSize = 2048;
  using Block = std::array<uint8_t, kSize>;

  uint32_t frameRate = 25;  // frames per second, not 0
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t videoFrames = 0;
  bool h265 = false;  // video handler HEVC in place of H264
  bool audio = false;
  uint32_t audioRate = 8000;  // samples per second of the 16-bit mono PCM
  uint32_t audioSamples = 0;  // the audio stream's length: the samples its chunks hold
  uint32_t movieEnd = kSize;  // file offset just past the last chunk (even)
  uint32_t indexSize = 0;     // bytes of index entries in "idx1"
  bool indexed = true;        // the file ends with "idx1" (false: with its last chunk)

  Block build() const;

  // Stream rate for a frame rate: fps x 1000 over a scale of 1000, with 30
  // written as the NTSC 29.97.
  static uint32_t videoRate(uint32_t frameRate);
};

}  // namespace avifile
