/*
 * Draws one labelled box on a 2000 by 1000 scene and lets the mouse move or resize it through a
 * ghost rectangle. A left press in edit mode picks the mode and creates the ghost, moves change
 * only the ghost, and the release copies its geometry to the item and the bound record. The ghost
 * lives in item coordinates and covers the drawn box without its border, so the border is taken
 * off at the press and added back at the end. A null ghost means that no drag is running.
 */
#include "tvwall/CDecoderItem.h"

#include <QCursor>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <QTransform>
#include <cmath>

#include "tvwall/EResizeFocus.h"
#include "widgets/frames/DragFormats.h"

namespace {
constexpr double kWallWidth = 2000;
constexpr double kWallHeight = 1000;
}  // namespace

CDecoderItem::CDecoderItem(QGraphicsItem* parent) : CDecoderItem(QString(), parent) {}

CDecoderItem::CDecoderItem(const QString& name, QGraphicsItem* parent)
    : QGraphicsWidget(parent), m_name(name) {
  setAcceptDrops(true);
  setAcceptHoverEvents(true);
  setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
  createHandles();
}

QRectF CDecoderItem::boundingRect() const { return QRectF(0, 0, m_width, m_height); }

QPainterPath CDecoderItem::shape() const {
  QPainterPath path;
  path.addRect(boundingRect());
  return path;
}

QStringList CDecoderItem::mimeTypes() const { return {QLatin1String(DragFormat::kItemList)}; }

void CDecoderItem::setWindow(PreProgramWndInfo* window) {
  if (!window) return;
  // Must come before the size changes, or the scene goes on using the old bounds and leaves stale
  // pixels.
  prepareGeometryChange();
  // The pointer is kept and written to after a drag, so the record must outlive the item or be
  // replaced first.
  m_window = window;
  m_name = window->name;
  m_fill = kOnlineColor;
  m_width = window->rect.width();
  m_height = window->rect.height();
  setPos(window->rect.topLeft());
  showHandles(isSelected() && m_editable);
  update();
}

void CDecoderItem::setEditable(bool editable) {
  m_editable = editable;
  showHandles(isSelected() && m_editable);
}

// The handles are children of the item and die with it. Each call appends eight more, so the
// constructor's call is meant to be the only one.
void CDecoderItem::createHandles() {
  // Created in this order; each knows its own place.
  for (int position : {0, 1, 7, 4, 3, 5, 2, 6}) m_handles << new EResizeFocus(m_border, position, this);
}

void CDecoderItem::showHandles(bool visible) {
  for (EResizeFocus* handle : m_handles) {
    handle->updatePosition();
    handle->setVisible(visible);
  }
}

QRectF CDecoderItem::innerRect() const {
  return QRectF(m_border, m_border, m_width - 2 * m_border, m_height - 2 * m_border);
}

void CDecoderItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
  painter->save();
  painter->setPen(Qt::white);
  const int b = int(m_border);
  const QRect box(b, b, int(m_width - 2 * m_border), int(m_height - 2 * m_border));
  // QColor made from a QRgb ignores the alpha byte, so a colour such as 0x3187c2 still paints
  // opaque.
  painter->fillRect(box, QColor(m_fill));
  painter->drawRect(box);
  painter->drawText(option->rect, Qt::AlignCenter, m_name);
  painter->restore();
}

QVariant CDecoderItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  // The handles show on the selected item in edit mode.
  if (change == ItemSelectedHasChanged) showHandles(value.toBool() && m_editable);
  return QGraphicsWidget::itemChange(change, value);
}

void CDecoderItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  setCursor(QCursor(m_editable ? Qt::SizeAllCursor : Qt::ArrowCursor));
  QGraphicsWidget::hoverEnterEvent(event);
}

void CDecoderItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // Other presses are taken, so their release (a right click) comes here.
  event->accept();
  if (event->button() != Qt::LeftButton || !m_editable) return;
  // The hit test runs before the new ghost exists, since the ghost would lie over the item. Only a
  // handle of this very item counts, not one of a neighbour.
  m_pressedHandle = nullptr;
  if (scene()) {
    QGraphicsItem* top = scene()->itemAt(event->scenePos(), QTransform());
    if (top && top->type() == EResizeFocus::Type && top->parentItem() == this)
      m_pressedHandle = static_cast<EResizeFocus*>(top);
  }
  m_mode = m_pressedHandle ? Resizing : Moving;
  m_pressPoint = event->scenePos();
  delete m_ghost;
  m_ghost = new QGraphicsRectItem(innerRect(), this);
  // A zero-width pen keeps the ghost's bounds its rectangle.
  m_ghost->setPen(QPen(Qt::white, 0, Qt::DotLine));
  // The base class handles selection. A press on a handle skips it, so the selection stays as it
  // is while resizing.
  if (m_mode == Moving) QGraphicsWidget::mousePressEvent(event);
}

