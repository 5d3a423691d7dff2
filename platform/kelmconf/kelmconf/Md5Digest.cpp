#include "kelmconf/Md5Digest.h"

#include <mbedtls/md5.h>

#include <cstdio>
#include <cstring>

static_assert(sizeof(mbedtls_md5_context) <= sizeof(Md5Context::opaque), "Md5Context too small");
static_assert(alignof(mbedtls_md5_context) <= alignof(Md5Context), "Md5Context under-aligned");

namespace {
mbedtls_md5_context* raw(Md5Context* ctx) { return reinterpret_cast<mbedtls_md5_context*>(ctx->opaque); }

constexpr char kHashAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr unsigned kHashAlphabetSize = 62;
}  // namespace

void md5Init(Md5Context* ctx) {
  mbedtls_md5_init(raw(ctx));
  mbedtls_md5_starts_ret(raw(ctx));
}

void md5Update(Md5Context* ctx, const void* data, size_t size) {
  mbedtls_md5_update_ret(raw(ctx), static_cast<const unsigned char*>(data), size);
}

void md5Final(Md5Context* ctx, uint8_t digest[kMd5DigestSize]) {
  mbedtls_md5_finish_ret(raw(ctx), digest);
  mbedtls_md5_free(raw(ctx));  // zeroises the context
}

void md5Digest(uint8_t digest[kMd5DigestSize], const void* data, size_t size) {
  Md5Context ctx;
  md5Init(&ctx);
  md5Update(&ctx, data, size);
  md5Final(&ctx, digest);
}

bool md5Hex(char* out, const char* text, int mode) {
  if (!out || !text || mode < Md5HexMiddleLower || mode > Md5HexFullUpper) return false;
  uint8_t d[kMd5DigestSize];
  md5Digest(d, text, std::strlen(text));
  const bool upper = mode == Md5HexMiddleUpper || mode == Md5HexFullUpper;
  const bool full = mode == Md5HexFullLower || mode == Md5HexFullUpper;
  const int first = full ? 0 : 4;
  const int last = full ? 16 : 12;
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char* p = out;
  for (int i = first; i < last; ++i) {
    *p++ = digits[d[i] >> 4];
    *p++ = digits[d[i] & 0x0F];
  }
  *p = '\0';
  return true;
}

void devicePasswordHash(char out[kDevicePasswordHashSize], const char* text) {
  uint8_t d[kMd5DigestSize];
  md5Digest(d, text ? text : "", text ? std::strlen(text) : 0);
  for (size_t i = 0; i < kDevicePasswordHashSize; ++i) {
    const unsigned v = (unsigned(d[2 * i]) + unsigned(d[2 * i + 1])) % kHashAlphabetSize;
    out[i] = kHashAlphabet[v];
  }
}

char* passwordHashDigits(char* out, int count, const char* text) {
  if (!out || !text) return nullptr;
  char h[kDevicePasswordHashSize + 1] = {};
  devicePasswordHash(h, text);
  int written = 0;
  while (written < count) {
    for (size_t i = 0; i < kDevicePasswordHashSize && written < count; ++i) {
      if (h[i] >= '0' && h[i] <= '9') out[written++] = h[i];
    }
    if (written < count) {
      char next[kDevicePasswordHashSize + 1] = {};
      devicePasswordHash(next, h);
      std::memcpy(h, next, sizeof(h));
    }
  }
  return out;
}
