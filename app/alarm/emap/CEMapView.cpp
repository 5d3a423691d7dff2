/*
 * Shows one map at a time out of the scenes kept in m_maps, one for each map id, built from the
 * "Map" elements of a document the view does not own. setMapScene builds scenes and display puts a
 * known one on screen; m_current and m_picture follow the shown scene and are cleared with it.
 * Panning, zooming and resizing work from m_center and m_zoom and keep the thumbnail in step.
 * Edits and removals are reported by signals. on_emapAlarm finds an alarm's point, switches maps
 * if allowed, and centres on it and opens its video.
 */
#include "CEMapView.h"

#include <tinyxml2.h>

#include <QCursor>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "CEditMapSources.h"
#include "CMapLabelItem.h"
#include "CMapPreviewFrame.h"
#include "CThumbnail.h"
#include "MapDevices.h"
#include "MapDocument.h"
#include "MapGlyphs.h"
#include "MapPreviews.h"
#include "MyMimeData.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

Q_LOGGING_CATEGORY(lcView, "norv.emap.view")

constexpr int kZoomMin = 1;
// Zoom steps are exponents, not percentages: the scale at step z is kZoomBase to the power of z -
// kZoomStart, so kZoomStart shows the picture unscaled.
constexpr int kZoomMax = 100;
constexpr QSize kPanelSize(56, 218);
constexpr QSize kEditButtonSize(180, 25);
// Any other status is taken as the end of an alarm.
constexpr int kAlarmStart = 1;

// Without a picture this is (0, 0), the same value switchMapScene reads as no centre given.
QPoint middle(const QPixmap* picture) {
  return picture ? QPoint(picture->width() / 2, picture->height() / 2) : QPoint();
}

}  // namespace

CEMapView::CEMapView(bool editMode, QWidget* parent)
    : QGraphicsView(parent),
      m_alarmCentres(this, std::chrono::milliseconds(kAlarmCentreMs), [this] { centreOnLastAlarm(); }),
      m_editMode(editMode),
      m_menuRunner([](QMenu& menu, const QPoint& at) { return menu.exec(at); }),
      m_chooser(&CEditMapSources::choosePicture) {
  m_editButton = new QToolButton(this);
  m_editButton->setCheckable(true);
  m_editButton->setChecked(false);
  m_editButton->setText(tr("Enter the edit mode"));
  m_editButton->setFixedSize(int(kEditButtonSize.width() * CMainIni::uiScale()),
                             int(kEditButtonSize.height() * CMainIni::uiScale()));
  m_editButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_editButton->setObjectName(QStringLiteral("WhiteToolButton"));
  m_editButton->setProperty("designerName", QStringLiteral("editButton"));
  connect(m_editButton, &QToolButton::clicked, this, &CEMapView::onEdit);
  // The layout sits on the view itself, so the button floats over the lower left corner and stays
  // there while the map scrolls beneath.
  auto* corner = new QHBoxLayout(this);
  corner->setContentsMargins(10, 0, 0, 30);
  corner->addWidget(m_editButton, 0, Qt::AlignLeft | Qt::AlignBottom);

  setMouseTracking(true);
  setDragMode(QGraphicsView::ScrollHandDrag);
  // Points draw prepared pictures and leave the painter as they found it:
  // saving and restoring it around each of a thousand points costs more
  // than drawing them.
  setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
  setAcceptDrops(true);
  verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  setObjectName(QStringLiteral("CEMapView"));

  buildPanel();
  // Centring, zooming and resizing use the thumbnail without a null test, so it must exist before
  // any of them runs.
  m_thumbnail = new CThumbnail(this);
  m_previews = new MapPreviews(this);
  connect(m_thumbnail, &CThumbnail::translateto, this, &CEMapView::translateto);
}

CEMapView::~CEMapView() {
  // Scenes point into the page's document: they go first, without touching it.
  for (CMapScene* scene : std::as_const(m_maps)) scene->detach();
  setScene(nullptr);
  qDeleteAll(m_maps);
}

