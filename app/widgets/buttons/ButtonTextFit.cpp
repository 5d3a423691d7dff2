#include "widgets/buttons/ButtonTextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {
// A text alone on the button: an icon beside or under it is laid out by the
// page's own design.
bool textOnly(const QAbstractButton* button) { return !button->text().isEmpty() && button->icon().isNull(); }
}  // namespace

void ButtonTextFit::install() {
  static QPointer<ButtonTextFit> installed;  // goes with its application
  if (installed || !qApp) return;
  installed = new ButtonTextFit(qApp);
  qApp->installEventFilter(installed);
}

bool ButtonTextFit::textFits(const QAbstractButton* button) {
  return !textOnly(button) || button->sizeHint().width() <= button->width();
}

bool ButtonTextFit::fit(QAbstractButton* button) {
  if (!button || !textOnly(button) || button->minimumWidth() != button->maximumWidth()) return false;
  const int needed = button->sizeHint().width();
  if (needed <= button->width()) return false;
  button->setFixedWidth(needed);
  return true;
}

bool ButtonTextFit::eventFilter(QObject* watched, QEvent* event) {
  // Show comes after the style sheet polished the button, so its size hint
  // holds the padding and font it is drawn with.
  if (event->type() == QEvent::Show)
    if (auto* button = qobject_cast<QAbstractButton*>(watched)) fit(button);
  return false;
}
