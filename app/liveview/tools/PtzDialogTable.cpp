/*
 * Gives a table its plain look and fills its cells with buttons. addButton wraps the button
 * through placeInCell and then registers it in the group, so one group signal can tell the rows
 * apart by id.
 */
#include "PtzDialogTable.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "widgets/tables/CItemOperationWidget.h"

namespace PtzDialogTable {

void setUp(QTableView* view) {
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->setShowGrid(false);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setFocusPolicy(Qt::NoFocus);
}

void placeInCell(QTableView* view, int row, int column, QWidget* widget) {
  auto* cell = new CItemOperationWidget;
  cell->addWidget(widget);
  // The view needs its model by now, with this row in it, and takes ownership of the cell.
  view->setIndexWidget(view->model()->index(row, column), cell);
}

QPushButton* addButton(QTableView* view, int row, int column, const QString& text, const QString& style,
                       QButtonGroup* group, int id) {
  auto* button = new QPushButton(text);
  button->setMinimumSize(60, 20);
  button->setObjectName(style);
  placeInCell(view, row, column, button);
  group->addButton(button, id);
  return button;
}

void emptyGroup(QButtonGroup* group) {
  // buttons() returns a list of its own, so removing inside the loop does not disturb it. The
  // buttons are not deleted.
  for (QAbstractButton* button : group->buttons()) group->removeButton(button);
}

}  // namespace PtzDialogTable
