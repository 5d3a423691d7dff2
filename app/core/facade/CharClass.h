// The character-class test of the device manager for names and passwords.
// Reentrant; any thread may call. Works on texts of any length.
#pragma once

#include <QString>

class CharClass {
 public:
  enum Mode {
    kOnlyAllowed = 0,  // every byte is a digit, an ASCII letter or one of the marks
    kHasLetter = 1,    // at least one ASCII letter
    kHasMark = 2,      // at least one of the marks
    kHasDigit = 3,     // at least one digit
  };

  // True when text satisfies mode; false for an unknown mode.
  static bool check(const QString& text, int mode);
};
