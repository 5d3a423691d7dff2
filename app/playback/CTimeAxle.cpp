/*
 * Draws the ruler's date, labels and ticks and converts between pixels and moments. m_origin is
 * the moment of the tick that drawing starts from, m_offset the pixels it has been dragged, and
 * m_centre the moment then in the middle, from which times are turned into x. A resize or a zoom
 * goes through recalculate to renew the scale, while moveBy and setDate leave the scale alone.
 * Each of these paths ends in mappingChanged.
 */
#include "CTimeAxle.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "widgets/Skin.h"

namespace {

constexpr int kDateBaseline = 15;
constexpr int kTickTop = 6;
constexpr int kTickBottom = 10;
constexpr int kDateTextShift = 40;

}  // namespace

CTimeAxle::CTimeAxle(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TimeAxle"));
  setMouseTracking(true);
  m_margin = double(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00:00")) / 2);
  // Both times start at noon today.
  m_origin = m_centre = QDateTime(QDate::currentDate(), QTime(12, 0, 0));
  m_centreSeconds = m_centre.toSecsSinceEpoch();
}

// With 1000 usable pixels and the full span, a tick is 83 pixels of 86.4 s, which is 7171.2 s; x =
// 83 gets 28.8 s added and comes to 7200 s.
double CTimeAxle::tickCorrection(double x) const {
  if (x == 0 || m_tickSpacing == 0) return 0;
  const double a = std::floor(x / m_tickSpacing);
  return a * m_tickInterval - a * m_secondsPerPixel * m_tickSpacing;
}

void CTimeAxle::recalculate(bool repaint) {
  m_centreX = std::floor(m_usable / 2 + 0.5);
  m_tickSpacing = int(m_usable / kTicks + 0.5);
  // Zero while the ruler has no usable width; xAfterCentre then returns 0 instead of dividing by
  // it.
  m_secondsPerPixel = m_usable > 0 ? m_span / m_usable : 0;
  if (repaint) update();
  emit mappingChanged();
}

void CTimeAxle::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  m_usable = width() - 2 * m_margin;
  recalculate(false);
}

int CTimeAxle::timeToX(QDateTime t) const {
  // A moment with only a time of day is placed on the centre's date.
  if (!t.isValid()) t = QDateTime(m_centre.date(), t.time());
  return xAfterCentre(double(m_centre.secsTo(t)));
}

int CTimeAxle::secondsToX(qint64 seconds) const { return xAfterCentre(double(seconds - m_centreSeconds)); }

int CTimeAxle::xAfterCentre(double seconds) const {
  if (m_secondsPerPixel == 0) return 0;
  return int(seconds / m_secondsPerPixel + m_centreX + m_margin - 3);
}

QDateTime CTimeAxle::xToTime(int x) const {
  // The + 1 undoes drawTick's - 1, so the pixel of the origin's tick gives d = 0 and thus m_origin
  // itself.
  const double d = x - m_centreX - m_offset - m_margin + 1;
  return m_origin.addSecs(qint64(d * m_secondsPerPixel + tickCorrection(d)));
}

void CTimeAxle::moveBy(double dx) {
  m_offset = int(m_offset + dx);
  m_correction = tickCorrection(m_offset);
  // Dragging right shows earlier times: at 83 pixels and 7200 s a tick, an offset of 83 moves a
  // noon centre to 10:00.
  m_centre = m_origin.addSecs(qint64(-m_secondsPerPixel * m_offset - m_correction));
  m_centreSeconds = m_centre.toSecsSinceEpoch();
  update();
  emit mappingChanged();
}

void CTimeAxle::setDate(const QDate& date) {
  m_origin.setDate(date);
  m_centre.setDate(date);
  m_centreSeconds = m_centre.toSecsSinceEpoch();
  update();
  emit mappingChanged();
}

void CTimeAxle::zoomIn() {
  if (m_span <= kShortestSpan) return;
  m_span /= 2;
  m_tickInterval /= 2;
  recalculate(true);
  // At the doubled scale the origin lies twice as many pixels from the middle. recalculate has
  // already sent mappingChanged with the old offset, so the signal goes out again below.
  m_offset *= 2;
  update();
  emit mappingChanged();
}

void CTimeAxle::zoomOut() {
  if (m_span >= kFullSpan) return;
  m_span *= 2;
  m_tickInterval *= 2;
  recalculate(true);
  m_offset /= 2;
  update();
  emit mappingChanged();
}

void CTimeAxle::drawTick(QPainter& painter, const QTime& time, int x, int* tickX) const {
  painter.drawText(x, 0, time.toString(QStringLiteral("hh:mm")));
  *tickX = int(x + m_margin - 1);
  painter.drawLine(*tickX, kTickTop, *tickX, kTickBottom);
}

void CTimeAxle::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.translate(0, kDateBaseline);
  painter.setPen(skinColor(SkinColor::TitleTextColor));
  const QDateTime shown(m_origin.date(), m_centre.time());
  painter.drawText(int(m_centreX - kDateTextShift), 0, shown.toString(QStringLiteral("yyyy-MM-dd")));
  painter.translate(0, kDateBaseline);
  const int step = int(m_tickInterval);
  QTime time = m_origin.time();
  int x = int(m_offset + m_centreX);
  int tickX = 0;
  // A drag can leave the origin far away: step to the first tick on screen.
  if (m_tickSpacing > 0 && x < -m_tickSpacing) {
    // With 83-pixel ticks of 7200 s, x = -500 skips 5 ticks: x becomes -85 and noon becomes 22:00.
    const int skip = (-x) / m_tickSpacing - 1;
    x += skip * m_tickSpacing;
    time = time.addSecs(qint64(skip) * step);
  }
  while (tickX < width() && m_tickSpacing > 0) {
    drawTick(painter, time, x, &tickX);
    time = time.addSecs(step);
    x += m_tickSpacing;
  }
  time = m_origin.time();
  x = int(m_offset + m_centreX);
  if (m_tickSpacing > 0 && x > width() + m_tickSpacing) {
    const int skip = (x - width()) / m_tickSpacing - 1;
    x -= skip * m_tickSpacing;
    time = time.addSecs(-qint64(skip) * step);
  }
  while (tickX >= 0 && m_tickSpacing > 0) {
    drawTick(painter, time, x, &tickX);
    time = time.addSecs(-step);
    x -= m_tickSpacing;
  }
}
