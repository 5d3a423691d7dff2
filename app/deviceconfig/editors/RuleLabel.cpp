#include "editors/RuleLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "binding/RecordBytes.h"
#include "editors/ConfigCaptureFiles.h"

namespace {
constexpr int kPenWidth = 2;
constexpr double kSameVertex = 1e-12;
constexpr double kHandleHalf = RuleLabel::kHandleSize / 2.0;

int point(const QByteArray& record, int offset) {
  return int(RecordBytes::readInt(record.constData(), int(record.size()), offset, 2, true));
}

bool samePoint(QPointF a, QPointF b) {
  return std::fabs(a.x() - b.x()) <= kSameVertex && std::fabs(a.y() - b.y()) <= kSameVertex;
}
}  // namespace

RuleLabel::RuleLabel(QWidget* parent, bool ownsCaptures) : QLabel(parent), m_ownsCaptures(ownsCaptures) {
  setMouseTracking(true);
}

RuleLabel::~RuleLabel() {
  if (m_ownsCaptures) ConfigCaptureFiles::removeIfOwned(m_path);
}

void RuleLabel::resetShape() {
  m_vertices.fill(QPointF());
  m_handles.fill(QRectF());
  m_arrows.fill(RuleGeometry::Arrow{});
  m_holdsRule = false;
}

void RuleLabel::loadPicture(const QString& path) {
  QPixmap loaded;
  if (loaded.load(path)) m_picture = loaded;
}

void RuleLabel::takePath(const QString& path) {
  if (m_ownsCaptures && !m_path.isEmpty()) ConfigCaptureFiles::removeIfOwned(m_path);
  m_path = path;
}

void RuleLabel::loadLine(const QByteArray& record, int coords) {
  m_mode = kLine;
  m_count = 2;
  const int w = m_geometry.width();
  const int h = m_geometry.height();
  for (int i = 0; i < 2; ++i) {
    const int x = point(record, coords + 4 * i);
    const int y = point(record, coords + 4 * i + 2);
    m_vertices[i] = QPointF(RuleGeometry::lineFromPicture(x, w), RuleGeometry::lineFromPicture(y, h));
  }
  setVertex(m_vertices[0], 0);
  setVertex(m_vertices[1], 1);
  m_holdsRule = true;
}

void RuleLabel::loadPolygon(QByteArray& record, int count, int vertices) {
  // The count comes from the device: never past the 8 slots.
  const int size = int(record.size());
  m_count = RuleGeometry::clampVertexCount(RecordBytes::readInt(record.constData(), size, count, 4, true));
  RecordBytes::writeInt(record.data(), size, count, 4, m_count);
  const int w = m_geometry.width();
  const int h = m_geometry.height();
  for (int i = 0; i < m_count; ++i) {
    const int x = point(record, vertices + 4 * i);
    const int y = point(record, vertices + 4 * i + 2);
    setVertex(QPointF(RuleGeometry::polygonFromPicture(x, w), RuleGeometry::polygonFromPicture(y, h)), i);
  }
  m_holdsRule = true;
}

void RuleLabel::storePoints(QByteArray& record, int offset, int n) const {
  const int size = int(record.size());
  for (int i = 0; i < n && i < kMax; ++i) {
    RecordBytes::writeInt(record.data(), size, offset + 4 * i, 2,
                          RuleGeometry::toPicture(m_vertices[i].x(), m_geometry.width()));
    RecordBytes::writeInt(record.data(), size, offset + 4 * i + 2, 2,
                          RuleGeometry::toPicture(m_vertices[i].y(), m_geometry.height()));
  }
}

void RuleLabel::setVertex(QPointF p, int index) {
  if (index < 0 || index >= kMax) return;
  m_vertices[index] = p;
  QPointF corner = p - QPointF(kHandleHalf, kHandleHalf);
  if (truncatesHandles()) corner = QPointF(std::trunc(corner.x()), std::trunc(corner.y()));
  m_handles[index] = QRectF(corner, QSizeF(kHandleSize, kHandleSize));
  updateArrows();
  if (m_mode == kLine) writeLine();
}

