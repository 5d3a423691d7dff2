#include "editors/MotionRegion.h"

#include <algorithm>

#include "editors/CellGrid.h"

void MotionRegion::setRegion(short rows, short cols, const uint32_t* masks) {
  if (masks) {
    if (rows < 1 || rows > kMasks) return;
    m_masks.fill(0);
    std::copy(masks, masks + rows, m_masks.begin());
  } else {
    if (rows > kMasks) return;
    m_masks.fill(0);
  }
  m_rows = rows;
  m_cols = cols;
}

void MotionRegion::getRegion(uint32_t* masks) const {
  if (masks) std::copy(m_masks.begin(), m_masks.end(), masks);
}

void MotionRegion::applyTo(CellGrid& grid) const {
  grid.setGridSize(m_rows, m_cols);
  const int rows = std::min<int>(m_rows, kMasks);
  const int cols = std::min<int>(m_cols, CellGrid::kMaxCells);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      grid.setCell(i, j, j < CellGrid::kMaskColumns && (m_masks[i] >> j & 1u) != 0);
}

void MotionRegion::readFrom(const CellGrid& grid) {
  const int rows = std::min<int>(m_rows, kMasks);
  // A 32-bit mask has no bit for a column past 32: shifting by 32 or more
  // would be undefined and could set a wrong bit.
  const int cols = std::min<int>(m_cols, CellGrid::kMaskColumns);
  for (int i = 0; i < rows; ++i) {
    uint32_t mask = 0;
    for (int j = 0; j < cols; ++j)
      if (grid.cell(i, j)) mask |= uint32_t(1) << j;
    m_masks[i] = mask;
  }
}
