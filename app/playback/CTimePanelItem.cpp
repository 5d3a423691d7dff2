/*
 * Paints one row from spans whose epoch seconds makeSpan works out once and the ruler turns into x
 * at each paint. Of the calls that change a row, only setCurrentTime asks for a repaint itself;
 * addTime, clear and the highlight calls leave update to the caller.
 */
#include "CTimePanelItem.h"

#include <QPainter>

#include "CTimeAxle.h"

namespace {

const QColor kHighlight(255, 235, 156, 255);

}  // namespace

CTimePanelItem::CTimePanelItem(CTimeAxle* ruler, int rowIndex, QWidget* parent)
    : QFrame(parent), m_ruler(ruler), m_row(rowIndex) {
  setFixedHeight(kHeight);
}

CTimePanelItem::Span CTimePanelItem::makeSpan(const QDateTime& start, const QDateTime& end,
                                              const QColor& colour) {
  Span span;
  span.start = start;
  span.end = end;
  span.colour = colour;
  span.drawnEnd = end;
  // The date stays: an end at 00:00:00 on the 5th is drawn to 23:59:59 on the 5th.
  if (end.time() == QTime(0, 0, 0)) span.drawnEnd.setTime(QTime(23, 59, 59));
  // When this is false, from and to stay 0 and paintEvent goes through timeToX, which borrows the
  // centre's date.
  span.placed = start.isValid() && span.drawnEnd.isValid();
  if (span.placed) {
    span.from = start.toSecsSinceEpoch();
    span.to = span.drawnEnd.toSecsSinceEpoch();
  }
  return span;
}

void CTimePanelItem::addTime(const QDateTime& start, const QDateTime& end, const QColor& colour) {
  m_segments.append(makeSpan(start, end, colour));
}

void CTimePanelItem::setCurrentTime(const QDateTime& time) {
  m_cursor = time;
  update();
}

void CTimePanelItem::clear() {
  m_cursor = QDateTime();
  m_segments.clear();
  m_highlights.clear();
}

void CTimePanelItem::addHighlight(const QDateTime& start, const QDateTime& end) {
  m_highlights.append(makeSpan(start, end, kHighlight));
}

void CTimePanelItem::clearHighlight() { m_highlights.clear(); }

void CTimePanelItem::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setOpacity(0.5);
  const int h = height();
  const int w = width();
  auto fill = [&](const Span& span) {
    const int left = span.placed ? m_ruler->secondsToX(span.from) : m_ruler->timeToX(span.start);
    const int right = span.placed ? m_ruler->secondsToX(span.to) : m_ruler->timeToX(span.drawnEnd);
    if (right < 0 || left > w) return;
    // Both corners belong to the rectangle, so a span shorter than a pixel still shows one column.
    painter.fillRect(QRect(QPoint(left, 0), QPoint(right, h)), span.colour);
  };
  for (const Span& s : m_segments) fill(s);
  for (const Span& s : m_highlights) fill(s);
  painter.setOpacity(1);
  painter.setPen(m_cursorColour);
  // Without a valid cursor, timeToX puts the line one second past midnight on the ruler's centre
  // date.
  if (m_cursor.isNull() || !m_cursor.isValid()) m_cursor = QDateTime(QDate(), QTime(0, 0, 1));
  const int x = m_ruler->timeToX(m_cursor);
  painter.drawText(x, h / 2, m_cursor.toString(QStringLiteral("hh:mm:ss")));
  painter.drawLine(x, 0, x, h);
}
