#include "core/logs/LogRecordText.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace LogRecordText {

namespace {

// The digits of text[at, at + n) as a number; -1 when one is not a digit.
template <typename Text>
int digitsAt(const Text& text, size_t at, size_t n) {
  int value = 0;
  for (size_t i = at; i < at + n; ++i) {
    const auto c = static_cast<char32_t>(text[i]);
    if (c < U'0' || c > U'9') return -1;
    value = value * 10 + int(c - U'0');
  }
  return value;
}

template <typename Text>
void readStoredTime(const Text& text, size_t size, Kelm_LogInfo& r) {
  const auto at = [&text](size_t i) { return static_cast<char32_t>(text[i]); };
  if (size < 19 || at(4) != U'-' || at(7) != U'-' || (at(10) != U'T' && at(10) != U' ') || at(13) != U':' ||
      at(16) != U':')
    return;
  const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
  const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
  // A year that is not four digits is no year (QDate takes -1 for 1 BC).
  // The static checks: a QDate of its own would go through its day number.
  if (year < 0 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second)) return;
  r.Year = year;
  r.Month = month;
  r.Day = day;
  r.Hour = hour;
  r.Minute = minute;
  r.Second = second;
}

// UTF-16 units and bytes compare as code units: a byte of a multi-byte
// character is never an ASCII digit or separator, so both forms of one
// text give the same answer.
struct Units16 {
  QStringView text;
  char16_t operator[](size_t i) const { return text[qsizetype(i)].unicode(); }
};
struct Units8 {
  std::string_view text;
  unsigned char operator[](size_t i) const { return static_cast<unsigned char>(text[i]); }
};

}  // namespace

size_t asciiPrefix(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  size_t at = 0;
  for (uint64_t word; text.size() - at >= sizeof word; at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if (word & kHighBits) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

bool isUtf8(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    at += asciiPrefix(text.substr(at));
    if (at == text.size()) break;
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length;
    char32_t point;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07;
    } else {
      return false;  // a continuation byte, an overlong lead (C0, C1) or past F4
    }
    if (text.size() - at < length) return false;
    for (size_t i = 1; i < length; ++i) {
      if ((byte(at + i) & 0xC0) != 0x80) return false;
      point = (point << 6) | (byte(at + i) & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    at += length;
  }
  return true;
}

void storedTimeInto(QStringView text, Kelm_LogInfo& record) {
  readStoredTime(Units16{text}, size_t(text.size()), record);
}

void storedTimeInto(std::string_view text, Kelm_LogInfo& record) {
  readStoredTime(Units8{text}, text.size(), record);
}

void toField(const QString& text, char* field, size_t size) {
  const QByteArray bytes = text.toUtf8();
  toField(std::string_view(bytes.constData(), size_t(bytes.size())), field, size);
}

void toField(std::string_view utf8, char* field, size_t size) {
  if (!field || size == 0) return;
  std::memset(field, 0, size);
  size_t length = std::min(utf8.size(), size - 1);
  // Step back over continuation bytes so no character is cut in half.
  if (length < utf8.size()) {
    while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(field, utf8.data(), length);
}

QString fromField(const char* field, size_t size) {
  if (!field) return QString();
  const void* end = std::memchr(field, 0, size);
  const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : size;
  return QString::fromUtf8(field, static_cast<qsizetype>(length));
}

}  // namespace LogRecordText
