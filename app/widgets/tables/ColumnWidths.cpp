/*
 * Treats the requested width as a minimum: the second function raises it to fit a sample cell,
 * then the first raises it to fit the title.
 */
#include "widgets/tables/ColumnWidths.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

void setColumnWidthWithTitle(QTableView& table, int column, int width) {
  table.setColumnWidth(column, std::max(width, table.horizontalHeader()->sectionSizeHint(column)));
}

void setColumnWidthToHold(QTableView& table, int column, int width, const QString& sample) {
  // As the item delegate measures a cell of that text, plus the grid line.
  QStyleOptionViewItem option;
  option.initFrom(&table);
  option.font = table.font();
  option.fontMetrics = table.fontMetrics();
  option.text = sample;
  // Without this flag the style would leave the sample text out of its measurement.
  option.features |= QStyleOptionViewItem::HasDisplay;
  const QSize cell = table.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &table);
  // Asked for 80, with a cell of 119, a grid line and a title of 90, the column gets 120.
  setColumnWidthWithTitle(table, column, std::max(width, cell.width() + (table.showGrid() ? 1 : 0)));
}
