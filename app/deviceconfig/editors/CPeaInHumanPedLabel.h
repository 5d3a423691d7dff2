// The drawing label of the humanoid rule dialog: a cordon line with green
// and red end marks or an alert-area polygon, with the rule's direction
// arrows (0 forward, 1 reverse, 2 both ways, anything else none). It never
// deletes the pictures it shows; an empty path blanks it.
// GUI thread only.
#pragma once

#include <QByteArray>

#include "editors/RuleLabel.h"

class CPeaInHumanPedLabel : public RuleLabel {
  Q_OBJECT

 public:
  explicit CPeaInHumanPedLabel(QWidget* parent = nullptr);

  // block: the humanoid rule from its byte 20, blockBytes long (a shorter
  // block counts as none). A negative line direction is written back as 2.
  void setPictureAndRule(const QString& path, const QRect& geometry, char* block, int blockBytes);
  // The line record (76 bytes), its points refreshed in line mode.
  QByteArray getLineRule();
  // The area record (104 bytes), its points refreshed in polygon mode.
  QByteArray getAreaRule();

 protected:
  Arrows arrowsWanted() const override;
  void writeLine() override;
  bool isOnShape(QPointF p) const override;
  void paintMarks(QPainter& painter) const override;

 private:
  QByteArray m_line;
  QByteArray m_area;
};
