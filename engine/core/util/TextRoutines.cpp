#include "core/util/TextRoutines.h"

#include <cstring>

#include "core/EngineVocabulary.h"

namespace {
// Results of a playback session's opening that have their own tip.
enum OpenSessionResult { kChannelInUse = 2, kFileOpenFailed = 3, kNoRight = 4, kDeviceRemoved = 5 };

bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character at p (at most `left` bytes), or
// 0. Well-formed as RFC 3629 says: no overlong forms, no surrogates, nothing
// above U+10FFFF, so a copy never passes on bytes that a UTF-8 reader would
// turn into replacement characters.
size_t validCharLength(const uint8_t* p, size_t left) {
  const uint8_t b = p[0];
  if (b < 0x80) return 1;
  size_t n = 0;
  uint8_t low = 0x80, high = 0xBF;  // range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) low = 0xA0;   // below: overlong
    if (b == 0xED) high = 0x9F;  // above: surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;   // below: overlong
    if (b == 0xF4) high = 0x8F;  // above: beyond U+10FFFF
  } else {
    return 0;
  }
  if (n > left || p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < n; ++i) {
    if (!isContinuation(p[i])) return 0;
  }
  return n;
}

const char* const kProcessCommands[] = {"qprocess::start\n", "qprocess::pause\n", "qprocess::resum\n",
                                        "qprocess::quite\n", "qprocess::restart\n"};
}  // namespace

int splitHostPort(const QString& text, QString& host, QString& port) {
  const int colon = text.indexOf(QLatin1Char(':'));
  if (text.isEmpty() || colon < 1) return -1;
  host = text.left(colon);
  port = text.mid(colon + 1);
  return 0;
}

size_t copyUtf8ToField(const char* utf8, size_t length, char* field, size_t size) {
  if (!field || size == 0) return 0;
  size_t n = 0;
  if (utf8) {
    const auto* p = reinterpret_cast<const uint8_t*>(utf8);
    const size_t limit = length < size - 1 ? length : size - 1;
    // Stop before a character that would not fit whole.
    while (n < limit && p[n] != 0) {
      size_t len = validCharLength(p + n, length - n);
      if (len == 0) len = 1;  // a stray byte is copied as it is
      if (n + len > limit) break;
      n += len;
    }
    std::memcpy(field, utf8, n);
  }
  std::memset(field + n, 0, size - n);
  return n;
}

size_t copyUtf8ToField(const QByteArray& utf8, char* field, size_t size) {
  return copyUtf8ToField(utf8.constData(), static_cast<size_t>(utf8.size()), field, size);
}

size_t copyTextToBuffer(const QString& text, char* buffer, size_t size) {
  return copyUtf8ToField(text.toUtf8(), buffer, size);
}

QByteArray fieldBytes(const char* field, size_t size) {
  if (!field) return QByteArray();
  const void* zero = std::memchr(field, 0, size);
  const size_t len = zero ? static_cast<size_t>(static_cast<const char*>(zero) - field) : size;
  return QByteArray(field, static_cast<qsizetype>(len));
}

QString fieldText(const char* field, size_t size) { return QString::fromUtf8(fieldBytes(field, size)); }

QString asciiConcat(const char* ascii, const QString& text) {
  return QString::fromLatin1(ascii ? ascii : "") + text;
}

int utf8DecodeChar(uint16_t* code, const uint8_t* bytes) {
  if (!code || !bytes) return -1;
  const uint8_t b = bytes[0];
  int count = 0;
  unsigned value = 0;
  if (b < 0x80) {
    *code = b;
    return 1;
  }
  if (b >= 0xC0 && b <= 0xDF)
    count = 2, value = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF)
    count = 3, value = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF7)
    count = 4, value = b & 0x07;
  else if (b >= 0xF8 && b <= 0xFB)
    count = 5, value = b & 0x03;
  else if (b >= 0xFC && b <= 0xFD)
    count = 6, value = b & 0x01;
  else
    return 8;
  for (int i = 1; i < count; ++i) {
    if (bytes[i] == 0) return 8;  // never read past the text's end
    value = (value << 6) | (bytes[i] & 0x3F);
  }
  *code = static_cast<uint16_t>(value);
  return count;
}

int utf8EncodeChar(uint8_t* out, uint16_t code) {
  if (!out || code == 0) return -1;
  if (code < 0x80) {
    out[0] = static_cast<uint8_t>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | (code >> 6));
    out[1] = static_cast<uint8_t>(0x80 | (code & 0x3F));
    return 2;
  }
  out[0] = static_cast<uint8_t>(0xE0 | (code >> 12));
  out[1] = static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | (code & 0x3F));
  return 3;
}

size_t utf8ToLocal(const char* utf8, char* out, size_t size) {
  if (!out || size == 0) return 0;
  size_t n = 0;
  if (utf8) {
    const auto* p = reinterpret_cast<const uint8_t*>(utf8);
    const size_t length = std::strlen(utf8);
    size_t i = 0;
    while (i < length) {
      const size_t len = validCharLength(p + i, length - i);
      if (len == 0) {
        ++i;  // cannot start a character
        continue;
      }
      if (n + len > size - 1) break;
      std::memcpy(out + n, p + i, len);
      n += len;
      i += len;
    }
  }
  out[n] = '\0';
  return n;
}

QString localToUtf8String(const char* local) { return local ? QString::fromUtf8(local) : QString(); }

QString playbackTipText(int commandCode, int result) {
  if (commandCode == BusCode::PlaybackProgress) return QStringLiteral("Tip.Playback or download error!");
  if (commandCode != BusCode::OpenSession) return QString();
  switch (result) {
    case kChannelInUse: return QStringLiteral("Tip.The channel is opened!");
    case kFileOpenFailed: return QStringLiteral("Tip.Open file failed!");
    case kNoRight: return QStringLiteral("Tip.No power!");
    case kDeviceRemoved: return QStringLiteral("Tip.The device is removed!");
    default: return QStringLiteral("Tip.Unknown error!");
  }
}

bool processCommandText(int code, QString& text) {
  if (code < 0 || code >= int(std::size(kProcessCommands))) return false;
  text = QString::fromLatin1(kProcessCommands[code]);
  return true;
}

bool processCommandCode(const QString& text, int& code) {
  for (int i = 0; i < int(std::size(kProcessCommands)); ++i) {
    if (text == QLatin1String(kProcessCommands[i])) {
      code = i;
      return true;
    }
  }
  return false;
}
