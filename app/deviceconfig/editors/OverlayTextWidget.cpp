#include "editors/OverlayTextWidget.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

QFont OverlayTextWidget::overlayFont(int pointSize) {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPointSize(pointSize);
  return font;
}

OverlayTextWidget::OverlayTextWidget(QWidget* parent, int pointSize) : QWidget(parent) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(255, 255, 255));
  setPalette(palette);
  setAutoFillBackground(true);
  // A page's or skin's style sheet would paint the box in its own colour.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("background:rgb(255,255,255)"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  m_label = new QLabel(this);
  m_label->setFont(overlayFont(pointSize));
  m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->addWidget(m_label, 0, 0);
  m_label->hide();
}

QString OverlayTextWidget::labelText() const { return m_label->text(); }

int OverlayTextWidget::labelTextWidth() const {
  return QFontMetrics(m_label->font()).horizontalAdvance(m_label->text());
}

void OverlayTextWidget::setLabelText(const QString& text) { m_label->setText(text); }

void OverlayTextWidget::takeArea(int x, int y, int w, int h) {
  m_area = QRect(x, y, w, h);
  m_minX = x;
  m_minY = y;
  m_maxX = x + w - width();
  m_maxY = y + h - height();
  m_pressGeometry = geometry();
  m_position = geometry().topLeft();
  update();
}

void OverlayTextWidget::mousePressEvent(QMouseEvent* event) {
  if (!m_pressed) {
    m_pressed = true;
    m_position = event->globalPosition().toPoint();
    m_pressGeometry = geometry();
  }
  event->accept();
}

void OverlayTextWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) return;
  QPoint target = event->globalPosition().toPoint() - m_position + m_pressGeometry.topLeft();
  // The minimum first, then the maximum: a box wider than the picture ends at the maximum.
  if (target.x() < m_minX) target.setX(m_minX);
  if (target.y() < m_minY) target.setY(m_minY);
  if (target.x() > m_maxX) target.setX(m_maxX);
  if (target.y() > m_maxY) target.setY(m_maxY);
  move(target);
}

void OverlayTextWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool dragged = m_pressed;
  m_pressed = false;
  m_pressGeometry = geometry();
  m_position = geometry().topLeft();
  event->accept();
  if (dragged) emit dropped();
}

void OverlayTextWidget::enterEvent(QEnterEvent* event) {
  setCursor(Qt::SizeAllCursor);
  QWidget::enterEvent(event);
}

void OverlayTextWidget::leaveEvent(QEvent* event) {
  setCursor(Qt::ArrowCursor);
  QWidget::leaveEvent(event);
}
