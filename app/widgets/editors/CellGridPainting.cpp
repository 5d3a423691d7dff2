#include "widgets/editors/CellGridPainting.h"

#include <QColor>
#include <QPainter>

namespace CellGridPainting {
namespace {
const QColor kDragShade(110, 110, 110, 100);
const QColor kGridLine(240, 240, 240);
}  // namespace

void paintDragShade(QPainter& painter, const QPoint& press, const QPoint& current) {
  if (current.x() != press.x() && current.y() != press.y()) {
    painter.fillRect(QRect(press, current).normalized(), kDragShade);
  } else {
    painter.setPen(kDragShade);
    painter.drawLine(press, current);
  }
}

void paintCells(QPainter& painter, const QRect& row, const bool* cells, int columns, const QColor& colour) {
  if (!cells || columns <= 0) return;
  for (int c = 0; c < columns; ++c) {
    if (!cells[c]) continue;
    const int x0 = row.left() + int(int64_t(c) * row.width() / columns);
    const int x1 = row.left() + int(int64_t(c + 1) * row.width() / columns);
    painter.fillRect(QRect(x0, row.top() + 1, x1 - x0, row.height() - 1), colour);
  }
}

void paintGridLines(QPainter& painter, const QRect& area, int rows, int columns) {
  if (rows <= 0 || columns <= 0) return;
  painter.setPen(kGridLine);
  const int left = area.left();
  const int top = area.top();
  const int width = area.width();
  const int rowHeight = area.height() / rows;
  for (int i = 0; i <= rows; ++i)
    painter.drawLine(left, top + i * rowHeight, left + width, top + i * rowHeight);
  for (int j = 0; j <= columns; ++j) {
    const int x = left + j * width / columns;
    painter.drawLine(x, top, x, top + rows * rowHeight);
  }
}

}  // namespace CellGridPainting
