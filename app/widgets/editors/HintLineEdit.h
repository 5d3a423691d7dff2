// The input field of the filter widget: a plain line edit with the hint text
// as its placeholder.
#pragma once

#include <QLineEdit>

class HintLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;
};
