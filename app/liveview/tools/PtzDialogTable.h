// The table look the preset and cruise dialogs share, and their row buttons.
#pragma once

#include <QString>

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class QTableView;
class QWidget;

namespace PtzDialogTable {

// No headers, no grid, whole rows, no editing, no focus.
void setUp(QTableView* view);
// A push button of at least 60 x 20 with a style name, placed centred in the
// cell and added to group under id.
QPushButton* addButton(QTableView* view, int row, int column, const QString& text, const QString& style,
                       QButtonGroup* group, int id);
// Puts a widget centred into a cell.
void placeInCell(QTableView* view, int row, int column, QWidget* widget);
// Takes every button out of a group (the rows that own them are gone).
void emptyGroup(QButtonGroup* group);

}  // namespace PtzDialogTable