// Builds the floating pan and zoom panel. The buttons come from a table, so a new one needs only a
// row with its name, place, picture and slot.
void CEMapView::buildPanel() {
  m_panel = new QWidget(this);
  m_panel->setObjectName(QStringLiteral("ContralPanel"));
  m_panel->setFixedSize(kPanelSize);
  m_panel->setStyleSheet(
      QStringLiteral("QToolButton{border:1px solid rgb(102, 136, 204);border-radius:4px;}\n"
                     "QToolButton:pressed{border-style:inset;}"));
  struct Button {
    const char* name;
    QRect geometry;
    MapGlyphs::Kind glyph;
    void (CEMapView::*slot)();
  };
  const Button buttons[] = {
      {"up", {20, 0, 16, 16}, MapGlyphs::Kind::Up, &CEMapView::on_moveCenterUp},
      {"left", {10, 20, 16, 16}, MapGlyphs::Kind::Left, &CEMapView::on_moveCenterLeft},
      {"right", {30, 20, 16, 16}, MapGlyphs::Kind::Right, &CEMapView::on_moveCenterRight},
      {"down", {20, 40, 16, 16}, MapGlyphs::Kind::Down, &CEMapView::on_moveCenterDown},
      {"larger", {20, 59, 16, 16}, MapGlyphs::Kind::Larger, &CEMapView::on_zoomLarger},
      {"smaller", {20, 200, 16, 16}, MapGlyphs::Kind::Smaller, &CEMapView::on_zoomSmaller},
  };
  for (const Button& b : buttons) {
    auto* button = new QToolButton(m_panel);
    button->setObjectName(QLatin1String(b.name));
    button->setGeometry(b.geometry);
    button->setIcon(MapGlyphs::icon(b.glyph));
    // Clicking the panel leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, b.slot);
  }
  m_slider = new QSlider(Qt::Vertical, m_panel);
  m_slider->setObjectName(QStringLiteral("slider"));
  m_slider->setGeometry(18, 72, 21, 131);
  m_slider->setFocusPolicy(Qt::NoFocus);
  // Range and value first: no zoom change happens while the panel is built.
  m_slider->setRange(kZoomMin, kZoomMax);
  m_slider->setValue(kZoomStart);
  connect(m_slider, &QSlider::valueChanged, this, &CEMapView::on_zoomChanged);
  m_panel->move(10, 10);
}

// ---- Maps -----------------------------------------------------------------

void CEMapView::loadMaps(tinyxml2::XMLElement* root) {
  // The old scenes point into the former document, so they are taken off the view, detached and
  // deleted before the new root is read. The pointers to the shown scene and picture are cleared
  // with them.
  setScene(nullptr);
  for (CMapScene* scene : std::as_const(m_maps)) scene->detach();
  qDeleteAll(m_maps);
  m_maps.clear();
  m_current = nullptr;
  m_picture = nullptr;
  m_thumbnail->setPicture(QPixmap());
  // Kept without ownership; setMapScene adds new top-level maps under it. A null root leaves an
  // empty view.
  m_root = root;
  if (!root) return;
  // Scenes are built here but none is shown; that takes a later showMap or switchMapScene.
  for (auto* map = root->FirstChildElement("Map"); map; map = map->NextSiblingElement("Map"))
    setMapScene(map, false, false);
}

// Builds or refreshes the scene of one map element. With bset it is also shown; with bNew an
// unlinked element is added to the root. Gives 0 when done, and also for a null element, and -1
// when the element has no id or its id belongs to another element.
int CEMapView::setMapScene(tinyxml2::XMLElement* nodeInfo, bool bNew, bool bset) {
  if (!nodeInfo) return 0;
  const QString id = MapDocument::id(nodeInfo);
  if (id.isNull()) return -1;
  const auto* parent = nodeInfo->Parent() ? nodeInfo->Parent()->ToElement() : nullptr;
  // A map nested in another map's element is a sub-map; one directly under the root is not.
  const bool subMap = parent && qstrcmp(parent->Name(), "Map") == 0;
  CMapScene* scene = m_maps.value(id, nullptr);
  // A second map with an id already loaded (a hand-edited file) is left out.
  if (scene && scene->element() && scene->element() != nodeInfo) {
    qCWarning(lcView) << "map id" << id << "appears twice in the map file; the second map is not shown";
    return -1;
  }
  const bool created = !scene;
  if (created) scene = new CMapScene(this, this, m_editMode, subMap);
  scene->setId(id);
  m_maps.insert(id, scene);
  const QPixmap* picture = scene->loadPicture(MapDocument::text(nodeInfo, "image"));
  scene->loadElement(nodeInfo);
  if (bset) {
    m_picture = picture;
    setScene(scene);
    m_current = scene;
    if (picture) {
      m_center = middle(picture);
      centerOn(m_center);
      m_thumbnail->setPicture(*picture);
      m_thumbnail->updateItems(scene->itemMap());
    }
  }
  // Only an element without a parent is linked, so one that already has its place in the document
  // is not moved. tinyxml2 accepts only nodes made by the same document.
  if (bNew && m_root && !nodeInfo->Parent()) m_root->InsertEndChild(nodeInfo);
  // Connected once for each scene, or a reload would deliver every signal twice. It comes after
  // loadElement, so what a new scene emits while loading does not reach the page as a change.
  if (created) {
    connect(scene, &CMapScene::itemClicked, this, &CEMapView::itemClicked);
    connect(scene, &CMapScene::itemRClicked, this, &CEMapView::itemRClicked);
    connect(scene, &CMapScene::itemDoubleClicked, this, &CEMapView::itemDoubleClicked);
    connect(scene, &CMapScene::itemChanged, this, &CEMapView::mapChanged);
    connect(scene, &CMapScene::itemRemove, this, &CEMapView::itemRemove);
    connect(scene, &CMapScene::updateItems, this, [this, scene](const CMapScene::ItemMap& items) {
      // Scenes in the background change too, but the thumbnail draws only the shown one.
      if (scene == m_current) m_thumbnail->updateItems(items);
    });
    connect(scene, &CMapScene::itemDeviceInfo, this, &CEMapView::onItemDeviceInfo);
    connect(scene, &CMapScene::emitMouseDoubleEvent, this, &CEMapView::onMouseDoubleEvent);
  }
  return 0;
}

