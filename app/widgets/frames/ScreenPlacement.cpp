#include "widgets/frames/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QScreen* screenOf(const QWidget& widget) {
  if (QScreen* screen = widget.screen()) return screen;
  return QGuiApplication::primaryScreen();
}

void centreOnScreen(QWidget& widget) {
  const QScreen* screen = screenOf(widget);
  if (!screen) return;
  const QRect area = screen->geometry();
  widget.move(area.x() + (area.width() - widget.width()) / 2,
              area.y() + (area.height() - widget.height()) / 2);
}
