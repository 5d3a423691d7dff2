// The camera's preset list for the live page's current channel: go to a
// preset, delete one, or delete every checked one. Rows show the presets of
// the last list read (negative entries are empty slots and are skipped).
// Commands leave as ptzControl codes; every action hides the dialog.
// GUI thread only.
#pragma once

#include <QByteArray>

#include "widgets/frames/CDialogWidget.h"

class QButtonGroup;
class QCheckBox;
class QStandardItemModel;
class QTableView;

class CPointPresetDialog : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CPointPresetDialog(QWidget* parent);

  // The record of a preset list read (type 351).
  void setPresets(const QByteArray& record);
  QTableView* view() const { return m_view; }

 signals:
  void cruiseControl(int code, int a, int b, int c);
  void ptzControl(int code, int value);

 public slots:
  void onGoto(int nPresetID);
  void onDelete(int nPresetID);
  void onSelectAll();
  void onDelAll();

 private:
  QStandardItemModel* m_model;
  QButtonGroup* m_gotoGroup;
  QButtonGroup* m_deleteGroup;
  QTableView* m_view;
  QCheckBox* m_selectAll;
};
