#include "MapGlyphs.h"

#include <QPainter>
#include <QPixmapCache>
#include <QPolygonF>

namespace MapGlyphs {
namespace {

constexpr int kSize = 16;

void drawArrow(QPainter& p, qreal angle) {
  p.translate(kSize / 2.0, kSize / 2.0);
  p.rotate(angle);
  p.setBrush(QColor(102, 136, 204));
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF({{0, -5}, {5, 3}, {-5, 3}}));
}

QPixmap draw(Kind kind) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case Kind::Camera:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(80, 170, 255));
      p.drawRoundedRect(QRectF(1, 4, 10, 8), 2, 2);
      p.drawPolygon(QPolygonF({{11, 7}, {15, 4}, {15, 12}, {11, 9}}));
      break;
    case Kind::Alarm:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(240, 80, 60));
      p.drawPolygon(QPolygonF({{8, 1}, {15, 14}, {1, 14}}));
      p.setPen(QPen(Qt::white, 2));
      p.drawLine(QPointF(8, 5), QPointF(8, 10));
      p.drawPoint(QPointF(8, 12.5));
      break;
    case Kind::Map:
      p.setPen(QPen(QColor(90, 200, 120), 1.5));
      p.setBrush(QColor(90, 200, 120, 90));
      p.drawPolygon(
          QPolygonF({{1, 3}, {5.5, 1}, {10.5, 3}, {15, 1}, {15, 13}, {10.5, 15}, {5.5, 13}, {1, 15}}));
      p.drawLine(QPointF(5.5, 1), QPointF(5.5, 13));
      p.drawLine(QPointF(10.5, 3), QPointF(10.5, 15));
      break;
    case Kind::Close:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(200, 60, 60));
      p.drawEllipse(QRectF(1, 1, 14, 14));
      p.setPen(QPen(Qt::white, 2));
      p.drawLine(QPointF(5, 5), QPointF(11, 11));
      p.drawLine(QPointF(11, 5), QPointF(5, 11));
      break;
    case Kind::Up: drawArrow(p, 0); break;
    case Kind::Right: drawArrow(p, 90); break;
    case Kind::Down: drawArrow(p, 180); break;
    case Kind::Left: drawArrow(p, 270); break;
    case Kind::Larger:
    case Kind::Smaller:
      p.setPen(QPen(QColor(102, 136, 204), 2));
      p.drawLine(QPointF(3, 8), QPointF(13, 8));
      if (kind == Kind::Larger) p.drawLine(QPointF(8, 3), QPointF(8, 13));
      break;
    case Kind::Fold:
    case Kind::Unfold: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 40, 40, 200));
      p.drawRect(QRectF(0, 0, kSize, kSize));
      p.setBrush(Qt::white);
      // Unfold points to the top left, where the thumbnail grows to.
      if (kind == Kind::Unfold)
        p.drawPolygon(QPolygonF({{3, 3}, {12, 3}, {3, 12}}));
      else
        p.drawPolygon(QPolygonF({{13, 13}, {4, 13}, {13, 4}}));
      break;
    }
  }
  return pixmap;
}

}  // namespace

QPixmap pixmap(Kind kind) {
  // Qt's pixmap cache goes away with the application, as pixmaps must.
  const QString key = QStringLiteral("emap-glyph-%1").arg(int(kind));
  QPixmap found;
  if (!QPixmapCache::find(key, &found)) {
    found = draw(kind);
    QPixmapCache::insert(key, found);
  }
  return found;
}

QIcon icon(Kind kind) { return QIcon(pixmap(kind)); }

}  // namespace MapGlyphs
