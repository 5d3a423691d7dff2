// The motion region as a device record holds it: rows and columns as 16-bit
// values and one 32-bit mask per row (bit j = column j, bit 0 the leftmost),
// 32 masks in all. Both area dialogs keep one, lay it onto their grid on
// every show and read it back on OK. Columns past the mask's 32 bits are
// never stored (CellGrid keeps them unselected).
// Plain value class.
#pragma once

#include <array>
#include <cstdint>

class CellGrid;

class MotionRegion {
 public:
  static constexpr int kMasks = 32;
  static constexpr int kMaskBytes = kMasks * 4;

  // With masks: rows 1..32 clears the masks, copies rows of them and keeps
  // rows and cols; other rows leave the region as it was. Without masks:
  // rows up to 32 keeps rows and cols and clears the masks.
  void setRegion(short rows, short cols, const uint32_t* masks);
  // Copies the 32 masks out; nothing for a null pointer.
  void getRegion(uint32_t* masks) const;

  short rows() const { return m_rows; }
  short cols() const { return m_cols; }
  uint32_t mask(int row) const { return row >= 0 && row < kMasks ? m_masks[row] : 0; }

  // Sizes the grid (a refused size keeps the grid's) and sets each cell of
  // rows x cols from its bit.
  void applyTo(CellGrid& grid) const;
  // Mask i of each row i < rows from the grid's selected cells; the masks of
  // the other rows stay.
  void readFrom(const CellGrid& grid);

 private:
  short m_rows = 0;
  short m_cols = 0;
  std::array<uint32_t, kMasks> m_masks{};
};
