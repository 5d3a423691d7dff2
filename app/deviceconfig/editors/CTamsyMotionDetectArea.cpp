/*
 * Turns mouse input into a selection on the inherited grid and paints it as one outline instead of
 * cell by cell. A press records its cell and starts the move; later moves rebuild the rectangle
 * from that recorded corner.
 */
#include "editors/CTamsyMotionDetectArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kOutlineWidth = 2;
}

CTamsyMotionDetectArea::CTamsyMotionDetectArea(QWidget* parent, int width, int height)
    : CMotionDetectArea(parent, width, height, false) {}

QRect CTamsyMotionDetectArea::selectionOutline() const {
  for (int i = 0; i < m_grid.rows(); ++i) {
    for (int j = 0; j < m_grid.cols(); ++j) {
      if (!m_grid.cell(i, j)) continue;
      // Summing cell rectangles accounts for the larger last column and row: 16 columns over 711
      // pixels are 44 wide and the last 51, so columns 14 and 15 give 95.
      int width = 0;
      for (int c = 0; c < m_grid.cols(); ++c)
        if (m_grid.cell(i, c)) width += m_grid.cellRect(i, c).width();
      int height = 0;
      for (int r = 0; r < m_grid.rows(); ++r)
        if (m_grid.cell(r, j)) height += m_grid.cellRect(r, j).height();
      return QRect(m_grid.cellRect(i, j).topLeft(), QSize(width, height));
    }
  }
  return {};
}

void CTamsyMotionDetectArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintPicture(painter);
  const QRect outline = selectionOutline();
  if (outline.isEmpty()) return;
  painter.setPen(QPen(Qt::red, kOutlineWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(outline);
}

void CTamsyMotionDetectArea::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  m_pressRow = m_grid.rowAt(p.y());
  m_pressCol = m_grid.colAt(p.x());
  startMove(p);
  if (m_pressRow >= 0 && m_pressCol >= 0) {
    m_grid.invert(m_pressRow, m_pressCol);
    update();
  }
}

void CTamsyMotionDetectArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (!takeMove(p)) return;
  const int row = m_grid.rowAt(p.y());
  const int col = m_grid.colAt(p.x());
  if (row < 0 || col < 0 || m_pressRow < 0 || m_pressCol < 0) return;
  // Clearing first lets the rectangle shrink when the pointer turns back, and drops the flip made
  // by the press. A press in row 5 dragged up to row 2 selects rows 2 to 5.
  m_grid.clearAll();
  for (int i = std::min(row, m_pressRow); i <= std::max(row, m_pressRow); ++i)
    for (int j = std::min(col, m_pressCol); j <= std::max(col, m_pressCol); ++j) m_grid.setCell(i, j, true);
  update();
}

void CTamsyMotionDetectArea::mouseReleaseEvent(QMouseEvent*) { update(); }
