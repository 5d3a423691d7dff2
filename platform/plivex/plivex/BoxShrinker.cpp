#include "plivex/BoxShrinker.h"

#include <algorithm>
#include <cstddef>

extern "C" {
#include <libavutil/frame.h>
}

namespace plivex {

namespace {

constexpr int kRoundShift = 23;
constexpr uint32_t kRoundHalf = 1u << (kRoundShift - 1);

// 2^23 / area, so that (sum * reciprocal + half) >> 23 is the rounded mean
// (off by far less than the 1 / (2 area) that separates a mean from a tie);
// a sum is at most 255 area, so the product stays below 2^31.
uint32_t reciprocal(int area) { return ((1u << kRoundShift) + uint32_t(area) / 2) / uint32_t(area); }

// Adds `rows` lines of `count` samples into column sums. Built for AVX2 too,
// picked at run time where the CPU has it.
__attribute__((target_clones("avx2", "default"))) void sumColumns(const uint8_t* src, int stride, int rows,
                                                                  int count, uint16_t* sums) {
  for (int x = 0; x < count; ++x) sums[x] = src[x];
  for (int r = 1; r < rows; ++r) {
    const uint8_t* line = src + ptrdiff_t(r) * stride;
    for (int x = 0; x < count; ++x) sums[x] = uint16_t(sums[x] + line[x]);
  }
}

// Sums each group of k column sums and scales it to a mean. Inlined into the
// per-factor versions below, where k is a constant and the loop vectorises.
inline void meanOfGroups(const uint16_t* sums, int outCount, int k, uint32_t scale, uint8_t* dst) {
  for (int x = 0; x < outCount; ++x) {
    uint32_t s = 0;
    for (int j = 0; j < k; ++j) s += sums[k * x + j];
    dst[x] = uint8_t((s * scale + kRoundHalf) >> kRoundShift);
  }
}

__attribute__((target_clones("avx2", "default"))) void meanOfGroups2(const uint16_t* s, int n, uint32_t k,
                                                                     uint8_t* d) {
  meanOfGroups(s, n, 2, k, d);
}
__attribute__((target_clones("avx2", "default"))) void meanOfGroups3(const uint16_t* s, int n, uint32_t k,
                                                                     uint8_t* d) {
  meanOfGroups(s, n, 3, k, d);
}
__attribute__((target_clones("avx2", "default"))) void meanOfGroups4(const uint16_t* s, int n, uint32_t k,
                                                                     uint8_t* d) {
  meanOfGroups(s, n, 4, k, d);
}

void meanOfGroupsAny(const uint16_t* sums, int outCount, int k, uint32_t scale, uint8_t* dst) {
  switch (k) {
    case 2: meanOfGroups2(sums, outCount, scale, dst); return;
    case 3: meanOfGroups3(sums, outCount, scale, dst); return;
    case 4: meanOfGroups4(sums, outCount, scale, dst); return;
    default: meanOfGroups(sums, outCount, k, scale, dst);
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
  const int used = outW * kx;
  if (m_sums.size() < size_t(used)) m_sums.resize(size_t(used));
  const uint32_t scale = reciprocal(kx * ky);
  for (int y = 0; y < outH; ++y) {
    sumColumns(src + ptrdiff_t(y) * ky * srcStride, srcStride, ky, used, m_sums.data());
    meanOfGroupsAny(m_sums.data(), outW, kx, scale, dst + ptrdiff_t(y) * dstStride);
  }
}

const AVFrame* BoxShrinker::shrink420(const uint8_t* const planes[3], const int strides[3], int width,
                                      int height, int kx, int ky) {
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
  shrinkPlane(planes[0], strides[0], outW * kx, outH * ky, kx, ky, out->data[0], out->linesize[0]);
  for (int i = 1; i < 3; ++i)
    shrinkPlane(planes[i], strides[i], outW / 2 * kx, outH / 2 * ky, kx, ky, out->data[i], out->linesize[i]);
  return out;
}

}  // namespace plivex
