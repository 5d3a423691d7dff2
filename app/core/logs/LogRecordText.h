// Text fields of a log record: fixed, zero-terminated byte fields of local
// 8-bit text (UTF-8 here). Any thread may call these.
#pragma once

#include <QString>
#include <cstddef>

namespace LogRecordText {
// Writes the text's UTF-8 form into a field of `size` bytes, cut on a
// character boundary so that the terminating zero always fits; the rest of
// the field is zero-filled.
void toField(const QString& text, char* field, size_t size);
// The text of a field: up to its first zero byte, never past the field.
QString fromField(const char* field, size_t size);
}  // namespace LogRecordText
