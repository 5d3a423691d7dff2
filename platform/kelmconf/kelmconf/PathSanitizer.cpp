#include "kelmconf/PathSanitizer.h"

#include <cstring>

namespace PathSanitizer {

bool isSafeComponent(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  if (name.toUtf8().size() > kMaxComponentBytes) return false;
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) return false;
    if (u == '/' || u == '\\') return false;
    if (c.isNonCharacter()) return false;
  }
  return true;
}

QString safeComponent(const QString& name, const QString& fallback) {
  QString out;
  out.reserve(name.size());
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    const bool bad =
        u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == '/' || u == '\\' || c.isNonCharacter();
    out += bad ? QChar(u'_') : c;
  }
  while (out.toUtf8().size() > kMaxComponentBytes) out.chop(out.back().isLowSurrogate() ? 2 : 1);
  if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String("..")) return fallback;
  return out;
}

bool isSafeComponent(const char* utf8Name) {
  if (!utf8Name) return false;
  const size_t len = std::strlen(utf8Name);
  const QString name = QString::fromUtf8(utf8Name, static_cast<qsizetype>(len));
  // Text that is not valid UTF-8 would not come back as the same bytes.
  if (name.toUtf8() != QByteArray(utf8Name, static_cast<qsizetype>(len))) return false;
  return isSafeComponent(name);
}

}  // namespace PathSanitizer
