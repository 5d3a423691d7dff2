// The cells of a motion-detection region laid over a fixed rectangle: rows
// and columns (1..36 each), the cell sizes (the last row and column take the
// remainder), the selected state of every cell and the hit test of a point.
// A device stores a row as a 32-bit mask, so columns from 32 on (a grid may
// report up to 36) are drawn but never selected: nothing could store them.
// Plain value class, no Qt widgets.
#pragma once

#include <QRect>
#include <array>

class CellGrid {
 public:
  static constexpr int kMaxCells = 36;
  static constexpr int kMaskColumns = 32;
  static constexpr int kDefaultRows = 12;
  static constexpr int kDefaultColumns = 16;

  CellGrid(int width, int height);

  // Both taken as 16-bit values; false (nothing changes) outside 1..36.
  bool setGridSize(int rows, int cols);
  int rows() const { return m_rows; }
  int cols() const { return m_cols; }
  int width() const { return m_width; }
  int height() const { return m_height; }

  static bool selectable(int col) { return col >= 0 && col < kMaskColumns; }
  // Ignored outside 0..35 and, when selecting, in columns past the mask.
  void setCell(int row, int col, bool selected);
  bool cell(int row, int col) const;  // false outside 0..35
  void invert(int row, int col);
  void clearAll();
  // Every selectable cell of rows x cols.
  void selectAll();

  // The first row (column) whose band holds the coordinate, its upper edge
  // included, so a point on a line between two belongs to the upper (left)
  // one; -1 outside.
  int rowAt(int y) const;
  int colAt(int x) const;
  QRect cellRect(int row, int col) const;
  int cellWidth() const { return m_cellWidth; }
  int cellHeight() const { return m_cellHeight; }

 private:
  static bool inRange(int row, int col) { return row >= 0 && row < kMaxCells && col >= 0 && col < kMaxCells; }
  int extentOf(int index, int count, int step, int total) const;

  int m_width;
  int m_height;
  int m_rows = kDefaultRows;
  int m_cols = kDefaultColumns;
  int m_cellWidth;
  int m_cellHeight;
  std::array<std::array<bool, kMaxCells>, kMaxCells> m_cells{};
};
