// The drawing label of the perimeter rule dialog: a cordon line (arrows
// forward, or both ways when the line's flag is 1) or an alert-area polygon
// (direction 0 both ways, 1 forward, 2 reverse). The label treats the
// capture it shows as its own: it deletes the previous one on every load
// and the current one when it goes (inside the capture folder only).
// GUI thread only.
#pragma once

#include <QByteArray>

#include "editors/RuleLabel.h"

class CRegulationPaintMyLabel : public RuleLabel {
  Q_OBJECT

 public:
  explicit CRegulationPaintMyLabel(QWidget* parent = nullptr);

  // block: the whole perimeter rule, blockBytes long (a shorter block counts
  // as none). A negative area direction is written back as 0. An empty path
  // only resets the points.
  void setPictureAndRule(const QString& path, const QRect& geometry, char* block, int blockBytes);
  // The line block (180 bytes), its end points refreshed in line mode.
  QByteArray getLineRule();
  // The area block (68 bytes), its points refreshed in polygon mode.
  QByteArray getAreaRule();

 protected:
  Arrows arrowsWanted() const override;
  void writeLine() override;
  bool isOnShape(QPointF p) const override;

 private:
  QByteArray m_line;
  QByteArray m_area;
};
