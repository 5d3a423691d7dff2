#include "editors/PolygonSides.h"

#include <QVector>

#include "binding/RecordBytes.h"

namespace {

void writeSlots(QByteArray& record, int verticesAt, const QVector<QPoint>& points) {
  const int size = int(record.size());
  for (int i = 0; i < RuleGeometry::kMaxVertices; ++i) {
    const QPoint p = points.value(i);
    RecordBytes::writeInt(record.data(), size, verticesAt + 4 * i, 2, p.x());
    RecordBytes::writeInt(record.data(), size, verticesAt + 4 * i + 2, 2, p.y());
  }
}

}  // namespace

void PolygonSides::load(const QByteArray& record, int countAt, int verticesAt, bool clearRest) {
  const char* data = record.constData();
  const int size = int(record.size());
  m_count = RuleGeometry::clampVertexCount(RecordBytes::readInt(data, size, countAt, 4, true));
  if (clearRest) m_vertices.fill(QPoint());
  for (int i = 0; i < m_count; ++i) {
    const int at = verticesAt + 4 * i;
    m_vertices[i] = QPoint(int(RecordBytes::readInt(data, size, at, 2, true)),
                           int(RecordBytes::readInt(data, size, at + 2, 2, true)));
  }
}

void PolygonSides::apply(QByteArray& record, int countAt, int verticesAt, int n, int startBase, QSize label) {
  QVector<QPoint> points;
  int count = m_count;
  if (n == m_count) {
    points = QVector<QPoint>(m_vertices.begin(), m_vertices.end());
  } else {
    m_generated = n;
    points = RuleGeometry::regularPolygon(n, startBase, label);
    count = int(points.size());
  }
  RecordBytes::writeInt(record.data(), int(record.size()), countAt, 4, count);
  writeSlots(record, verticesAt, points);
}

void PolygonSides::clearVertices(QByteArray& record, int verticesAt) { writeSlots(record, verticesAt, {}); }
