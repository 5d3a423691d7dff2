// The pieces both log tabs build alike: their time editors, buttons, result
// table, centred cells and the paging row. GUI thread only.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QTime>

class QDateTimeEdit;
class QHBoxLayout;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace LogTableLook {
// A date-time editor of today at the given time: 220 (scaled) wide, the
// calendar in the program's language, no context menu.
QDateTimeEdit* timeEdit(QWidget* parent, const QString& objectName, QTime time);
// A "WhiteToolButton" of a fixed size.
QPushButton* button(QWidget* parent, const QString& text, QSize size);
// A read-only table of whole-row single selection without focus; the first
// column keeps its width, the last stretches.
QTableView* table(QWidget* parent, QStandardItemModel* model, const QList<int>& widths);
QStandardItem* centred(const QString& text);
// The five log columns spread over the table's width beside the first.
void spreadColumns(QTableView* table);
// Spacer, previous, next, spacer.
QHBoxLayout* pageRow(QWidget* parent, QPushButton* previous, QPushButton* next);
}  // namespace LogTableLook
