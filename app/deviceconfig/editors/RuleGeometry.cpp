#include "editors/RuleGeometry.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace RuleGeometry {
namespace {

constexpr double kArrowHalf = 15.0;  // tail and tip from the midpoint
constexpr double kBarbBack = 5.0;    // the barbs' base from the midpoint
constexpr double kBarbHalf = 10.0;   // half the head's width
constexpr double kPiAsStored = 3.14;

double length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

}  // namespace

int16_t toPicture(double pixel, int extent) {
  if (extent <= 0) return 0;
  const double value = std::trunc(pixel * kPictureScale / extent);
  return int16_t(std::clamp(value, double(std::numeric_limits<int16_t>::min()),
                            double(std::numeric_limits<int16_t>::max())));
}

double lineFromPicture(int value, int extent) { return double(value * extent) / kPictureScale; }

double polygonFromPicture(int value, int extent) { return double((value * extent) / kPictureScale); }

int clampVertexCount(int64_t count) { return int(std::clamp<int64_t>(count, 0, kMaxVertices)); }

Arrow computeArrow(QPointF from, QPointF to) {
  const QPointF mid = (from + to) / 2.0;
  QPointF normal;
  QPointF along;
  if (from.x() == to.x()) {
    normal = QPointF(from.y() > to.y() ? 1.0 : -1.0, 0.0);
    along = QPointF(0.0, 1.0);
  } else if (from.y() == to.y()) {
    normal = QPointF(0.0, from.x() < to.x() ? 1.0 : -1.0);
    along = QPointF(1.0, 0.0);
  } else {
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    const double len = length(dx, dy);
    along = QPointF(dx / len, dy / len);
    normal = QPointF(-along.y(), along.x());  // right of travel with y down
  }
  Arrow a;
  a.tip = mid + normal * kArrowHalf;
  a.tail = mid - normal * kArrowHalf;
  a.barbA = mid + normal * kBarbBack + along * kBarbHalf;
  a.barbB = mid + normal * kBarbBack - along * kBarbHalf;
  return a;
}

int distanceToSegment(QPointF p, QPointF a, QPointF b) {
  // Squared lengths over whole-pixel differences, as the hit test has always
  // measured them.
  auto squared = [](QPointF u, QPointF v) {
    const int64_t dx = int64_t(u.x() - v.x());
    const int64_t dy = int64_t(u.y() - v.y());
    return dx * dx + dy * dy;
  };
  const int64_t pa2 = squared(p, a);
  const int64_t pb2 = squared(p, b);
  const int64_t ab2 = squared(a, b);
  const double pa = std::sqrt(double(pa2));
  const double pb = std::sqrt(double(pb2));
  if (pb < pa && ab2 + pb2 < pa2) return int(pb);
  if (pb >= pa && ab2 + pa2 < pb2) return int(pa);
  if (a.y() == b.y()) return int(std::fabs(p.y() - a.y()));
  if (a.x() == b.x()) return int(std::fabs(p.x() - a.x()));
  const double s = (b.y() - a.y()) / (b.x() - a.x());
  const double h = std::fabs(a.x() + (p.y() - a.y()) / s - p.x());
  return int(h * std::sin(std::fabs(std::atan(s))));
}

bool isInDragArea(QPointF p, const QRect& g) {
  const double x = p.x() + kDragAreaDx;
  const double y = p.y() + kDragAreaDy;
  return g.x() <= x && x <= g.x() + g.width() && g.y() <= y && y <= g.y() + g.height();
}

QPointF clampPointer(QPointF p) {
  double x = p.x();
  double y = p.y();
  if (x < 0) x = kPointerInset;
  if (y < 0) y = kPointerInset;
  if (x > kLabelWidth) x = kLabelWidth - kPointerInset;
  if (y > kLabelHeight) y = kLabelHeight - kPointerInset;
  return {x, y};
}

bool insidePolygon(QPointF p, const QPointF* vertices, int count) {
  if (count <= 0) return false;
  QPolygonF polygon;
  for (int i = 0; i < std::min(count, kMaxVertices); ++i) polygon << vertices[i];
  return polygon.containsPoint(p, Qt::OddEvenFill);
}

QVector<QPoint> regularPolygon(int n, int startBase, QSize label) {
  if (n < 3 || n > kMaxVertices) return {};
  const int step = 360 / n;
  const int start = startBase - ((n - 2) * 180 / n) / 2;
  const int cx = label.width() / 2;
  const int cy = label.height() / 2;
  QVector<QPoint> out;
  for (int i = 0; i < n; ++i) {
    const double angle = (step * i + start) * kPiAsStored / 180.0;
    const int x = int(std::cos(angle) * kPolygonRadius + cx);
    const int y = int(std::sin(angle) * kPolygonRadius + cy);
    out << QPoint(x * kPolygonScaleX, y * kPolygonScaleY);
  }
  return out;
}

}  // namespace RuleGeometry
