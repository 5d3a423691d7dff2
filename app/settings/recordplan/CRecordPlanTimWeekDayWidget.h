// One day strip of the record plan's week editor: three rows (normal, smart
// alert, alarm) of 48 half-hour cells, painted or erased by a left-button
// drag that runs rightwards and downwards from the pressed cell. Only rows
// whose record type is in the type mask change; an edit that would need more
// than six periods is refused with "Section Limit" and changes nothing.
// Threads: GUI thread only.
#pragma once

#include <QPoint>
#include <QWidget>

#include "settings/recordplan/RecordPlanCells.h"

class CRecordPlanTimWeekDayWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMargin = 6;
  static constexpr int kRowHeight = 14;

  explicit CRecordPlanTimWeekDayWidget(int day, QWidget* parent = nullptr);

  void setTopOffset(int pixels) { m_topOffset = pixels; }
  // The mode is the editor's; the type mask decides which rows a drag changes.
  void setRecordModeAndTypes(int mode, int typeMask);
  void setDayPlan(const Kelm_RecordPlanDay* day);
  // Writes the cells as a day block; the count of periods (0 and -1 leave
  // the block zeroed, -1 when more than six would be needed).
  int getDayPlan(Kelm_RecordPlanDay* day) const;
  const RecordPlanCells::Grid& cells() const { return m_cells; }

  // The cell under a point (row may be outside 0..2).
  int rowAt(int y) const;
  int columnAt(int x) const;
  // The centre of a cell, for operators' and tests' pointers.
  QPoint cellCentre(int row, int column) const;

 signals:
  void leftClickWeekDayWidget();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int freeHeight() const;
  int gridTop() const { return m_topOffset + freeHeight() / 2; }
  int gridWidth() const { return qMax(1, width() - 2 * kMargin); }
  int clampX(int x) const { return qBound(kMargin, x, width() - kMargin); }

  int m_topOffset = 0;
  int m_typeMask = 0;
  RecordPlanCells::Grid m_cells{};
  bool m_dragging = false;
  QPoint m_pressPoint;
  QPoint m_currentPoint;
  int m_pressRow = 0;
  int m_pressColumn = 0;
  bool m_paintValue = false;
};
