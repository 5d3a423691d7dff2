// One weekday of the record-plan editor: up to three rows of 48 half-hour
// cells, one row per record type (a bit of the sections' type masks). A left
// drag paints the rectangle of cells between press and release with the
// inverse of the pressed cell; an edit that would leave more distinct runs
// than the section limit is refused with "Section Limit" and changes nothing.
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QWidget>

#include "editors/DayStripDrag.h"
#include "editors/WeekSchedule.h"

class CTimePeriodWeekDayWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMargin = DayStripDrag::kMargin;
  static constexpr int kRowHeight = 14;
  static constexpr int kSectionLimit = 4;
  // Normal, Detection, Alarm: the mask bits of the rows top to bottom.
  static constexpr WeekSchedule::RowBits kDefaultBits = {0, 2, 1};

  explicit CTimePeriodWeekDayWidget(int day, QWidget* parent = nullptr);

  int day() const { return m_day; }
  void setTopMargin(int margin);
  // Rows shown (1..3), the edit limit and each row's mask bit.
  void setRowConfig(int rows, int maxSections, const int rowBits[WeekSchedule::kPlanRows]);
  // Shows the day (kDayBytes) and its masks (kDayMaskBytes); null: an empty day.
  void setDaySections(const char* day, const char* typeMask);
  // Writes the shown cells as six sections and masks; the number of runs.
  // A day loaded with more runs than six sections hold is written back as
  // it was loaded until it is edited, so no run is lost unasked.
  int getDaySections(char* day, char* typeMask) const;
  // Writes the day exactly as loaded when no edit changed it since; false
  // (nothing written) once edited or after an empty load.
  bool writeUnedited(char* day, char* typeMask) const;
  int buildSectionList(QVector<WeekSchedule::Run>* list, bool working) const;
  const WeekSchedule::PlanCells& cells() const { return m_committed; }
  int rowsShown() const { return m_drag.rows(); }

  // The cell under a point, for the hit test and for tests' pointers.
  int rowAt(int y) const;
  int columnAt(int x) const;
  QPoint cellCentre(int row, int column) const;

 signals:
  void mouseReleaseWeekDayWidget(int day);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int m_day;
  int m_limit = kSectionLimit;
  WeekSchedule::RowBits m_bits = kDefaultBits;
  WeekSchedule::PlanCells m_committed{};
  WeekSchedule::PlanCells m_working{};
  // The day as loaded, until an edit is accepted.
  QByteArray m_loadedDay;
  QByteArray m_loadedMasks;
  bool m_edited = false;
  bool m_overfull = false;  // the loaded day needs more than six sections
  DayStripDrag m_drag;
  int m_topMargin = 0;
  bool m_paintValue = true;
};
