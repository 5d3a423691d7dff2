/*
 * Keeps one item per decoder id in step with the windows of the current scheme. Loading a scheme
 * builds items from its records, and in edit mode a drop from the decoder tree adds a record and
 * its item together. Each item holds a plain pointer into a record the scheme owns, so items have
 * to go before their records are freed; removeDecoder and releaseScheme exist for that order.
 * Connect and disconnect notices only recolour an item.
 */
#include "tvwall/QTVWallScene.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

#include "devicetree/ModelRoles.h"
#include "tvwall/CDecoderItem.h"
#include "tvwall/ModelDragRecords.h"
#include "widgets/Skin.h"
#include "widgets/frames/DragFormats.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kDecoderType = 3;
constexpr int kDecoderTreeModel = DecoderDeviceTree;
}  // namespace

QTVWallScene::QTVWallScene(QObject* parent) : QGraphicsScene(parent) {
  setSceneRect(0, 0, kWallWidth, kWallHeight);
  setBackgroundBrush(skinColor(SkinColor::TVWallSceneBack));
}

// Deletes the items through m_items while that map still exists; the base destructor then finds
// none of them left.
QTVWallScene::~QTVWallScene() { clear(); }

QStringList QTVWallScene::mimeTypes() const { return {QLatin1String(DragFormat::kItemList)}; }

CDecoderItem* QTVWallScene::decoderItem(int decoderId) const {
  const auto found = m_items.find(decoderId);
  return found == m_items.end() ? nullptr : found->second;
}

// Expects an item that is in no scene yet and takes ownership of it. An earlier item under the
// same id is deleted, so the map never points to a dead item.
void QTVWallScene::addDecoderItem(CDecoderItem* item, int decoderId) {
  addItem(item);
  // A later window of the same decoder takes over the key.
  if (CDecoderItem* earlier = decoderItem(decoderId)) {
    removeItem(earlier);
    delete earlier;
  }
  m_items[decoderId] = item;
  connect(item, &CDecoderItem::doubleClicked, this, &QTVWallScene::doubleClicked);
  connect(item, &CDecoderItem::rightClicked, this, &QTVWallScene::rightClicked);
  // Only the offline colour is set here; an online decoder keeps the colour the item was made
  // with.
  if (m_isOnline && !m_isOnline(decoderId)) item->setFillColor(CDecoderItem::kOfflineColor);
}

void QTVWallScene::loadPreProgram(PreProgramInfo* scheme) {
  if (!scheme) return;
  clear();
  m_scheme = scheme;
  for (const auto& window : scheme->windows) {
    if (!window) continue;
    auto* item = new CDecoderItem();
    item->setWindow(window.get());
    addDecoderItem(item, window->devId);
  }
}

void QTVWallScene::clear() {
  for (auto& [id, item] : m_items) {
    removeItem(item);
    delete item;
  }
  m_items.clear();
}

void QTVWallScene::releaseScheme() {
  clear();
  m_scheme = nullptr;
}

void QTVWallScene::setEditable(bool on) {
  m_editable = on;
  for (auto& [id, item] : m_items) item->setEditable(on);
}

// False means that no item has this id, and the scheme is then left as it is. The item is deleted
// first because it points to a window record that the erase below frees.
bool QTVWallScene::removeDecoder(int decoderId) {
  const auto found = m_items.find(decoderId);
  if (found == m_items.end()) return false;
  CDecoderItem* item = found->second;
  m_items.erase(found);
  removeItem(item);
  delete item;
  if (m_scheme) {
    std::erase_if(m_scheme->windows, [&](const auto& w) { return w && w->devId == decoderId; });
  }
  return true;
}

void QTVWallScene::paintState(int decoderId, bool online) {
  CDecoderItem* item = decoderItem(decoderId);
  if (!item) return;
  item->setFillColor(online ? CDecoderItem::kOnlineColor : CDecoderItem::kOfflineColor);
  item->update();
}

void QTVWallScene::onDeviceDisconnect(int decoderId, int) { paintState(decoderId, false); }

void QTVWallScene::onDeviceConnect(int decoderId) { paintState(decoderId, true); }

void QTVWallScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event) {
  QGraphicsScene::dragEnterEvent(event);
  if (!ModelDragRecords::hasRecords(event->mimeData())) return;
  const QList<ModelDragRecords::Roles> records = ModelDragRecords::decode(event->mimeData());
  // Only the last record decides how the drag is shown while it moves; dropEvent checks the
  // records one by one. A record without the role reads as 0 and so does not count as a decoder.
  m_decoderDrag = !records.isEmpty() && records.last().value(TreeDeviceTypeRole).toInt() == kDecoderType;
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
}

void QTVWallScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event) {
  if (m_decoderDrag) {
    event->acceptProposedAction();
    return;
  }
  QGraphicsScene::dragMoveEvent(event);
}

void QTVWallScene::dropEvent(QGraphicsSceneDragDropEvent* event) {
  if (!m_editable) {
    FancyMessageBox::showMessage(tr("Not Edit Status!"));
    return;
  }
  if (!m_scheme || !ModelDragRecords::hasRecords(event->mimeData())) return;
  bool allRead = true;
  for (const ModelDragRecords::Roles& record : ModelDragRecords::decode(event->mimeData())) {
    // A record of another type stops the loop, but decoders added from earlier records stay on the
    // wall.
    if (record.value(TreeDeviceTypeRole).toInt() != kDecoderType) {
      event->ignore();
      allRead = false;
      break;
    }
    const int decoderId = record.value(IdRole).toInt();
    // A decoder already on the wall, or one not from the decoder tree, ends the drop.
    if (decoderItem(decoderId) || record.value(TreeTypeRole).toInt() != kDecoderTreeModel) {
      event->ignore();
      return;
    }
    const QString name = record.value(NameRole).toString();
    auto* item = new CDecoderItem(name);
    auto window = std::make_unique<PreProgramWndInfo>();
    window->devId = decoderId;
    window->name = name;
    // Every decoder of one drop gets the same top left corner, the drop point, cut to whole
    // numbers.
    window->rect = QRect(int(event->scenePos().x()), int(event->scenePos().y()), int(CDecoderItem::kWidth),
                         int(CDecoderItem::kHeight));
    // The address is taken before the move empties the local pointer. It stays valid when the
    // vector grows, because the vector moves the owning pointers and not the records.
    PreProgramWndInfo* added = window.get();
    m_scheme->windows.push_back(std::move(window));
    item->setWindow(added);
    item->setEditable(true);
    addDecoderItem(item, decoderId);
  }
  if (allRead) {
    // Reporting no action keeps the source view from treating the drop as a move, after which it
    // could remove the dragged rows.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }
  QGraphicsScene::dropEvent(event);
}
