// The device passwords of a cloud account's import arrive encrypted: Base64
// of AES-128 in ECB mode over the password padded to whole 16-byte blocks
// (n bytes of value n). The key is the first 16 bytes of SHA-1 of SHA-1 of a
// key phrase that the service and the engine share; the phrase is a setting
// ([Cloud] PasswordKeyPhrase of config.ini), never a text of the code.
//
// The answer is untrusted: anything but Base64 of at most kMaxBase64 bytes
// that decodes to a non-zero multiple of 16 bytes with a correct padding
// gives no password (decrypt returns false), and nothing of the text or the
// key is logged. Pure functions; any thread.
#pragma once

#include <QByteArray>
#include <array>

class CloudPasswordCipher {
 public:
  static constexpr int kMaxBase64 = 128;
  static constexpr int kBlock = 16;
  using Key = std::array<unsigned char, 16>;

  static Key deriveKey(const QByteArray& keyPhrase);
  // The plain password; false (out empty) for a malformed text.
  static bool decrypt(const QByteArray& base64, const Key& key, QByteArray* out);
  // The inverse, for tests and tools: Base64 of the padded, encrypted text.
  static QByteArray encrypt(const QByteArray& plain, const Key& key);
};
