#include "CEMapWidget.h"

#include <tinyxml2.h>

#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabWidget>
#include <cstring>

#include "CDeviceTreeView.h"
#include "CEditMapSources.h"
#include "CMapLabelItem.h"
#include "CModelManager.h"
#include "MapDevices.h"
#include "MapGlyphs.h"
#include "MapPictures.h"
#include "ModelRoles.h"
#include "MyMimeData.h"
#include "core/facade/AlarmSounds.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/PathSanitizer.h"
#include "widgets/Skin.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

Q_LOGGING_CATEGORY(lcPage, "norv.emap.page")

constexpr int kTabWidth = 240;
// Tree usages whose drags may place channels.
constexpr int kLiveUsage = 0;
constexpr int kMapUsage = 10;
// Maps nest through hot spots; the tree shows no deeper than the file may nest.
constexpr int kMaxTreeDepth = 100;

QIcon entryIcon(const QByteArray& kind) {
  if (kind == "Map") return MapGlyphs::icon(MapGlyphs::Kind::Map);
  if (kind == "Camera") return QIcon(skinPath() + QStringLiteral("/icons/IPC_Connected.png"));
  if (kind == "Device") return QIcon(skinPath() + QStringLiteral("/icons/DVR_Connected.png"));
  return {};
}

QStandardItem* mapEntry(const QString& id, const QString& name) {
  auto* item = new QStandardItem(entryIcon("Map"), name);
  item->setEditable(false);
  item->setData(id, CEMapWidget::kIdRole);
  item->setData(QStringLiteral("Map"), CEMapWidget::kKindRole);
  return item;
}

QStandardItem* findIn(QStandardItem* parent, const QString& id) {
  for (int row = 0; row < parent->rowCount(); ++row) {
    QStandardItem* child = parent->child(row);
    if (child->data(CEMapWidget::kIdRole).toString() == id) return child;
    if (QStandardItem* inner = findIn(child, id)) return inner;
  }
  return nullptr;
}

}  // namespace

CEMapWidget::CEMapWidget(QWidget* parent)
    : CDropWidget(parent),
      m_menuRunner([](QMenu& menu, const QPoint& at) { return menu.exec(at); }),
      m_chooser(&CEditMapSources::choosePicture),
      m_dragRunner([](QWidget* source, QMimeData* data) {
        auto* drag = new QDrag(source);
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
      }) {
  setObjectName(QStringLiteral("MainWidget_CEMapWidget"));
  setWindowTitle(QStringLiteral("CEMapWidget"));
  resize(742, 513);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("tabWidget"));
  grid->addWidget(m_tabs, 0, 0);
  m_previewBox = new QCheckBox(tr("Show Priview When Alarm"), this);
  m_previewBox->setObjectName(QStringLiteral("checkBoxShowPriviewWhenAlarm"));
  grid->addWidget(m_previewBox, 1, 0);

  CModelManager* models = CModelManager::Instance();
  m_channels = new CDeviceTreeView(m_tabs, kLiveUsage);
  m_channels->setObjectName(QStringLiteral("EMapChannelList"));
  m_channels->setHeaderHidden(true);
  m_channels->setModel(models->model(LiveDeviceTree));
  m_channels->expandAll();
  m_model = models->model(MapDeviceList);
  m_mapTree = new CDeviceTreeView(m_tabs, kLiveUsage);
  m_mapTree->setObjectName(QStringLiteral("EMapTree"));
  m_mapTree->setHeaderHidden(true);
  m_mapTree->setModel(m_model);
  m_tabs->addTab(m_mapTree, tr("Maps"));
  m_tabs->addTab(m_channels, tr("All Channels"));
  m_tabs->setFixedWidth(kTabWidth);

  m_view = new CEMapView(false, this);
  grid->addWidget(m_view, 0, 1, 2, 1);

  connect(m_mapTree, &CDeviceTreeView::leftClicked, this, &CEMapWidget::onViewItemLClicked);
  connect(m_mapTree, &CDeviceTreeView::rightClicked, this, &CEMapWidget::onViewItemRClicked);
  connect(m_mapTree, &CDeviceTreeView::triggerBackContext, this, &CEMapWidget::onTriggerTreeBackContex);
  connect(m_view, &CEMapView::itemDoubleClicked, this, &CEMapWidget::onViewItemDoubleClicked);
  connect(m_view, &CEMapView::itemRemove, this, &CEMapWidget::onItemRemove);
  connect(m_view, &CEMapView::addMap, this,
          qOverload<const QString&, const QString&, const QString&, const QPoint&>(&CEMapWidget::onMapAdded));
  connect(m_view, &CEMapView::addItem, this, &CEMapWidget::onItemAdded);
  connect(m_view, &CEMapView::mapChanged, this, &CEMapWidget::onMapChanged);
  connect(m_view, &CEMapView::saveRequested, this, &CEMapWidget::onMapChanged);
  connect(m_channels, &CDeviceTreeView::dragStart, this, &CEMapWidget::onChannelDraged);

  m_folder = userFolder();
  if (m_folder.isEmpty()) {
    FancyMessageBox::showMessage(tr("The maps of this user cannot be opened!"));
  } else {
    QDir().mkpath(pictureFolder());
    m_view->setPictureFolder(pictureFolder());
    loadMapFile(mapFilePath());
    m_mapTree->expandAll();
  }

  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::alarmInfo, this, &CEMapWidget::onEmapAlarm);
  connect(logic, &CGlobalLogic::updateDeviceInfo, this, &CEMapWidget::onUpdateDeviceInfo);
  connect(logic, &CGlobalLogic::deviceRemoved, this, &CEMapWidget::onDeviceRemoved);

  m_previewBox->setChecked(CMainIni::showPreviewWhenAlarm());
  connect(m_previewBox, &QCheckBox::stateChanged, this, &CEMapWidget::onShowPriviewCheckStateChanged);
}

