#include "editors/CRegulationPaintMyLabel.h"

#include "binding/RecordBytes.h"
#include "editors/RuleRecords.h"

namespace L = PeaRuleLayout;

namespace {
constexpr int kHitDistance = 4;

int64_t word(const QByteArray& record, int offset) {
  return RecordBytes::readInt(record.constData(), int(record.size()), offset, 4, true);
}
}  // namespace

CRegulationPaintMyLabel::CRegulationPaintMyLabel(QWidget* parent)
    : RuleLabel(parent, true), m_line(L::kLineBytes, '\0'), m_area(L::kAreaBytes, '\0') {}

void CRegulationPaintMyLabel::setPictureAndRule(const QString& path, const QRect& geometry, char* block,
                                                int blockBytes) {
  resetShape();
  if (path.isEmpty()) return;
  loadPicture(path);
  takePath(path);
  m_geometry = geometry;
  if (!block || blockBytes < L::kBytes) return;
  const int areaDirection = L::kArea + L::kDirectionInArea;
  if (RecordBytes::readInt(block, blockBytes, areaDirection, 4, true) < 0)
    RecordBytes::writeInt(block, blockBytes, areaDirection, 4, 0);
  if (RecordBytes::readInt(block, blockBytes, L::kCordonFlag, 4, true) != 0) {
    m_line = QByteArray(block + L::kLine, L::kLineBytes);
    loadLine(m_line, L::kCoordsInLine);
  } else {
    m_area = QByteArray(block + L::kArea, L::kAreaBytes);
    m_mode = kPolygon;
    loadPolygon(m_area, L::kCountInArea, L::kVerticesInArea);
  }
  update();
}

void CRegulationPaintMyLabel::writeLine() { storePoints(m_line, L::kCoordsInLine, 2); }

QByteArray CRegulationPaintMyLabel::getLineRule() {
  if (m_mode == kLine) writeLine();
  return m_line;
}

QByteArray CRegulationPaintMyLabel::getAreaRule() {
  if (m_mode == kPolygon) storePoints(m_area, L::kVerticesInArea, m_count);
  return m_area;
}

RuleLabel::Arrows CRegulationPaintMyLabel::arrowsWanted() const {
  if (m_mode == kLine) return word(m_line, L::kBothWaysInLine) == 1 ? Arrows::kBoth : Arrows::kForward;
  if (m_mode != kPolygon) return Arrows::kNone;
  switch (word(m_area, L::kDirectionInArea)) {
    case 0: return Arrows::kBoth;
    case 1: return Arrows::kForward;
    case 2: return Arrows::kReverse;
    default: return Arrows::kNone;
  }
}

bool CRegulationPaintMyLabel::isOnShape(QPointF p) const {
  if (m_mode == kPolygon) return RuleGeometry::insidePolygon(p, m_vertices.data(), m_count);
  if (m_mode != kLine || RuleGeometry::distanceToSegment(p, m_vertices[0], m_vertices[1]) > kHitDistance)
    return false;
  for (int i = 0; i < L::kEntries; ++i)
    if (word(m_line, L::kEntryWordsInLine + L::kEntryStride * i) == 0) return true;
  return false;
}
