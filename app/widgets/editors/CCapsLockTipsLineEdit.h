// A line edit for passwords that shows the notice "Caps Lock On" each time
// it takes the focus while Caps Lock is on. GUI thread only.
#pragma once

#include <QLineEdit>

class CCapsLockTipsLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CCapsLockTipsLineEdit(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};
