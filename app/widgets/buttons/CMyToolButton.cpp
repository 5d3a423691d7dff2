#include "widgets/buttons/CMyToolButton.h"

#include <QBitmap>
#include <QPainter>

namespace {
constexpr int kTextGap = 10;  // between the icon space and the text in image mode

QPixmap loadPart(const QString& file, const QRect& source) {
  QPixmap image(file);
  if (image.isNull() || source.isEmpty()) return image;
  return image.copy(source);
}
}  // namespace

CMyToolButton::CMyToolButton(const QString& text, QWidget* parent) : QToolButton(parent) {
  setText(text);
  setObjectName(QStringLiteral("DeviceTreeTitleButton"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CMyToolButton::setLinkedWidget(QWidget* widget) {
  disconnect(m_linkConnection);
  m_linked = widget;
  if (widget) m_linkConnection = connect(this, &QToolButton::clicked, widget, &QWidget::setVisible);
}

void CMyToolButton::setPixmaps(const QString& normal, const QString& pressed, const QString& hover,
                               const QString& disabled, const QRect& source) {
  const QPixmap normalImage = loadPart(normal, source);
  if (normalImage.isNull()) return;
  m_normal = normalImage;
  m_pressed = loadPart(pressed, source);
  m_hover = loadPart(hover, source);
  m_disabled = loadPart(disabled, source);
  m_imageMode = true;
  m_current = QBrush(m_normal);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setMask(m_normal.mask());  // clicks outside the picture's opaque pixels miss the button
}

void CMyToolButton::showImage(const QPixmap& image) {
  if (image.isNull()) return;
  m_current = QBrush(image);
  update();
}

void CMyToolButton::checkStateSet() {
  QToolButton::checkStateSet();
  if (m_linked) m_linked->setVisible(isChecked());
  if (m_imageMode) showImage(isChecked() ? m_pressed : m_normal);
}

void CMyToolButton::mousePressEvent(QMouseEvent* event) {
  if (m_imageMode) showImage(m_pressed);
  QToolButton::mousePressEvent(event);
}

void CMyToolButton::mouseReleaseEvent(QMouseEvent* event) {
  QToolButton::mouseReleaseEvent(event);
  if (m_imageMode && !isChecked()) showImage(m_normal);
}

void CMyToolButton::enterEvent(QEnterEvent* event) {
  if (m_imageMode) showImage(m_hover);
  QToolButton::enterEvent(event);
}

void CMyToolButton::leaveEvent(QEvent* event) {
  if (m_imageMode) showImage(isChecked() ? m_pressed : m_normal);
  QToolButton::leaveEvent(event);
}

void CMyToolButton::paintEvent(QPaintEvent* event) {
  if (!m_imageMode) {
    QToolButton::paintEvent(event);
    return;
  }
  if (!isEnabled() && !m_disabled.isNull()) m_current = QBrush(m_disabled);
  QPainter painter(this);
  painter.fillRect(rect(), m_current);
  const QMargins margins = contentsMargins();
  painter.translate(margins.left(), margins.top());
  const int textWidth = fontMetrics().horizontalAdvance(text());
  painter.drawText(QRect(iconSize().width() + kTextGap, 0, textWidth, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
}