CEMapWidget::~CEMapWidget() {
  // The view's scenes point into the document: they go before it.
  m_view->onRightALLClose();
  m_view->loadMaps(nullptr);
  m_model->clear();
}

QString CEMapWidget::userFolder() {
  Kelm_UserInfo user{};
  QString name;
  if (CGlobalLogic::Instance()->getLoginedUser(&user) > 0)
    name = QString::fromUtf8(user.Name, qsizetype(strnlen(user.Name, sizeof user.Name)));
  if (name.isEmpty()) return CMainIni::userFolder();
  // The name becomes a folder: it must stay one.
  if (!PathSanitizer::isSafeComponent(name)) {
    qCWarning(lcPage) << "the logged-in user's name cannot name a folder; no maps are opened";
    return QString();
  }
  return CMainIni::appDir() + QStringLiteral("/data/users/") + name;
}

void CEMapWidget::setMenuRunner(CEMapView::MenuRunner runner) {
  m_menuRunner = runner;
  m_view->setMenuRunner(std::move(runner));
}

void CEMapWidget::setPictureChooser(CEMapView::PictureChooser chooser) {
  m_chooser = chooser;
  m_view->setPictureChooser(std::move(chooser));
}

// ---- Document and tree ---------------------------------------------------------

void CEMapWidget::loadMapFile(const QString& path) {
  // After a reload the same map is shown at the same place, if it still exists.
  const QString shown = m_view->currentMapId();
  const QPoint center = m_view->center();
  // Scenes and entries point into the document: they go before it is freed.
  m_view->loadMaps(nullptr);
  m_model->clear();
  m_currentMapIndex = QModelIndex();
  m_lastClicked = QModelIndex();
  const MapDocument::OpenStatus status = m_doc.open(path);
  if (m_doc.isDamaged()) {
    qCWarning(lcPage) << "map file" << path << "refused:" << m_doc.lastError();
    FancyMessageBox::showMessage(tr("The map file is damaged; it is kept as it is and no map is shown!"));
    return;
  }
  if (status == MapDocument::OpenStatus::NotWritten)
    FancyMessageBox::showMessage(tr("The map file cannot be saved!"));
  refreshMapTree(shown, center);
}

bool CEMapWidget::saveDocument() {
  if (m_doc.save()) return true;
  qCWarning(lcPage) << "map file not written:" << m_doc.lastError();
  FancyMessageBox::showMessage(tr("The map file cannot be saved!"));
  return false;
}

