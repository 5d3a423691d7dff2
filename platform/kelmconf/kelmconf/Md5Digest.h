// MD5 (RFC 1321) and the two text forms the system derives from it: a
// hexadecimal form and the devices' eight-character password hash.
// Pure functions on caller buffers; safe on any number of threads.
#pragma once

#include <cstddef>
#include <cstdint>

struct Md5Context {
  // Opaque storage for the library context; large enough and aligned for it
  // (checked in Md5Digest.cpp).
  alignas(8) unsigned char opaque[128];
};

constexpr size_t kMd5DigestSize = 16;
constexpr size_t kDevicePasswordHashSize = 8;

void md5Init(Md5Context* ctx);
void md5Update(Md5Context* ctx, const void* data, size_t size);
// Writes the digest and wipes the context.
void md5Final(Md5Context* ctx, uint8_t digest[kMd5DigestSize]);
void md5Digest(uint8_t digest[kMd5DigestSize], const void* data, size_t size);

// Modes of md5Hex.
enum Md5HexMode {
  Md5HexMiddleLower = 0,  // digest bytes 4..11, 16 lower-case digits
  Md5HexMiddleUpper = 1,  // digest bytes 4..11, 16 upper-case digits
  Md5HexFullLower = 2,    // all 16 bytes, 32 lower-case digits
  Md5HexFullUpper = 3,    // all 16 bytes, 32 upper-case digits
};

// Writes the zero-terminated hex form of the MD5 of the text (up to its zero).
// The buffer needs 17 bytes for modes 0-1 and 33 for modes 2-3. Any other mode
// leaves the output untouched and returns false.
bool md5Hex(char* out, const char* text, int mode);

// Writes exactly 8 characters (no terminator) from the alphabet 0-9A-Za-z:
// character i is (d[2i] + d[2i+1]) mod 62 of the text's MD5.
void devicePasswordHash(char out[kDevicePasswordHashSize], const char* text);

// Writes `count` decimal digits taken from repeated device password hashes of
// the text (no terminator). Returns out, or null for a null out or text.
char* passwordHashDigits(char* out, int count, const char* text);
