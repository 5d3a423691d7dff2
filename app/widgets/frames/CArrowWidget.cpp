/*
 * Paints a rounded body and a triangular arrow as one translucent shape around a label that holds
 * the text. The arrow setters only store a number and request a repaint; paintEvent derives the
 * whole geometry from those numbers and the current widget size. The arrow takes its height out of
 * the widget's own rectangle, so the body shrinks on the arrow's side and the widget keeps its
 * size.
 */
#include "widgets/frames/CArrowWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kShadowBlur = 15;
constexpr int kBodyAlpha = 200;
constexpr int kCornerRadius = 4;
}  // namespace

CArrowWidget::CArrowWidget(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("CArrowWidget"));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  // With no offset the blur spreads evenly around the shape instead of falling to one side.
  shadow->setOffset(0, 0);
  shadow->setColor(Qt::gray);
  shadow->setBlurRadius(kShadowBlur);
  setGraphicsEffect(shadow);

  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("labelArrowText"));
  auto* layout = new QHBoxLayout(this);
  layout->setSpacing(0);
  // The larger top margin leaves room for the default arrow: 10 pixels of arrow plus the 15 used
  // on the other sides.
  layout->setContentsMargins(15, 25, 15, 15);
  layout->addWidget(m_label);
}

void CArrowWidget::setArrowSide(int side) {
  m_side = side;
  update();
}

void CArrowWidget::setArrowStart(int start) {
  m_start = start;
  update();
}

void CArrowWidget::setArrowWidth(int width) {
  m_width = width;
  update();
}

void CArrowWidget::setArrowHeight(int height) {
  m_height = height;
  update();
}

void CArrowWidget::setText(const QString& text) { m_label->setText(text); }

QString CArrowWidget::text() const { return m_label->text(); }

void CArrowWidget::paintEvent(QPaintEvent*) {
  QRectF body = rect();
  QPolygonF arrow;
  const double s = m_start, w = m_width, h = m_height;
  switch (m_side) {
    case Right:
      // In a widget 200 wide with an arrow 10 high, the body ends at x 190 and the tip reaches
      // 200.
      body.adjust(0, 0, -h, 0);
      arrow << QPointF(body.right(), s) << QPointF(body.right() + h, s + w / 2)
            << QPointF(body.right(), s + w);
      break;
    case Bottom:
      body.adjust(0, 0, 0, -h);
      arrow << QPointF(s, body.bottom()) << QPointF(s + w / 2, body.bottom() + h)
            << QPointF(s + w, body.bottom());
      break;
    case Left:
      body.adjust(h, 0, 0, 0);
      arrow << QPointF(h, s) << QPointF(0, s + w / 2) << QPointF(h, s + w);
      break;
    // Top, and any value outside the enum. With the default numbers the body starts at y 10 and
    // the arrow runs from (50, 10) over (57.5, 0) to (65, 10).
    default:
      body.adjust(0, h, 0, 0);
      arrow << QPointF(s, h) << QPointF(s + w / 2, 0) << QPointF(s + w, h);
      break;
  }
  QPainterPath path;
  path.addRoundedRect(body, kCornerRadius, kCornerRadius);
  QPainterPath tip;
  tip.addPolygon(arrow);
  tip.closeSubpath();

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, kBodyAlpha));
  // Uniting the two outlines fills them in one pass, so the translucent white shows no seam where
  // they meet.
  painter.drawPath(path.united(tip));
}

// QWidget ignores presses by default, which would pass them on to the parent.
void CArrowWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
