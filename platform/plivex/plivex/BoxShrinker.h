// First stage of a large reduction: shrinks YUV 4:2:0 pictures by whole
// factors with a box filter (each output sample is the mean of a kx x ky
// block). Cheap, vectorised and free of aliasing; swscale then scales what
// remains, by less than two, on a picture a fraction of the size.
//
// One shrinker per converter; not thread-safe.
#pragma once

#include <cstdint>
#include <vector>

#include "ffmpegutil/FfmpegObjects.h"

namespace plivex {

class BoxShrinker {
 public:
  static constexpr int kMaxFactor = 8;

  // Shrinks one plane of `width` x `height` samples into `dst`, which holds
  // (width / kx) x (height / ky) samples. kx and ky are 1..kMaxFactor.
  void shrinkPlane(const uint8_t* src, int srcStride, int width, int height, int kx, int ky, uint8_t* dst,
                   int dstStride);

  // Shrinks a 4:2:0 picture (planes Y, Cb, Cr of a `width` x `height`
  // picture) by kx, ky. The result is (width / kx) x (height / ky) rounded
  // down to even sizes, at least 2 x 2. Returns nullptr when a buffer cannot
  // be had; the frame stays owned by the shrinker until the next call.
  const AVFrame* shrink420(const uint8_t* const planes[3], const int strides[3], int width, int height,
                           int kx, int ky);

  // The same in parts, as the rows of a picture come: outputFor() gives the
  // frame a `width` x `height` picture shrinks into (as shrink420 sizes it;
  // nullptr as there), then shrinkRows420() fills `count` of its chroma lines
  // from `first` on (each two luma lines), reading source rows
  // [first * 2 * ky, (first + count) * 2 * ky).
  AVFrame* outputFor(int width, int height, int kx, int ky);
  void shrinkRows420(const uint8_t* const planes[3], const int strides[3], int kx, int ky, int first,
                     int count, AVFrame& out);

  // The factors worth using to bring `source` down towards `target`: the whole
  // part of each ratio, capped at kMaxFactor; 1 where the ratio is below 2.
  static int factorFor(int source, int target);

 private:
  ffmpegutil::FramePtr m_out;
  std::vector<uint16_t> m_sums;  // one line of column sums
};

}  // namespace plivex
