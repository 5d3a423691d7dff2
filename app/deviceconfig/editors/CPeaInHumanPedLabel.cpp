#include "editors/CPeaInHumanPedLabel.h"

#include <QPainter>

#include "binding/RecordBytes.h"
#include "editors/RuleRecords.h"

namespace L = HumanRuleLayout;

namespace {
constexpr int kHitDistance = 4;
constexpr double kMarkRadius = 2.0;

int64_t word(const QByteArray& record, int offset) {
  return RecordBytes::readInt(record.constData(), int(record.size()), offset, 4, true);
}
RuleLabel::Arrows arrowsOf(int64_t direction) {
  switch (direction) {
    case 0: return RuleLabel::Arrows::kForward;
    case 1: return RuleLabel::Arrows::kReverse;
    case 2: return RuleLabel::Arrows::kBoth;
    default: return RuleLabel::Arrows::kNone;
  }
}
}  // namespace

CPeaInHumanPedLabel::CPeaInHumanPedLabel(QWidget* parent)
    : RuleLabel(parent, false), m_line(L::kLineBytes, '\0'), m_area(L::kAreaBytes, '\0') {}

void CPeaInHumanPedLabel::setPictureAndRule(const QString& path, const QRect& geometry, char* block,
                                            int blockBytes) {
  resetShape();
  m_path = path;
  if (path.isEmpty()) return;
  loadPicture(path);
  m_geometry = geometry;
  if (!block || blockBytes < L::kBlockBytes) return;
  const int lineDirection = L::kBlockLine + L::kLineDirectionInLine;
  if (RecordBytes::readInt(block, blockBytes, lineDirection, 4, true) < 0)
    RecordBytes::writeInt(block, blockBytes, lineDirection, 4, 2);
  const int64_t type = RecordBytes::readInt(block, blockBytes, L::kBlockType, 4, true);
  if (type == 0) {
    m_line = QByteArray(block + L::kBlockLine, L::kLineBytes);
    loadLine(m_line, L::kLineCoords);
  } else if (type == 1) {
    m_area = QByteArray(block + L::kBlockArea, L::kAreaBytes);
    m_mode = kPolygon;
    loadPolygon(m_area, L::kCountInArea, L::kVerticesInArea);
  }
  update();
}

void CPeaInHumanPedLabel::writeLine() { storePoints(m_line, L::kLineCoords, 2); }

QByteArray CPeaInHumanPedLabel::getLineRule() {
  if (m_mode == kLine) writeLine();
  return m_line;
}

QByteArray CPeaInHumanPedLabel::getAreaRule() {
  if (m_mode == kPolygon) storePoints(m_area, L::kVerticesInArea, m_count);
  return m_area;
}

RuleLabel::Arrows CPeaInHumanPedLabel::arrowsWanted() const {
  if (m_mode == kLine) return arrowsOf(word(m_line, L::kLineDirectionInLine));
  if (m_mode == kPolygon) return arrowsOf(word(m_area, L::kDirectionInArea));
  return Arrows::kNone;
}

bool CPeaInHumanPedLabel::isOnShape(QPointF p) const {
  if (m_mode == kLine)
    return RuleGeometry::distanceToSegment(p, m_vertices[0], m_vertices[1]) <= kHitDistance;
  if (m_mode == kPolygon) return RuleGeometry::insidePolygon(p, m_vertices.data(), m_count);
  return false;
}

void CPeaInHumanPedLabel::paintMarks(QPainter& painter) const {
  if (m_mode != kLine) return;
  painter.setPen(Qt::green);
  painter.drawEllipse(m_vertices[0], kMarkRadius, kMarkRadius);
  painter.setPen(Qt::red);
  painter.drawEllipse(m_vertices[1], kMarkRadius, kMarkRadius);
}
