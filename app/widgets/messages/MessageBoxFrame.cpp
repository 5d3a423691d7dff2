#include "widgets/messages/MessageBoxFrame.h"

#include <QPainter>

#include "widgets/Skin.h"
#include "widgets/frames/RoundedMask.h"

MessageBoxFrame::MessageBoxFrame(QWidget* owner) : QFrame(owner, Qt::Window | Qt::FramelessWindowHint) {}

void MessageBoxFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setBrush(skinColor(SkinColor::MessageBoxBack));
  painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), kCornerRadius, kCornerRadius);
}

void MessageBoxFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  applyRoundedMask(*this, kCornerRadius);
}
