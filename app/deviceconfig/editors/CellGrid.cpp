/*
 * Divides a fixed rectangle into whole-pixel cells and maps points to cell indices and indices to
 * rectangles. The selection sits in a 36 by 36 array whatever the current grid size, and selecting
 * goes through setCell, which refuses columns that a row mask cannot hold.
 */
#include "editors/CellGrid.h"

#include <cstdint>

CellGrid::CellGrid(int width, int height)
    : m_width(width > 0 ? width : 0),
      m_height(height > 0 ? height : 0),
      m_cellWidth(m_width / kDefaultColumns),
      m_cellHeight(m_height / kDefaultRows) {}

bool CellGrid::setGridSize(int rows, int cols) {
  const int r = int16_t(rows);
  const int c = int16_t(cols);
  if (r < 1 || r > kMaxCells || c < 1 || c > kMaxCells) return false;
  // The selection is left alone, so cells outside a smaller grid keep their state until clearAll.
  m_rows = r;
  m_cols = c;
  m_cellWidth = m_width / c;
  m_cellHeight = m_height / r;
  return true;
}

void CellGrid::setCell(int row, int col, bool selected) {
  if (!inRange(row, col)) return;
  m_cells[row][col] = selected && selectable(col);
}

bool CellGrid::cell(int row, int col) const { return inRange(row, col) && m_cells[row][col]; }

void CellGrid::invert(int row, int col) {
  if (inRange(row, col)) setCell(row, col, !m_cells[row][col]);
}

void CellGrid::clearAll() {
  // Covers the full array and not just the current rows and columns, so no old cell reappears when
  // the grid grows.
  for (auto& row : m_cells) row.fill(false);
}

void CellGrid::selectAll() {
  for (int i = 0; i < m_rows; ++i)
    for (int j = 0; j < m_cols; ++j) setCell(i, j, true);
}

int CellGrid::extentOf(int index, int count, int step, int total) const {
  // For 401 pixels and 12 rows the step is 33, and the last row gets 401 - 11 * 33 = 38.
  return index == count - 1 ? total - (count - 1) * step : step;
}

int CellGrid::rowAt(int y) const {
  for (int i = 0; i < m_rows; ++i) {
    const int top = i * m_cellHeight;
    const int bottom = i == m_rows - 1 ? m_height : (i + 1) * m_cellHeight;
    // Both ends count and the first match wins: with a step of 33, y = 33 gives row 0 and y = 34
    // row 1.
    if (top <= y && y <= bottom) return i;
  }
  return -1;
}

int CellGrid::colAt(int x) const {
  for (int j = 0; j < m_cols; ++j) {
    const int left = j * m_cellWidth;
    const int right = j == m_cols - 1 ? m_width : (j + 1) * m_cellWidth;
    if (left <= x && x <= right) return j;
  }
  return -1;
}

QRect CellGrid::cellRect(int row, int col) const {
  return QRect(col * m_cellWidth, row * m_cellHeight, extentOf(col, m_cols, m_cellWidth, m_width),
               extentOf(row, m_rows, m_cellHeight, m_height));
}
