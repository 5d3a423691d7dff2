/*
 * Builds and configures a read-only table view for a given model.
 */
#include "ReportTable.h"

#include <QHeaderView>
#include <QTableView>

#include "widgets/tables/ScrollBarNames.h"

QTableView* makeReportTable(QAbstractItemModel* model, QObject* resizeWatcher) {
  auto* table = new QTableView;
  table->setObjectName("tableView");
  // The view does not take ownership of the model, and the returned table has no parent: the
  // caller must place it and keep the model alive.
  table->setModel(model);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  nameScrollBars(*table);
  table->installEventFilter(resizeWatcher);
  return table;
}
