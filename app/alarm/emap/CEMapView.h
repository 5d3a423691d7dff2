// The map view in the middle of the e-map page: one scene per map of the
// map document (sub-maps included), one shown at a time over its picture,
// with a zoom and pan panel ("ContralPanel"), the thumbnail in the bottom-
// right corner and the edit-mode button in the bottom-left corner. In edit
// mode channels dragged from the page drop onto the shown map; outside it
// points open live pop-ups (double click or menu) and alarms make points
// blink, bring their map to the front and may open pop-ups.
//
// Zoom runs from 1 to 100, 50 at start; the view's scale is
// kZoomBase^(zoom − 50), one step per wheel notch. Scenes point into the
// page's map document and are all rebuilt by loadMaps after every reload;
// any removal of a Map element takes the scenes of that map and of every
// map inside it out first.
//
// GUI thread only.
#pragma once

#include <QGraphicsView>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <chrono>
#include <functional>

#include "CMapScene.h"
#include "MapPictures.h"
#include "core/services/IntervalGate.h"

class CThumbnail;
class MapPreviews;
class QMenu;
class QSlider;
class QToolButton;

class CEMapView : public QGraphicsView, public MapSceneHost {
  Q_OBJECT

 public:
  static constexpr double kZoomBase = 1.125;
  static constexpr int kZoomStart = 50;
  static constexpr int kPanStep = 50;
  // The view moves to the newest alarm at most this often: each move scrolls
  // and repaints the whole map, and a storm brings alarms every turn.
  static constexpr int kAlarmCentreMs = 250;
  enum MenuEntry { AddMap = 0, Preview = 1, CloseVideo = 2, CloseAllPreview = 3 };
  // Runs the context menu at a screen point and answers the entry chosen
  // (QMenu::exec; tests choose themselves).
  using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& at)>;
  using PictureChooser = std::function<QString(QWidget* parent)>;

  CEMapView(bool editMode, QWidget* parent = nullptr);
  ~CEMapView() override;

  // Where removed maps' pictures may be deleted (the user's maps folder).
  void setPictureFolder(const QString& folder) { m_pictures = MapPictures(folder); }
  void setMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
  void setPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }

  void loadMaps(tinyxml2::XMLElement* root);
  int setMapScene(tinyxml2::XMLElement* nodeInfo, bool bNew = true, bool bset = true) override;
  bool switchMapScene(const QString& id, const QPointF& center);
  bool switchMapScene(CMapScene* scene, const QPointF& center);
  // Shows the map of an element, loading it when needed; the element stays
  // where it is.
  bool switchMapScene(tinyxml2::XMLElement* mapSource);
  void showMap(const QString& id);
  void centerViewOn(double x, double y);
  void setAlarmCentreInterval(std::chrono::milliseconds interval) { m_alarmCentres.setInterval(interval); }
  void removeMap(const QString& id);
  void removeItemFromMaps(const QString& id);
  void updateItemInMaps(const QString& id, const QString& text);

  CMapScene* currentMap() const { return m_current; }
  QString currentMapId() const { return m_current ? m_current->id() : QString(); }
  CMapScene* map(const QString& id) const { return m_maps.value(id, nullptr); }
  QStringList mapIds() const { return m_maps.keys(); }
  QPoint center() const { return m_center; }
  int zoom() const { return m_zoom; }
  bool isEditMode() const { return m_editMode; }
  CThumbnail* thumbnail() const { return m_thumbnail; }
  QToolButton* editButton() const { return m_editButton; }
  QWidget* controlPanel() const { return m_panel; }
  QSlider* slider() const { return m_slider; }
  MapPreviews* previews() const { return m_previews; }
  QString selectedId() const { return m_selectedId; }
  QPoint popupPoint() const { return m_popupPoint; }
  void setPopupPoint(const QPoint& point) { m_popupPoint = point; }
  // The context menu's entries for the state now (text and entry number).
  void fillMenu(QMenu& menu) const;

  // MapSceneHost
  void mapsRemoved(const QStringList& ids, const CMapScene* from) override;
  void removePicture(const QString& path) override;

 signals:
  void mapChanged();
  void zoomChanged(int zoom);
  void itemClicked(const QString& id);
  void itemRClicked(const QString& id);
  void itemDoubleClicked(const QString& id);
  void itemRemove(const QString& id);
  void addMap(const QString& parentId, const QString& path, const QString& name, const QPoint& anchor);
  void addItem(const QString& mapId, const QString& pointId, const QPoint& pos);
  // Edit mode was left: the map document is to be written.
  void saveRequested();

 public slots:
  void on_moveCenterUp();
  void on_moveCenterRight();
  void on_moveCenterDown();
  void on_moveCenterLeft();
  void translateto(const QPoint& point);
  void on_zoomLarger();
  void on_zoomSmaller();
  void on_zoomChanged(int value);
  void onEdit(bool on);
  void onAddMap();
  void onMapAdded(const QString& path, const QString& name);
  // Pop-ups, menu and alarms.
  void onStartPreview(const QString& pointId);
  void onItemDeviceAlarmInfoStatus(const QString& pointId, bool);
  void onPreviewClose(int wndId);
  void onPreviewClose(const QString& pointId);
  void onRightALLClose();
  void onItemDeviceInfo(const QString& pointId, const QPoint&);
  void onMouseDoubleEvent(const QString& pointId, const QPoint&);
  void onMenuTriggered(QAction* action);
  // An alarm start (status 1) or end for a point; -1 when a start found no
  // point, else 0.
  int on_emapAlarm(const QString& sId, int nType, int status, int nVendorType = 0, bool bShowView = false);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildPanel();
  void display(CMapScene* scene, const QPoint& center);
  void centerOn(const QPoint& point);
  // Centres the view on an alarm's point once the current event-loop turn
  // is over, or once the last move is kAlarmCentreMs old: a storm brings
  // many alarms a turn and the view follows the last.
  void centreOnAlarmSoon(const QPointF& at);
  void centreOnLastAlarm();
  double thumbnailRatio(int viewWidth) const;
  // Takes a map's scene out of the table and deletes it.
  void dropScene(const QString& id);
  void openContextMenu();

  QMap<QString, CMapScene*> m_maps;
  CMapScene* m_current = nullptr;
  const QPixmap* m_picture = nullptr;
  tinyxml2::XMLElement* m_root = nullptr;
  int m_zoom = kZoomStart;
  QPoint m_center;
  QPoint m_pressPoint;
  QPoint m_popupPoint;
  // The alarm point the view moves to once the turn is over, and its map.
  QPointF m_alarmCentre;
  QPointer<CMapScene> m_alarmScene;
  IntervalGate m_alarmCentres;
  bool m_editMode;
  QString m_selectedId;
  QToolButton* m_editButton = nullptr;
  QWidget* m_panel = nullptr;
  QSlider* m_slider = nullptr;
  CThumbnail* m_thumbnail = nullptr;
  MapPreviews* m_previews = nullptr;
  MapPictures m_pictures{QString()};
  MenuRunner m_menuRunner;
  PictureChooser m_chooser;
};
