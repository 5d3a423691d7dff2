#include "kelmconf/BlowfishCipher.h"

#include <mbedtls/blowfish.h>

#include <cstring>

struct BlowfishCipher::Context {
  mbedtls_blowfish_context ctx;
  Context() { mbedtls_blowfish_init(&ctx); }
  ~Context() { mbedtls_blowfish_free(&ctx); }
};

BlowfishCipher::BlowfishCipher(const uint8_t* key, size_t keyLength, const uint8_t initialChain[kBlockSize])
    : m_ctx(std::make_unique<Context>()) {
  if (initialChain) std::memcpy(m_initialChain, initialChain, kBlockSize);
  if (!key || keyLength < kMinKeyLength) return;
  if (keyLength > kMaxKeyLength) keyLength = kMaxKeyLength;
  m_valid = mbedtls_blowfish_setkey(&m_ctx->ctx, key, static_cast<unsigned>(keyLength * 8)) == 0;
}

BlowfishCipher::~BlowfishCipher() = default;

bool BlowfishCipher::encrypt(const uint8_t* in, uint8_t* out, size_t size, int mode) {
  return transform(true, in, out, size, mode);
}

bool BlowfishCipher::decrypt(const uint8_t* in, uint8_t* out, size_t size, int mode) {
  return transform(false, in, out, size, mode);
}

bool BlowfishCipher::transform(bool encrypting, const uint8_t* in, uint8_t* out, size_t size, int mode) {
  if (!m_valid || (size >= kBlockSize && (!in || !out))) return false;
  const size_t whole = size - size % kBlockSize;
  const int op = encrypting ? MBEDTLS_BLOWFISH_ENCRYPT : MBEDTLS_BLOWFISH_DECRYPT;
  uint8_t chain[kBlockSize];
  std::memcpy(chain, m_initialChain, kBlockSize);
  switch (mode) {
    case ECB:
      for (size_t i = 0; i < whole; i += kBlockSize) {
        if (mbedtls_blowfish_crypt_ecb(&m_ctx->ctx, op, in + i, out + i) != 0) return false;
      }
      return true;
    case CBC: return whole == 0 || mbedtls_blowfish_crypt_cbc(&m_ctx->ctx, op, whole, chain, in, out) == 0;
    case CFB: {
      size_t offset = 0;
      return whole == 0 || mbedtls_blowfish_crypt_cfb64(&m_ctx->ctx, op, whole, &offset, chain, in, out) == 0;
    }
    default: return false;
  }
}
