#include "GridPlacement.h"

#include <cmath>

namespace GridPlacement {
namespace {

// Appends count cells of one row, from column first on.
void row(QVector<GridCell>& out, int rowIndex, int first, int count) {
  for (int c = 0; c < count; ++c) out.append({rowIndex, first + c, 1, 1});
}

// Five: four small windows on top, window 0 as a wide strip below them.
QVector<GridCell> five() {
  QVector<GridCell> out{{1, 0, 1, 4}};
  row(out, 0, 0, 4);
  return out;
}

// Six: window 0 takes the top-left 2 x 2, two windows on its right, three below.
QVector<GridCell> six() {
  QVector<GridCell> out{{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}};
  row(out, 2, 0, 3);
  return out;
}

// Eight: window 0 takes the top-left 3 x 3, three windows on its right, four below.
QVector<GridCell> eight() {
  QVector<GridCell> out{{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1}};
  row(out, 3, 0, 4);
  return out;
}

// Thirteen: window 0 in the centre (2 x 2), the others around it: row 0, the
// left and right sides of rows 1 and 2, then row 3.
QVector<GridCell> thirteen() {
  QVector<GridCell> out{{1, 1, 2, 2}};
  row(out, 0, 0, 4);
  out.append({{1, 0, 1, 1}, {1, 3, 1, 1}, {2, 0, 1, 1}, {2, 3, 1, 1}});
  row(out, 3, 0, 4);
  return out;
}

// Twenty: two large windows (3 x 3 each) side by side over three rows of six.
QVector<GridCell> twenty() {
  QVector<GridCell> out{{0, 0, 3, 3}, {0, 3, 3, 3}};
  for (int r = 3; r < 6; ++r) row(out, r, 0, 6);
  return out;
}

QVector<GridCell> square(int count) {
  const int columns = static_cast<int>(std::sqrt(static_cast<double>(count)));
  QVector<GridCell> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) out.append({i / columns, i % columns, 1, 1});
  return out;
}

}  // namespace

QVector<GridCell> cells(int count) {
  switch (count) {
    case 5: return five();
    case 6: return six();
    case 8: return eight();
    case 13: return thirteen();
    case 20: return twenty();
    default: return count > 0 ? square(count) : QVector<GridCell>{};
  }
}

}  // namespace GridPlacement
