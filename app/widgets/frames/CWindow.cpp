#include "widgets/frames/CWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "widgets/Skin.h"

namespace {
constexpr int kStripHeight = 3;
constexpr double kStripOpacity = 0.6;
constexpr int kTitlePointSize = 15;
}  // namespace

CWindow::CWindow(QWidget* parent) : QFrame(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("CWindow"));
  setContentsMargins(6, 38, 6, 6);
}

void CWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient band(0, 0, 0, kTitleBand);
  band.setColorAt(0, skinColor(SkinColor::TitleBackBegin));
  band.setColorAt(1, skinColor(SkinColor::TitleBackEnd));
  painter.fillRect(QRect(0, 0, width(), kTitleBand), band);
  painter.fillRect(QRect(0, kTitleBand + 1, width(), height() - kTitleBand - 1),
                   skinColor(SkinColor::LoginBack));
  painter.setOpacity(kStripOpacity);
  painter.fillRect(QRect(0, kTitleBand, width(), kStripHeight), skinColor(SkinColor::Border));
  painter.setOpacity(1.0);

  QFont font = painter.font();
  font.setPointSize(kTitlePointSize);
  painter.setFont(font);
  painter.setPen(titleTextColor());  // the skin's title colour, readable on its title band
  painter.drawText(QRect(0, 0, width(), kTitleBand), Qt::AlignCenter, windowTitle());
}

// Presses reach the window itself only where no child takes them: there the
// window is dragged, by the window system when it can, else by hand.
void CWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
  }
  QFrame::mousePressEvent(event);
}

void CWindow::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) move(event->globalPosition().toPoint() - m_dragOffset);
  QFrame::mouseMoveEvent(event);
}

void CWindow::mouseReleaseEvent(QMouseEvent* event) {
  m_dragging = false;
  QFrame::mouseReleaseEvent(event);
}
