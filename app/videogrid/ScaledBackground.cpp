#include "ScaledBackground.h"

#include <algorithm>

QImage ScaledBackground::at(QSize size) {
  if (m_source.isNull() || size.isEmpty()) return QImage();
  const auto found = std::find_if(m_scaled.begin(), m_scaled.end(),
                                  [size](const auto& entry) { return entry.first == size; });
  if (found != m_scaled.end()) {
    std::rotate(m_scaled.begin(), found, found + 1);
    return m_scaled.front().second;
  }
  ++m_scalings;
  m_scaled.insert(m_scaled.begin(),
                  {size, m_source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)});
  if (m_scaled.size() > kSizesKept) m_scaled.pop_back();
  return m_scaled.front().second;
}
