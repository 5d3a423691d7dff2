/*
 * Keeps two histories of rates and draws them as curves on one shared scale. addSample appends to
 * both lists, raises m_scale where needed and asks for a repaint; paintEvent turns the lists into
 * pixels with curvePoints. The positions come from updateGeometryValues, which has to run after a
 * size change and before painting.
 */
#include "CNetTrafficDataWidget.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "CardinalSpline.h"

namespace {

qint64 kbitOf(qint64 bps) { return qint64(double(bps) / 1024.0); }

}  // namespace

CNetTrafficDataWidget::CNetTrafficDataWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("CNetTrafficDataWidget");
  updateGeometryValues();
}

// Unless capped at INT_MAX, a new scale is above half the sample's Kbit/s, so that sample lands
// below the upper grid line. At scale 800, 5000 Kbit/s exceeds 2400 and gives (2500 / 800 + 1) x
// 800 = 3200.
int CNetTrafficDataWidget::adjustScale(int scale, qint64 bps) {
  const qint64 kbit = kbitOf(bps);
  if (kbit <= qint64(3) * scale) return scale;
  const qint64 grown = ((kbit / 2) / kClearedScale + 1) * kClearedScale;
  return grown > INT_MAX ? INT_MAX : int(grown);
}

void CNetTrafficDataWidget::push(QList<qint64>& history, qint64 bps) {
  while (history.size() >= kMaxSamples) history.removeFirst();
  history.append(bps);
  m_scale = adjustScale(m_scale, bps);
}

void CNetTrafficDataWidget::addSample(qint64 receiveBps, qint64 transmitBps) {
  push(m_receive, receiveBps);
  push(m_transmit, transmitBps);
  update();
}

void CNetTrafficDataWidget::clearSamples() {
  m_receive.clear();
  m_transmit.clear();
  m_scale = kClearedScale;
  update();
}

void CNetTrafficDataWidget::resizeEvent(QResizeEvent* event) {
  updateGeometryValues();
  QWidget::resizeEvent(event);
}

void CNetTrafficDataWidget::updateGeometryValues() {
  const int w = width(), h = height();
  m_x0 = int(w * 0.01);
  m_right = int(w * 0.99);
  m_top = int(h * 0.01);
  m_bottom = int(h * 0.99);
  // Whole pixels per sample: a width of 614 gives 607 / 100 = 6. Below 102 pixels the step is 0
  // and the samples share one x.
  m_step = int(w * 0.99) / kMaxSamples;
}

QVector<QPointF> CNetTrafficDataWidget::curvePoints(const QList<qint64>& history) const {
  if (history.size() <= 2) return {};
  QVector<double> flat;
  flat.reserve(history.size() * 2);
  for (int i = 0; i < history.size(); ++i) {
    flat << double(i * m_step + m_x0);
    // Three times the scale reaches y 0. With m_bottom 297 and scale 800, 1600 Kbit/s gives 297 -
    // 198 = 99, the height of the upper grid line.
    flat << double(int(m_bottom - double(kbitOf(history[i])) * m_bottom / m_scale / 3.0));
  }
  return cardinalSpline(flat, kTension, kSegments);
}

void CNetTrafficDataWidget::paintEvent(QPaintEvent*) {
  QPixmap canvas(size());
  canvas.fill(QColor(240, 240, 240));
  {
    // The inner block ends this painter before the finished pixmap is drawn onto the widget.
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const struct {
      const QList<qint64>& history;
      QColor colour;
    } curves[] = {{m_receive, QColor(255, 153, 0)}, {m_transmit, QColor(Qt::green)}};
    for (const auto& c : curves) {
      const QVector<QPointF> points = curvePoints(c.history);
      if (points.isEmpty()) continue;
      p.setPen(QPen(c.colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF(points));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(m_x0, m_bottom, m_right, m_bottom);
    p.drawLine(m_x0, m_bottom, m_x0, m_top);
    const int upper = m_bottom / 3, lower = m_bottom * 2 / 3;
    p.drawLine(m_x0, upper, m_right, upper);
    p.drawLine(m_x0, lower, m_right, lower);
    // KB/s is Kbit/s over 8, so twice the scale becomes m_scale / 4: at 800 the label reads
    // 1600Kbits/s(200KB/s).
    p.drawText(m_x0 + 10, upper + 20,
               QStringLiteral("%1Kbits/s(%2KB/s)").arg(2 * qint64(m_scale)).arg(m_scale / 4));
    p.drawText(m_x0 + 10, lower + 20, QStringLiteral("%1Kbits/s(%2KB/s)").arg(m_scale).arg(m_scale / 8));
  }
  QPainter(this).drawPixmap(0, 0, canvas);
}
