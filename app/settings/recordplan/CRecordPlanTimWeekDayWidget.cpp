#include "settings/recordplan/CRecordPlanTimWeekDayWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/Skin.h"
#include "widgets/editors/CellGridPainting.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kSecondsPerCell = 1800;
constexpr int kSecondsPerDay = 86400;
const SkinColorId kRowColour[RecordPlanCells::kRows] = {SkinColor::RecordRegular, SkinColor::RecordMotion,
                                                        SkinColor::RecordIOAlarm};
}  // namespace

CRecordPlanTimWeekDayWidget::CRecordPlanTimWeekDayWidget(int /*day*/, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RecordPlanWeekDay"));
}

void CRecordPlanTimWeekDayWidget::setRecordModeAndTypes(int /*mode*/, int typeMask) { m_typeMask = typeMask; }

void CRecordPlanTimWeekDayWidget::setDayPlan(const Kelm_RecordPlanDay* day) {
  m_cells = day ? RecordPlanCells::fromDay(*day) : RecordPlanCells::Grid{};
  update();
}

int CRecordPlanTimWeekDayWidget::getDayPlan(Kelm_RecordPlanDay* day) const {
  Kelm_RecordPlanDay block;
  const int count = RecordPlanCells::toDay(m_cells, block);
  if (day) *day = block;
  return count;
}

int CRecordPlanTimWeekDayWidget::freeHeight() const {
  return qMax(0, height() - m_topOffset - RecordPlanCells::kRows * kRowHeight);
}

int CRecordPlanTimWeekDayWidget::rowAt(int y) const {
  return (y - freeHeight() / 2 - m_topOffset) / kRowHeight;
}

int CRecordPlanTimWeekDayWidget::columnAt(int x) const {
  const int column = (x - kMargin) * RecordPlanCells::kCells / gridWidth();
  return qMin(column, RecordPlanCells::kCells - 1);
}

QPoint CRecordPlanTimWeekDayWidget::cellCentre(int row, int column) const {
  const int x = kMargin + (2 * column + 1) * gridWidth() / (2 * RecordPlanCells::kCells);
  return QPoint(x, gridTop() + row * kRowHeight + kRowHeight / 2);
}

void CRecordPlanTimWeekDayWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  const bool inside = p.x() > kMargin && p.x() < width() - kMargin && p.y() > gridTop() &&
                      p.y() < gridTop() + RecordPlanCells::kRows * kRowHeight;
  if (!inside) return;
  emit leftClickWeekDayWidget();
  m_pressPoint = p;
  m_currentPoint = QPoint(-1, p.y());
  m_pressRow = qBound(0, rowAt(p.y()), RecordPlanCells::kRows - 1);
  m_pressColumn = qBound(0, columnAt(p.x()), RecordPlanCells::kCells - 1);
  m_paintValue = !m_cells[size_t(m_pressRow)][size_t(m_pressColumn)];
  m_dragging = true;
  update();
}

void CRecordPlanTimWeekDayWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint p = event->position().toPoint();
  m_currentPoint = QPoint(clampX(p.x()), p.y());
  update();
}

void CRecordPlanTimWeekDayWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_dragging) return;
  const QPoint p = event->position().toPoint();
  const int endRow = rowAt(p.y());
  const int endColumn = columnAt(clampX(p.x()));
  // Only rightwards and downwards: the loops run up from the pressed cell.
  RecordPlanCells::Grid work = m_cells;
  for (int row = m_pressRow; row <= endRow && row < RecordPlanCells::kRows; ++row) {
    if (!(m_typeMask & RecordPlanCells::kRowType[row])) continue;
    for (int column = m_pressColumn; column <= endColumn && column < RecordPlanCells::kCells; ++column)
      work[size_t(row)][size_t(column)] = m_paintValue;
  }
  Kelm_RecordPlanDay check;
  if (RecordPlanCells::toMinutes(work, check) < 0)
    FancyMessageBox::showMessage(tr("Section Limit"));
  else
    m_cells = work;
  m_dragging = false;
  update();
}

void CRecordPlanTimWeekDayWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const int free = freeHeight();
  const int w = width() - 2 * kMargin;
  for (int row = 0; row < RecordPlanCells::kRows; ++row)
    painter.fillRect(kMargin, m_topOffset + row * kRowHeight + free / 2, w, kRowHeight,
                     skinColor(SkinColor::RecordPanWeekDaytTimeBack));
  for (int row = 0; row < RecordPlanCells::kRows; ++row) {
    const QColor colour = skinColor(kRowColour[row]);
    for (int cell = 0; cell < RecordPlanCells::kCells; ++cell) {
      if (!m_cells[size_t(row)][size_t(cell)]) continue;
      const int64_t start = int64_t(cell) * kSecondsPerCell;
      const int64_t end = start + kSecondsPerCell - 1;
      const int x0 = int(start * w / kSecondsPerDay) + kMargin;
      const int x1 = int(end * w / kSecondsPerDay) + kMargin;
      const int y0 = row * kRowHeight + m_topOffset + free / 2 + 1;
      const int y1 = (row + 1) * kRowHeight + m_topOffset + free / 2;
      painter.setPen(colour);
      painter.setBrush(colour);
      painter.drawRect(x0, y0, x1 - x0, y1 - y0);
    }
  }
  if (m_dragging && m_currentPoint.x() >= 0)
    CellGridPainting::paintDragShade(painter, m_pressPoint, m_currentPoint);
  CellGridPainting::paintGridLines(painter, QRect(kMargin, gridTop(), w, RecordPlanCells::kRows * kRowHeight),
                                   RecordPlanCells::kRows, RecordPlanCells::kCells);
}
