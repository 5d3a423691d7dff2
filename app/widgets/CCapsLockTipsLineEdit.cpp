/*
 * Warns when the field gains focus while Caps Lock is on, then passes the event on to QLineEdit.
 */
#include "CCapsLockTipsLineEdit.h"

#include "FancyMessageBox.h"
#include "WidgetEnvironment.h"

CCapsLockTipsLineEdit::CCapsLockTipsLineEdit(QWidget* parent) : QLineEdit(parent) {}

void CCapsLockTipsLineEdit::focusInEvent(QFocusEvent* event) {
  if (WidgetEnvironment::current().capsLockOn()) FancyMessageBox::showMessage(tr("Caps Lock On"));
  QLineEdit::focusInEvent(event);
}
