#include "plivex/BoxLineAvx2.h"

#include <algorithm>
#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace plivex {

#if defined(__x86_64__)

namespace {

#define BOX_AVX2 __attribute__((target("avx2")))

struct Rounding {
  __m256i factor, half;
};

// Eight block sums (32 bits) to their rounded means, as the first eight bytes.
BOX_AVX2 inline __m128i meansOf(__m256i sums, const Rounding& r) {
  const __m256i m = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(sums, r.factor), r.half),
                                      BoxLineAvx2::kRoundShift);
  const __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1));
  return _mm_packus_epi16(words, words);
}

// Sixteen 16-bit block sums to sixteen means.
BOX_AVX2 inline __m128i meansOf16(__m256i sums, const Rounding& r) {
  const __m128i low = meansOf(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(sums)), r);
  const __m128i high = meansOf(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(sums, 1)), r);
  return _mm_unpacklo_epi64(low, high);
}

BOX_AVX2 inline __m256i load256(const uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

BOX_AVX2 inline __m256i loadLanes(const uint8_t* low, const uint8_t* high) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

// A byte shuffle (the same in both 128-bit lanes) that takes groups of `k`
// samples starting `back` bytes into a 16-byte load and puts each group at
// the start of a slot `slot` bytes wide, the rest of the slot zero.
constexpr std::array<uint8_t, 32> groupShuffle(int k, int slot, int back) {
  std::array<uint8_t, 32> t{};
  for (int lane = 0; lane < 2; ++lane)
    for (int i = 0; i < 16; ++i) {
      const int group = i / slot, j = i % slot;
      t[size_t(16 * lane + i)] = j < k ? uint8_t(back + group * k + j) : uint8_t(0x80);
    }
  return t;
}

BOX_AVX2 inline __m256i tableOf(const std::array<uint8_t, 32>& t) { return load256(t.data()); }

// The kernels: one step makes kStep outputs from kx * kStep samples of each
// line. A step whose loads start at its first sample reads kReach bytes from
// there; one that starts kBack bytes earlier ("end-aligned") reads nothing
// past its last sample, so only a line's first step can read past the
// samples it uses.

// Blocks one sample wide: the lines summed in 16 bits.
struct Width1 {
  static constexpr int kWidth = 1, kStep = 32, kReach = 32, kBack = 0;
  BOX_AVX2 static void step(const uint8_t* p, ptrdiff_t stride, int rows, bool, const Rounding& r,
                            uint8_t* d) {
    __m256i low = _mm256_setzero_si256(), high = low;
#pragma GCC unroll 8
    for (int y = 0; y < rows; ++y) {
      const __m256i v = load256(p + y * stride);
      low = _mm256_add_epi16(low, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
      high = _mm256_add_epi16(high, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), meansOf16(low, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), meansOf16(high, r));
  }
};

// The sums of the 16 pairs of 32 samples from `p`, added over `rows` lines
// (at most 8 x 510: no overflow of 16 bits).
BOX_AVX2 inline __m256i pairSums(const uint8_t* p, ptrdiff_t stride, int rows) {
  const __m256i ones = _mm256_set1_epi8(1);
  __m256i acc = _mm256_maddubs_epi16(load256(p), ones);
#pragma GCC unroll 8
  for (int y = 1; y < rows; ++y)
    acc = _mm256_add_epi16(acc, _mm256_maddubs_epi16(load256(p + y * stride), ones));
  return acc;
}

// Blocks two wide: pairs summed as they are loaded (multiply-add by ones).
struct Width2 {
  static constexpr int kWidth = 2, kStep = 16, kReach = 32, kBack = 0;
  BOX_AVX2 static void step(const uint8_t* p, ptrdiff_t stride, int rows, bool, const Rounding& r,
                            uint8_t* d) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), meansOf16(pairSums(p, stride, rows), r));
  }
};

