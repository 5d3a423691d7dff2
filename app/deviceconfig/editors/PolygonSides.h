// The polygon a rule dialog's side buttons put into its record: the polygon
// the dialog loaded from the device when the button's count matches it, or
// else the regular polygon of that many sides (RuleGeometry::regularPolygon).
// Records hold a 32-bit vertex count and 8 slots of 16-bit x and y.
// Plain value class.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <array>

#include "editors/RuleGeometry.h"

class PolygonSides {
 public:
  // Takes the count at countAt (held to 0..8: it comes from the device) and
  // that many vertices from verticesAt; the slots past the count keep what
  // they held, or become (0, 0) when clearRest.
  void load(const QByteArray& record, int countAt, int verticesAt, bool clearRest);
  // Writes n sides into the record: the loaded polygon when n is its count,
  // else the regular polygon around the label's centre from startBase.
  void apply(QByteArray& record, int countAt, int verticesAt, int n, int startBase, QSize label);
  // Sets the 8 slots to (0, 0), keeping the count.
  static void clearVertices(QByteArray& record, int verticesAt);

  int loadedCount() const { return m_count; }
  int generatedSides() const { return m_generated; }

 private:
  int m_count = 0;
  std::array<QPoint, RuleGeometry::kMaxVertices> m_vertices{};
  int m_generated = -1;
};
