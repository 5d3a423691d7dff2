// Encoded test streams for the player benchmarks, and plain libavcodec
// decoding of them as the baseline.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plivex/FrameSlot.h"
#include "synthvideo/SyntheticVideo.h"

namespace playerbench {

struct EncodedStream {
  synthvideo::StreamFormat shape;
  std::vector<synthvideo::Frame> frames;
  // Each frame with its private header, ready for PLIVEX_InputData.
  std::vector<std::vector<uint8_t>> wrapped;
};

EncodedStream encodeStream(framehead::VideoCodec codec, int width, int height, int frames, int kbps,
                           synthvideo::Content content = synthvideo::Content::TestPattern);

// Decodes `frames` frames (looping the stream) on the calling thread, one
// every `intervalMs` (0: back to back); returns the CPU seconds it used.
double baselineDecodeCpuSeconds(const EncodedStream& stream, int frames, int intervalMs);

// Plain libavcodec decoding with the player's own settings for the stream
// (its slice threads and low delay), as the like-for-like baseline of the
// decode threads' CPU per frame. The CPU of every thread the decoder starts
// counts, and only frames after a warm-up count (decoder open, its picture
// pool allocated and touched).
struct PlainDecoding {
  double msPerFrame = 0;       // all threads, per frame
  double keyMsPerFrame = 0;    // the decoding thread's CPU per key frame
  double otherMsPerFrame = 0;  // and per other frame
};
// Back to back on one thread (after one warm-up pass through the stream).
PlainDecoding decodeBackToBack(const EncodedStream& stream, int frames);
// `streams` decoders at once, each on its own thread, fed a frame every
// 40 ms like the player's ports; stream i starts `offset(i)` frames into the
// stream (the phase of its key frames). The first second is the warm-up.
PlainDecoding decodeTogether(const EncodedStream& stream, int streams, int frames,
                             const std::function<int(int)>& offset);

// CPU seconds used so far by this process's threads whose name is `name`
// followed by a number (the scheduler's run time, in nanoseconds): "plivex-"
// counts every port's decode thread ("plivex-100", not "plivex-audio").
// Threads inherit their creator's name, so a decoder's helper threads count
// with its thread.
double numberedThreadsCpuSeconds(const std::string& name);
// The same for the threads named exactly `name`.
double threadsCpuSeconds(const std::string& name);

// CPU milliseconds per conversion of the stream's first picture to `width` x
// `height` with the surfaces' converter.
double conversionCpuMs(const EncodedStream& stream, int width, int height, int rounds);
// CPU milliseconds per conversion to `width` x `height` of each picture as a
// port's decode thread converts ahead: the box filter on the rows the
// decoder finishes, then the rest right after the picture is decoded on the
// same thread (the picture partly in this core's cache, as there), against
// only reading each sample of the picture once (every other picture, as
// fresh), and the CPU milliseconds per frame of that decoding.
struct FreshConversion {
  double convertMs = 0;  // all of it
  double bandMs = 0;     // of which on the decoder's rows
  double readMs = 0;
  double decodeMs = 0;
};
FreshConversion freshConversionCpuMs(const EncodedStream& stream, int width, int height, int frames);

// CPU seconds of the whole process so far (all threads).
double processCpuSeconds();
// CPU seconds of the calling thread.
double threadCpuSeconds();
double wallSeconds();
// Median and percentile of nanosecond values, in milliseconds (-1: none).
double medianMs(std::vector<int64_t> v);
double percentileMs(std::vector<int64_t> v, double p);

// Where the presented frames spent their time (waiting for the decode
// thread, decoding, from the decoder to the surface), for all of them and
// for those presented `lateNs` or more after their input.
void printStages(const std::string& name, const std::vector<plivex::PresentedTiming>& timings,
                 int64_t lateNs);

// The machine's load average over the last minute.
double loadAverage();

}  // namespace playerbench
