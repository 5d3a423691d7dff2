/*
 * Loads the carried 40 bytes of an object area into the label's polygon and, on request, stores
 * the polygon's current points back into those same bytes.
 */
#include "editors/CRuleGoodsMyLabel.h"

#include "editors/RuleRecords.h"

namespace L = OscRuleLayout;

CRuleGoodsMyLabel::CRuleGoodsMyLabel(QWidget* parent)
    : RuleLabel(parent, true), m_part(L::kLabelBytes, '\0') {}

void CRuleGoodsMyLabel::setPictureAndRule(const QString& path, const QRect& geometry, const char* area,
                                          int areaBytes) {
  if (path.isEmpty()) return;
  loadPicture(path);
  takePath(path);
  m_geometry = geometry;
  // Without an area long enough to hold the part, the previous part and polygon stay under the new
  // picture.
  if (area && areaBytes >= L::kLabelPart + L::kLabelBytes) {
    m_part = QByteArray(area + L::kLabelPart, L::kLabelBytes);
    loadPolygon(m_part, L::kCountInPart, L::kVerticesInPart);
  }
  update();
}

QByteArray CRuleGoodsMyLabel::getAreaRule() {
  storePoints(m_part, L::kVerticesInPart, m_count);
  return m_part;
}

bool CRuleGoodsMyLabel::isOnShape(QPointF p) const {
  return RuleGeometry::insidePolygon(p, m_vertices.data(), m_count);
}
