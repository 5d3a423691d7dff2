#include "editors/CTimePeriodWeekDayWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "widgets/Skin.h"
#include "widgets/editors/CellGridPainting.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
const QColor kRowBackground(155, 155, 155);
constexpr qreal kDisabledOpacity = 0.45;
const SkinColorId kRowColour[WeekSchedule::kPlanRows] = {SkinColor::RecordRegular, SkinColor::RecordMotion,
                                                         SkinColor::RecordIOAlarm};
}  // namespace

CTimePeriodWeekDayWidget::CTimePeriodWeekDayWidget(int day, QWidget* parent) : QWidget(parent), m_day(day) {}

void CTimePeriodWeekDayWidget::setTopMargin(int margin) {
  m_topMargin = margin;
  update();
}

void CTimePeriodWeekDayWidget::setRowConfig(int rows, int maxSections,
                                            const int rowBits[WeekSchedule::kPlanRows]) {
  m_rows = std::clamp(rows, 1, WeekSchedule::kPlanRows);
  m_limit = std::clamp(maxSections, 1, WeekSchedule::kSectionsPerDay);
  if (rowBits) std::copy(rowBits, rowBits + WeekSchedule::kPlanRows, m_bits.begin());
  update();
}

void CTimePeriodWeekDayWidget::setDaySections(const char* day, const char* typeMask) {
  m_committed = WeekSchedule::planToCells(day, typeMask, m_bits);
  m_working = m_committed;
  m_overfull = WeekSchedule::planCellsToRuns(m_committed, m_bits, nullptr) > WeekSchedule::kSectionsPerDay;
  const bool given = day && typeMask;
  m_loadedDay = given ? QByteArray(day, WeekSchedule::kDayBytes) : QByteArray();
  m_loadedMasks = given ? QByteArray(typeMask, WeekSchedule::kDayMaskBytes) : QByteArray();
  m_edited = false;
  update();
}

bool CTimePeriodWeekDayWidget::writeUnedited(char* day, char* typeMask) const {
  if (m_edited || m_loadedDay.isEmpty()) return false;
  if (day) std::memcpy(day, m_loadedDay.constData(), WeekSchedule::kDayBytes);
  if (typeMask) std::memcpy(typeMask, m_loadedMasks.constData(), WeekSchedule::kDayMaskBytes);
  return true;
}

int CTimePeriodWeekDayWidget::getDaySections(char* day, char* typeMask) const {
  if (m_overfull && writeUnedited(day, typeMask)) return WeekSchedule::kSectionsPerDay;
  return std::min(WeekSchedule::planCellsToDay(m_committed, m_bits, day, typeMask),
                  WeekSchedule::kSectionsPerDay);
}

int CTimePeriodWeekDayWidget::buildSectionList(QVector<WeekSchedule::Run>* list, bool working) const {
  return WeekSchedule::planCellsToRuns(working ? m_working : m_committed, m_bits, list, m_limit);
}

int CTimePeriodWeekDayWidget::barsTop() const {
  return m_topMargin + std::max(0, height() - m_topMargin - m_rows * kRowHeight) / 2;
}

int CTimePeriodWeekDayWidget::clampX(int x) const {
  return std::clamp(x, kMargin, std::max(kMargin, width() - kMargin));
}

int CTimePeriodWeekDayWidget::rowAt(int y) const { return (y - barsTop()) / kRowHeight; }

int CTimePeriodWeekDayWidget::columnAt(int x) const {
  const int span = width() - 2 * kMargin;
  if (span <= 0) return 0;
  return std::clamp((x - kMargin) * WeekSchedule::kCellsPerDay / span, 0, WeekSchedule::kCellsPerDay - 1);
}

QPoint CTimePeriodWeekDayWidget::cellCentre(int row, int column) const {
  const int span = width() - 2 * kMargin;
  const int x = kMargin + (2 * column + 1) * span / (2 * WeekSchedule::kCellsPerDay);
  return QPoint(x, barsTop() + row * kRowHeight + kRowHeight / 2);
}

void CTimePeriodWeekDayWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int top = barsTop();
  if (at.x() <= kMargin || at.x() >= width() - kMargin || at.y() <= top ||
      at.y() >= top + m_rows * kRowHeight)
    return;
  m_press = at;
  m_current = QPoint(-1, 0);
  m_pressRow = std::clamp(rowAt(at.y()), 0, m_rows - 1);
  m_pressColumn = columnAt(at.x());
  m_paintValue = !m_committed[size_t(m_pressRow)][size_t(m_pressColumn)];
  m_dragging = true;
  update();
}

void CTimePeriodWeekDayWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint at = event->position().toPoint();
  m_current = QPoint(clampX(at.x()), at.y());
  update();
}

void CTimePeriodWeekDayWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_dragging) return;
  const QPoint at = event->position().toPoint();
  // A release above or below the bars ends the rectangle at the first or last row.
  const int row = std::clamp(rowAt(at.y()), 0, m_rows - 1);
  const int column = columnAt(clampX(at.x()));
  m_working = m_committed;
  for (int r = std::min(row, m_pressRow); r <= std::max(row, m_pressRow); ++r) {
    for (int c = std::min(column, m_pressColumn); c <= std::max(column, m_pressColumn); ++c)
      m_working[size_t(r)][size_t(c)] = m_paintValue;
  }
  if (buildSectionList(nullptr, true) < 0) {
    FancyMessageBox::showMessage(tr("Section Limit"));
    m_working = m_committed;
  } else {
    m_committed = m_working;
    m_edited = true;
  }
  m_dragging = false;
  update();
  emit mouseReleaseWeekDayWidget(m_day);
}

void CTimePeriodWeekDayWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A plan the page's mode does not use is shown faded.
  if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
  const int w = width() - 2 * kMargin;
  const int top = barsTop();
  for (int r = 0; r < m_rows; ++r) {
    const QRect row(kMargin, top + r * kRowHeight, w, kRowHeight);
    painter.fillRect(row, kRowBackground);
    CellGridPainting::paintCells(painter, row, m_committed[size_t(r)].data(), WeekSchedule::kCellsPerDay,
                                 skinColor(kRowColour[r]));
  }
  if (m_dragging && m_current.x() != -1) CellGridPainting::paintDragShade(painter, m_press, m_current);
  CellGridPainting::paintGridLines(painter, QRect(kMargin, top, w, m_rows * kRowHeight), m_rows,
                                   WeekSchedule::kCellsPerDay);
}
