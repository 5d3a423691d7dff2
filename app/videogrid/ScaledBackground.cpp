/*
 * Serves the idle picture at a requested size from a short list ordered by last use, scaling on a
 * miss and dropping the size unused for longest.
 */
#include "ScaledBackground.h"

#include <QPainter>
#include <algorithm>

QImage ScaledBackground::at(QSize size) {
  if (m_source.isNull() || size.isEmpty()) return QImage();
  const auto found = std::find_if(m_scaled.begin(), m_scaled.end(),
                                  [size](const auto& entry) { return entry.first == size; });
  if (found != m_scaled.end()) {
    // Moves the hit to the front and keeps the others in order: A B C becomes C A B.
    std::rotate(m_scaled.begin(), found, found + 1);
    return m_scaled.front().second;
  }
  ++m_scalings;
  QImage scaled;
  if (opaque()) {
    scaled = QImage(size, QImage::Format_RGB32);
    scaled.fill(m_under);
    QPainter painter(&scaled);
    painter.drawImage(QRect(QPoint(0, 0), size), m_source);
  } else {
    scaled = m_source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  m_scaled.insert(m_scaled.begin(), {size, std::move(scaled)});
  if (m_scaled.size() > kSizesKept) m_scaled.pop_back();
  return m_scaled.front().second;
}
