// Painting shared by the schedule strips whose half-hour cells an operator
// paints by dragging: the shade of the drag under way and the grid lines over
// the cells. GUI thread only.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace CellGridPainting {

// The drag from press to current: a shaded rectangle, or a shaded line while
// the pointer still shares a coordinate with the press.
void paintDragShade(QPainter& painter, const QPoint& press, const QPoint& current);
// The selected cells of one row of columns equal cells filling row, each
// from one pixel below the row's top edge to its bottom.
void paintCells(QPainter& painter, const QRect& row, const bool* cells, int columns, const QColor& colour);
// The lines around rows by columns equal cells filling area (its height a
// whole number of rows).
void paintGridLines(QPainter& painter, const QRect& area, int rows, int columns);

}  // namespace CellGridPainting
