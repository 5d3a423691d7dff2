/*
 * Adds a (code, value) signal to the left button's press and release, on top of QToolButton's own
 * handling.
 */
#include "CCommandButton.h"

#include <QMouseEvent>

CCommandButton::CCommandButton(QWidget* parent) : QToolButton(parent) {
  setStyleSheet(QStringLiteral("border-radius:0px;"));
}

void CCommandButton::mousePressEvent(QMouseEvent* event) {
  QToolButton::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit clicked(m_command, 1);
}

void CCommandButton::mouseReleaseEvent(QMouseEvent* event) {
  // The base class toggles a checkable button here, so isChecked() below reads the new state.
  QToolButton::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  emit clicked(m_command, isCheckable() ? int(isChecked()) : 0);
}

void CCommandButton::paintEvent(QPaintEvent* event) { QToolButton::paintEvent(event); }
