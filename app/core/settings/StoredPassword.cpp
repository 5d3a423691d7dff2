#include "core/settings/StoredPassword.h"

#include <QByteArray>
#include <array>

#include "kelmconf/PasswordCodec.h"

namespace {
// The buffers every caller of the stored-password routines uses.
constexpr size_t kBufferBytes = 256;
}  // namespace

namespace StoredPassword {

QString encode(const QString& password) {
  const QByteArray bytes = password.toUtf8();
  if (bytes.size() > kMaxPasswordBytes || bytes.contains('\0')) return QString();
  std::array<char, kBufferBytes> out{};
  if (!blowfishEncryptHex(bytes.constData(), out.data(), out.size())) return QString();
  return QString::fromLatin1(out.data());
}

std::optional<QString> decode(const QString& stored) {
  const QByteArray hex = stored.toLatin1();
  if (hex.size() >= static_cast<qsizetype>(kBufferBytes)) return std::nullopt;
  std::array<char, kBufferBytes> out{};
  if (!blowfishDecryptHex(hex.constData(), out.data(), out.size())) return std::nullopt;
  return QString::fromUtf8(out.data());
}

}  // namespace StoredPassword
