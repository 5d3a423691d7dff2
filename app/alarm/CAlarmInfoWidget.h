// Function page 13: the program's alarm list with its untreated counter.
// The list, its untreated count and every change to them belong to the model
// manager (model 9); the page shows that model and passes the operator's
// requests on, keeping no alarm data of its own. GUI thread only.
#pragma once

#include "widgets/frames/CDropWidget.h"

class QComboBox;
class QModelIndex;
class QTableView;
class QToolButton;

class CAlarmInfoWidget : public CDropWidget {
  Q_OBJECT

 public:
  explicit CAlarmInfoWidget(QWidget* parent = nullptr);

  // The list's row cap (System/MaxAlarmInfoNum); the model manager keeps it.
  void setMaxAlarmInfoNum(int rows);
  int maxAlarmInfoNum() const { return m_maxAlarmInfoNum; }
  // The "No." column's width: five digits whole, never below the scaled base.
  int numberColumnWidth() const;
  // The least width of the "Time" column: a date and time on one line.
  int timeColumnWidth() const;

 public slots:
  void onUpdateAlarmNum(int total, int untreated);
  void onProcessAllInfo();
  void onItemDoubleClicked(const QModelIndex& index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The columns share the table's visible width: the "No." column, then two
  // sixths of the rest to the state and a sixth to each other column; the
  // state gives the "Time" column what it lacks of its least width.
  void layoutColumns();

  QTableView* m_table = nullptr;
  QToolButton* m_counter = nullptr;
  QComboBox* m_logNumber = nullptr;
  int m_maxAlarmInfoNum = 0;
};
