#include "widgets/editors/CMyIpPartLineEdit.h"

#include <QKeyEvent>

#include "widgets/editors/OctetValidator.h"

namespace {
constexpr int kLastIndex = 3;
// Two digits above 25 cannot take a third (26x > 255): the octet is complete.
constexpr int kLargestTwoDigitPrefix = 25;
}  // namespace

CMyIpPartLineEdit::CMyIpPartLineEdit(QWidget* parent, int index) : QLineEdit(parent), m_index(index) {
  setMaxLength(OctetValidator::kMaxDigits);
  setFrame(false);
  setAlignment(Qt::AlignCenter);
  setObjectName(QStringLiteral("IPLineEdit"));
  setValidator(new OctetValidator(this));
  // The inner borders and rounding go, so the four octets join into one field.
  if (index == 0)
    setStyleSheet(QStringLiteral("#IPLineEdit{border-right:0px;border-radius:0px;}"));
  else if (index == kLastIndex)
    setStyleSheet(QStringLiteral("#IPLineEdit{border-left:0px;border-radius:0px;}"));
  else
    setStyleSheet(QStringLiteral("#IPLineEdit{border-left:0px;border-right:0px;border-radius:0px;}"));
  connect(this, &QLineEdit::textEdited, this, &CMyIpPartLineEdit::text_edited);
}

void CMyIpPartLineEdit::focusWithKey(int key) {
  setFocus();
  setCursorPosition(key == Qt::Key_Left ? int(text().size()) : 0);
}

void CMyIpPartLineEdit::enterAndSelect(CMyIpPartLineEdit* part) {
  part->setFocus();
  part->selectAll();
}

void CMyIpPartLineEdit::text_edited(const QString& text) {
  QString copy = text;
  int position = 0;
  if (OctetValidator().validate(copy, position) != QValidator::Acceptable || text.size() < 2) return;
  const bool complete = text.size() == OctetValidator::kMaxDigits || text.toInt() > kLargestTwoDigitPrefix;
  // An octet that already holds text is never entered automatically.
  if (complete && m_next && m_next->text().isEmpty()) enterAndSelect(m_next);
}

void CMyIpPartLineEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Period:
      if (m_next && !text().isEmpty()) enterAndSelect(m_next);
      break;
    case Qt::Key_Left:
      if (cursorPosition() == 0 && m_index != 0) emit keyPressLeftOrRight(Qt::Key_Left, m_index - 1);
      break;
    case Qt::Key_Right:
      if (cursorPosition() == text().size() && m_index != kLastIndex)
        emit keyPressLeftOrRight(Qt::Key_Right, m_index + 1);
      break;
    case Qt::Key_Backspace:
      if (m_prev && text().isEmpty()) enterAndSelect(m_prev);
      break;
    default: break;
  }
  QLineEdit::keyPressEvent(event);
}

void CMyIpPartLineEdit::focusInEvent(QFocusEvent* event) {
  selectAll();
  QLineEdit::focusInEvent(event);
}
