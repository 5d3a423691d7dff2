#include "CTourNodeWnd.h"

#include <QPainter>
#include <cmath>

CTourNodeWnd::CTourNodeWnd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TourNodeWnd"));
}

void CTourNodeWnd::setWindowCount(int count) {
  m_count = count;
  update();
}

void CTourNodeWnd::paintEvent(QPaintEvent* event) {
  const int w = width();
  const int h = height();
  QPainter painter(this);
  painter.fillRect(rect(), kFill);
  painter.setPen(kLine);
  switch (m_count) {
    case 4:
    case 9:
    case 16:
    case 25:
    case 36:
    case 64: {
      // The last pair falls on the bottom and right edges, outside the field.
      const int n = int(std::sqrt(float(m_count)));
      for (int k = 1; k <= n; ++k) {
        painter.drawLine(0, k * h / n, w, k * h / n);
        painter.drawLine(k * w / n, 0, k * w / n, h);
      }
      break;
    }
    case 6:
      painter.drawLine(2 * w / 3, h / 3, w, h / 3);
      painter.drawLine(0, 2 * h / 3, w, 2 * h / 3);
      painter.drawLine(w / 3, 2 * h / 3, w / 3, h);
      painter.drawLine(2 * w / 3, 0, 2 * w / 3, h);
      break;
    case 8:
      painter.drawLine(3 * w / 4, h / 4, w, h / 4);
      painter.drawLine(3 * w / 4, 2 * h / 4, w, 2 * h / 4);
      painter.drawLine(0, 3 * h / 4, w, 3 * h / 4);
      painter.drawLine(w / 4, 3 * h / 4, w / 4, h);
      painter.drawLine(2 * w / 4, 3 * h / 4, 2 * w / 4, h);
      painter.drawLine(3 * w / 4, 0, 3 * w / 4, h);
      break;
    default: break;  // one undivided cell
  }
  painter.end();
  QWidget::paintEvent(event);
}
