#include "widgets/tables/ColumnWidths.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

void setColumnWidthWithTitle(QTableView& table, int column, int width) {
  table.setColumnWidth(column, std::max(width, table.horizontalHeader()->sectionSizeHint(column)));
}
