#include "Ipv6Text.h"

#include <cstdio>
#include <cstring>

#include "FacadeLog.h"

namespace {

// Longest expanded address the parser reads: eight groups of four digits and
// seven colons.
constexpr int kMaxExpanded = 39;
// Digits of one group between two colons.
constexpr int kMaxGroupDigits = 4;
constexpr int kGroups = 8;
// Colons of a full address; "::" stands for the groups its colons leave out.
constexpr int kFullColons = kGroups - 1;

bool refuse(const char* pattern, const QByteArray& text) {
  qCInfo(lcFacade).noquote() << QString::fromLatin1(pattern).replace("%s", QString::fromLocal8Bit(text));
  return false;
}

bool isHexOrColon(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':';
}

int hexValue(char c) {
  const char* digits = "0123456789abcdef";
  const char* at = c ? std::strchr(digits, c) : nullptr;
  return at ? int(at - digits) : -1;
}

}  // namespace

bool Ipv6Text::parse(const QByteArray& text, Bytes& out) {
  const int n = text.size();
  const char* invalid = "Invalid ipv6 addr[%s]!";
  if (n < 2 || n > kMaxExpanded) return refuse(invalid, text);
  if (text[0] == ':' && text[1] != ':') return refuse(invalid, text);
  if (text[n - 1] == ':' && text[n - 2] != ':') return refuse(invalid, text);
  for (char c : text) {
    if (!isHexOrColon(c)) return refuse(invalid, text);
  }

  int doubleColonAt = -1;
  int sinceColon = 0;
  for (int i = 0; i < n; ++i) {
    if (text[i] == ':') {
      sinceColon = 0;
      if (i + 1 < n && text[i + 1] == ':') {
        if (doubleColonAt >= 0) return refuse("Invalid ipv6 addr[%s],:: appears once!", text);
        doubleColonAt = i;
      }
    } else if (++sinceColon > kMaxGroupDigits) {
      return refuse("Invalid ipv6 addr[%s], every 2Bytes not more than 4 chars!", text);
    }
  }

  const char* format = "Invalid ipv6 addr [%s] format!";
  QByteArray expanded = text;
  if (doubleColonAt >= 0) {
    // "::" stands for the zero groups the others leave out, at least one;
    // at the start or the end it has no group on that side.
    const QByteArray before = text.left(doubleColonAt);
    const QByteArray after = text.mid(doubleColonAt + 2);
    const int present = (before.isEmpty() ? 0 : int(before.count(':')) + 1) +
                        (after.isEmpty() ? 0 : int(after.count(':')) + 1);
    const int missing = kGroups - present;
    if (missing < 1) return refuse(format, text);
    QByteArrayList parts;
    if (!before.isEmpty()) parts << before;
    for (int i = 0; i < missing; ++i) parts << QByteArray("0");
    if (!after.isEmpty()) parts << after;
    expanded = parts.join(':');
  }
  if (expanded.size() > kMaxExpanded || expanded.count(':') != kFullColons) return refuse(format, text);
  // Every group holds one to four digits: no empty group between two colons.
  if (expanded.startsWith(':') || expanded.endsWith(':') || expanded.contains("::"))
    return refuse(format, text);

  unsigned groups[kGroups] = {};
  const int read =
      std::sscanf(expanded.constData(), "%4x:%4x:%4x:%4x:%4x:%4x:%4x:%4x", &groups[0], &groups[1], &groups[2],
                  &groups[3], &groups[4], &groups[5], &groups[6], &groups[7]);
  if (read != kGroups) return refuse(format, text);
  for (int g = 0; g < kGroups; ++g) {
    out[2 * g] = uint8_t(groups[g] >> 8);
    out[2 * g + 1] = uint8_t(groups[g] & 0xff);
  }
  return true;
}

int Ipv6Text::toHex(char* buffer, size_t bufferSize, const QByteArray& text) {
  Bytes bytes{};
  if (!buffer || bufferSize < kHexBufferSize || !parse(text, bytes)) return 0;
  for (size_t i = 0; i < bytes.size(); ++i) std::snprintf(buffer + 2 * i, 3, "%02x", bytes[i]);
  buffer[kHexBufferSize - 1] = '\0';
  return 1;
}

int Ipv6Text::commonPrefixBits(const QByteArray& a, const QByteArray& b) {
  const int n = std::min(a.size(), b.size());
  for (int i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const int x = hexValue(a[i]);
    const int y = hexValue(b[i]);
    int equal = 0;
    if (x >= 0 && y >= 0) {
      for (int bit = 8; bit > 0 && (x & bit) == (y & bit); bit >>= 1) ++equal;
    }
    return 4 * i + equal;
  }
  return 4 * n;
}
