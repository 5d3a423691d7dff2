// The idle picture of a grid's cells, kept scaled for the few cell sizes in
// use: a page's idle cells share one or two sizes, and scaling the picture
// in every cell's paint cost a whole rescale per cell per repaint (a hover,
// a title change). One per grid, shared by its cells. GUI thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <utility>
#include <vector>

class ScaledBackground {
 public:
  // Sizes kept at once: the cells of the widest mixed layout have two sizes,
  // a resize in progress adds the old ones.
  static constexpr size_t kSizesKept = 4;

  // under: the cell's colour the picture lies on; with one, the pictures are
  // made opaque over it, so a cell paints them with a plain copy instead of
  // blending 64 of them each time a page is shown.
  explicit ScaledBackground(QImage source = QImage(), QColor under = QColor())
      : m_source(std::move(source)), m_under(under) {}

  bool isNull() const { return m_source.isNull(); }
  // Whether at() covers its whole size with opaque pixels.
  bool opaque() const { return m_under.isValid() && m_under.alpha() == 255; }
  // The picture at size: scaled the first time the size is asked for, then
  // kept until kSizesKept other sizes were asked for after it.
  QImage at(QSize size);
  // Scalings done so far.
  int scalings() const { return m_scalings; }

 private:
  QImage m_source;
  QColor m_under;
  std::vector<std::pair<QSize, QImage>> m_scaled;  // the most recently used first
  int m_scalings = 0;
};
