// The read-only table the diagnosis pages show their figures in: centred
// headers, no row numbers, one whole row selected at a time, scroll bars
// named for the style sheet.
//
// The pages size their columns from the table's own width, which the layout
// sets after the page's, so the table's resize events go to resizeWatcher.
#pragma once

class QAbstractItemModel;
class QObject;
class QTableView;

QTableView* makeReportTable(QAbstractItemModel* model, QObject* resizeWatcher);
