// The encode bit-rate tables: bit rate in Kb/s by resolution index (0-31) and
// quality (1-6) in four variants, the rule that chooses a variant, and the
// rule that scales a table value to a stream's frame rate. The library's
// bit-rate evaluation and the program's encode pages use the same values.
#pragma once

#include <cstdint>

namespace tessel {

constexpr int kBitRateResolutions = 32;
constexpr int kBitRateQualities = 6;
// Codec index of H.265, which has a table of its own.
constexpr int32_t kCodecH265 = 8;

enum class BitRateTable { Standard = 1, Reduced = 2, Limited = 3, H265 = 4 };

// Table 2 when the record's first selection byte is set, else table 3 when the
// second is, else the H.265 table for H.265, else table 1.
BitRateTable chooseBitRateTable(bool select1, bool select2, int32_t compression);

// The cell of a table; 0 means no value (also for indexes out of range).
int32_t bitRateCell(BitRateTable table, int32_t resolution, int32_t quality);

// A table value scaled from the full frame rate to frameRate, for an I-frame
// interval g: value x (g x frameRate + 9) / (g x fullFrameRate + 9), the
// division truncating. 0 when the divisor is not positive; never negative.
int32_t scaledBitRate(int32_t value, int32_t frameRate, int32_t iFrameInterval, int32_t fullFrameRate);

}  // namespace tessel
