// The one-rectangle variant of the motion grid: a press flips the pressed
// cell; a drag replaces the whole selection by the rectangle from the pressed
// cell to the pointer's. It draws only the picture and a red outline around
// the selection, and never deletes the pictures it shows.
// GUI thread only.
#pragma once

#include "editors/CMotionDetectArea.h"

class CTamsyMotionDetectArea : public CMotionDetectArea {
  Q_OBJECT

 public:
  CTamsyMotionDetectArea(QWidget* parent, int width, int height);

  // The outline drawn around the selection: from the first selected cell in
  // row-major order, as wide as the selected cells of its row and as high as
  // those of its column; empty when nothing is selected.
  QRect selectionOutline() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
