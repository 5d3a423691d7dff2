#include "widgets/buttons/CFunToolButton.h"

#include <QFileInfo>
#include <QMouseEvent>

CFunToolButton::CFunToolButton(QWidget* parent, QSize /*size*/) : QToolButton(parent) {
  setObjectName(QLatin1String(kObjectName));
}

void CFunToolButton::setImages(const QString& normal, const QString& pressed, const QString& disabled) {
  m_normal = normal;
  m_pressed = QFileInfo::exists(pressed) ? pressed : normal;
  m_disabled = QFileInfo::exists(disabled) ? disabled : normal;
  // The text stands 40 pixels below the top edge, under the picture's symbol,
  // and turns blue under the pointer.
  setStyleSheet(QStringLiteral("#FunToolButton{border:0px;padding-top:40px;border-image:url(%1)}"
                               "#FunToolButton:hover{border:0px;border-image:url(%2);color:rgb(77,90,255)}"
                               "#FunToolButton:pressed{border:0px;border-image:url(%3);color:rgb(77,90,255)}"
                               "#FunToolButton:disabled{border:0px;border-image:url(%4)}")
                    .arg(m_normal, m_pressed, m_pressed, m_disabled));
}

void CFunToolButton::setIdAndText(int id, const QString& text) {
  m_id = id;
  setText(text);
}

void CFunToolButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CFunToolButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || m_id < 0) return;
  const QPointF p = event->position();
  if (p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height()) emit btnClicked(m_id);
}

void CFunToolButton::enterEvent(QEnterEvent* event) {
  event->accept();
  update();
}

void CFunToolButton::leaveEvent(QEvent* event) {
  event->accept();
  update();
}
