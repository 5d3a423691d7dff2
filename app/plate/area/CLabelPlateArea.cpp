/*
 * Draws a snapshot with an area rectangle, a reference line and two plate-size boxes standing on
 * that line, and lets the mouse move area and line. Shapes live twice: as 0..8192 units in m_block
 * and as label pixels in m_p1, m_p2, m_l1 and m_l2. setPlateArea() and a resize turn units into
 * pixels; getPlateArea() turns them back. Moving without a drag stores the handle under the
 * pointer in m_handle, a press fixes it, and further moves go through dragStep().
 */
#include "CLabelPlateArea.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A handle point catches the pointer within 2.5 pixels.
constexpr int kNearSquared4 = 25;  // (2.5 px)^2 x 4, compared on doubled distances
// Edge bands reach 1 pixel outside and 2 inside the edge.
constexpr int kBandBefore = 1;
constexpr int kBandAfter = 2;
// Drags stop 2 pixels short of the label's border.
constexpr int kDragMargin = 2;
constexpr int kDot = 5;

// Doubling keeps the 2.5 pixel radius in whole numbers. An offset of (2, 1) becomes (4, 2) and
// gives 20, a hit; (2, 2) gives 32, a miss.
bool near(QPoint a, QPoint b) {
  // A camera's block can put shapes far outside the label: 64 bits hold the
  // squares of any distance between them.
  const qint64 dx = 2 * (qint64(a.x()) - b.x());
  const qint64 dy = 2 * (qint64(a.y()) - b.y());
  return dx * dx + dy * dy <= kNearSquared4;
}