// Puts a known scene on screen and brings the picture, centre and thumbnail in line with it. The
// scene must not be null. The zoom is a property of the view and carries over to the new map.
void CEMapView::display(CMapScene* scene, const QPoint& center) {
  setScene(scene);
  m_picture = scene->picture();
  m_current = scene;
  if (m_picture) {
    m_center = center;
    centerOn(m_center);
    m_thumbnail->setPicture(*m_picture);
  } else {
    m_thumbnail->setPicture(QPixmap());
  }
  m_thumbnail->updateItems(scene->itemMap());
}

bool CEMapView::switchMapScene(const QString& id, const QPointF& center) {
  return switchMapScene(m_maps.value(id, nullptr), center);
}

bool CEMapView::switchMapScene(CMapScene* scene, const QPointF& center) {
  if (!scene) return false;
  // A centre of (0, 0) counts as none given and shows the middle of the picture.
  display(scene, center.isNull() ? middle(scene->picture()) : center.toPoint());
  return true;
}

bool CEMapView::switchMapScene(tinyxml2::XMLElement* mapSource) {
  if (!mapSource) return false;
  // The element belongs to the document wherever it is linked: it is shown,
  // never freed here.
  if (CMapScene* scene = m_maps.value(MapDocument::id(mapSource), nullptr))
    display(scene, middle(scene->picture()));
  else if (setMapScene(mapSource, !mapSource->Parent(), true) != 0)
    return false;
  return true;
}

void CEMapView::showMap(const QString& id) {
  CMapScene* scene = m_maps.value(id, nullptr);
  if (!scene || scene == m_current) return;
  // Pop-ups and edit mode belong to the map being left. onEdit works on m_current, so it must run
  // before display changes it; it also asks the page to save.
  onRightALLClose();
  if (m_editMode) onEdit(false);
  display(scene, middle(scene->picture()));
}

// Hides the base class's method so that the thumbnail's frame follows. It does not store the
// point: callers set m_center themselves.
void CEMapView::centerOn(const QPoint& point) {
  QGraphicsView::centerOn(point);
  m_thumbnail->translate(point);
  m_thumbnail->update();
}

void CEMapView::centerViewOn(double x, double y) {
  QGraphicsView::centerOn(x, y);
  m_thumbnail->translate(int(x), int(y));
  m_thumbnail->update();
}

// Each call overwrites the point and the scene, so when the delayed callback runs, it centres
// once, on the latest alarm.
void CEMapView::centreOnAlarmSoon(const QPointF& at) {
  m_alarmCentre = at;
  m_alarmScene = m_current;
  m_alarmCentres.request();
}

void CEMapView::centreOnLastAlarm() {
  // A map shown meanwhile keeps the operator's view.
  if (m_alarmScene && m_alarmScene == m_current) centerViewOn(m_alarmCentre.x(), m_alarmCentre.y());
  // Used up: a callback without a new alarm finds no scene and leaves the view alone.
  m_alarmScene.clear();
}

