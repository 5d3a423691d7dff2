// The pointer side of the week editors' day bars: rows of 48 half-hour
// cells between side margins, centred in the space below a top margin, and
// the drag an operator paints them with. A press strictly inside the rows
// starts a drag; moves follow the pointer (x held between the margins);
// the release gives the rectangle of cells between the pressed and the
// released cell, the release row held to the rows shown.
// Geometry is given per call (the bar's size may change between events).
// GUI thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

class DayStripDrag {
 public:
  static constexpr int kMargin = 6;

  struct Cells {
    int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
  };

  void setLayout(int topMargin, int rows, int rowHeight);
  int rows() const { return m_rows; }
  int rowHeight() const { return m_rowHeight; }
  // Top of the first row and the rectangle all rows fill.
  int top(QSize size) const;
  QRect area(QSize size) const;
  int columnAt(QSize size, int x) const;  // held to the columns
  int rowAt(QSize size, int y) const;     // may lie outside the rows
  QPoint cellCentre(QSize size, int row, int column) const;

  // Starts a drag where the point lies strictly inside the rows.
  bool press(QSize size, QPoint at);
  void move(QSize size, QPoint at);
  // Ends the drag: the cells between press and release.
  Cells release(QSize size, QPoint at);
  bool dragging() const { return m_dragging; }
  int pressRow() const { return m_pressRow; }
  int pressColumn() const { return m_pressColumn; }
  // The shade of the drag once the pointer has moved.
  void paint(QPainter& painter) const;

 private:
  int clampX(QSize size, int x) const;

  int m_topMargin = 0;
  int m_rows = 1;
  int m_rowHeight = 14;
  QPoint m_press;
  QPoint m_current{-1, 0};
  int m_pressRow = 0;
  int m_pressColumn = 0;
  bool m_dragging = false;
};
