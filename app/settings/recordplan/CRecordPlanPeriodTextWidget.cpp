#include "settings/recordplan/CRecordPlanPeriodTextWidget.h"

#include <QPainter>

CRecordPlanPeriodTextWidget::CRecordPlanPeriodTextWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RecordPlanPeriodText"));
  setMinimumHeight(20);
}

void CRecordPlanPeriodTextWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  // Margins of half the text width, as the strips' cells have.
  const int w = width() - kTextSize;
  for (int i = 0; i <= 48; ++i) {
    const int x = i * w / 48;
    if (i % 2 == 0) {
      painter.drawText(QRect(x, 0, kTextSize, kTextSize), Qt::AlignCenter, QString::number(i / 2));
      painter.drawLine(x + kTextSize / 2, 12, x + kTextSize / 2, 20);
    } else {
      painter.drawLine(x + kTextSize / 2, 16, x + kTextSize / 2, 20);
    }
  }
}
