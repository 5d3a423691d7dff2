#include "widgets/buttons/IconButton.h"

#include <QPainter>

#include "widgets/frames/FaderAnimation.h"

namespace {
constexpr int kIconSide = 16;
}  // namespace

IconButton::IconButton(QWidget* parent) : QToolButton(parent) { setCursor(Qt::ArrowCursor); }

void IconButton::setFader(float value) {
  m_fader = value;
  update();
}

void IconButton::animateShow(bool visible) { startFade(this, visible ? 1.0f : 0.0f, kFadeMs); }

void IconButton::paintEvent(QPaintEvent*) {
  const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : isDown() ? QIcon::Selected : QIcon::Normal;
  const QPixmap pixmap = icon().pixmap(QSize(kIconSide, kIconSide), devicePixelRatioF(), mode, QIcon::Off);
  const QSize logical = pixmap.deviceIndependentSize().toSize();
  QPainter painter(this);
  painter.setOpacity(m_fader);
  painter.drawPixmap((width() - logical.width()) / 2, (height() - logical.height()) / 2, pixmap);
}
