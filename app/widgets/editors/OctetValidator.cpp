/*
 * Checks the length first, then builds the value digit by digit and compares it with the limit.
 */
#include "widgets/editors/OctetValidator.h"

QValidator::State OctetValidator::validate(QString& input, int&) const {
  if (input.isEmpty()) return Intermediate;
  // Bounds the value at 999, so the sum below cannot overflow.
  if (input.size() > kMaxDigits) return Invalid;
  int value = 0;
  for (QChar c : input) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
    value = value * 10 + (c.unicode() - '0');
  }
  return value <= kMaxValue ? Acceptable : Invalid;
}
