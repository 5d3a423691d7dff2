// Reading and writing the fields of a device configuration record.
//
// Records are fixed-size byte blocks laid out by the device's configuration
// library: little-endian integers at byte offsets, 8-bit texts in fields of
// a fixed width, IPv4 words in network order. Every access is bounded by the
// record's size: an offset or width that does not fit reads as 0 (or an empty
// text) and writes nothing, so a malformed table or a short record can never
// reach past the buffer.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The word with its bytes in big-endian order, read back natively: on a
// little-endian host the byte-swapped word. Applying it twice gives back the
// input. Pages use it between record IPv4 words and dotted text.
int intToBigEndian(int value);

namespace RecordBytes {

// True when [offset, offset + width) lies inside a record of size bytes.
bool fits(int size, int offset, int width);

// Little-endian integer of width 1, 2 or 4 bytes, sign-extended when
// isSigned; 0 when it does not fit.
int64_t readInt(const char* record, int size, int offset, int width, bool isSigned);
// Writes the low width bytes of value; false (nothing written) when it does
// not fit.
bool writeInt(char* record, int size, int offset, int width, int64_t value);

// How a text fills its field.
enum class TextFill {
  Terminated,  // at most width - 1 bytes, a terminator, the rest zero
  FullWidth,   // may fill the whole field without a terminator, rest zero
  // May fill the whole field; a shorter text ends in one terminator and the
  // bytes after it (the tail) are left as they were.
  FullWidthKeepingTail,
};

// The text of a field of width bytes: up to the first zero byte or the
// field's end, decoded as UTF-8; a character the field's end cuts off is
// dropped rather than shown as a replacement.
QString readText(const char* record, int size, int offset, int width);
// Writes text as UTF-8, cut on a character boundary so that it fits the
// field as fill says; false when it had to be cut (the part that fits is
// written all the same) or the field does not fit the record.
bool writeText(char* record, int size, int offset, int width, const QString& text,
               TextFill fill = TextFill::Terminated);
// The longest prefix of utf8 of at most limit bytes that ends on a
// character boundary.
QByteArray cutUtf8(const QByteArray& utf8, int limit);

// An IPv4 word stored in network order as dotted text ("192.168.0.1").
QString readIpv4(const char* record, int size, int offset);
// Parses dotted text; false when it is not four octets 0..255.
bool parseIpv4(const QString& text, uint32_t* hostOrder);
bool writeIpv4(char* record, int size, int offset, uint32_t hostOrder);

}  // namespace RecordBytes