// Truncates toward zero, held inside int for blocks with values far off the
// 0..8192 scale.
int truncated(double v) {
  // Converting a double outside int's range is undefined in C++, so the clamp has to come before
  // the cast.
  return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

bool within(int v, int from, int to) { return v >= from && v <= to; }

Qt::CursorShape cursorOf(PlateMoveDirection d) {
  switch (d) {
    case PlateMoveDirection_Left:
    case PlateMoveDirection_Right: return Qt::SizeHorCursor;
    case PlateMoveDirection_Top:
    case PlateMoveDirection_Bottom: return Qt::SizeVerCursor;
    case PlateMoveDirection_LeftTop:
    case PlateMoveDirection_RightBottom: return Qt::SizeFDiagCursor;
    case PlateMoveDirection_LeftBottom:
    case PlateMoveDirection_RightTop: return Qt::SizeBDiagCursor;
    case PlateMoveDirection_InLine: return Qt::OpenHandCursor;
    case PlateMoveDirection_None: break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

// Without tracking, Qt sends move events only while a button is down. mousePressEvent() does no
// hit test and relies on the m_handle left by the last hover move, so no drag could start from a
// plain press.
CLabelPlateArea::CLabelPlateArea(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

int CLabelPlateArea::toX(int units) const { return truncated(double(width()) * units / kUnits); }
int CLabelPlateArea::toY(int units) const { return truncated(double(height()) * units / kUnits); }
int CLabelPlateArea::fromX(int x) const { return truncated(double(x) * kUnits / width()); }
int CLabelPlateArea::fromY(int y) const { return truncated(double(y) * kUnits / height()); }

QSize CLabelPlateArea::plateBox(int plateWidth) const {
  // Widths are pixels of a 1280-wide picture.
  const double w = double(width()) * std::clamp(plateWidth, 0, kReferenceWidth) / kReferenceWidth;
  return QSize(truncated(w), truncated(w / 3));
}

void CLabelPlateArea::setPlateArea(const plate::PLATE_AREA_INFO* block, const QString& path) {
  if (!block) return;
  m_block = *block;
  m_path = path;
  const QImage image(path);
  if (image.isNull() || image.width() <= 0) {
    // Nothing to draw on: the size stays and so does every shape.
    m_picture = QPixmap();
    m_imageSize = QSize();
    update();
    return;
  }
  // The picture keeps its aspect ratio inside the space the label had at its
  // first picture: a tall picture must not push the dialog's buttons away.
  if (!m_bounds.isValid()) m_bounds = size();
  // Fits the width first, then the height: in bounds of 640 by 360 a square picture would be 640
  // high, so it becomes 360 by 360.
  int w = m_bounds.width();
  int h = int(double(image.height()) / image.width() * w);
  if (h > m_bounds.height()) {
    h = m_bounds.height();
    w = int(double(image.width()) / image.height() * h);
  }
  setFixedSize(w, h);
  m_picture = QPixmap::fromImage(image);
  m_imageSize = image.size();
  if (!geometryUsable()) return;
  // plateBox() scales by width(), so this follows setFixedSize(). The shapes are placed here as
  // well as in resizeEvent(), since an unchanged size sends no such event, and layoutBoxes() comes
  // last because it needs both line and box sizes.
  m_maxSize = plateBox(m_block.maxPlateWidth);
  m_minSize = plateBox(m_block.minPlateWidth);
  placeShapes();
  layoutBoxes();
  update();
}

void CLabelPlateArea::placeShapes() {
  // Coordinates are 0..8192 of the picture; a block from the camera may
  // hold anything.
  auto unit = [](int32_t v) { return std::clamp(v, 0, kUnits); };
  m_p1 = QPoint(toX(unit(m_block.areaX)), toY(unit(m_block.areaY)));
  m_p2 = m_p1 + QPoint(toX(unit(m_block.areaWidth)), toY(unit(m_block.areaHeight)));
  m_l1 = QPoint(toX(unit(m_block.refLineLeft)), toY(unit(m_block.refLineTop)));
  m_l2 = QPoint(toX(unit(m_block.refLineRight)), toY(unit(m_block.refLineBottom)));
}

void CLabelPlateArea::layoutBoxes() {
  // Both boxes stand on the line, centred on its middle. For a line from x 100 to 300 at y 200, an
  // 80 by 26 box starts at (160, 174).
  const int cx = m_l1.x() + (m_l2.x() - m_l1.x()) / 2;
  m_maxTopLeft = QPoint(cx - m_maxSize.width() / 2, m_l1.y() - m_maxSize.height());
  m_minTopLeft = QPoint(cx - m_minSize.width() / 2, m_l1.y() - m_minSize.height());
}

void CLabelPlateArea::getPlateArea(plate::PLATE_AREA_INFO* block) {
  if (!block) return;
  // When the geometry is not usable, the caller gets the coordinates m_block already held, not
  // values computed from pixels.
  if (geometryUsable()) {
    m_block.areaX = fromX(m_p1.x());
    m_block.areaY = fromY(m_p1.y());
    m_block.areaWidth = fromX(m_p2.x() - m_p1.x());
    m_block.areaHeight = fromY(m_p2.y() - m_p1.y());
    m_block.refLineLeft = fromX(m_l1.x());
    m_block.refLineTop = fromY(m_l1.y());
    m_block.refLineRight = fromX(m_l2.x());
    m_block.refLineBottom = fromY(m_l2.y());
  }
  block->areaX = m_block.areaX;
  block->areaY = m_block.areaY;
  block->areaWidth = m_block.areaWidth;
  block->areaHeight = m_block.areaHeight;
  block->refLineLeft = m_block.refLineLeft;
  block->refLineTop = m_block.refLineTop;
  block->refLineRight = m_block.refLineRight;
  block->refLineBottom = m_block.refLineBottom;
}

void CLabelPlateArea::onSetMaxOrMinPlateSize(int largest, int smallest) {
  m_maxSize = plateBox(largest);
  m_minSize = plateBox(smallest);
  layoutBoxes();
  update();
}

PlateMoveDirection CLabelPlateArea::hitTest(QPoint pos) const {
  const int x = pos.x();
  const int y = pos.y();
  // The order decides overlaps: the line wins over the area, and corners are tried before edges,
  // whose bands also cover the corners. An edge at 100 catches 99 to 102.
  if (near(pos, m_l1) || near(pos, m_l2) ||
      (within(x, m_l1.x(), m_l2.x()) && within(y, m_l1.y() - kBandBefore, m_l1.y() + kBandAfter)))
    return PlateMoveDirection_InLine;
  if (near(pos, m_p1)) return PlateMoveDirection_LeftTop;
  if (near(pos, m_p2)) return PlateMoveDirection_RightBottom;
  if (near(pos, QPoint(m_p1.x(), m_p2.y()))) return PlateMoveDirection_LeftBottom;
  if (near(pos, QPoint(m_p2.x(), m_p1.y()))) return PlateMoveDirection_RightTop;
  const bool betweenTopAndBottom = within(y, m_p1.y(), m_p2.y());
  const bool betweenLeftAndRight = within(x, m_p1.x(), m_p2.x());
  if (betweenTopAndBottom && within(x, m_p1.x() - kBandBefore, m_p1.x() + kBandAfter))
    return PlateMoveDirection_Left;
  if (betweenTopAndBottom && within(x, m_p2.x() - kBandBefore, m_p2.x() + kBandAfter))
    return PlateMoveDirection_Right;
  if (betweenLeftAndRight && within(y, m_p1.y() - kBandBefore, m_p1.y() + kBandAfter))
    return PlateMoveDirection_Top;
  if (betweenLeftAndRight && within(y, m_p2.y() - kBandBefore, m_p2.y() + kBandAfter))
    return PlateMoveDirection_Bottom;
  return PlateMoveDirection_None;
}

void CLabelPlateArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_press = event->position().toPoint();
  if (m_handle != PlateMoveDirection_None) {
    m_pressed = true;
    m_lastDrag = QPoint();
  }
}

void CLabelPlateArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (m_pressed && m_handle != PlateMoveDirection_None) {
    // Outside the inner rectangle the drag pauses; the distance carries on.
    if (!within(pos.x(), kDragMargin, width() - kDragMargin) ||
        !within(pos.y(), kDragMargin, height() - kDragMargin))
      return;
    const QPoint m(std::clamp(pos.x(), 0, width()), std::clamp(pos.y(), 0, height()));
    m_lastDrag = m;
    dragStep(m);
    update();
  } else {
    const PlateMoveDirection d = hitTest(pos);
    m_handle = d;
    if (cursor().shape() != cursorOf(d)) setCursor(cursorOf(d));
  }
  QLabel::mouseMoveEvent(event);
}

void CLabelPlateArea::dragStep(QPoint m) {
  const int dx = m.x() - m_press.x();
  const int dy = m.y() - m_press.y();
  const int w = m_maxSize.width();
  const int h = m_maxSize.height();
  const int top = m_maxTopLeft.y();
  // Each test looks at the area as it would be after the step. With a largest box 80 wide and
  // edges at 100 and 300, moving the left edge by 110 leaves 90 and passes; by 130 it leaves 70
  // and fails.
  const bool left = m_p2.x() - (m_p1.x() + dx) > w;
  const bool right = (m_p2.x() + dx) - m_p1.x() > w;
  const bool upper = m_p2.y() - (m_p1.y() + dy) > h && m_p1.y() + dy < top;
  const bool lower = (m_p2.y() + dy) - m_p1.y() > h;
  bool accepted = false;
  switch (m_handle) {
    case PlateMoveDirection_Left:
    case PlateMoveDirection_LeftTop:
    case PlateMoveDirection_LeftBottom: {
      // A corner moves on both axes or not at all; a plain edge has no vertical test to pass.
      const bool vertical =
          m_handle == PlateMoveDirection_Left || (m_handle == PlateMoveDirection_LeftTop ? upper : lower);
      if (!left || !vertical) break;
      m_p1.rx() += dx;
      if (m_handle == PlateMoveDirection_LeftTop) m_p1.ry() += dy;
      if (m_handle == PlateMoveDirection_LeftBottom) m_p2.ry() += dy;
      // The line's end follows the edge, which shifts its middle, so the boxes are laid out again.
      m_l1.setX(m_p1.x());
      layoutBoxes();
      accepted = true;
      break;
    }
    case PlateMoveDirection_Right:
    case PlateMoveDirection_RightTop:
    case PlateMoveDirection_RightBottom: {
      const bool vertical =
          m_handle == PlateMoveDirection_Right || (m_handle == PlateMoveDirection_RightTop ? upper : lower);
      if (!right || !vertical) break;
      m_p2.rx() += dx;
      if (m_handle == PlateMoveDirection_RightTop) m_p1.ry() += dy;
      if (m_handle == PlateMoveDirection_RightBottom) m_p2.ry() += dy;
      m_l2.setX(m_p2.x());
      layoutBoxes();
      accepted = true;
      break;
    }
    case PlateMoveDirection_Top:
      if (!upper) break;
      m_p1.ry() += dy;
      accepted = true;
      break;
    case PlateMoveDirection_Bottom:
      if (!lower) break;
      m_p2.ry() += dy;
      accepted = true;
      break;
    case PlateMoveDirection_InLine:
      // The largest box must fit between the top edge and the line, and the line must stay above
      // the bottom edge. With the top at 50 and a box 26 high, the line's y has to exceed 76.
      if (!(m_p1.y() < m_l1.y() + dy - h && m_l1.y() + dy < m_p2.y())) break;
      m_l1.ry() += dy;
      m_l2.setY(m_l1.y());
      layoutBoxes();
      accepted = true;
      break;
    case PlateMoveDirection_None: break;
  }
  // After a refused step m_press stays, so the next move is measured from the last accepted point.
  if (accepted) m_press = m;
}

void CLabelPlateArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_pressed && m_handle != PlateMoveDirection_None) {
    m_press = QPoint();
    m_lastDrag = QPoint();
    m_pressed = false;
  }
  QLabel::mouseReleaseEvent(event);
}

