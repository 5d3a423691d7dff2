/*
 * Paints m_text in black, at the left and vertically centred, in a rectangle as wide as
 * labelTextWidth() reports. setText gives the base class the same string, so that the width and
 * the painted text belong together.
 */
#include "editors/COverplayOSDWidget.h"

#include <QPainter>

COverplayOSDWidget::COverplayOSDWidget(QWidget* parent, int kind)
    : OverlayTextWidget(parent, kPointSize), m_kind(kind) {
  setObjectName(QStringLiteral("OverPlayOSDLabel"));
}

void COverplayOSDWidget::setText(const QString& text) {
  m_text = text;
  setLabelText(text);
}

void COverplayOSDWidget::setArea(int x, int y, int w, int h, const QString& text) {
  setText(text);
  takeArea(x, y, w, h);
}

void COverplayOSDWidget::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setFont(overlayFont(kPointSize));
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 0, labelTextWidth(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
