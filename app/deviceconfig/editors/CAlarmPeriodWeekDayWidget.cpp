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

CAlarmPeriodWeekDayWidget::CAlarmPeriodWeekDayWidget(QWidget* parent) : QWidget(parent) {}

void CAlarmPeriodWeekDayWidget::setTopMargin(int margin) { m_topMargin = margin; }

void CAlarmPeriodWeekDayWidget::setDaySections(const char* day) {
  m_committed = WeekSchedule::dayToCells(day);
  m_working = m_committed;
  update();
}

int CAlarmPeriodWeekDayWidget::getDaySections(char* day) const {
  WeekSchedule::cellsToDay(m_committed, day);
  return WeekSchedule::cellsToRuns(m_committed, nullptr);
}

int CAlarmPeriodWeekDayWidget::barTop() const {
  const int row = int(kRowHeight * CMainIni::uiScale());
  return m_topMargin + std::max(0, height() - m_topMargin - row) / 2;
}

int CAlarmPeriodWeekDayWidget::clampX(int x) const {
  return std::clamp(x, kMargin, std::max(kMargin, width() - kMargin));
}

int CAlarmPeriodWeekDayWidget::columnAt(int x) const {
  const int span = width() - 2 * kMargin;
  if (span <= 0) return 0;
  return std::clamp((x - kMargin) * WeekSchedule::kCellsPerDay / span, 0, WeekSchedule::kCellsPerDay - 1);
}

void CAlarmPeriodWeekDayWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int top = barTop();
  const int row = int(kRowHeight * CMainIni::uiScale());
  if (at.x() <= kMargin || at.x() >= width() - kMargin || at.y() <= top || at.y() >= top + row) return;
  m_press = at;
  m_current = QPoint(-1, 0);
  m_pressColumn = columnAt(at.x());
  m_paintValue = !m_committed[size_t(m_pressColumn)];
  m_dragging = true;
  update();
}

void CAlarmPeriodWeekDayWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  m_current = QPoint(clampX(at.x()), at.y());
  update();
}

void CAlarmPeriodWeekDayWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_dragging) return;
  const int column = columnAt(clampX(event->position().toPoint().x()));
  m_working = m_committed;
  for (int c = std::min(column, m_pressColumn); c <= std::max(column, m_pressColumn); ++c) {
    m_working[size_t(c)] = m_paintValue;
  }
  if (WeekSchedule::cellsToRuns(m_working, nullptr, WeekSchedule::kEditRunLimit) < 0) {
    FancyMessageBox::showMessage(tr("Section Limit"));
    m_working = m_committed;
  } else {
    m_committed = m_working;
  }
  m_dragging = false;
  update();
}

void CAlarmPeriodWeekDayWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width() - 2 * kMargin;
  const int top = barTop();
  const int row = int(kRowHeight * CMainIni::uiScale());
  painter.fillRect(QRect(kMargin, top, w, row), kBarColour);
  CellGridPainting::paintCells(painter, QRect(kMargin, top, w, row), m_committed.data(),
                               WeekSchedule::kCellsPerDay, skinColor(SkinColor::RecordRegular));
  if (m_dragging && m_current.x() != -1) CellGridPainting::paintDragShade(painter, m_press, m_current);
  CellGridPainting::paintGridLines(painter, QRect(kMargin, top, w, row), 1, WeekSchedule::kCellsPerDay);
}
