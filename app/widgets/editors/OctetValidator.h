// Accepts the text of one IPv4 octet: up to three digits with a value of 0-255
// (the empty text is intermediate). Anything else, a value above 255 included,
// is invalid, so a line edit refuses the keystroke that would make it.
#pragma once

#include <QValidator>

class OctetValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  static constexpr int kMaxValue = 255;
  static constexpr int kMaxDigits = 3;

  State validate(QString& input, int& position) const override;
};
