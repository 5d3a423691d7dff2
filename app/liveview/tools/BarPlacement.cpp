/*
 * Converts a point between two widgets' coordinates by way of the screen, so they need no common
 * ancestor.
 */
#include "BarPlacement.h"

#include <QWidget>

QPoint placementOf(const QWidget* widget, const QWidget* reference, QPoint point) {
  const QPoint global = reference->mapToGlobal(point);
  const QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
  return parent ? parent->mapFromGlobal(global) : global;
}