void CEMapWidget::refreshMapTree() { refreshMapTree(m_view->currentMapId(), m_view->center()); }

void CEMapWidget::refreshMapTree(const QString& shown, const QPoint& center) {
  tinyxml2::XMLElement* maps = m_doc.maps();
  m_view->loadMaps(maps);
  m_model->clear();
  if (!shown.isEmpty()) m_view->switchMapScene(shown, center);
  if (!maps) return;
  for (auto* map = maps->FirstChildElement("Map"); map; map = map->NextSiblingElement("Map")) {
    const QString id = MapDocument::id(map);
    if (id.isNull()) continue;
    QStandardItem* entry = mapEntry(id, MapDocument::text(map, "name"));
    m_model->appendRow(entry);
    appendTreeChildren(map, entry, 1);
  }
}

QStandardItem* CEMapWidget::pointEntry(const QString& pointId, const QPoint& pos) const {
  auto* item = new QStandardItem(entryIcon("Camera"), MapDevices::treeLabel(pointId));
  item->setEditable(false);
  item->setData(pointId, kIdRole);
  item->setData(QStringLiteral("Camera"), kKindRole);
  item->setData(pos.x(), kXRole);
  item->setData(pos.y(), kYRole);
  return item;
}

void CEMapWidget::appendTreeChildren(const tinyxml2::XMLElement* element, QStandardItem* parent, int depth) {
  if (depth > kMaxTreeDepth) return;
  for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    const QString id = MapDocument::id(child);
    if (id.isNull()) continue;
    const QByteArray kind = child->Name();
    const QPoint pos = MapDocument::readPos(child);
    QStandardItem* entry = nullptr;
    if (kind == "Camera") {
      entry = pointEntry(id, pos);
    } else {
      entry = new QStandardItem(entryIcon(kind), id);
      entry->setEditable(false);
      if (kind == "Map") {
        const QString name = MapDocument::text(child, "name");
        entry->setText(name);
        entry->setData(name, kMapNameRole);
        appendTreeChildren(child, entry, depth + 1);
      }
      entry->setData(QString::fromUtf8(kind), kKindRole);
      entry->setData(id, kIdRole);
      entry->setData(pos.x(), kXRole);
      entry->setData(pos.y(), kYRole);
    }
    parent->appendRow(entry);
  }
}

QStandardItem* CEMapWidget::findEntry(const QString& id) const {
  return findIn(m_model->invisibleRootItem(), id);
}

bool CEMapWidget::removeTreeEntry(QStandardItem* parent, const QString& id) {
  for (int row = 0; row < parent->rowCount(); ++row) {
    QStandardItem* child = parent->child(row);
    if (child->data(kIdRole).toString() == id) {
      parent->removeRow(row);
      return true;
    }
    if (removeTreeEntry(child, id)) return true;
  }
  return false;
}

bool CEMapWidget::selectCurrentMapEntry() {
  const QString shown = m_view->currentMapId();
  if (shown.isEmpty()) return false;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    const QModelIndex index = m_model->index(row, 0);
    if (index.data(kIdRole).toString() == shown) {
      m_currentMapIndex = index;
      m_mapTree->selectIndex(index);
      return true;
    }
  }
  return false;
}

// ---- Tree clicks and menus -------------------------------------------------------

void CEMapWidget::onViewItemLClicked(const QModelIndex& index) {
  m_lastClicked = index;
  if (index.data(kKindRole).toString() == QLatin1String("Map")) {
    m_view->showMap(index.data(kIdRole).toString());
    m_currentMapIndex = index;
    return;
  }
  m_view->showMap(index.parent().data(kIdRole).toString());
  m_view->centerViewOn(index.data(kXRole).toDouble(), index.data(kYRole).toDouble());
}

void CEMapWidget::onViewItemRClicked(const QModelIndex& index) {
  onViewItemLClicked(index);
  runMenu(true);
}

void CEMapWidget::onTriggerTreeBackContex() { runMenu(false); }

