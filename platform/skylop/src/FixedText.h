// Texts in and out of the C interface: arguments and record fields read with
// their limits and checked as UTF-8; texts from the service copied into fixed
// fields, cut on a character boundary and always zero-terminated. Any thread.
#pragma once

#include <QString>
#include <cstddef>

namespace skylop {

class FixedText {
 public:
  // A zero-terminated argument of at most maxLen bytes. False for null, for
  // a longer text and for text that is not UTF-8 (out is then empty).
  static bool argument(const char* text, size_t maxLen, QString& out);
  // A record field: the text up to its first zero or the field's end. False
  // for text that is not UTF-8.
  static bool field(const char* field, size_t size, QString& out);
  // Writes text as UTF-8 into a field of size bytes: cut on a character
  // boundary so the terminating zero fits, the rest of the field zeroed.
  static void copy(const QString& text, char* field, size_t size);

  template <size_t N>
  static bool field(const char (&f)[N], QString& out) {
    return field(f, N, out);
  }
  template <size_t N>
  static void copy(const QString& text, char (&f)[N]) {
    copy(text, f, N);
  }

 private:
  static bool decode(const char* bytes, size_t length, QString& out);
};

}  // namespace skylop
