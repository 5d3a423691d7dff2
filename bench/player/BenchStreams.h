// Encoded test streams for the player benchmarks, and plain libavcodec
// decoding of them as the baseline.
#pragma once

#include <cstdint>
#include <vector>

#include "synthvideo/SyntheticVideo.h"

namespace playerbench {

struct EncodedStream {
  synthvideo::StreamSpec shape;
  std::vector<synthvideo::Frame> frames;
  // Each frame with its private header, ready for PLIVEX_InputData.
  std::vector<std::vector<uint8_t>> wrapped;
};

EncodedStream encodeStream(framehead::VideoCodec codec, int width, int height, int frames, int kbps,
                           synthvideo::Content content = synthvideo::Content::TestPattern);

// Decodes `frames` frames (looping the stream) on the calling thread, one
// every `intervalMs` (0: back to back); returns the CPU seconds it used.
double baselineDecodeCpuSeconds(const EncodedStream& stream, int frames, int intervalMs);

// CPU milliseconds per conversion of the stream's first picture to `width` x
// `height` with the surfaces' converter.
double conversionCpuMs(const EncodedStream& stream, int width, int height, int rounds);

// CPU seconds of the whole process so far (all threads).
double processCpuSeconds();
// CPU seconds of the calling thread.
double threadCpuSeconds();
double wallSeconds();

}  // namespace playerbench
