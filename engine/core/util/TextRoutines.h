// Text splitters, bounded copies into fixed record fields, UTF-8 character
// routines and two tables of fixed texts. Local 8-bit text is UTF-8 on this
// platform. Any thread may call them.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Splits "host:port" at the first ":". 0 on success; -1 when the text is
// empty or has no ":" after its first character.
int splitHostPort(const QString& text, QString& host, QString& port);

// Copies UTF-8 bytes into a fixed field of `size` bytes: cut on a character
// boundary so that the terminating zero always fits; the rest of the field is
// zero-filled. Returns the number of bytes copied (without the zero).
size_t copyUtf8ToField(const char* utf8, size_t length, char* field, size_t size);
size_t copyUtf8ToField(const QByteArray& utf8, char* field, size_t size);
// The same for a QString (its UTF-8 form).
size_t copyTextToBuffer(const QString& text, char* buffer, size_t size);
// The text of a fixed field: up to its first zero, at most size bytes.
QByteArray fieldBytes(const char* field, size_t size);
QString fieldText(const char* field, size_t size);

QString asciiConcat(const char* ascii, const QString& text);

// Decodes one UTF-8 character into a 16-bit code: the byte count (1-6), 8 for
// a byte that cannot start a character, -1 for a null pointer.
int utf8DecodeChar(uint16_t* code, const uint8_t* bytes);
// Encodes a 16-bit code as 1-3 UTF-8 bytes; -1 (nothing written) for code 0.
int utf8EncodeChar(uint8_t* out, uint16_t code);

// Local 8-bit text is UTF-8 here: copies the text's whole well-formed
// characters, skipping every byte that does not start one (so the output is
// always well-formed UTF-8), zero-terminated within size.
// Returns the bytes written.
size_t utf8ToLocal(const char* utf8, char* out, size_t size);
QString localToUtf8String(const char* local);

// Tip key for a playback or download that ended with an error (command code
// and result words of the engine message); empty for other codes.
QString playbackTipText(int commandCode, int result);

// Commands of the record-plan service hand-over: 0 start, 1 pause,
// 2 resume, 3 quit, 4 restart. The texts end in a line feed. Each returns
// false and leaves its output alone for an unknown code or text.
bool processCommandText(int code, QString& text);
bool processCommandCode(const QString& text, int& code);
