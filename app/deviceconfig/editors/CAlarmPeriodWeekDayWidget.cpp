#include "editors/CAlarmPeriodWeekDayWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/editors/CellGridPainting.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
const QColor kBarColour(155, 155, 155);
}  // namespace

CAlarmPeriodWeekDayWidget::CAlarmPeriodWeekDayWidget(QWidget* parent) : QWidget(parent) { setTopMargin(0); }

void CAlarmPeriodWeekDayWidget::setTopMargin(int margin) {
  m_drag.setLayout(margin, 1, int(kRowHeight * CMainIni::uiScale()));
}

void CAlarmPeriodWeekDayWidget::setDaySections(const char* day) {
  m_committed = WeekSchedule::dayToCells(day);
  m_working = m_committed;
  update();
}

int CAlarmPeriodWeekDayWidget::getDaySections(char* day) const {
  WeekSchedule::cellsToDay(m_committed, day);
  return WeekSchedule::cellsToRuns(m_committed, nullptr);
}

int CAlarmPeriodWeekDayWidget::columnAt(int x) const { return m_drag.columnAt(size(), x); }

void CAlarmPeriodWeekDayWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_drag.press(size(), event->position().toPoint())) return;
  m_paintValue = !m_committed[size_t(m_drag.pressColumn())];
  update();
}

void CAlarmPeriodWeekDayWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_drag.dragging() || !(event->buttons() & Qt::LeftButton)) return;
  m_drag.move(size(), event->position().toPoint());
  update();
}

void CAlarmPeriodWeekDayWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_drag.dragging()) return;
  // The bar has one row: the height of the release does not matter.
  const DayStripDrag::Cells cells = m_drag.release(size(), event->position().toPoint());
  m_working = m_committed;
  for (int c = cells.firstColumn; c <= cells.lastColumn; ++c) m_working[size_t(c)] = m_paintValue;
  if (WeekSchedule::cellsToRuns(m_working, nullptr, WeekSchedule::kEditRunLimit) < 0) {
    FancyMessageBox::showMessage(tr("Section Limit"));
    m_working = m_committed;
  } else {
    m_committed = m_working;
  }
  update();
}

void CAlarmPeriodWeekDayWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect bar = m_drag.area(size());
  painter.fillRect(bar, kBarColour);
  CellGridPainting::paintCells(painter, bar, m_committed.data(), WeekSchedule::kCellsPerDay,
                               skinColor(SkinColor::RecordRegular));
  m_drag.paint(painter);
  CellGridPainting::paintGridLines(painter, bar, 1, WeekSchedule::kCellsPerDay);
}
