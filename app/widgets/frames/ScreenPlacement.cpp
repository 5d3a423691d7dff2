/*
 * Finds a window to place a pop-up over and computes positions. programWindow supplies a possible
 * anchor, centredOver centres on it, and keptOnScreen corrects the result.
 */
#include "widgets/frames/ScreenPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QScreen* screenOf(const QWidget& widget) {
  if (QScreen* screen = widget.screen()) return screen;
  return QGuiApplication::primaryScreen();
}

// Uses the full screen geometry, whereas centredOver and keptOnScreen use the available area,
// without panels and the like.
void centreOnScreen(QWidget& widget) {
  const QScreen* screen = screenOf(widget);
  if (!screen) return;
  const QRect area = screen->geometry();
  widget.move(area.x() + (area.width() - widget.width()) / 2,
              area.y() + (area.height() - widget.height()) / 2);
}

namespace {
bool ordinaryWindow(const QWidget* window, const QWidget* except) {
  if (!window || window == except || !window->isVisible()) return false;
  const Qt::WindowType type = window->windowType();
  return type == Qt::Window || type == Qt::Dialog;
}
}  // namespace

QWidget* programWindow(const QWidget* except) {
  if (QWidget* active = QApplication::activeWindow(); ordinaryWindow(active, except)) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (ordinaryWindow(window, except)) return window;
  return nullptr;
}

// With neither anchor nor screen the rectangle is empty, and keptOnScreen returns the point as it
// is.
QPoint centredOver(const QWidget* anchor, QSize size) {
  QRect over;
  if (anchor)
    over = anchor->window()->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    over = screen->availableGeometry();
  const QPoint centred(over.x() + (over.width() - size.width()) / 2,
                       over.y() + (over.height() - size.height()) / 2);
  return keptOnScreen(centred, size);
}

QPoint keptOnScreen(QPoint topLeft, QSize size) {
  // The corner may lie off every screen, for instance when the window is larger than its anchor.
  const QScreen* screen = QGuiApplication::screenAt(topLeft);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return topLeft;
  const QRect area = screen->availableGeometry();
  // A window larger than the area keeps its top-left corner on the screen.
  const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
  // The + 1 is needed because QRect::bottom() is the last row inside. In an area 1080 high from 0,
  // a window 200 high at y = 1000 moves to 880.
  const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
  return {x, y};
}
