/*
 * Draws 49 ticks between the side margins, tall and numbered on the hour, short on the half hour.
 */
#include "editors/CTimePeriodTextWidget.h"

#include <QPainter>

namespace {
constexpr int kFontPoints = 9;
constexpr int kLongTickTop = 12;
constexpr int kShortTickTop = 16;
constexpr int kHalfHours = 48;
}  // namespace

CTimePeriodTextWidget::CTimePeriodTextWidget(QWidget* parent) : QWidget(parent) { setFixedHeight(kHeight); }

void CTimePeriodTextWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPointSize(kFontPoints);
  font.setWeight(QFont::Light);
  painter.setFont(font);
  const int w = width() - 2 * kMargin;
  for (int i = 0; i <= kHalfHours; ++i) {
    // Multiplying before dividing stops rounding from adding up: with w = 500, tick 47 lies 489
    // pixels after the margin, where a rounded step of 10 would give 470.
    const int x = kMargin + i * w / kHalfHours;
    if (i % 2 == 0) {
      painter.drawText(QRect(x - kMargin, 0, kLabelBox, kLabelBox), Qt::AlignCenter, QString::number(i / 2));
      painter.drawLine(x, kLongTickTop, x, kHeight);
    } else {
      painter.drawLine(x, kShortTickTop, x, kHeight);
    }
  }
}
