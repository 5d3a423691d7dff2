/*
 * Converts between raw record bytes and integers, texts and dotted addresses. Record readers and
 * writers check their range with fits first, so a bad offset gives a zero, an empty text or false
 * and touches no byte. Integers are assembled by shifts and so need no aligned offset; IPv4 words
 * pass through readInt or writeInt plus intToBigEndian. One UTF-8 helper drops a cut character on
 * reading, the other chooses the cut on writing.
 */
#include "binding/RecordBytes.h"

#include <QStringList>
#include <cstring>

int intToBigEndian(int value) {
  const auto word = uint32_t(value);
  const unsigned char bytes[4] = {static_cast<unsigned char>(word >> 24),
                                  static_cast<unsigned char>(word >> 16),
                                  static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
  int result = 0;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

namespace RecordBytes {
namespace {

// Bytes of the UTF-8 character a lead byte starts (1 for anything else).
int sequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// length less a last character that the end cuts short.
int completeUtf8Length(const char* text, int length) {
  int start = length;
  // At most three continuation bytes (10xxxxxx) before a lead byte.
  while (start > 0 && length - start < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
    --start;
  if (start == 0) return length;
  const int lead = start - 1;
  // For 61 E2 82 with length 3, lead is 1 and the character needs bytes 1 to 3; 1 + 3 > 3, so 1 is
  // returned and only 61 is kept.
  return lead + sequenceLength(static_cast<unsigned char>(text[lead])) > length ? lead : length;
}

}  // namespace

bool fits(int size, int offset, int width) {
  // The sum is taken in 64 bits, so an offset near the int limit cannot wrap round and pass.
  return offset >= 0 && width > 0 && size >= 0 && int64_t(offset) + width <= size;
}

int64_t readInt(const char* record, int size, int offset, int width, bool isSigned) {
  if (!record || (width != 1 && width != 2 && width != 4) || !fits(size, offset, width)) return 0;
  uint32_t word = 0;
  for (int i = width - 1; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(record[offset + i]);
  if (!isSigned) return int64_t(word);
  // Moves the field's top bit to bit 31 so that the signed shift back copies it down: FE FF at
  // width 2 is 0xFFFE, shifted by 16 both ways, giving -2.
  const int shift = 32 - 8 * width;
  return int64_t(int32_t(word << shift) >> shift);
}

bool writeInt(char* record, int size, int offset, int width, int64_t value) {
  if (!record || (width != 1 && width != 2 && width != 4) || !fits(size, offset, width)) return false;
  // Higher bits are dropped without a failure: 300 written at width 1 stores 44.
  const auto word = uint32_t(value);
  for (int i = 0; i < width; ++i) record[offset + i] = char((word >> (8 * i)) & 0xff);
  return true;
}

QString readText(const char* record, int size, int offset, int width) {
  if (!record || !fits(size, offset, width)) return {};
  const char* begin = record + offset;
  const void* end = std::memchr(begin, 0, size_t(width));
  int length = end ? int(static_cast<const char*>(end) - begin) : width;
  // Only a text without a terminator can have lost the end of a character to the field's edge.
  if (!end) length = completeUtf8Length(begin, length);
  return QString::fromUtf8(begin, length);
}

QByteArray cutUtf8(const QByteArray& utf8, int limit) {
  if (limit <= 0) return {};
  if (utf8.size() <= limit) return utf8;
  // utf8 is longer than limit here, so utf8[end] exists. For 61 C3 A9 cut to 2, A9 is a
  // continuation byte and C3 is not, so end stops at 1.
  int end = limit;
  // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.left(end);
}

bool writeText(char* record, int size, int offset, int width, const QString& text, TextFill fill) {
  if (!record || !fits(size, offset, width)) return false;
  const QByteArray utf8 = text.toUtf8();
  const int room = fill == TextFill::Terminated ? width - 1 : width;
  const QByteArray kept = cutUtf8(utf8, room);
  if (fill == TextFill::FullWidthKeepingTail) {
    // One terminator ends a shorter text; what the device keeps after it stays.
    if (kept.size() < width) record[offset + kept.size()] = '\0';
  } else {
    // Zeroing the whole field before the copy supplies the terminator and clears what is left of a
    // longer old text.
    std::memset(record + offset, 0, size_t(width));
  }
  std::memcpy(record + offset, kept.constData(), size_t(kept.size()));
  return kept.size() == utf8.size();
}

QString readIpv4(const char* record, int size, int offset) {
  if (!fits(size, offset, 4)) return {};
  // Bytes C0 A8 00 01 read as 0x0100A8C0; on a little-endian host the swap gives 0xC0A80001, shown
  // as 192.168.0.1.
  const auto host = uint32_t(intToBigEndian(int(readInt(record, size, offset, 4, false))));
  return QStringLiteral("%1.%2.%3.%4")
      .arg(host >> 24)
      .arg((host >> 16) & 0xff)
      .arg((host >> 8) & 0xff)
      .arg(host & 0xff);
}

// Outer blanks are ignored and octets are decimal, so 010 means 10. hostOrder may be null for a
// mere check and is left alone on failure.
bool parseIpv4(const QString& text, uint32_t* hostOrder) {
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  uint32_t word = 0;
  for (const QString& part : parts) {
    bool ok = false;
    const int octet = part.toInt(&ok);
    if (!ok || part.isEmpty() || part.size() > 3 || octet < 0 || octet > 255) return false;
    word = (word << 8) | uint32_t(octet);
  }
  if (hostOrder) *hostOrder = word;
  return true;
}

bool writeIpv4(char* record, int size, int offset, uint32_t hostOrder) {
  return writeInt(record, size, offset, 4, intToBigEndian(int(hostOrder)));
}

}  // namespace RecordBytes
