#include "CharClass.h"

#include <QByteArray>
#include <cstring>

namespace {

// The 30 marks allowed in names and passwords (space, apostrophe and question
// mark are not among them).
constexpr char kMarks[] = "!@#$%^&*(){}|:<>~_+\"[]\\;,./`-=";
static_assert(sizeof(kMarks) - 1 == 30, "thirty marks");

bool isMark(char c) { return c != '\0' && std::strchr(kMarks, c) != nullptr; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Pred>
bool any(const QByteArray& bytes, Pred pred) {
  for (char c : bytes) {
    if (pred(c)) return true;
  }
  return false;
}

}  // namespace

bool CharClass::check(const QString& text, int mode) {
  const QByteArray bytes = text.toLocal8Bit();
  switch (mode) {
    case kOnlyAllowed:
      return !any(bytes, [](char c) { return !(isDigit(c) || isAsciiLetter(c) || isMark(c)); });
    case kHasLetter: return any(bytes, isAsciiLetter);
    case kHasMark: return any(bytes, isMark);
    case kHasDigit: return any(bytes, isDigit);
    default: return false;
  }
}
