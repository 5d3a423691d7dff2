/*
 * Paints two lines of text and moves the wide ones with a timer. setLines() measures the texts and
 * resets both rectangles, step() shifts the rectangles on each tick, and paintEvent() draws the
 * texts wherever they stand.
 */
#include "CLprLedScreenLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimerEvent>

#include "core/settings/CMainIni.h"

CLprLedScreenLabel::CLprLedScreenLabel(QWidget* parent) : QLabel(parent) {}

CLprLedScreenLabel::~CLprLedScreenLabel() { stopScroll(); }

void CLprLedScreenLabel::setLines(const QString& first, const QString& second) {
  m_first = first;
  m_second = second;
  const QFontMetrics metrics(font());
  // The width the text takes at 25 points.
  const int programSize = std::max(1, CMainIni::fontSize());
  m_firstWidth = metrics.horizontalAdvance(first) * kPointSize / programSize;
  m_secondWidth = metrics.horizontalAdvance(second) * kPointSize / programSize;
  m_firstRect = QRect(0, 0, width(), height() / 2);
  m_secondRect = QRect(0, height() / 2, width(), height() / 2);
  update();
}

// Does nothing while a timer runs, so repeated calls never leave a second one behind.
void CLprLedScreenLabel::startScroll() {
  if (m_timer == 0) m_timer = startTimer(kTickMs);
}

void CLprLedScreenLabel::stopScroll() {
  if (m_timer == 0) return;
  killTimer(m_timer);
  m_timer = 0;
}

void CLprLedScreenLabel::step() {
  update();
  auto move = [this](QRect& r, int textWidth) {
    if (width() >= textWidth) return;
    // With a label of 150 and a text of 200 the line moves left to -42, where 200 - 42 - 150 = 8
    // is below 10, and the next tick returns it to 0.
    if (r.left() + textWidth - width() < kRestartMargin) {
      r.moveLeft(0);
    } else {
      r.moveLeft(r.left() - kStep);
    }
    r.setWidth(textWidth);
  };
  move(m_firstRect, m_firstWidth);
  move(m_secondRect, m_secondWidth);
}

void CLprLedScreenLabel::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_timer) step();
  QLabel::timerEvent(event);
}

void CLprLedScreenLabel::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  QFont f = font();
  f.setPointSize(kPointSize);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(255, 0, 0));
  if (!m_first.isEmpty()) p.drawText(m_firstRect, Qt::AlignCenter, m_first);
  if (!m_second.isEmpty()) p.drawText(m_secondRect, Qt::AlignCenter, m_second);
  // Ended before the base class paints, because a widget takes only one active painter at a time.
  p.end();
  QLabel::paintEvent(event);
}