bool CDecoderItem::leavesWall(const QRectF& r) {
  // Rounding gives half a pixel of tolerance: a left edge at -0.4 becomes 0 and stays inside, one
  // at -0.6 becomes -1 and is out. Edges exactly on 0, 2000 or 1000 are allowed.
  const QPoint topLeft = r.topLeft().toPoint();
  const QPoint topRight = r.topRight().toPoint();
  const QPoint bottomLeft = r.bottomLeft().toPoint();
  const QPoint bottomRight = r.bottomRight().toPoint();
  return topLeft.x() < 0 || topLeft.y() < 0 || topRight.y() < 0 || topRight.x() > kWallWidth ||
         bottomLeft.x() < 0 || bottomLeft.y() > kWallHeight || bottomRight.x() > kWallWidth ||
         bottomRight.y() > kWallHeight;
}

void CDecoderItem::resizeGhost(QPointF delta) {
  // Starts from the item's unchanged box each time, so rejected steps leave no drift. With a 100
  // by 80 item the box is (6, 6, 88, 68); dragging handle 1 by (10, -5) gives (6, 1, 98, 73).
  QRectF target = innerRect();
  double x = target.x(), y = target.y(), w = target.width(), h = target.height();
  const double dx = delta.x(), dy = delta.y();
  // Positions run clockwise from the top middle (0) to the top left (7). Handles on the top or
  // left also shift the origin, which keeps the opposite edge in place.
  switch (m_pressedHandle->position()) {
    case 0: y += dy, h -= dy; break;
    case 1: y += dy, w += dx, h -= dy; break;
    case 2: w += dx; break;
    case 3: w += dx, h += dy; break;
    case 4: h += dy; break;
    case 5: x += dx, w -= dx, h += dy; break;
    case 6: x += dx, w -= dx; break;
    case 7: x += dx, y += dy, w -= dx, h -= dy; break;
    default: return;
  }
  // Too small a result is ignored and the ghost keeps its last valid size: an 88 wide box dragged
  // by -70 at handle 2 would be 18, below 20.
  if (w < kMinSide || h < kMinSide) return;
  const QRectF previous = m_ghost->rect();
  m_ghost->setRect(x, y, w, h);
  // The wall test needs scene coordinates, so the new rectangle is set first and put back if it
  // fails.
  if (leavesWall(m_ghost->sceneBoundingRect())) m_ghost->setRect(previous);
}

// Expects only the step since the last move event. A step that would cross the wall's edge is
// dropped whole, in both directions.
void CDecoderItem::moveGhost(QPointF delta) {
  const QRectF previous = m_ghost->rect();
  m_ghost->setRect(previous.translated(delta));
  if (leavesWall(m_ghost->sceneBoundingRect())) m_ghost->setRect(previous);
}

void CDecoderItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  // The base class is not called on a move, so the item itself stays put although it is flagged
  // movable.
  if (!(event->buttons() & Qt::LeftButton) || !m_editable || !m_ghost) return;
  if (m_mode == Resizing && m_pressedHandle) {
    // Counted from the press: the press point stays.
    resizeGhost(event->scenePos() - m_pressPoint);
  } else {
    const QPointF delta = event->scenePos() - m_pressPoint;
    m_pressPoint = event->scenePos();
    moveGhost(delta);
  }
}

void CDecoderItem::finishDrag() {
  const QRectF ghost = m_ghost->rect();
  const double width = ghost.width() + 2 * m_border;
  const double height = ghost.height() + 2 * m_border;
  // Mapped while the item is still at its old place, because the ghost's rectangle is relative to
  // it. A ghost at (16, 6) with border 6 means item point (10, 0), so the item moves right by 10.
  const QPointF place = mapToScene(QPointF(ghost.left() - m_border, ghost.top() - m_border));
  const QRect before = sceneBoundingRect().toAlignedRect();
  delete m_ghost;
  m_ghost = nullptr;
  prepareGeometryChange();
  m_width = width;
  m_height = height;
  setPos(place);
  showHandles(isSelected() && m_editable);
  if (m_mode == Resizing && scene()) scene()->update(before);
  // The record holds whole pixels, with fractions cut off, while the item keeps the exact place
  // until the record is set again.
  if (m_window) m_window->rect = QRect(int(place.x()), int(place.y()), int(width), int(height));
}

void CDecoderItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (m_window) emit rightClicked(m_window->devId);
    return;
  }
  if (event->button() != Qt::LeftButton || !m_editable || !m_ghost) return;
  finishDrag();
  if (m_mode == Moving) QGraphicsWidget::mouseReleaseEvent(event);
  m_pressedHandle = nullptr;
}

void CDecoderItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  // The base implementation calls mousePressEvent, so in edit mode the second press starts a drag
  // of its own, which the next release ends.
  QGraphicsWidget::mouseDoubleClickEvent(event);
  if (m_window) emit doubleClicked(m_window->devId);
}

// The answer given on entry decides whether the item gets the drop at all, so outside edit mode
// drops are refused here.
void CDecoderItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event) { event->setAccepted(m_editable); }

void CDecoderItem::dropEvent(QGraphicsSceneDragDropEvent* event) { event->accept(); }
