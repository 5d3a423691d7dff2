#include "editors/DayStripDrag.h"

#include <algorithm>

#include "editors/WeekSchedule.h"
#include "widgets/editors/CellGridPainting.h"

void DayStripDrag::setLayout(int topMargin, int rows, int rowHeight) {
  m_topMargin = topMargin;
  m_rows = std::max(1, rows);
  m_rowHeight = std::max(1, rowHeight);
}

int DayStripDrag::top(QSize size) const {
  return m_topMargin + std::max(0, size.height() - m_topMargin - m_rows * m_rowHeight) / 2;
}

QRect DayStripDrag::area(QSize size) const {
  return QRect(kMargin, top(size), size.width() - 2 * kMargin, m_rows * m_rowHeight);
}

int DayStripDrag::clampX(QSize size, int x) const {
  return std::clamp(x, kMargin, std::max(kMargin, size.width() - kMargin));
}

int DayStripDrag::columnAt(QSize size, int x) const {
  const int span = size.width() - 2 * kMargin;
  if (span <= 0) return 0;
  return std::clamp((x - kMargin) * WeekSchedule::kCellsPerDay / span, 0, WeekSchedule::kCellsPerDay - 1);
}

int DayStripDrag::rowAt(QSize size, int y) const { return (y - top(size)) / m_rowHeight; }

QPoint DayStripDrag::cellCentre(QSize size, int row, int column) const {
  const int span = size.width() - 2 * kMargin;
  const int x = kMargin + (2 * column + 1) * span / (2 * WeekSchedule::kCellsPerDay);
  return QPoint(x, top(size) + row * m_rowHeight + m_rowHeight / 2);
}

bool DayStripDrag::press(QSize size, QPoint at) {
  const int first = top(size);
  if (at.x() <= kMargin || at.x() >= size.width() - kMargin || at.y() <= first ||
      at.y() >= first + m_rows * m_rowHeight)
    return false;
  m_press = at;
  m_current = QPoint(-1, 0);
  m_pressRow = std::clamp(rowAt(size, at.y()), 0, m_rows - 1);
  m_pressColumn = columnAt(size, at.x());
  m_dragging = true;
  return true;
}

void DayStripDrag::move(QSize size, QPoint at) {
  if (m_dragging) m_current = QPoint(clampX(size, at.x()), at.y());
}

DayStripDrag::Cells DayStripDrag::release(QSize size, QPoint at) {
  m_dragging = false;
  const int row = std::clamp(rowAt(size, at.y()), 0, m_rows - 1);
  const int column = columnAt(size, clampX(size, at.x()));
  return {std::min(row, m_pressRow), std::max(row, m_pressRow), std::min(column, m_pressColumn),
          std::max(column, m_pressColumn)};
}

void DayStripDrag::paint(QPainter& painter) const {
  if (m_dragging && m_current.x() != -1) CellGridPainting::paintDragShade(painter, m_press, m_current);
}
