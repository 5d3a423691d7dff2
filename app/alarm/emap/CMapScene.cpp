/*
 * Builds one graphics item per child of a Map element and keeps the XML element, the id-to-item
 * map m_items and the scene's own item list in step. Items enter through addToScene, either in
 * bulk from loadElement or singly from addNodeItem, which also links the dropped element. They
 * leave through removeGraphicsItem, with removeItem in front of it to tell the host about maps
 * nested in a hot spot. removeMapNode instead drops the map's own element and empties the scene.
 */
#include "CMapScene.h"

#include <tinyxml2.h>

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneDragDropEvent>
#include <QLoggingCategory>

#include "CMapImageItem.h"
#include "CMapLabelItem.h"
#include "MapDocument.h"
#include "MapPictures.h"

namespace {

Q_LOGGING_CATEGORY(lcEMap, "norv.emap")

bool isMap(const tinyxml2::XMLElement* e) { return e && qstrcmp(e->Name(), "Map") == 0; }

}  // namespace

CMapScene::CMapScene(QObject* view, MapSceneHost* host, bool edit, bool subMap)
    : QGraphicsScene(view), m_host(host), m_edit(edit), m_subMap(subMap) {
  setObjectName(QStringLiteral("CMapScene"));
}

const QPixmap* CMapScene::loadPicture(const QString& path) {
  QPixmap picture = MapPictures::load(path);
  if (picture.isNull()) {
    qCDebug(lcEMap).noquote() << tr("Load picture from %1 false!").arg(path);
    return nullptr;
  }
  m_picture = picture;
  if (m_background) {
    // The call is qualified because removeItem(const QString&) hides the base overload. Taking an
    // item out of a scene hands its ownership back, hence the delete.
    QGraphicsScene::removeItem(m_background);
    delete m_background;
  }
  // An 800 × 600 picture gives a scene from (-500, -500) that is 1800 × 1600, so picture pixel (0,
  // 0) stays scene point (0, 0).
  setSceneRect(-kMargin, -kMargin, m_picture.width() + 2 * kMargin, m_picture.height() + 2 * kMargin);
  m_background = addPixmap(m_picture);
  m_background->setPos(0, 0);
  m_background->setZValue(-1);
  return &m_picture;
}

// The item joins the scene before connectToScene because its scene() is null until then. Inserting
// an id twice would replace the first entry, so both callers check m_items beforehand.
void CMapScene::addToScene(CMapLabelItem* item, const QString& id, const QPoint& pos) {
  item->setPos(pos);
  addItem(item);
  item->connectToScene();
  m_items.insert(id, item);
  item->setId(id);
}

void CMapScene::loadElement(tinyxml2::XMLElement* map) {
  if (!map) return;
  for (auto* child = map->FirstChildElement(); child; child = child->NextSiblingElement()) {
    const QString id = MapDocument::id(child);
    // A child without an id, or with one already shown, gets no item but stays in the document.
    if (id.isNull() || m_items.contains(id)) continue;
    CMapLabelItem* item = nullptr;
    if (isMap(child)) {
      item = new CMapImageItem(child, m_edit);
      if (m_host) m_host->setMapScene(child, false, false);
    } else {
      item = new CMapLabelItem(child, m_edit);
    }
    addToScene(item, id, MapDocument::readPos(child));
  }
  m_element = map;
}

// Every refusal comes before the position is written or the element linked, so a refused node is
// returned to the caller unchanged.
bool CMapScene::addNodeItem(tinyxml2::XMLElement* node, int x, int y) {
  const QString id = MapDocument::id(node);
  if (!node || !m_element || id.isNull() || m_items.contains(id)) return false;
  if (qstrcmp(node->Name(), "Camera") != 0) return false;
  MapDocument::writePos(node, {x, y});
  auto* item = new CMapLabelItem(node, m_edit);
  m_element->InsertEndChild(node);
  addToScene(item, id, {x, y});
  emit updateItems(m_items);
  return true;
}

CMapLabelItem* CMapScene::findItem(const QString& id) const {
  // The downcast holds because addToScene, which takes a CMapLabelItem, is the one place that
  // fills m_items.
  return static_cast<CMapLabelItem*>(m_items.value(id, nullptr));
}

QStringList CMapScene::subMapIds() const {
  QStringList ids;
  if (!m_element) return ids;
  for (auto* child = m_element->FirstChildElement("Map"); child; child = child->NextSiblingElement("Map")) {
    const QString id = MapDocument::id(child);
    if (!id.isNull()) ids << id;
  }
  return ids;
}

void CMapScene::removeMapNode() {
  if (!m_element) return;
  // The picture path is copied out first, since the attribute dies with the element. An element
  // without a parent was never linked and is freed through its document instead.
  const QString image = MapDocument::text(m_element, "image");
  if (!image.isEmpty() && m_host) m_host->removePicture(image);
  if (auto* parent = m_element->Parent())
    parent->DeleteChild(m_element);
  else
    m_element->GetDocument()->DeleteNode(m_element);
  m_element = nullptr;
  // The items pointed into the element that is gone.
  clear();
  // clear() deleted the background too; a stale pointer here would make the next loadPicture
  // delete it again.
  m_background = nullptr;
  m_items.clear();
}

void CMapScene::setEditMode(bool on) {
  for (QGraphicsWidget* item : std::as_const(m_items)) static_cast<CMapLabelItem*>(item)->setEditable(on);
  // Items created later take their mode from m_edit.
  m_edit = on;
}

void CMapScene::removeGraphicsItem(QGraphicsItem* item) {
  // Items of other kinds have no element or id entry and are just taken out of the scene and
  // deleted. The signals follow the deletion, so receivers get a map that no longer holds the
  // item.
  if (auto* point = dynamic_cast<CMapLabelItem*>(item)) {
    point->removeElement();
    m_items.remove(point->id());
  }
  QGraphicsScene::removeItem(item);
  delete item;
  emit itemChanged();
  emit updateItems(m_items);
}

void CMapScene::removeItem(const QString& id) {
  CMapLabelItem* item = findItem(id);
  if (!item) return;
  if (isMap(item->element())) {
    // The hot spot's element is the whole sub-map: every map inside it
    // leaves the document with it, and their pictures go too.
    QStringList ids;
    QStringList pictures;
    // Ids and pictures are copied now because removeGraphicsItem below takes the element away. The
    // lists include the hot spot's own map.
    MapDocument::collectMaps(item->element(), ids, pictures);
    if (m_host) {
      m_host->mapsRemoved(ids, this);
      for (const QString& picture : std::as_const(pictures)) m_host->removePicture(picture);
    }
  }
  removeGraphicsItem(item);
  emit itemRemove(id);
}

void CMapScene::updateItem(const QString& id, const QString&) {
  if (CMapLabelItem* item = findItem(id)) {
    item->updateLabel();
    item->update();
  }
}

// The base class ignores a drag that no item under the cursor accepts; accepting here lets a drag
// stay alive over bare map.
void CMapScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event) { event->accept(); }
void CMapScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event) { event->accept(); }
