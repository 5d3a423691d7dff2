// The camera's cruise routes: a double click starts a route, Delete removes
// it (no confirmation). Commands leave as ptzControl and cruiseControl
// codes; each hides the dialog. GUI thread only.
#pragma once

#include <QByteArray>
#include <QModelIndex>

#include "widgets/frames/CDialogWidget.h"

class QButtonGroup;
class QStandardItemModel;
class QTableView;

class CTourDialog : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CTourDialog(QWidget* parent);

  // The record of a tour list read (type 352).
  void setTours(const QByteArray& record);
  QTableView* view() const { return m_view; }

 signals:
  void cruiseControl(int code, int a, int b, int c);
  void ptzControl(int code, int value);

 public slots:
  void onDelete(int nTourID);
  void onDoubleClick(const QModelIndex& index);

 private:
  QTableView* m_view;
  QStandardItemModel* m_model;
  QButtonGroup* m_deleteGroup;
};
