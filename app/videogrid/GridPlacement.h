// Where each shown window of a grid page sits: the fixed arrangements for 5,
// 6, 8, 13 and 20 windows (one large window with small ones around it) and a
// plain grid of floor(sqrt(N)) columns for every other count. Plain data, so
// the layout rules are tested without widgets. Any thread.
#pragma once

#include <QVector>

struct GridCell {
  int row = 0;
  int column = 0;
  int rowSpan = 1;
  int columnSpan = 1;

  bool operator==(const GridCell& other) const = default;
};

namespace GridPlacement {

// The cells of windows 0..count-1 in display order; empty for a count of 0 or
// less.
QVector<GridCell> cells(int count);

}  // namespace GridPlacement