// Deletes one scene but leaves the document as it is. The scene leaves m_maps first, and if it is
// the shown one the view is emptied before the delete. An unknown id does nothing, so a repeated
// call is harmless.
void CEMapView::dropScene(const QString& id) {
  CMapScene* scene = m_maps.take(id);
  if (!scene) return;
  if (scene == m_current) {
    setScene(nullptr);
    m_current = nullptr;
    m_picture = nullptr;
    m_thumbnail->setPicture(QPixmap());
  }
  scene->detach();
  delete scene;
}

// Removes a map with all maps inside it, their picture files and its element. The ids and paths
// are collected first, because they can no longer be read once the element is gone.
void CEMapView::removeMap(const QString& id) {
  CMapScene* scene = m_maps.value(id, nullptr);
  if (!scene) return;
  QStringList ids;
  QStringList pictures;
  MapDocument::collectMaps(scene->element(), ids, pictures);
  // Every map inside goes with the element: their scenes first.
  for (const QString& inner : std::as_const(ids)) {
    // The map's own scene must live until removeMapNode below has used it.
    if (inner == id) continue;
    dropScene(inner);
    emit itemRemove(inner);
  }
  for (const QString& picture : std::as_const(pictures)) removePicture(picture);
  scene->removeMapNode();
  dropScene(id);
  emit itemRemove(id);
}

// Drops the scenes of maps that went with a hot spot, except the scene given as from. The first id
// is the hot spot's own map: for A, B and C all three scenes go, but itemRemove is sent only for B
// and C.
void CEMapView::mapsRemoved(const QStringList& ids, const CMapScene* from) {
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (from && ids[i] == from->id()) continue;
    dropScene(ids[i]);
    // The scene itself reports the hot spot's own map.
    if (i > 0) emit itemRemove(ids[i]);
  }
}

void CEMapView::removePicture(const QString& path) {
  if (!m_pictures.removeInside(path))
    qCWarning(lcView) << "a map picture outside the user's maps folder was not deleted:" << path;
}

void CEMapView::removeItemFromMaps(const QString& id) {
  // Removing a hot spot drops the scenes of the maps inside it: look each up again.
  for (const QString& mapId : m_maps.keys())
    if (CMapScene* scene = m_maps.value(mapId, nullptr)) scene->removeItem(id);
}

void CEMapView::updateItemInMaps(const QString& id, const QString& text) {
  for (CMapScene* scene : std::as_const(m_maps)) scene->updateItem(id, text);
}

// ---- Zoom and pan -----------------------------------------------------------

double CEMapView::thumbnailRatio(int viewWidth) const {
  if (!m_picture || viewWidth <= 0) return 1;
  // Width of the scaled picture in view widths: at kZoomStart a picture 2000 wide in a view 1000
  // wide gives 2, and each zoom step multiplies that by kZoomBase. Without a picture or a width
  // the ratio is 1.
  return std::pow(kZoomBase, m_zoom - kZoomStart) * m_picture->width() / viewWidth;
}

void CEMapView::on_zoomChanged(int value) {
  if (value == m_zoom || value < kZoomMin || value > kZoomMax || !m_picture) return;
  // scale() multiplies the transform already set, so only the difference counts: going from step
  // 50 to 53 scales by kZoomBase to the power of 3.
  const double factor = std::pow(kZoomBase, value - m_zoom);
  scale(factor, factor);
  m_zoom = value;
  m_thumbnail->scaled(thumbnailRatio(width()));
  m_thumbnail->translate(m_center);
  m_thumbnail->update();
  emit zoomChanged(m_zoom);
}

// The buttons and the wheel move only the slider, which keeps the value in range and whose
// valueChanged signal does the zoom. Slider and view thus share one path.
void CEMapView::on_zoomLarger() { m_slider->setValue(m_zoom + 1); }
void CEMapView::on_zoomSmaller() { m_slider->setValue(m_zoom - 1); }

void CEMapView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Whole notches only: the sum is truncated, so half a notch away still steps.
  m_slider->setValue(int(m_zoom + (-delta / 8.0) / 15.0));
  event->accept();
}

void CEMapView::on_moveCenterUp() {
  // Scene y grows downwards, so a larger centre y moves the picture up on screen. The other three
  // directions follow the same rule.
  m_center.ry() += kPanStep;
  centerOn(m_center);
}
void CEMapView::on_moveCenterDown() {
  m_center.ry() -= kPanStep;
  centerOn(m_center);
}
void CEMapView::on_moveCenterLeft() {
  m_center.rx() += kPanStep;
  centerOn(m_center);
}
void CEMapView::on_moveCenterRight() {
  m_center.rx() -= kPanStep;
  centerOn(m_center);
}

