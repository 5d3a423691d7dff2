// G.711 encoders: one code byte per 16-bit PCM sample, for the talk uplink
// and the program's recorded alarm voice alike.
//
// A-law: the code of the magnitude's top 12 bits (|s| >> 4) with the usual
// even-bit inversion; the sign bit is set for s >= 0 and cleared for s < 0,
// so s and -s always differ in bit 7 only. -32768 counts as -32767.
// mu-law: bias 132, clip at 32635; the sign is bit 7 cleared for s < 0.
// -32768 counts as -32767.
//
// Block forms read little-endian samples from bytes (no alignment needed),
// write length / 2 codes (a trailing odd byte is ignored), set *outLength to
// length / 2 and return 1. Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelmbase {

uint8_t encodeAlaw(int16_t sample);
uint8_t encodeUlaw(int16_t sample);

int encodeAlawBlock(const uint8_t* samples, uint8_t* out, size_t length, size_t* outLength);
int encodeUlawBlock(const uint8_t* samples, uint8_t* out, size_t length, size_t* outLength);

}  // namespace kelmbase
