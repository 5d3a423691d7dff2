// One privacy-mask rectangle over a channel picture: white, moved and
// resized by the mouse inside the picture rectangle it is given (never
// smaller than 25 pixels a side), with a close button in its top-left corner
// that hides it. It knows nothing of a record's coordinate scale: the page or
// dialog that owns it places it in its own pixels and converts.
// GUI thread only.
#pragma once

#include <QRect>

#include "widgets/frames/CFramelessWidget.h"

class CRegionalCoverageWidget : public CFramelessWidget {
  Q_OBJECT

 public:
  // bounds: the picture rectangle in the parent's coordinates, the limit of
  // every move and resize; the mask starts at its top-left corner, 100 x 100.
  CRegionalCoverageWidget(const QRect& bounds, QWidget* parent);

  void setCoverageRect(const QRect& rect) { setGeometry(rect); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};
