#include "kelmconf/PasswordCodec.h"

#include <cstring>

#include "kelmconf/BlowfishCipher.h"
#include "kelmconf/SecuritySettings.h"

namespace {
bool isUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool writeText(const QByteArray& text, char* out, size_t outSize) {
  if (!out || static_cast<size_t>(text.size()) + 1 > outSize) return false;
  std::memcpy(out, text.constData(), static_cast<size_t>(text.size()));
  out[text.size()] = '\0';
  return true;
}

bool encodeInto(const char* text, char* out, size_t outSize, const PasswordKey& key) {
  if (!text) return false;
  return writeText(encodePasswordHex(QByteArray(text), key), out, outSize);
}

bool decodeInto(const char* hex, char* out, size_t outSize, const PasswordKey& key) {
  if (!hex) return false;
  const auto password = decodePasswordHex(QByteArray(hex), key);
  return password && writeText(*password, out, outSize);
}
}  // namespace

QByteArray encodePasswordHex(const QByteArray& password, const PasswordKey& key) {
  const size_t length = static_cast<size_t>(password.size());
  const size_t padded = (length / BlowfishCipher::kBlockSize + 1) * BlowfishCipher::kBlockSize;
  QByteArray plain(static_cast<qsizetype>(padded), '\0');
  std::memcpy(plain.data(), password.constData(), length);
  QByteArray cipher(static_cast<qsizetype>(padded), '\0');
  BlowfishCipher bf(key.data(), key.size());
  if (!bf.encrypt(reinterpret_cast<const uint8_t*>(plain.constData()),
                  reinterpret_cast<uint8_t*>(cipher.data()), padded, BlowfishCipher::ECB)) {
    return QByteArray();
  }
  plain.fill('\0');
  return cipher.toHex().toUpper();
}

std::optional<QByteArray> decodePasswordHex(const QByteArray& hex, const PasswordKey& key) {
  if (hex.size() % 2 != 0) return std::nullopt;
  for (char c : hex) {
    if (!isUpperHex(c)) return std::nullopt;
  }
  const QByteArray cipher = QByteArray::fromHex(hex);
  if (cipher.size() % static_cast<qsizetype>(BlowfishCipher::kBlockSize) != 0) return std::nullopt;
  if (cipher.isEmpty()) return QByteArray();
  QByteArray plain(cipher.size(), '\0');
  BlowfishCipher bf(key.data(), key.size());
  if (!bf.decrypt(reinterpret_cast<const uint8_t*>(cipher.constData()),
                  reinterpret_cast<uint8_t*>(plain.data()), static_cast<size_t>(cipher.size()),
                  BlowfishCipher::ECB)) {
    return std::nullopt;
  }
  const qsizetype zero = plain.indexOf('\0');
  if (zero >= 0) plain.truncate(zero);
  return plain;
}

bool encryptPasswordHex(const char* text, char* out, size_t outSize, bool deviceKey) {
  const PasswordKeys keys = SecuritySettings::keys();
  return encodeInto(text, out, outSize, deviceKey ? keys.device : keys.alternate);
}

bool decryptPasswordHex(const char* hex, char* out, size_t outSize, bool deviceKey) {
  const PasswordKeys keys = SecuritySettings::keys();
  return decodeInto(hex, out, outSize, deviceKey ? keys.device : keys.alternate);
}

bool blowfishEncryptHex(const char* text, char* out, size_t outSize) {
  return encodeInto(text, out, outSize, SecuritySettings::keys().user);
}

bool blowfishDecryptHex(const char* hex, char* out, size_t outSize) {
  return decodeInto(hex, out, outSize, SecuritySettings::keys().user);
}