void CEMapWidget::runMenu(bool withRemove) {
  QMenu menu(this);
  QAction* remove = withRemove ? menu.addAction(tr("Remove")) : nullptr;
  QAction* add = menu.addAction(tr("Add Map"));
  // The entry runs once, from what the menu answers: its triggered signal
  // has fired inside the menu already, so a connection to it as well ran
  // "Add Map" a second time, with a second picture chooser after OK.
  QAction* chosen = m_menuRunner(menu, QCursor::pos());
  if (chosen && chosen == remove)
    onRemove();
  else if (chosen && chosen == add)
    onAddMap();
}

void CEMapWidget::onViewItemDoubleClicked(const QString& id) {
  m_view->showMap(id);
  for (int row = 0; row < m_model->rowCount(); ++row) {
    QStandardItem* top = m_model->item(row);
    if (top->data(kIdRole).toString() == id) {
      m_mapTree->selectIndex(top->index());
      return;
    }
    for (int inner = 0; inner < top->rowCount(); ++inner)
      if (top->child(inner)->data(kIdRole).toString() == id) {
        m_mapTree->selectIndex(top->child(inner)->index());
        return;
      }
  }
}

void CEMapWidget::onShowPriviewCheckStateChanged(int state) { CMainIni::setShowPreviewWhenAlarm(state != 0); }

void CEMapWidget::closeAllPreview() { m_view->onRightALLClose(); }

// ---- Adding and removing maps -----------------------------------------------------

void CEMapWidget::onAddMap() {
  const QString path = m_chooser ? m_chooser(this) : QString();
  if (path.isEmpty()) return;
  CEditMapSources dialog;
  connect(&dialog, &CEditMapSources::addMap, this,
          qOverload<const QString&, const QString&>(&CEMapWidget::onMapAdded));
  connect(this, &CEMapWidget::setAddMapResult, &dialog, &CEditMapSources::onSetAddMapResult);
  dialog.setPicturePath(path);
  dialog.exec();
}

void CEMapWidget::onMapAdded(const QString& path, const QString& name) {
  onMapAdded(QString(), path, name, {});
}

void CEMapWidget::refuseAdd(const QString& message, const QString& copiedPicture) {
  if (!copiedPicture.isEmpty()) MapPictures(pictureFolder()).removeInside(copiedPicture);
  FancyMessageBox::showMessage(message);
  emit setAddMapResult(0);
}

void CEMapWidget::onMapAdded(const QString& parentId, const QString& path, const QString& name,
                             const QPoint& pos) {
  // A document that could not be read is never written over; one without
  // its map list or id counter has nowhere to keep a map.
  if (m_doc.isDamaged() || !m_doc.maps() || !m_doc.nextMap() || m_folder.isEmpty()) {
    refuseAdd(tr("The map file is damaged; no map can be added!"), QString());
    return;
  }
  tinyxml2::XMLElement* parent = parentId.isEmpty() ? nullptr : m_doc.findMap(parentId);
  if (!parentId.isEmpty() && !parent) {
    refuseAdd(tr("The map to hold the new map no longer exists!"), QString());
    return;
  }
  if (parentId.isEmpty() && m_doc.topLevelNameTaken(name)) {
    refuseAdd(tr("Map name is exist!"), QString());
    return;
  }
  QString target;
  switch (MapPictures(pictureFolder()).copyIn(path, name, &target)) {
    case MapPictures::CopyResult::Copied: break;
    case MapPictures::CopyResult::Exists:
      // The dialog closes: the operator picks another name or picture anew.
      FancyMessageBox::showMessage(tr("File is Exist!"));
      return;
    case MapPictures::CopyResult::NotAnImage: refuseAdd(tr("The picture cannot be read!"), QString()); return;
    case MapPictures::CopyResult::TooLarge: refuseAdd(tr("The picture is too large!"), QString()); return;
    case MapPictures::CopyResult::Failed:
      refuseAdd(tr("FileName error, can not contain .[ ]%/\\*?<>|"), QString());
      return;
  }
  const QString id = m_doc.takeNextMapId();
  if (id.isEmpty()) {
    refuseAdd(tr("The map file is damaged; no map can be added!"), target);
    return;
  }
  tinyxml2::XMLElement* map = m_doc.newMap(id, pos, name, target);
  if (parent) {
    parent->InsertEndChild(map);
    m_view->setMapScene(parent, false, false);
  } else {
    m_doc.maps()->InsertEndChild(map);
  }
  m_view->setMapScene(map, false, true);
  saveDocument();

  QStandardItem* entry = mapEntry(id, name);
  QStandardItem* holder = parent ? findEntry(parentId) : m_model->invisibleRootItem();
  if (!holder) return;
  if (parent) {
    entry->setData(pos.x(), kXRole);
    entry->setData(pos.y(), kYRole);
    entry->setData(name, kMapNameRole);
  }
  holder->appendRow(entry);
  m_mapTree->expand(holder->index());
  m_mapTree->selectIndex(entry->index());
}

