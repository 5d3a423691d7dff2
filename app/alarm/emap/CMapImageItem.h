// The hot spot of a sub-map on its parent map: a map point labelled
// "Map:Floor 2" whose double click opens the sub-map. Its element is the
// sub-map's whole Map element. GUI thread only.
#pragma once

#include "CMapLabelItem.h"

class CMapImageItem : public CMapLabelItem {
  Q_OBJECT

 public:
  CMapImageItem(tinyxml2::XMLElement* element, bool editable, QGraphicsItem* parent = nullptr);
  void updateLabel() override;

 protected:
  void drawIcon(QPainter* painter) override;
};
