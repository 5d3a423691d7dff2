#include "plivex/BoxShrinker.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)
// Eight block sums (32 bits) to their rounded means, as the first eight bytes.
__attribute__((target("avx2"))) inline __m128i meansOf(__m256i sums, __m256i factor, __m256i half) {
  const __m256i m = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(sums, factor), half), kRoundShift);
  const __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1));
  return _mm_packus_epi16(words, words);
}

// The sums of the 16 pairs of 32 samples from `p`, added over `rows` lines
// (at most 8 x 510: no overflow of 16 bits).
__attribute__((target("avx2"))) inline __m256i pairSums(const uint8_t* p, ptrdiff_t stride, int rows) {
  const __m256i ones = _mm256_set1_epi8(1);
  __m256i acc = _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), ones);
  for (int r = 1; r < rows; ++r)
    acc = _mm256_add_epi16(
        acc,
        _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + r * stride)), ones));
  return acc;
}

// One output line of blocks 2 or 4 samples wide, `rows` lines high, with
// every source sample read once: pairs of samples are summed as they are
// loaded (multiply-add by ones), the lines of a block added in registers,
// and pairs of pair sums added into block sums for width 4. The column sums
// of the plain code, stored and read again for every line and then once
// more for the blocks, made the box filter cost more than reading the
// picture. Returns the outputs written, a multiple of 16 (8 for width 4);
// the plain code does the rest of the line.
__attribute__((target("avx2"))) int meanLineAvx2(const uint8_t* src, ptrdiff_t stride, int rows, int kx,
                                                 int outCount, uint32_t scale, uint8_t* dst) {
  const __m256i factor = _mm256_set1_epi32(int(scale)), half = _mm256_set1_epi32(int(kRoundHalf));
  int x = 0;
  if (kx == 4) {
    const __m256i ones = _mm256_set1_epi16(1);
    for (; x + 8 <= outCount; x += 8) {
      const __m256i sums = _mm256_madd_epi16(pairSums(src + 4 * x, stride, rows), ones);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + x), meansOf(sums, factor, half));
    }
  } else {
    for (; x + 16 <= outCount; x += 16) {
      const __m256i pairs = pairSums(src + 2 * x, stride, rows);
      const __m128i low = meansOf(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(pairs)), factor, half);
      const __m128i high = meansOf(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(pairs, 1)), factor, half);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_unpacklo_epi64(low, high));
    }
  }
  return x;
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The means of the blocks of one output line from `x` on, summed directly.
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
  const int used = outW * kx;
  if (m_sums.size() < size_t(used)) m_sums.resize(size_t(used));
  const uint32_t scale = reciprocal(kx * ky);
#if defined(__x86_64__)
  if ((kx == 2 || kx == 4) && hasAvx2()) {
    for (int y = 0; y < outH; ++y) {
      const uint8_t* line = src + ptrdiff_t(y) * ky * srcStride;
      uint8_t* out = dst + ptrdiff_t(y) * dstStride;
      const int done = meanLineAvx2(line, srcStride, ky, kx, outW, scale, out);
      meanLineTail(line, srcStride, ky, kx, done, outW, scale, out);
    }
    return;
  }
#endif
  for (int y = 0; y < outH; ++y) {
    sumColumns(src + ptrdiff_t(y) * ky * srcStride, srcStride, ky, used, m_sums.data());
    meanOfGroupsAny(m_sums.data(), outW, kx, scale, dst + ptrdiff_t(y) * dstStride);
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
