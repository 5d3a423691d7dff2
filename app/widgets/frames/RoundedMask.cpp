/*
 * Paints a filled rounded rectangle into a one-bit bitmap that becomes the widget's mask.
 */
#include "widgets/frames/RoundedMask.h"

#include <QBitmap>
#include <QPainter>
#include <QWidget>

void applyRoundedMask(QWidget& widget, int radius) {
  QBitmap mask(widget.size());
  mask.fill(Qt::color0);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::color1);
  painter.drawRoundedRect(QRect(QPoint(0, 0), widget.size()), radius, radius);
  // Painting must end before the bitmap is handed over.
  painter.end();
  widget.setMask(mask);
}
