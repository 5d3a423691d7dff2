/*
 * Edits one day as rows of half-hour cells and converts between these and the stored sections with
 * their type masks. m_committed is the accepted state that is painted and exported; a release
 * applies the dragged rectangle to m_working, counts the resulting runs and then commits or
 * reverts it. The loaded bytes are kept beside the cells, so a day without an accepted edit can be
 * returned exactly.
 */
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
// Colours go by row position, so a row given another mask bit keeps its colour.
const SkinColorId kRowColour[WeekSchedule::kPlanRows] = {SkinColor::RecordRegular, SkinColor::RecordMotion,
                                                         SkinColor::RecordIOAlarm};
}  // namespace

CTimePeriodWeekDayWidget::CTimePeriodWeekDayWidget(int day, QWidget* parent) : QWidget(parent), m_day(day) {
  m_drag.setLayout(0, WeekSchedule::kPlanRows, kRowHeight);
}

void CTimePeriodWeekDayWidget::setTopMargin(int margin) {
  m_topMargin = margin;
  m_drag.setLayout(margin, m_drag.rows(), kRowHeight);
  update();
}

// Cells already loaded are not decoded again, so new row bits must be set before setDaySections. A
// null rowBits keeps the present bits.
void CTimePeriodWeekDayWidget::setRowConfig(int rows, int maxSections,
                                            const int rowBits[WeekSchedule::kPlanRows]) {
  m_drag.setLayout(m_topMargin, std::clamp(rows, 1, WeekSchedule::kPlanRows), kRowHeight);
  m_limit = std::clamp(maxSections, 1, WeekSchedule::kSectionsPerDay);
  if (rowBits) std::copy(rowBits, rowBits + WeekSchedule::kPlanRows, m_bits.begin());
  update();
}

void CTimePeriodWeekDayWidget::setDaySections(const char* day, const char* typeMask) {
  m_committed = WeekSchedule::planToCells(day, typeMask, m_bits);
  m_working = m_committed;
  // Three rows can need more runs than the six sections hold; this flag makes getDaySections
  // return the loaded bytes for such a day instead of a shortened list.
  m_overfull = WeekSchedule::planCellsToRuns(m_committed, m_bits, nullptr) > WeekSchedule::kSectionsPerDay;
  const bool given = day && typeMask;
  // These are deep copies, so the caller's buffers need not outlive the call. An empty array marks
  // a day that was loaded without data.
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

// A day that fits in six sections is encoded from its cells even when unedited; callers that need
// its original bytes try writeUnedited first. The returned count is capped at six.
int CTimePeriodWeekDayWidget::getDaySections(char* day, char* typeMask) const {
  if (m_overfull && writeUnedited(day, typeMask)) return WeekSchedule::kSectionsPerDay;
  return std::min(WeekSchedule::planCellsToDay(m_committed, m_bits, day, typeMask),
                  WeekSchedule::kSectionsPerDay);
}

int CTimePeriodWeekDayWidget::buildSectionList(QVector<WeekSchedule::Run>* list, bool working) const {
  return WeekSchedule::planCellsToRuns(working ? m_working : m_committed, m_bits, list, m_limit);
}

int CTimePeriodWeekDayWidget::rowAt(int y) const { return m_drag.rowAt(size(), y); }

int CTimePeriodWeekDayWidget::columnAt(int x) const { return m_drag.columnAt(size(), x); }

QPoint CTimePeriodWeekDayWidget::cellCentre(int row, int column) const {
  return m_drag.cellCentre(size(), row, column);
}

void CTimePeriodWeekDayWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_drag.press(size(), event->position().toPoint())) return;
  // The value is fixed at the press, so the whole rectangle gets it: starting on a filled cell
  // erases, starting on an empty one fills.
  m_paintValue = !m_committed[size_t(m_drag.pressRow())][size_t(m_drag.pressColumn())];
  update();
}

void CTimePeriodWeekDayWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_drag.dragging() || !(event->buttons() & Qt::LeftButton)) return;
  m_drag.move(size(), event->position().toPoint());
  update();
}

void CTimePeriodWeekDayWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_drag.dragging()) return;
  const DayStripDrag::Cells cells = m_drag.release(size(), event->position().toPoint());
  m_working = m_committed;
  for (int r = cells.firstRow; r <= cells.lastRow; ++r) {
    for (int c = cells.firstColumn; c <= cells.lastColumn; ++c)
      m_working[size_t(r)][size_t(c)] = m_paintValue;
  }
  // A negative result means more runs than m_limit, by default 4, which is stricter than the six
  // that can be stored. A day loaded with five runs is shown, but an edit to it is accepted only
  // if no more than four remain.
  if (buildSectionList(nullptr, true) < 0) {
    FancyMessageBox::showMessage(tr("Section Limit"));
    m_working = m_committed;
  } else {
    m_committed = m_working;
    m_edited = true;
  }
  update();
  // Sent after a refused edit too, so it reports the end of a drag and not a change.
  emit mouseReleaseWeekDayWidget(m_day);
}

void CTimePeriodWeekDayWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A plan the page's mode does not use is shown faded.
  if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
  const QRect bars = m_drag.area(size());
  for (int r = 0; r < m_drag.rows(); ++r) {
    const QRect row(bars.left(), bars.top() + r * kRowHeight, bars.width(), kRowHeight);
    painter.fillRect(row, kRowBackground);
    CellGridPainting::paintCells(painter, row, m_committed[size_t(r)].data(), WeekSchedule::kCellsPerDay,
                                 skinColor(kRowColour[r]));
  }
  // The cells change only on release, so the drag in progress is drawn over the accepted ones. The
  // grid lines come last to stay visible above both.
  m_drag.paint(painter);
  CellGridPainting::paintGridLines(painter, bars, m_drag.rows(), WeekSchedule::kCellsPerDay);
}
