// The Blowfish block cipher (16 rounds, 8-byte blocks, big-endian halves) with
// ECB, CBC and 64-bit CFB modes. Every call starts from the chaining block
// given at construction. One object belongs to one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class BlowfishCipher {
 public:
  enum Mode { ECB = 0, CBC = 1, CFB = 2 };
  static constexpr size_t kBlockSize = 8;
  static constexpr size_t kMaxKeyLength = 56;
  static constexpr size_t kMinKeyLength = 4;

  // Keys longer than 56 bytes are cut to 56; keys shorter than 4 bytes give
  // an invalid cipher (isValid() false).
  BlowfishCipher(const uint8_t* key, size_t keyLength, const uint8_t initialChain[kBlockSize] = nullptr);
  ~BlowfishCipher();
  BlowfishCipher(const BlowfishCipher&) = delete;
  BlowfishCipher& operator=(const BlowfishCipher&) = delete;

  bool isValid() const { return m_valid; }

  // Transform whole 8-byte blocks of `size` (rounded down to a multiple of
  // 8); trailing bytes are neither read nor written. False for a bad mode or
  // an invalid cipher.
  bool encrypt(const uint8_t* in, uint8_t* out, size_t size, int mode);
  bool decrypt(const uint8_t* in, uint8_t* out, size_t size, int mode);
  bool encryptInPlace(uint8_t* buffer, size_t size, int mode) { return encrypt(buffer, buffer, size, mode); }
  bool decryptInPlace(uint8_t* buffer, size_t size, int mode) { return decrypt(buffer, buffer, size, mode); }

 private:
  bool transform(bool encrypting, const uint8_t* in, uint8_t* out, size_t size, int mode);

  struct Context;
  std::unique_ptr<Context> m_ctx;
  uint8_t m_initialChain[kBlockSize] = {};
  bool m_valid = false;
};
