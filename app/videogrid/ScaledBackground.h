// The idle picture of a grid's cells, kept scaled for the few cell sizes in
// use: a page's idle cells share one or two sizes, and scaling the picture
// in every cell's paint cost a whole rescale per cell per repaint (a hover,
// a title change). One per grid, shared by its cells. GUI thread only.
#pragma once

#include <QImage>
#include <QSize>
#include <utility>
#include <vector>

class ScaledBackground {
 public:
  // Sizes kept at once: the cells of the widest mixed layout have two sizes,
  // a resize in progress adds the old ones.
  static constexpr size_t kSizesKept = 4;

  explicit ScaledBackground(QImage source = QImage()) : m_source(std::move(source)) {}

  bool isNull() const { return m_source.isNull(); }
  // The picture at size: scaled the first time the size is asked for, then
  // kept until kSizesKept other sizes were asked for after it.
  QImage at(QSize size);
  // Scalings done so far.
  int scalings() const { return m_scalings; }

 private:
  QImage m_source;
  std::vector<std::pair<QSize, QImage>> m_scaled;  // the most recently used first
  int m_scalings = 0;
};
