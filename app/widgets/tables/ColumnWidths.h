// Column widths given in pixels were chosen for narrower fonts than this
// system's: a column given less than its title needs gets what it needs, and
// the table scrolls instead of cutting the title off.
#pragma once

class QTableView;

class QString;

// Sets `column` of `table` to `width`, or to its title's width when that is more.
void setColumnWidthWithTitle(QTableView& table, int column, int width);
// The same, also holding a cell that shows `sample` whole (the longest text
// of the column, such as a date and time).
void setColumnWidthToHold(QTableView& table, int column, int width, const QString& sample);
