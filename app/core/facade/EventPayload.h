// Copies of what an engine event points to. The engine's payload pointer is
// valid only during its callback, so everything the facade emits is copied
// here first: records whole (a null pointer gives an all-zero record), texts
// bounded and cut to whole characters, byte blocks by their stated size and
// refused above a limit. Nothing here keeps a pointer.
// Threads: reentrant; engine threads call it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace EventPayload {

// Longest text an event carries (paths, names, messages); a longer text is
// cut, so a missing terminator never runs the copy away.
constexpr size_t kMaxText = 4096;

// A record at address (all zero when address is 0).
template <typename T>
T record(intptr_t address) {
  static_assert(std::is_trivially_copyable_v<T>, "records are copied bytewise");
  T value;
  std::memset(&value, 0, sizeof value);
  if (address != 0) std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
  return value;
}

// The zero-terminated local 8-bit text at address, read at most max bytes
// (empty for 0).
QString text(intptr_t address, size_t max = kMaxText);
// The text bytes at address, at most max - 1 of them (a fixed buffer of max
// bytes with its terminator), cut on a UTF-8 character boundary.
QByteArray boundedBytes(intptr_t address, size_t max);
// size bytes at address; empty for 0, a size below 1 or above limit.
QByteArray bytes(intptr_t address, int64_t size, int64_t limit);

// A fixed text field of a record, read only within the field.
template <size_t N>
QString field(const char (&f)[N]) {
  return QString::fromLocal8Bit(f, qsizetype(strnlen(f, N)));
}

// Copies text into a fixed field of N bytes: cut on a UTF-8 character
// boundary to at most min(limit, N - 1) bytes and zero-terminated.
void copyText(char* field, size_t n, const QByteArray& text, size_t limit = SIZE_MAX);
template <size_t N>
void copyText(char (&f)[N], const QByteArray& text, size_t limit = SIZE_MAX) {
  copyText(f, N, text, limit);
}

// The length of text cut to at most max bytes without splitting a UTF-8
// character.
size_t utf8Cut(const char* text, size_t length, size_t max);

}  // namespace EventPayload
