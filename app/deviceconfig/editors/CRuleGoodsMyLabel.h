// The drawing label of the object rule dialog: one polygon, no arrows and no
// line. It works on the 40 bytes of an object area that hold a carried word,
// the vertex count and the 8 vertices; an empty path is ignored, and like the
// perimeter label it owns the captures it shows.
// GUI thread only.
#pragma once

#include <QByteArray>

#include "editors/RuleLabel.h"

class CRuleGoodsMyLabel : public RuleLabel {
  Q_OBJECT

 public:
  explicit CRuleGoodsMyLabel(QWidget* parent = nullptr);

  // area: one whole object area, areaBytes long (a shorter one counts as
  // none). The shape is not reset first.
  void setPictureAndRule(const QString& path, const QRect& geometry, const char* area, int areaBytes);
  // The 40-byte part, its points always refreshed.
  QByteArray getAreaRule();

 protected:
  bool isOnShape(QPointF p) const override;
  bool truncatesHandles() const override { return true; }
  bool drawsPolygon() const override { return true; }

 private:
  QByteArray m_part;
};
