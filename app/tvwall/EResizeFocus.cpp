/*
 * Places a square resize handle inside its parent item and gives it the cursor for its direction.
 * The position index 0 to 7 drives both: placeFor turns it into a point, cursorFor into a cursor
 * shape. updatePosition has to be called again after the parent changes size, since the place is
 * computed only there.
 */
#include "tvwall/EResizeFocus.h"

#include <QBrush>
#include <QCursor>

namespace {
constexpr double kDefaultSize = 6;
}

EResizeFocus::EResizeFocus(double size, int position, QGraphicsItem* parent)
    : QGraphicsRectItem(0, 0, size, size, parent), m_size(size), m_position(position) {
  setBrush(QBrush(Qt::black));
  setAcceptHoverEvents(true);
  // A new handle stays hidden until other code shows it.
  hide();
}

EResizeFocus::EResizeFocus(int position, QGraphicsItem* parent)
    : EResizeFocus(kDefaultSize, position, parent) {}

// Near and far places leave the same gap of s + 1 to the border. For a 100 x 50 parent and s = 6,
// near is 7 and farX is 100 - 12 - 1 = 87, so that handle ends at 93. An index outside 0 to 7
// gives the origin.
QPointF EResizeFocus::placeFor(int position, double w, double h, double s) {
  const double middleX = w / 2 - s / 2 - 1;
  const double middleY = h / 2 - s / 2 - 1;
  const double near = s + 1;
  const double farX = w - 2 * s - 1;
  const double farY = h - 2 * s - 1;
  switch (position) {
    case 0: return {middleX, near};
    case 1: return {farX, near};
    case 2: return {farX, middleY};
    case 3: return {farX, farY};
    case 4: return {middleX, farY};
    case 5: return {near, farY};
    case 6: return {near, middleY};
    case 7: return {near, near};
    default: return {};
  }
}

Qt::CursorShape EResizeFocus::cursorFor(int position) {
  switch (position) {
    case 0:
    case 4: return Qt::SizeVerCursor;
    case 1:
    case 5: return Qt::SizeBDiagCursor;
    case 2:
    case 6: return Qt::SizeHorCursor;
    case 3:
    case 7: return Qt::SizeFDiagCursor;
    default: return Qt::ArrowCursor;
  }
}

// Only the parent's width and height count, so the place is relative to the parent's own origin.
void EResizeFocus::updatePosition() {
  if (!parentItem()) return;
  const QRectF bounds = parentItem()->boundingRect();
  setPos(placeFor(m_position, bounds.width(), bounds.height(), m_size));
}

void EResizeFocus::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  setCursor(QCursor(cursorFor(m_position)));
  QGraphicsRectItem::hoverEnterEvent(event);
}

void EResizeFocus::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  QGraphicsRectItem::hoverLeaveEvent(event);
}