// Blocks four wide: pairs of pair sums.
struct Width4 {
  static constexpr int kWidth = 4, kStep = 8, kReach = 32, kBack = 0;
  BOX_AVX2 static void step(const uint8_t* p, ptrdiff_t stride, int rows, bool, const Rounding& r,
                            uint8_t* d) {
    const __m256i sums = _mm256_madd_epi16(pairSums(p, stride, rows), _mm256_set1_epi16(1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), meansOf(sums, r));
  }
};

// Blocks three wide: each 16-byte lane holds four blocks (12 samples),
// shuffled into four slots of four bytes with the last one zero, then
// summed in pairs as loaded and the pairs of a slot added at the end.
struct Width3 {
  static constexpr int kWidth = 3, kStep = 8, kReach = 12 + 16, kBack = 4;
  static constexpr std::array<uint8_t, 32> kHead = groupShuffle(3, 4, 0), kTail = groupShuffle(3, 4, kBack);
  BOX_AVX2 static void step(const uint8_t* p, ptrdiff_t stride, int rows, bool endAligned, const Rounding& r,
                            uint8_t* d) {
    const int back = endAligned ? kBack : 0;
    const __m256i shuffle = tableOf(endAligned ? kTail : kHead), ones = _mm256_set1_epi8(1);
    const uint8_t* low = p - back;
    const uint8_t* high = p + 12 - back;
    __m256i acc = _mm256_setzero_si256();
#pragma GCC unroll 8
    for (int y = 0; y < rows; ++y) {
      const __m256i v = loadLanes(low + y * stride, high + y * stride);
      acc = _mm256_add_epi16(acc, _mm256_maddubs_epi16(_mm256_shuffle_epi8(v, shuffle), ones));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), meansOf(_mm256_madd_epi16(acc, _mm256_set1_epi16(1)), r));
  }
};

// Two registers of 64-bit block sums (outputs 0,1 | 2,3 and 4,5 | 6,7) as
// eight 32-bit sums in output order.
BOX_AVX2 inline __m256i inOrder(__m256i first, __m256i second) {
  const __m256i mixed = _mm256_or_si256(first, _mm256_slli_epi64(second, 32));  // 0,4,1,5 | 2,6,3,7
  return _mm256_permutevar8x32_epi32(mixed, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
}

// Blocks five to seven wide: each 16-byte lane holds two blocks, shuffled
// into two slots of eight bytes (zero filled) whose sums of absolute values
// against zero are the block sums of that line.
template <int K>
struct WidthSad {
  static constexpr int kWidth = K, kStep = 8, kReach = 6 * K + 16, kBack = 16 - 2 * K;
  static constexpr std::array<uint8_t, 32> kHead = groupShuffle(K, 8, 0), kTail = groupShuffle(K, 8, kBack);
  BOX_AVX2 static void step(const uint8_t* p, ptrdiff_t stride, int rows, bool endAligned, const Rounding& r,
                            uint8_t* d) {
    const int back = endAligned ? kBack : 0;
    const __m256i shuffle = tableOf(endAligned ? kTail : kHead), zero = _mm256_setzero_si256();
    const uint8_t* q = p - back;
    __m256i first = zero, second = zero;
#pragma GCC unroll 8
    for (int y = 0; y < rows; ++y, q += stride) {
      first = _mm256_add_epi32(first,
                               _mm256_sad_epu8(_mm256_shuffle_epi8(loadLanes(q, q + 2 * K), shuffle), zero));
      second = _mm256_add_epi32(
          second, _mm256_sad_epu8(_mm256_shuffle_epi8(loadLanes(q + 4 * K, q + 6 * K), shuffle), zero));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), meansOf(inOrder(first, second), r));
  }
};

// Blocks eight wide: the sums of absolute values of each eight samples.
struct Width8 {
  static constexpr int kWidth = 8, kStep = 8, kReach = 64, kBack = 0;
  BOX_AVX2 static void step(const uint8_t* p, ptrdiff_t stride, int rows, bool, const Rounding& r,
                            uint8_t* d) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i first = zero, second = zero;
#pragma GCC unroll 8
    for (int y = 0; y < rows; ++y, p += stride) {
      first = _mm256_add_epi32(first, _mm256_sad_epu8(load256(p), zero));
      second = _mm256_add_epi32(second, _mm256_sad_epu8(load256(p + 32), zero));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), meansOf(inOrder(first, second), r));
  }
};

