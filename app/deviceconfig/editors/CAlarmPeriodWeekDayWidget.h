// One weekday's bar of 48 half-hour cells in the alarm-period editor. A left
// drag paints the cells between press and release with the inverse of the
// pressed cell; an edit that would leave more than four separate runs is
// refused with "Section Limit" and changes nothing. GUI thread only.
#pragma once

#include <QPoint>
#include <QVector>
#include <QWidget>

#include "editors/DayStripDrag.h"
#include "editors/WeekSchedule.h"

class CAlarmPeriodWeekDayWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMargin = DayStripDrag::kMargin;
  static constexpr int kRowHeight = 14;

  explicit CAlarmPeriodWeekDayWidget(QWidget* parent = nullptr);

  void setTopMargin(int margin);
  // Shows the day's enabled sections (kDayBytes bytes; null: an empty day).
  void setDaySections(const char* day);
  // Writes the shown cells as the day's six sections; the number of runs.
  int getDaySections(char* day) const;
  const WeekSchedule::DayCells& cells() const { return m_committed; }
  // The bar's column under x.
  int columnAt(int x) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WeekSchedule::DayCells m_committed{};
  WeekSchedule::DayCells m_working{};
  DayStripDrag m_drag;
  bool m_paintValue = true;
};
