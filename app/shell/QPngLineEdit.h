// An icon button that sits at the left inside a line edit (the line edit's
// text starts after it), and, when asked for, a second checkable button at
// the right edge ("PasswordToolButton"), whose clicks are relayed as
// clickedRightBtn(bool): the show-password eye of a password field.
// Both take their pictures from the skin's icons folder.
// GUI thread only.
#pragma once

#include <QToolButton>

class QLineEdit;

class QPngLineEdit : public QToolButton {
  Q_OBJECT

 public:
  // The side of both buttons.
  static constexpr int kButtonSide = 40;

  // iconName is a file of <skin>/icons; the right-hand button shows
  // <skin>/icons/<rightIconName>_unselect.png (and _select.png when checked).
  QPngLineEdit(QLineEdit* lineEdit, const QString& iconName, bool rightButton = false,
               const QString& rightIconName = QString());

  // The right-hand button, or null without one.
  QToolButton* rightButton() const { return m_rightButton; }

 signals:
  void clickedRightBtn(bool checked);

 private:
  QToolButton* m_rightButton = nullptr;
};
