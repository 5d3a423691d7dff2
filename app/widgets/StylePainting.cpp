/*
 * Draws an icon over a blurred, tinted silhouette of itself. On a cache miss the icon is rendered,
 * greyed if disabled, copied with a margin into a shadow image, blurred in alpha alone, recoloured
 * and composed beneath the icon. A hit goes straight to the final draw. The blur leaves the colour
 * channels untouched, so the recolouring has to follow it.
 */
#include "StylePainting.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <vector>

namespace {
constexpr double kPanelFontPointSize = 10.0;

// Grey by the weights 11 : 16 : 5 of red, green and blue, alpha kept.
QImage greyed(const QPixmap& pixmap) {
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      // The weights sum to 32, so white stays 255, while pure red gives 11 * 255 / 32 = 87.
      const int grey = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
      line[x] = qRgba(grey, grey, grey, qAlpha(p));
    }
  }
  return image;
}

// One box pass over the alpha channel along rows (horizontal) or columns.
void boxBlurAlpha(QImage& image, int radius, bool horizontal) {
  const int w = image.width(), h = image.height();
  const int lines = horizontal ? h : w, length = horizontal ? w : h;
  const int window = 2 * radius + 1;
  std::vector<int> source(size_t(length), 0);
  for (int line = 0; line < lines; ++line) {
    auto alphaAt = [&](int i) -> uchar& {
      const int x = horizontal ? i : line, y = horizontal ? line : i;
      return reinterpret_cast<uchar*>(image.scanLine(y))[x * 4 + 3];  // ARGB32 premultiplied, little endian
    };
    // The running sum needs the unblurred values, which the loop below overwrites in the image.
    for (int i = 0; i < length; ++i) source[size_t(i)] = alphaAt(i);
    int sum = 0;
    // Positions beyond the edge count as 0 but the divisor stays the full window, so alpha fades
    // there. With radius 1, a lone 255 becomes 85 on three pixels.
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? source[size_t(i)] : 0;
    for (int i = 0; i < length; ++i) {
      alphaAt(i) = uchar(sum / window);
      const int out = i - radius, in = i + radius + 1;
      if (out >= 0) sum -= source[size_t(out)];
      if (in < length) sum += source[size_t(in)];
    }
  }
}

// A soft blur of the alpha channel: three box passes each way approach a Gaussian.
QImage blurredAlpha(const QImage& source, int radius) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The spread of the passes adds up, so each takes half the radius: 6 gives 3, while 0 and 1 give
  // 1.
  const int passRadius = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    boxBlurAlpha(image, passRadius, true);
    boxBlurAlpha(image, passRadius, false);
  }
  return image;
}
}  // namespace

void paintShadowedIcon(const QIcon& icon, const QRect& rect, QPainter* painter, QIcon::Mode mode, int radius,
                       const QColor& colour, const QPoint& offset) {
  const QString key = QStringLiteral("icon %0 %1 %2").arg(icon.cacheKey()).arg(int(mode)).arg(rect.height());
  QPixmap cache;
  if (!QPixmapCache::find(key, &cache)) {
    QPixmap px = icon.pixmap(rect.size(), QIcon::Normal, QIcon::On);
    cache = QPixmap(px.size() + QSize(2 * radius, 2 * radius));
    cache.fill(Qt::transparent);
    if (mode == QIcon::Disabled) px = QPixmap::fromImage(greyed(px));

    QImage shadow(px.size() + QSize(2 * radius, 2 * radius + 1), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
      // The block ends the painter before the image is read and replaced.
      QPainter tmp(&shadow);
      tmp.setCompositionMode(QPainter::CompositionMode_Source);
      tmp.drawPixmap(QPoint(radius, radius), px);
    }
    shadow = blurredAlpha(shadow, radius);
    {
      QPainter tint(&shadow);
      tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
      // SourceIn takes the fill's colour and scales it by the shadow's alpha. An opaque colour is
      // unchanged by the second fill; one at half opacity ends at a quarter.
      tint.fillRect(shadow.rect(), colour);
      tint.fillRect(shadow.rect(), colour);
    }
    {
      QPainter compose(&cache);
      compose.drawImage(cache.rect(), shadow);
      compose.drawPixmap(QPoint(radius, radius) + offset, px);
    }
    QPixmapCache::insert(key, cache);
  }
  QRect target(QPoint(), cache.size() / cache.devicePixelRatio());
  target.moveCenter(rect.center());
  // Subtracting offset cancels the icon's shift inside the picture, so the icon stays centred and
  // the shadow moves the opposite way: (0, -2) drops it 2 pixels.
  painter->drawPixmap(target.topLeft() - offset, cache);
}

double panelFontPointSize() { return kPanelFontPointSize; }
