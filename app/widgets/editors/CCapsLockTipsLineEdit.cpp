#include "widgets/editors/CCapsLockTipsLineEdit.h"

#include "widgets/WidgetEnvironment.h"
#include "widgets/messages/FancyMessageBox.h"

CCapsLockTipsLineEdit::CCapsLockTipsLineEdit(QWidget* parent) : QLineEdit(parent) {}

void CCapsLockTipsLineEdit::focusInEvent(QFocusEvent* event) {
  if (WidgetEnvironment::current().capsLockOn()) FancyMessageBox::showMessage(tr("Caps Lock On"));
  QLineEdit::focusInEvent(event);
}