void CEMapView::translateto(const QPoint& point) {
  m_center = point;
  centerOn(point);
}

void CEMapView::mousePressEvent(QMouseEvent* event) {
  // Kept for two uses: the release works out the drag from it, and a double click opens its pop-up
  // there.
  m_pressPoint = event->position().toPoint();
  QGraphicsView::mousePressEvent(event);
}

void CEMapView::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  const QPoint release = event->position().toPoint();
  // The centre moves against the drag: pressed at x 100 and released at x 70, it goes 30 to the
  // right.
  m_center += m_pressPoint - release;
  m_thumbnail->translate(m_center);
  m_thumbnail->update();
  // Comes last, because the base class has handed the event to the scene by now and the menu holds
  // this call until it closes.
  if (event->button() == Qt::RightButton && m_current) {
    m_popupPoint = release;
    openContextMenu();
  }
}

void CEMapView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  const QSize size = viewport()->size();
  // A width of 0 would divide by zero. The ratio is set before the move below, which reads the
  // thumbnail's size.
  if (size.width() > 0) m_thumbnail->setHeightRatio(double(size.height()) / size.width());
  m_thumbnail->move(size.width() - m_thumbnail->width(), size.height() - m_thumbnail->height());
  if (m_picture) {
    // Centres again on the stored point, so a resize keeps the same part of the map in the middle.
    centerOn(m_center);
    m_thumbnail->scaled(thumbnailRatio(size.width()));
    m_thumbnail->translate(m_center);
  }
}

void CEMapView::showEvent(QShowEvent* event) {
  // The plain widget's show: showing the view must not recentre it.
  QWidget::showEvent(event);
}

// ---- Edit mode, drops and sub-maps -------------------------------------------

void CEMapView::onEdit(bool on) {
  // The click has already checked the button; without a map to edit that is undone.
  if (!m_current) {
    m_editButton->setChecked(false);
    m_editButton->setText(tr("Enter the edit mode"));
    return;
  }
  m_editMode = on;
  // The button is connected by clicked, which setChecked does not emit, so a call from showMap
  // does not come back here.
  m_editButton->setChecked(on);
  m_editButton->setText(on ? tr("Cancel the editor") : tr("Enter the edit mode"));
  m_current->setEditMode(on);
  // Leaving edit mode asks for a save even when nothing was changed.
  if (!on) emit saveRequested();
}

void CEMapView::dropEvent(QDropEvent* event) {
  if (!m_editMode) {
    FancyMessageBox::showMessage(tr("Not edit mode are not allowed to drag and drop the device"));
    event->ignore();
    return;
  }
  const QMimeData* data = event->mimeData();
  if (!data) return;
  const QPoint at = mapToScene(event->position().toPoint()).toPoint();
  const QString id = MyMimeData::pointId(data);
  if (id.isEmpty()) return;
  // All loaded maps are searched, not only the shown one: a channel may have one point in total.
  for (CMapScene* scene : std::as_const(m_maps))
    if (scene->findItem(id)) {
      FancyMessageBox::showMessage(tr("Channel has been placed!"));
      event->ignore();
      return;
    }
  if (m_current && m_current->element()) {
    tinyxml2::XMLDocument* doc = m_current->element()->GetDocument();
    // The node belongs to the document but is not yet linked into it. If the scene refuses it,
    // DeleteNode gives it back below.
    tinyxml2::XMLElement* node = MapDocument::newCamera(*doc, id);
    if (m_current->addNodeItem(node, at.x(), at.y())) {
      emit mapChanged();
      emit addItem(m_current->id(), id, at);
    } else {
      doc->DeleteNode(node);
    }
  }
  // The source keeps its entry: nothing moves out of the channel list.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
}

void CEMapView::onAddMap() {
  // An empty path, as after a cancelled choice, ends the action.
  const QString path = m_chooser ? m_chooser(this) : QString();
  if (path.isEmpty()) return;
  CEditMapSources dialog;
  dialog.setPicturePath(path);
  connect(&dialog, &CEditMapSources::addMap, this, &CEMapView::onMapAdded);
  dialog.exec();
}

void CEMapView::onMapAdded(const QString& path, const QString& name) {
  // The dialog runs its own event loop, so whether a map is shown is tested again here.
  if (!m_current) return;
  // The right click's place is turned into map coordinates only now. The view creates nothing
  // itself; it hands the request on.
  emit addMap(m_current->id(), path, name, mapToScene(m_popupPoint).toPoint());
}

// ---- Pop-ups, menu and alarms -------------------------------------------------

