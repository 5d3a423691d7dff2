/*
 * Turns mouse positions into cells of m_grid and paints that grid over the picture. A press
 * records its cell and clears m_flipped, moves invert the spanned cells not yet marked there, and
 * the release inverts the pressed cell when no move event came between. startMove and takeMove
 * share m_lastPoint as the point from which the next movement is measured.
 */
#include "editors/CMotionDetectArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "editors/ConfigCaptureFiles.h"
#include "widgets/Skin.h"

namespace {
constexpr int kGridPenWidth = 3;
}

CMotionDetectArea::CMotionDetectArea(QWidget* parent, int width, int height)
    : CMotionDetectArea(parent, width, height, true) {}

CMotionDetectArea::CMotionDetectArea(QWidget* parent, int width, int height, bool ownsCaptures)
    : QWidget(parent), m_grid(width, height), m_ownsCaptures(ownsCaptures) {
  // The widget has the same fixed size as the grid, so mouse positions go to rowAt and colAt
  // without scaling.
  setFixedSize(width, height);
}

CMotionDetectArea::~CMotionDetectArea() {
  if (m_ownsCaptures) ConfigCaptureFiles::removeIfOwned(m_path);
}

bool CMotionDetectArea::setGridSize(int rows, int cols) {
  if (!m_grid.setGridSize(rows, cols)) return false;
  update();
  return true;
}

void CMotionDetectArea::setCell(int row, int col, bool selected) { m_grid.setCell(row, col, selected); }

bool CMotionDetectArea::cell(int row, int col) const { return m_grid.cell(row, col); }

void CMotionDetectArea::setPicture(const QString& path) {
  // A picture that does not load leaves the cells without one; the path is
  // taken over all the same.
  m_picture = QPixmap(path);
  // The new pixmap is already in memory here, so removing the earlier file does not affect what is
  // painted.
  if (m_ownsCaptures && !m_path.isEmpty()) ConfigCaptureFiles::removeIfOwned(m_path);
  m_path = path;
  update();
}

bool CMotionDetectArea::takeMove(const QPoint& point) {
  // Passing the cell size on one axis is enough. With cells of 40 x 20 pixels, a move of 40 across
  // and 20 down is ignored, while 41 across alone is taken.
  if (std::abs(point.x() - m_lastPoint.x()) <= m_grid.cellWidth() &&
      std::abs(point.y() - m_lastPoint.y()) <= m_grid.cellHeight())
    return false;
  m_lastPoint = point;
  return true;
}

void CMotionDetectArea::paintPicture(QPainter& painter) const {
  // The picture is stretched to the whole widget, without keeping its aspect, so that it lies
  // under the full grid.
  if (!m_picture.isNull()) painter.drawPixmap(rect(), m_picture);
}

void CMotionDetectArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintPicture(painter);
  const QColor shade = skinColor(SkinColor::MotionDetectAreaBack);
  painter.setPen(QPen(Qt::white, kGridPenWidth));
  for (int i = 0; i < m_grid.rows(); ++i) {
    for (int j = 0; j < m_grid.cols(); ++j) {
      const QRect r = m_grid.cellRect(i, j);
      // Unselected cells are shaded; selected ones leave the picture clear.
      if (!m_grid.cell(i, j)) painter.fillRect(r, shade);
      painter.drawRect(r);
    }
  }
}

void CMotionDetectArea::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  m_pressRow = m_grid.rowAt(p.y());
  m_pressCol = m_grid.colAt(p.x());
  m_moved = false;
  startMove(p);
  for (auto& row : m_flipped) row.fill(false);
}

void CMotionDetectArea::mouseMoveEvent(QMouseEvent* event) {
  m_moved = true;
  const QPoint p = event->position().toPoint();
  if (!takeMove(p)) return;
  const int row = m_grid.rowAt(p.y());
  const int col = m_grid.colAt(p.x());
  // Negative indices are refused before the loops because m_flipped is indexed directly with these
  // values.
  if (row < 0 || col < 0 || m_pressRow < 0 || m_pressCol < 0) return;
  // The pointer may be on either side of the pressed cell, hence min and max. From (2, 3) to (4,
  // 5) nine cells flip; going back to (3, 4) spans four cells that are all marked, so nothing
  // changes.
  for (int i = std::min(row, m_pressRow); i <= std::max(row, m_pressRow); ++i) {
    for (int j = std::min(col, m_pressCol); j <= std::max(col, m_pressCol); ++j) {
      if (m_flipped[i][j]) continue;
      m_grid.invert(i, j);
      m_flipped[i][j] = true;
    }
  }
  update();
}

void CMotionDetectArea::mouseReleaseEvent(QMouseEvent*) {
  if (!m_moved && m_pressRow >= 0 && m_pressCol >= 0) m_grid.invert(m_pressRow, m_pressCol);
  update();
}
