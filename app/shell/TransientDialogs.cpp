#include "shell/TransientDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

TransientDialogs::TransientDialogs(QWidget* owner) : m_owner(owner) { qApp->installEventFilter(this); }

TransientDialogs::~TransientDialogs() { qApp->removeEventFilter(this); }

void TransientDialogs::adopt(QWidget* window) const {
  if (!m_owner || window == m_owner || !window->isWindow() || window->parentWidget() ||
      window->windowType() != Qt::Dialog)
    return;
  QWindow* handle = window->windowHandle();
  QWindow* owner = m_owner->windowHandle();
  if (handle && owner && handle != owner && handle->transientParent() != owner)
    handle->setTransientParent(owner);
}

bool TransientDialogs::eventFilter(QObject* watched, QEvent* event) {
  // The native window exists by the show event and is mapped after it, so a
  // transient parent set here is the one the window manager first sees.
  if (event->type() == QEvent::Show && watched->isWidgetType()) adopt(static_cast<QWidget*>(watched));
  return false;
}
