// The scene of one map: its picture as background with a margin of
// kMargin pixels on every side, and one item per point or sub-map hot spot
// of the map's element in the map document. It adds dropped channels,
// removes items together with their elements, switches its items in and
// out of edit mode and passes their clicks, moves and removals on.
//
// The scene points at its Map element and never owns it. Removing a hot
// spot removes the whole sub-map element: before that happens the scene
// tells its host every map id inside it, so the host can drop those maps'
// scenes and no scene keeps pointing at a freed element.
//
// GUI thread only.
#pragma once

#include <QGraphicsScene>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <QStringList>

namespace tinyxml2 {
class XMLElement;
}
class QGraphicsPixmapItem;
class QGraphicsWidget;
class CMapLabelItem;

// What a map scene needs of the view that keeps it.
class MapSceneHost {
 public:
  virtual ~MapSceneHost() = default;
  // Sets up (or refreshes) the scene of a sub-map found inside a map.
  virtual int setMapScene(tinyxml2::XMLElement* map, bool bNew, bool bset) = 0;
  // These maps are about to leave the document: their scenes must go.
  // from is the scene asking; it stays.
  virtual void mapsRemoved(const QStringList& ids, const class CMapScene* from) = 0;
  // Deletes a removed map's picture (only where pictures may be deleted).
  virtual void removePicture(const QString& path) = 0;
};

class CMapScene : public QGraphicsScene {
  Q_OBJECT

 public:
  static constexpr int kMargin = 500;
  using ItemMap = QMap<QString, QGraphicsWidget*>;

  CMapScene(QObject* view, MapSceneHost* host, bool edit, bool subMap);

  QString id() const { return m_id; }
  void setId(const QString& id) { m_id = id; }
  bool isSubMap() const { return m_subMap; }
  bool isEditMode() const { return m_edit; }
  // Points of this map whose alarm runs: a repeated start counts once and
  // an end without a start counts nothing, so the count never falls below 0.
  int alarmCount() const { return int(m_alarms.size()); }
  void alarmStarted(const QString& id) { m_alarms.insert(id); }
  void alarmEnded(const QString& id) { m_alarms.remove(id); }

  // Loads the background; null when the picture cannot be loaded (the
  // previous background stays).
  const QPixmap* loadPicture(const QString& path);
  const QPixmap* picture() const { return m_picture.isNull() ? nullptr : &m_picture; }
  tinyxml2::XMLElement* element() const { return m_element; }
  // Builds the items of a Map element and remembers it.
  void loadElement(tinyxml2::XMLElement* map);
  // Adds an unlinked Camera element dropped at (x, y); false when refused
  // (the caller keeps and frees the element then).
  bool addNodeItem(tinyxml2::XMLElement* node, int x, int y);
  ItemMap itemMap() const { return m_items; }
  CMapLabelItem* findItem(const QString& id) const;
  // Ids of the maps directly inside this map, in document order.
  QStringList subMapIds() const;
  // This map is being removed: deletes its picture and its element.
  void removeMapNode();
  void setEditMode(bool on);
  // Forgets the element without touching it (its document is going away).
  void detach() { m_element = nullptr; }

 signals:
  void itemClicked(const QString& id);
  void itemRClicked(const QString& id);
  void itemDoubleClicked(const QString& id);
  void itemChanged();
  void updateItems(const CMapScene::ItemMap& items);
  void itemRemove(const QString& id);
  void itemDeviceInfo(const QString& id, const QPoint& pos);
  void emitMouseDoubleEvent(const QString& id, const QPoint& pos);

 public slots:
  void removeItem(const QString& id);
  void updateItem(const QString& id, const QString& text);
  void removeGraphicsItem(QGraphicsItem* item);

 protected:
  void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
  void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;

 private:
  void addToScene(CMapLabelItem* item, const QString& id, const QPoint& pos);

  QPixmap m_picture;
  QGraphicsPixmapItem* m_background = nullptr;
  tinyxml2::XMLElement* m_element = nullptr;
  ItemMap m_items;
  MapSceneHost* m_host;
  bool m_edit;
  bool m_subMap;
  QString m_id;
  QSet<QString> m_alarms;
};