void CEMapWidget::onRemove() {
  if (m_lastClicked.isValid()) {
    const QString id = m_lastClicked.data(kIdRole).toString();
    if (!m_lastClicked.parent().isValid())
      m_view->removeMap(id);
    else
      m_view->removeItemFromMaps(id);
  }
  loadMapFile(mapFilePath());
  m_mapTree->expandAll();
}

void CEMapWidget::onItemRemove(const QString& id) {
  removeTreeEntry(m_model->invisibleRootItem(), id);
  saveDocument();
}

// ---- Channels on the map -----------------------------------------------------------

void CEMapWidget::onChannelDraged(int deviceId, int channel, int usage) {
  if (usage != kLiveUsage && usage != kMapUsage) return;
  // A device that is not one camera (channel -1) has nothing to place.
  if (deviceId <= 0 || channel < 0) return;
  m_dragging = true;
  auto* data = new MyMimeData;
  data->setData(QLatin1String(MyMimeData::kPointIdFormat),
                MapDocument::pointId(deviceId, channel).toLatin1());
  m_dragRunner(this, data);
  m_dragging = false;
}

void CEMapWidget::onItemAdded(const QString& mapId, const QString& pointId, const QPoint& pos) {
  // The point goes under the entry of the map it was dropped on, at any depth.
  QStandardItem* holder = findEntry(mapId);
  if (!holder) return;
  holder->appendRow(pointEntry(pointId, pos));
  m_mapTree->expand(holder->index());
}

// ---- Facade events ---------------------------------------------------------------

void CEMapWidget::onEmapAlarm(const Kelm_LogInfo& record) {
  if (m_dragging) return;
  Kelm_DeviceInfo device;
  if (!MapDevices::record(record.DeviceID, device)) return;
  const QString id = MapDocument::pointId(record.DeviceID, record.ChannelID);
  // One rule decides what starts an alarm, the same as for the alarm tones.
  const int state = AlarmSounds::isAlarmStart(record) ? 1 : 0;
  m_view->on_emapAlarm(id, record.SubLogType, state, device.Vendor, m_previewBox->isChecked());
}

void CEMapWidget::onUpdateDeviceInfo(const Kelm_DeviceInfo& device) {
  const QString prefix = QString::number(device.ID) + QLatin1Char('_');
  QList<QStandardItem*> pending{m_model->invisibleRootItem()};
  while (!pending.isEmpty()) {
    QStandardItem* parent = pending.takeLast();
    for (int row = 0; row < parent->rowCount(); ++row) {
      QStandardItem* child = parent->child(row);
      pending << child;
      const QString id = child->data(kIdRole).toString();
      if (child->data(kKindRole).toString() != QLatin1String("Camera") || !id.startsWith(prefix)) continue;
      child->setText(MapDevices::treeLabel(id));
      m_view->updateItemInMaps(id, child->text());
    }
  }
}

void CEMapWidget::onDeviceRemoved(const Kelm_DeviceInfo& device) {
  m_lastClicked = QModelIndex();
  // Every point of the device goes, whatever channel counts the record gives.
  QStringList points;
  for (const QString& mapId : m_view->mapIds())
    if (CMapScene* scene = m_view->map(mapId))
      for (const QString& id : scene->itemMap().keys()) {
        int deviceId = 0;
        int channel = 0;
        if (MapDocument::splitPointId(id, deviceId, channel) && deviceId == device.ID) points << id;
      }
  for (const QString& id : std::as_const(points)) m_view->removeItemFromMaps(id);
  if (!points.isEmpty()) loadMapFile(mapFilePath());
  m_mapTree->expandAll();
}
