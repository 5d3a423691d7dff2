#include "api/CloudPasswordCipher.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/sha1.h>

#include <cstring>

namespace {
constexpr int kSha1Size = 20;
constexpr unsigned kAesKeyBits = 128;

bool ecb(const CloudPasswordCipher::Key& key, int mode, const unsigned char* in, unsigned char* out,
         size_t n) {
  mbedtls_aes_context ctx;
  mbedtls_aes_init(&ctx);
  const int set = mode == MBEDTLS_AES_DECRYPT ? mbedtls_aes_setkey_dec(&ctx, key.data(), kAesKeyBits)
                                              : mbedtls_aes_setkey_enc(&ctx, key.data(), kAesKeyBits);
  bool ok = set == 0;
  for (size_t at = 0; ok && at < n; at += CloudPasswordCipher::kBlock)
    ok = mbedtls_aes_crypt_ecb(&ctx, mode, in + at, out + at) == 0;
  mbedtls_aes_free(&ctx);
  return ok;
}
}  // namespace

CloudPasswordCipher::Key CloudPasswordCipher::deriveKey(const QByteArray& keyPhrase) {
  unsigned char first[kSha1Size];
  unsigned char second[kSha1Size];
  mbedtls_sha1_ret(reinterpret_cast<const unsigned char*>(keyPhrase.constData()), size_t(keyPhrase.size()),
                   first);
  mbedtls_sha1_ret(first, sizeof first, second);
  Key key;
  std::memcpy(key.data(), second, key.size());
  return key;
}

bool CloudPasswordCipher::decrypt(const QByteArray& base64, const Key& key, QByteArray* out) {
  out->clear();
  if (base64.isEmpty() || base64.size() > kMaxBase64) return false;
  unsigned char cipher[kMaxBase64];
  size_t n = 0;
  if (mbedtls_base64_decode(cipher, sizeof cipher, &n,
                            reinterpret_cast<const unsigned char*>(base64.constData()),
                            size_t(base64.size())) != 0)
    return false;
  if (n == 0 || n % kBlock != 0) return false;
  unsigned char plain[kMaxBase64];
  if (!ecb(key, MBEDTLS_AES_DECRYPT, cipher, plain, n)) return false;
  const unsigned pad = plain[n - 1];
  if (pad == 0 || pad > unsigned(kBlock) || pad > n) return false;
  for (size_t i = n - pad; i < n; ++i)
    if (plain[i] != pad) return false;
  *out = QByteArray(reinterpret_cast<const char*>(plain), int(n - pad));
  // A password ends at its first zero byte, as a fixed text field would.
  const int zero = out->indexOf('\0');
  if (zero >= 0) out->truncate(zero);
  std::memset(plain, 0, sizeof plain);
  return true;
}

QByteArray CloudPasswordCipher::encrypt(const QByteArray& plain, const Key& key) {
  const int pad = kBlock - plain.size() % kBlock;
  QByteArray padded = plain + QByteArray(pad, char(pad));
  QByteArray cipher(padded.size(), '\0');
  if (!ecb(key, MBEDTLS_AES_ENCRYPT, reinterpret_cast<const unsigned char*>(padded.constData()),
           reinterpret_cast<unsigned char*>(cipher.data()), size_t(padded.size())))
    return {};
  return cipher.toBase64();
}
