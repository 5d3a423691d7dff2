#include "plivex/BoxShrinker.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "plivex/BoxLineAvx2.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace plivex {

namespace {

constexpr int kRoundShift = BoxLineAvx2::kRoundShift;
constexpr uint32_t kRoundHalf = BoxLineAvx2::kRoundHalf;

// 2^23 / area, so that (sum * reciprocal + half) >> 23 is the rounded mean
// (off by far less than the 1 / (2 area) that separates a mean from a tie);
// a sum is at most 255 area, so the product stays below 2^31.
uint32_t reciprocal(int area) { return ((1u << kRoundShift) + uint32_t(area) / 2) / uint32_t(area); }

// The plain code, for CPUs without AVX2: adds `rows` lines of `count`
// samples into column sums, then sums each group of k of them.
void sumColumns(const uint8_t* __restrict src, int stride, int rows, int count, uint16_t* __restrict sums) {
  for (int x = 0; x < count; ++x) sums[x] = src[x];
  for (int r = 1; r < rows; ++r) {
    const uint8_t* __restrict line = src + ptrdiff_t(r) * stride;
    for (int x = 0; x < count; ++x) sums[x] = uint16_t(sums[x] + line[x]);
  }
}

void meanOfGroups(const uint16_t* __restrict sums, int outCount, int k, uint32_t scale,
                  uint8_t* __restrict dst) {
  for (int x = 0; x < outCount; ++x) {
    uint32_t s = 0;
    for (int j = 0; j < k; ++j) s += sums[k * x + j];
    dst[x] = uint8_t((s * scale + kRoundHalf) >> kRoundShift);
  }
}

// The means of the blocks of one output line from `x` on, summed directly:
// what the vector code leaves of a line too short for its steps.
void meanLineTail(const uint8_t* src, ptrdiff_t stride, int rows, int kx, int x, int outCount, uint32_t scale,
                  uint8_t* dst) {
  for (; x < outCount; ++x) {
    uint32_t s = 0;
    for (int r = 0; r < rows; ++r)
      for (int i = 0; i < kx; ++i) s += src[r * stride + kx * x + i];
    dst[x] = uint8_t((s * scale + kRoundHalf) >> kRoundShift);
  }
}

}  // namespace

int BoxShrinker::factorFor(int source, int target) {
  if (target <= 0 || source < 2 * target) return 1;
  return std::min(kMaxFactor, source / target);
}

void BoxShrinker::shrinkPlane(const uint8_t* src, int srcStride, int width, int height, int kx, int ky,
                              uint8_t* dst, int dstStride) {
  kx = std::clamp(kx, 1, kMaxFactor);
  ky = std::clamp(ky, 1, kMaxFactor);
  const int outW = width / kx, outH = height / ky;
  if (outW <= 0 || outH <= 0) return;
  if (kx == 1 && ky == 1) {
    for (int y = 0; y < outH; ++y)
      std::memcpy(dst + ptrdiff_t(y) * dstStride, src + ptrdiff_t(y) * srcStride, size_t(outW));
    return;
  }
  const uint32_t scale = reciprocal(kx * ky);
  if (BoxLineAvx2::available()) {
    for (int y = 0; y < outH; ++y) {
      const uint8_t* line = src + ptrdiff_t(y) * ky * srcStride;
      uint8_t* out = dst + ptrdiff_t(y) * dstStride;
      const int done = BoxLineAvx2::meanLine(line, srcStride, ky, kx, width, outW, scale, out);
      meanLineTail(line, srcStride, ky, kx, done, outW, scale, out);
    }
    return;
  }
  const int used = outW * kx;
  if (m_sums.size() < size_t(used)) m_sums.resize(size_t(used));
  for (int y = 0; y < outH; ++y) {
    sumColumns(src + ptrdiff_t(y) * ky * srcStride, srcStride, ky, used, m_sums.data());
    meanOfGroups(m_sums.data(), outW, kx, scale, dst + ptrdiff_t(y) * dstStride);
  }
}

AVFrame* BoxShrinker::outputFor(int width, int height, int kx, int ky) {
  kx = std::clamp(kx, 1, kMaxFactor);
  ky = std::clamp(ky, 1, kMaxFactor);
  // Even sizes keep every chroma sample backed by whole blocks of the source.
  const int outW = std::max(2, (width / kx) & ~1), outH = std::max(2, (height / ky) & ~1);
  if (outW * kx > width || outH * ky > height) return nullptr;  // too small to shrink
  AVFrame* out = m_out.get();
  if (!out || out->width != outW || out->height != outH) {
    m_out.reset(av_frame_alloc());
    out = m_out.get();
    if (!out) return nullptr;
    out->format = AV_PIX_FMT_YUV420P;
    out->width = outW;
    out->height = outH;
    if (av_frame_get_buffer(out, 0) < 0) {
      m_out.reset();
      return nullptr;
    }
  }
  return out;
}

void BoxShrinker::shrinkRows420(const uint8_t* const planes[3], const int strides[3], int kx, int ky,
                                int first, int count, AVFrame& out) {
  kx = std::clamp(kx, 1, kMaxFactor);
  ky = std::clamp(ky, 1, kMaxFactor);
  const ptrdiff_t lumaRow = ptrdiff_t(first) * 2 * ky, chromaRow = ptrdiff_t(first) * ky;
  shrinkPlane(planes[0] + lumaRow * strides[0], strides[0], out.width * kx, count * 2 * ky, kx, ky,
              out.data[0] + ptrdiff_t(first) * 2 * out.linesize[0], out.linesize[0]);
  for (int i = 1; i < 3; ++i)
    shrinkPlane(planes[i] + chromaRow * strides[i], strides[i], out.width / 2 * kx, count * ky, kx, ky,
                out.data[i] + ptrdiff_t(first) * out.linesize[i], out.linesize[i]);
}

const AVFrame* BoxShrinker::shrink420(const uint8_t* const planes[3], const int strides[3], int width,
                                      int height, int kx, int ky) {
  AVFrame* out = outputFor(width, height, kx, ky);
  if (out) shrinkRows420(planes, strides, kx, ky, 0, out->height / 2, *out);
  return out;
}

}  // namespace plivex