// The steps along a line; the last one overlaps the one before when the
// outputs are no whole number of steps (it writes the same values again), so
// odd window sizes need no plain code at the end of each line. The height of
// the blocks is a constant here, so the loops over their lines unroll.
template <class W, int Rows>
BOX_AVX2 int line(const uint8_t* src, ptrdiff_t stride, int width, int outCount, const Rounding& rounding,
                  uint8_t* dst) {
  constexpr int k = W::kWidth, n = W::kStep;
  if (outCount < n) return 0;
  // In registers: the stores of the means could alias what a reference reads.
  const Rounding r = rounding;
  if constexpr (W::kBack == 0) {
    // Steps that read only what they use: all of them alike.
    int x = 0;
    for (; x + n <= outCount; x += n) W::step(src + k * x, stride, Rows, true, r, dst + x);
    if (x < outCount) W::step(src + k * (outCount - n), stride, Rows, true, r, dst + outCount - n);
    return outCount;
  } else {
    int done = 0;
    for (int x = 0; done < outCount; x += n) {
      x = std::min(x, outCount - n);
      const bool endAligned = k * x >= W::kBack;
      if (!endAligned && k * x + W::kReach > width) break;
      W::step(src + k * x, stride, Rows, endAligned, r, dst + x);
      done = x + n;
    }
    return done;
  }
}

template <class W>
BOX_AVX2 int line(const uint8_t* src, ptrdiff_t stride, int rows, int width, int outCount, const Rounding& r,
                  uint8_t* dst) {
  switch (rows) {
    case 1: return line<W, 1>(src, stride, width, outCount, r, dst);
    case 2: return line<W, 2>(src, stride, width, outCount, r, dst);
    case 3: return line<W, 3>(src, stride, width, outCount, r, dst);
    case 4: return line<W, 4>(src, stride, width, outCount, r, dst);
    case 5: return line<W, 5>(src, stride, width, outCount, r, dst);
    case 6: return line<W, 6>(src, stride, width, outCount, r, dst);
    case 7: return line<W, 7>(src, stride, width, outCount, r, dst);
    case 8: return line<W, 8>(src, stride, width, outCount, r, dst);
    default: return 0;
  }
}

BOX_AVX2 int meanLineAvx2(const uint8_t* src, ptrdiff_t stride, int rows, int kx, int width, int outCount,
                          uint32_t scale, uint8_t* dst) {
  const Rounding r{_mm256_set1_epi32(int(scale)), _mm256_set1_epi32(int(BoxLineAvx2::kRoundHalf))};
  switch (kx) {
    case 1: return line<Width1>(src, stride, rows, width, outCount, r, dst);
    case 2: return line<Width2>(src, stride, rows, width, outCount, r, dst);
    case 3: return line<Width3>(src, stride, rows, width, outCount, r, dst);
    case 4: return line<Width4>(src, stride, rows, width, outCount, r, dst);
    case 5: return line<WidthSad<5>>(src, stride, rows, width, outCount, r, dst);
    case 6: return line<WidthSad<6>>(src, stride, rows, width, outCount, r, dst);
    case 7: return line<WidthSad<7>>(src, stride, rows, width, outCount, r, dst);
    case 8: return line<Width8>(src, stride, rows, width, outCount, r, dst);
    default: return 0;
  }
}

}  // namespace

bool BoxLineAvx2::available() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

int BoxLineAvx2::meanLine(const uint8_t* src, ptrdiff_t stride, int rows, int kx, int width, int outCount,
                          uint32_t scale, uint8_t* dst) {
  return meanLineAvx2(src, stride, rows, kx, width, outCount, scale, dst);
}

#else

bool BoxLineAvx2::available() { return false; }

int BoxLineAvx2::meanLine(const uint8_t*, ptrdiff_t, int, int, int, int, uint32_t, uint8_t*) { return 0; }

#endif

}  // namespace plivex