void CEMapView::onStartPreview(const QString& pointId) {
  // The menu and double clicks give viewport points; pop-ups live on the screen.
  m_previews->openAt(pointId, viewport()->mapToGlobal(m_popupPoint));
}

void CEMapView::onItemDeviceAlarmInfoStatus(const QString& pointId, bool) {
  // Over the map the alarm shows on, not at the screen's corner.
  m_previews->openAtTile(pointId, viewport()->mapToGlobal(QPoint(0, 0)));
}
void CEMapView::onPreviewClose(int wndId) { m_previews->close(wndId); }
void CEMapView::onPreviewClose(const QString& pointId) { m_previews->close(pointId); }
void CEMapView::onRightALLClose() { m_previews->closeAll(); }
void CEMapView::onItemDeviceInfo(const QString& pointId, const QPoint&) { m_selectedId = pointId; }

void CEMapView::onMouseDoubleEvent(const QString& pointId, const QPoint&) {
  if (m_editMode) return;
  m_selectedId = pointId;
  // No menu was opened for a double click, so the last press stands in for its point and the
  // pop-up opens there.
  m_popupPoint = m_pressPoint;
  onStartPreview(pointId);
}

// Offers closing when the selected point's video runs and opening otherwise; edit mode offers only
// Add Map. The data codes tie the entries to onMenuTriggered, so the translated texts can change
// freely.
void CEMapView::fillMenu(QMenu& menu) const {
  menu.addAction(tr("Add Map"))->setData(AddMap);
  if (m_editMode) return;
  const CMapPreviewFrame* frame = m_previews->find(m_selectedId);
  if (frame && frame->isPreviewing()) {
    menu.addAction(tr("CloseVideo"))->setData(CloseVideo);
    menu.addAction(tr("CloseALLPreview"))->setData(CloseAllPreview);
  } else {
    menu.addAction(tr("Preview"))->setData(Preview);
  }
}

void CEMapView::openContextMenu() {
  QMenu menu(this);
  fillMenu(menu);
  // Dismissing the menu gives a null action, and nothing is done.
  if (QAction* chosen = m_menuRunner(menu, QCursor::pos())) onMenuTriggered(chosen);
}

void CEMapView::onMenuTriggered(QAction* action) {
  if (!action) return;
  switch (action->data().toInt()) {
    case AddMap: onAddMap(); break;
    case Preview: onStartPreview(m_selectedId); break;
    case CloseVideo: onPreviewClose(m_selectedId); break;
    case CloseAllPreview: onRightALLClose(); break;
    default: break;
  }
}

// Starts or ends the alarm of one map point. Gives -1 only for a start whose point was not found
// or may not be shown now; ignored calls and ends without a point give 0. Nothing happens in edit
// mode, for a null id or for type -1.
int CEMapView::on_emapAlarm(const QString& sId, int nType, int status, int nVendorType, bool bShowView) {
  if (sId.isNull() || m_editMode || nType == -1) return 0;
  const bool start = status == kAlarmStart;
  CMapScene* holder = m_current;
  CMapLabelItem* item = m_current ? m_current->findItem(sId) : nullptr;
  // Starts look on other maps only while the shown map has no running alarm,
  // so a busy map is not taken away from the operator; an end is found
  // wherever its point is, so no point blinks on for ever.
  if (!item && (!start || !m_current || m_current->alarmCount() <= 0)) {
    for (CMapScene* scene : std::as_const(m_maps)) {
      if (CMapLabelItem* found = scene->findItem(sId)) {
        item = found;
        holder = scene;
        // Switching this way leaves open pop-ups alone, unlike showMap, so videos of earlier
        // alarms stay.
        if (start) switchMapScene(scene, found->pos());
        break;
      }
    }
  }
  if (!item) return start ? -1 : 0;
  if (start) {
    item->start(0);
    // Feeds the alarmCount() test above: while the shown map has running alarms, a start on
    // another map gives -1 and the view stays.
    holder->alarmStarted(sId);
    if (holder == m_current) centreOnAlarmSoon(item->pos());
    // The alarm is marked on the map in any case; its video opens only while the view is visible,
    // the caller asks for it and the vendor type passes the test.
    if (isVisible() && bShowView && MapDevices::isSdkVendor(nVendorType)) {
      m_popupPoint = item->pos().toPoint();
      onItemDeviceAlarmInfoStatus(sId, true);
    }
  } else {
    item->stop(1);
    holder->alarmEnded(sId);
  }
  return 0;
}