void RuleLabel::updateArrows() {
  m_arrowsShown = arrowsWanted();
  switch (m_arrowsShown) {
    case Arrows::kNone: break;
    case Arrows::kForward: m_arrows[0] = RuleGeometry::computeArrow(m_vertices[0], m_vertices[1]); break;
    case Arrows::kReverse: m_arrows[0] = RuleGeometry::computeArrow(m_vertices[1], m_vertices[0]); break;
    case Arrows::kBoth:
      m_arrows[0] = RuleGeometry::computeArrow(m_vertices[0], m_vertices[1]);
      m_arrows[1] = RuleGeometry::computeArrow(m_vertices[1], m_vertices[0]);
      break;
  }
}

void RuleLabel::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  m_pointer = p;  // a repaint before the first move must not move the reference
  for (int i = 0; i < m_count; ++i) {
    if (m_handles[i].contains(p)) {  // the highest index wins
      m_vertexDrag = true;
      m_selected = i;
    }
  }
  if (isOnShape(p)) {
    m_shapeDrag = true;
    m_dragReference = p;
  }
  QLabel::mousePressEvent(event);
}

void RuleLabel::mouseMoveEvent(QMouseEvent* event) {
  m_pointer = RuleGeometry::clampPointer(event->position());
  if (m_selected >= 0 && m_vertexDrag) {
    if (!RuleGeometry::isInDragArea(m_pointer, m_geometry)) {
      m_shapeDrag = false;
      return;
    }
    setVertex(m_pointer, m_selected);
    update();
  } else if (m_shapeDrag) {
    const QPointF delta = m_pointer - m_dragReference;
    for (int i = 0; i < m_count; ++i) {
      const QPointF candidate = m_vertices[i] + delta;
      if (!RuleGeometry::isInDragArea(candidate, m_geometry)) {
        // Vertices moved in this step keep their places; the drag ends.
        m_shapeDrag = false;
        return;
      }
      setVertex(candidate, i);
    }
    m_dragReference = m_pointer;
    update();
  }
  QLabel::mouseMoveEvent(event);
}

void RuleLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button ends a drag, whichever button started it.
  if (event->button() == Qt::LeftButton) {
    m_vertexDrag = false;
    m_shapeDrag = false;
  }
  m_selected = -1;
  QLabel::mouseReleaseEvent(event);
}

void RuleLabel::paintShape(QPainter& painter) const {
  painter.setPen(QPen(Qt::blue, kPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  if (drawsPolygon()) {
    for (int i = 0; i < m_count; ++i) {
      // A vertex that coincides with the next slot ends the outline: a
      // polygon whose last vertex sits on a free (0, 0) slot stays open.
      if (i + 1 < kMax && samePoint(m_vertices[i], m_vertices[i + 1])) break;
      painter.drawLine(m_vertices[i], i + 1 < m_count ? m_vertices[i + 1] : m_vertices[0]);
    }
  } else if (m_mode == kLine) {
    painter.drawLine(m_vertices[0], m_vertices[1]);
  }
  if (m_arrowsShown == Arrows::kNone) return;
  painter.setPen(QPen(Qt::yellow, kPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  const int shown = m_arrowsShown == Arrows::kBoth ? 2 : 1;
  for (int s = 0; s < shown; ++s) {
    const RuleGeometry::Arrow& a = m_arrows[s];
    painter.drawLine(a.tail, a.tip);
    painter.drawLine(a.tip, a.barbA);
    painter.drawLine(a.tip, a.barbB);
  }
}

void RuleLabel::paintEvent(QPaintEvent* event) {
  if (!m_path.isEmpty()) {
    QPainter painter(this);
    if (!m_picture.isNull()) painter.drawPixmap(rect(), m_picture);
    paintShape(painter);
    paintMarks(painter);
    m_dragReference = m_pointer;
  }
  QLabel::paintEvent(event);
}
