#include "kelmbase/G711Encoder.h"

#include <array>

namespace kelmbase {

namespace {

// A-law: codes of the positive magnitudes, indexed by |s| >> 4.
constexpr int kAlawEntries = 2048;
// Bit 7 of a code: the sign (set for positive A-law and mu-law codes).
constexpr uint8_t kSignBit = 0x80;
// A-law inverts the even bits of every code.
constexpr uint8_t kAlawEvenBits = 0x55;
// mu-law: bias added to the magnitude, and the largest magnitude coded.
constexpr int kUlawBias = 132;
constexpr int kUlawClip = 32635;
// mu-law: magnitudes below this are silence; the table starts here, one entry
// per 8 magnitudes (the bias is a multiple of 8, so a whole step shares a code).
constexpr int kUlawSmallest = 4;
constexpr int kUlawEntries = 4096;
constexpr uint8_t kUlawSilence = 0xFF;

// The positive A-law code of a 12-bit magnitude q (0..2047): segment 0 and 1
// step by 1, each further segment doubles the step.
constexpr uint8_t alawCode(int q) {
  int segment = 0;
  for (int top = 16; q >= top && segment < 7; top <<= 1) ++segment;
  const int mantissa = segment < 2 ? (q & 0x0F) : ((q >> (segment - 1)) & 0x0F);
  return uint8_t((kSignBit | (segment << 4) | mantissa) ^ kAlawEvenBits);
}

// The positive mu-law code of a magnitude m (>= 0), standard form.
constexpr uint8_t ulawCode(int m) {
  if (m > kUlawClip) m = kUlawClip;
  const int biased = m + kUlawBias;
  int exponent = 0;
  for (int v = biased >> 8; v > 0 && exponent < 7; v >>= 1) ++exponent;
  const int mantissa = (biased >> (exponent + 3)) & 0x0F;
  return uint8_t(~((exponent << 4) | mantissa));
}

constexpr std::array<uint8_t, kAlawEntries> makeAlawTable() {
  std::array<uint8_t, kAlawEntries> t{};
  for (int q = 0; q < kAlawEntries; ++q) t[size_t(q)] = alawCode(q);
  return t;
}

constexpr std::array<uint8_t, kUlawEntries> makeUlawTable() {
  std::array<uint8_t, kUlawEntries> t{};
  for (int i = 0; i < kUlawEntries; ++i) t[size_t(i)] = ulawCode((i << 3) + kUlawSmallest);
  return t;
}

constexpr std::array<uint8_t, kAlawEntries> kAlawTable = makeAlawTable();
constexpr std::array<uint8_t, kUlawEntries> kUlawTable = makeUlawTable();

// |s|, with -32768 counted as -32767.
int magnitude(int16_t s) { return s < 0 ? (s == INT16_MIN ? 32767 : -int(s)) : int(s); }

int16_t sampleAt(const uint8_t* bytes, size_t index) {
  return int16_t(uint16_t(bytes[2 * index]) | uint16_t(bytes[2 * index + 1]) << 8);
}

template <typename Encode>
int encodeBlock(const uint8_t* samples, uint8_t* out, size_t length, size_t* outLength, Encode encode) {
  const size_t count = length / 2;
  for (size_t i = 0; i < count; ++i) out[i] = encode(sampleAt(samples, i));
  if (outLength) *outLength = count;
  return 1;
}

}  // namespace

uint8_t encodeAlaw(int16_t sample) {
  const uint8_t code = kAlawTable[size_t(magnitude(sample) >> 4)];
  return sample < 0 ? uint8_t(code & ~kSignBit) : code;
}

uint8_t encodeUlaw(int16_t sample) {
  const int m = magnitude(sample);
  const uint8_t code = m < kUlawSmallest ? kUlawSilence : kUlawTable[size_t((m - kUlawSmallest) >> 3)];
  return sample < 0 ? uint8_t(code & ~kSignBit) : code;
}

int encodeAlawBlock(const uint8_t* samples, uint8_t* out, size_t length, size_t* outLength) {
  return encodeBlock(samples, out, length, outLength, encodeAlaw);
}

int encodeUlawBlock(const uint8_t* samples, uint8_t* out, size_t length, size_t* outLength) {
  return encodeBlock(samples, out, length, outLength, encodeUlaw);
}

}  // namespace kelmbase
