// The box filter's inner loop written with AVX2 for every block width
// BoxShrinker uses (1 to 8 samples), so its speed does not hang on what the
// compiler's auto-vectoriser makes of plain loops at one optimisation level
// or another: each source sample is loaded once, the lines of a block are
// summed in registers and only the means are stored.
//
// Any thread; no state.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plivex {

class BoxLineAvx2 {
 public:
  // The rounding of the means: mean = (sum * scale + kRoundHalf) >> kRoundShift,
  // where scale is 2^kRoundShift / block area (BoxShrinker's plain code does
  // the same, so both give the very same bytes).
  static constexpr int kRoundShift = 23;
  static constexpr uint32_t kRoundHalf = 1u << (kRoundShift - 1);

  // True where the CPU runs AVX2.
  static bool available();

  // One output line: the means of blocks kx samples wide and `rows` lines
  // high, outputs [0, outCount) of the line starting at `src`. No sample at
  // or past `width` of a line is read (rows of the last line of a picture end
  // there). Returns how many outputs from 0 on it wrote; the caller's plain
  // code does the rest (a line too short for one vector step). kx 1..8,
  // rows 1..8; only where available().
  static int meanLine(const uint8_t* src, ptrdiff_t stride, int rows, int kx, int width, int outCount,
                      uint32_t scale, uint8_t* dst);
};

}  // namespace plivex