void CLabelPlateArea::resizeEvent(QResizeEvent* event) {
  if (geometryUsable()) placeShapes();
  update();
  QLabel::resizeEvent(event);
}

void CLabelPlateArea::paintEvent(QPaintEvent* event) {
  if (m_picture.isNull()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  p.drawPixmap(rect(), m_picture);
  auto pen = [](QColor c, Qt::PenStyle style) {
    QPen pen(c, 1, style, Qt::SquareCap, Qt::BevelJoin);
    return pen;
  };
  p.setPen(pen(QColor(255, 0, 0), Qt::SolidLine));
  p.drawRect(QRect(m_p1, QSize(m_p2.x() - m_p1.x(), m_p2.y() - m_p1.y())));
  p.setPen(pen(QColor(255, 240, 0), Qt::DashLine));
  p.drawLine(m_l1, m_l2);
  p.setPen(pen(QColor(0, 0, 255), Qt::SolidLine));
  p.drawRect(QRect(m_maxTopLeft, m_maxSize));
  p.drawRect(QRect(m_minTopLeft, m_minSize));
  // The brush stays set on the painter, so the dots come after the rectangles; drawn earlier, they
  // would leave the later rectangles filled.
  auto dots = [&](QColor c, std::initializer_list<QPoint> points) {
    p.setPen(pen(c, Qt::SolidLine));
    p.setBrush(c);
    for (QPoint q : points) p.drawEllipse(QRect(q - QPoint(2, 2), QSize(kDot, kDot)));
  };
  dots(QColor(255, 0, 0), {m_p1, QPoint(m_p1.x(), m_p2.y()), QPoint(m_p2.x(), m_p1.y()), m_p2});
  dots(QColor(255, 240, 0), {m_l1, m_l2});
  QLabel::paintEvent(event);
}
