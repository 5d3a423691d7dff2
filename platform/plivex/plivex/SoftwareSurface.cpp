/*
 * Forwards the widget's paint events to SoftwarePicture; Qt's background erase is off because each
 * paint covers the whole rectangle.
 */
#include "plivex/SoftwareSurface.h"

#include <QPainter>

namespace plivex {

SoftwareSurface::SoftwareSurface(QWidget* parent) : QWidget(parent), SoftwarePicture(this) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void SoftwareSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter);
}

}  // namespace plivex
