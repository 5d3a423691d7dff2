/*
 * Turns mouse events into moves and resizes of the widget. While no button is down, each mouse
 * move runs hitTest and stores the region and its cursor; a press freezes these and records the
 * starting position and geometry. Later moves go to moveBy or resizeBy, which work from that
 * record, and the release reports a change once through edited().
 */
#include "widgets/frames/CFramelessWidget.h"

#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

#include "widgets/Skin.h"

namespace {
constexpr int kCloseButtonSide = 20;
constexpr QSize kStartSize{100, 100};
constexpr int kEdge = 3;  // pixels from an edge that resize rather than move
}  // namespace

CFramelessWidget::CFramelessWidget(const QRect& limit, QWidget* parent, bool closeButton)
    : QWidget(parent), m_limit(limit) {
  setGeometry(QRect(limit.topLeft(), kStartSize));
  setMouseTracking(true);  // the cursor follows the region under the pointer
  if (closeButton) {
    m_closeButton = new QToolButton(this);
    m_closeButton->setFixedSize(kCloseButtonSide, kCloseButtonSide);
    m_closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_closeButton->setStyleSheet(
        QStringLiteral("QToolButton{border:0px;border-image:url(%1/buttons/sys_cls.png)}").arg(skinPath()));
    connect(m_closeButton, &QToolButton::clicked, this, &CFramelessWidget::onClose);
    m_closeButton->move(0, 0);
  }
}

// The signal comes after close(), so receivers normally find the rectangle already hidden.
void CFramelessWidget::onClose() {
  close();
  emit edited();
}

// The tests run in order, and each relies on the earlier ones having failed. In a 100 x 100
// widget, (1, 50) is Left and (50, 98) is Bottom. (99, 99) passes both edge tests by and is
// BottomRight, while (1, 1) falls through to Body. What remains at the end is (1, 99), BottomLeft,
// or (99, 1), TopRight.
CFramelessWidget::Region CFramelessWidget::hitTest(const QPoint& p, Qt::CursorShape* cursor) const {
  const int x = p.x(), y = p.y(), w = width(), h = height();
  auto answer = [cursor](Region region, Qt::CursorShape shape) {
    if (cursor) *cursor = shape;
    return region;
  };
  if ((x <= kEdge || x >= w - kEdge) && y > kEdge - 1 && y <= h - kEdge)
    return answer(x <= kEdge ? Left : Right, Qt::SizeHorCursor);
  if ((y <= kEdge || y >= h - kEdge) && x > kEdge - 1 && x <= w - kEdge)
    return answer(y <= kEdge ? Top : Bottom, Qt::SizeVerCursor);
  if (x >= w - kEdge && y >= h - kEdge) return answer(BottomRight, Qt::SizeFDiagCursor);
  if ((x > kEdge || y < h - kEdge) && (x < w - kEdge || y > kEdge)) return answer(Body, Qt::SizeAllCursor);
  return answer(x <= kEdge ? BottomLeft : TopRight, Qt::SizeBDiagCursor);
}

void CFramelessWidget::mousePressEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) {
    m_pressed = true;
    // Global coordinates are needed because the widget moves under the pointer during a drag,
    // which would shift local ones.
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressPos = pos();
    m_pressGeometry = geometry();
    if (!m_cursorSet) {  // pressed without hovering first (a touch): take the region under the press
      m_region = hitTest(event->position().toPoint(), &m_cursor);
      m_cursorSet = true;
    }
  }
  event->accept();  // other presses are consumed without effect
}

void CFramelessWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!m_pressed) {
    m_region = hitTest(event->position().toPoint(), &m_cursor);
    m_cursorSet = true;
    setCursor(m_cursor);
  } else {
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    // Body is the one region that hitTest answers with this cursor, so the cursor alone tells a
    // move from a resize.
    if (m_cursor == Qt::SizeAllCursor)
      moveBy(delta);
    else
      resizeBy(delta);
  }
  QWidget::mouseMoveEvent(event);
}

void CFramelessWidget::mouseReleaseEvent(QMouseEvent* event) {
  // This must be read before the next lines clear m_pressed and overwrite m_pressGeometry. A click
  // that moved nothing gives false, so it emits no signal.
  const bool changed = m_pressed && geometry() != m_pressGeometry;
  m_pressed = false;
  setCursor(Qt::ArrowCursor);
  // The next press without a hover before it then runs hitTest again instead of using the old
  // region.
  m_cursorSet = false;
  m_pressGeometry = geometry();
  QWidget::mouseReleaseEvent(event);
  if (changed) emit edited();
}

void CFramelessWidget::leaveEvent(QEvent* event) {
  setCursor(Qt::ArrowCursor);
  QWidget::leaveEvent(event);
}

void CFramelessWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_closeButton) m_closeButton->move(0, 0);
}

// The delta counts from the press, not from the last event, so clamped steps do not add up: the
// rectangle picks up the pointer again once it returns inside the limit.
void CFramelessWidget::moveBy(const QPoint& delta) {
  int x = m_pressPos.x() + delta.x();
  int y = m_pressPos.y() + delta.y();
  x = std::max(x, m_limit.x());
  y = std::max(y, m_limit.y());
  // QRect::right() is x + width - 1. With a limit 400 wide at x = 0 it is 399, so a rectangle 100
  // wide stops at x = 299.
  if (x + width() > m_limit.right()) x = m_limit.right() - width();
  if (y + height() > m_limit.bottom()) y = m_limit.bottom() - height();
  move(x, y);
}

// Each side is computed from the geometry at the press; a corner region sets two flags and so
// changes both axes. An axis without a flag keeps its current values.
void CFramelessWidget::resizeBy(const QPoint& d) {
  const QRect g = m_pressGeometry;
  const QRect& limit = m_limit;
  QRect result = geometry();
  const bool left = m_region == Left || m_region == BottomLeft;
  const bool right = m_region == Right || m_region == BottomRight || m_region == TopRight;
  const bool top = m_region == Top || m_region == TopRight;
  const bool bottom = m_region == Bottom || m_region == BottomLeft || m_region == BottomRight;
  int x = result.x(), y = result.y(), w = result.width(), h = result.height();
  if (left) {
    // Dragging the left edge changes x and width in opposite directions, so the right edge stays
    // put: x = 100 and width 100 with a delta of -30 give x = 70 and width 130.
    x = g.x() + d.x();
    w = g.width() - d.x();
    if (x < limit.x()) {
      x = limit.x();
      w = g.right() - limit.x();
    }
    x = std::min(x, g.right() - kMinimumSide);
    w = std::max(w, kMinimumSide);
  }
  if (right) {
    w = g.width() + d.x();
    if (g.x() + w > limit.right()) w = limit.right() - g.x();
    // The minimum is applied after the limit and so wins over it: width 100 with a delta of -90
    // gives 10, raised to 25.
    w = std::max(w, kMinimumSide);
  }
  if (top) {
    y = g.y() + d.y();
    h = g.height() - d.y();
    if (y < limit.y()) {
      y = limit.y();
      h = g.bottom() - limit.y();
    }
    h = std::max(h, kMinimumSide);
    y = std::min(y, g.bottom() - kMinimumSide);
  }
  if (bottom) {
    h = g.height() + d.y();
    if (g.y() + h > limit.bottom()) h = limit.bottom() - g.y();
    h = std::max(h, kMinimumSide);
  }
  setGeometry(x, y, w, h);
}
