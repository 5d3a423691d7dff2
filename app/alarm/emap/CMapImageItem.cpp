/*
 * Labels a sub-map's point from its element's name and draws the map mark.
 */
#include "CMapImageItem.h"

#include <QPainter>

#include "MapDocument.h"
#include "MapGlyphs.h"

CMapImageItem::CMapImageItem(tinyxml2::XMLElement* element, bool editable, QGraphicsItem* parent)
    : CMapLabelItem(element, editable, parent) {
  // The base constructor's own call cannot reach this override, so it is repeated here.
  updateLabel();
}

void CMapImageItem::updateLabel() {
  setLabel(QStringLiteral("%1:%2").arg(tr("Map"), MapDocument::text(element(), "name")));
}

void CMapImageItem::drawIcon(QPainter* painter) {
  painter->drawPixmap(iconPos(), MapGlyphs::pixmap(MapGlyphs::Kind::Map));
}
