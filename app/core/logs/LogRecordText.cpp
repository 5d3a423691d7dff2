#include "core/logs/LogRecordText.h"

#include <QByteArray>
#include <cstring>

namespace LogRecordText {

void toField(const QString& text, char* field, size_t size) {
  if (!field || size == 0) return;
  std::memset(field, 0, size);
  const QByteArray bytes = text.toUtf8();
  size_t length = std::min<size_t>(static_cast<size_t>(bytes.size()), size - 1);
  // Step back over continuation bytes so no character is cut in half.
  if (length < static_cast<size_t>(bytes.size())) {
    while (length > 0 && (static_cast<unsigned char>(bytes[static_cast<qsizetype>(length)]) & 0xC0) == 0x80)
      --length;
  }
  std::memcpy(field, bytes.constData(), length);
}

QString fromField(const char* field, size_t size) {
  if (!field) return QString();
  const void* end = std::memchr(field, 0, size);
  const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : size;
  return QString::fromUtf8(field, static_cast<qsizetype>(length));
}

}  // namespace LogRecordText
