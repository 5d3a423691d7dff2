// Text fields of a log record: fixed, zero-terminated byte fields of local
// 8-bit text (UTF-8 here). Any thread may call these.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>

#include "KelmRecords.h"

namespace LogRecordText {
// Writes the text's UTF-8 form into a field of `size` bytes, cut on a
// character boundary so that the terminating zero always fits; the rest of
// the field is zero-filled.
void toField(const QString& text, char* field, size_t size);
// The same for text that is already well-formed UTF-8 (isUtf8).
void toField(std::string_view utf8, char* field, size_t size);
// The text of a field: up to its first zero byte, never past the field.
QString fromField(const char* field, size_t size);
// How many bytes at the start of the text are ASCII, and whether all are:
// ASCII text needs no conversion on its way from the file to an export.
size_t asciiPrefix(std::string_view text);
inline bool isAscii(std::string_view text) { return asciiPrefix(text) == text.size(); }
// Whether the bytes are well-formed UTF-8 (no overlong form, surrogate,
// code point past U+10FFFF or cut character): text that QString takes in
// and gives back byte for byte, so it needs no trip through a QString.
bool isUtf8(std::string_view text);
// A stored local time ("yyyy-MM-ddThh:mm:ss", possibly with fractions) into
// the record's date and time fields, read as written: a local QDateTime
// would ask the time zone for every row of a million-row export. A time
// that is not a valid date and time leaves the fields as they were. The
// text may be UTF-16 or the file's own UTF-8 bytes.
void storedTimeInto(QStringView text, Kelm_LogInfo& record);
void storedTimeInto(std::string_view text, Kelm_LogInfo& record);
}  // namespace LogRecordText
