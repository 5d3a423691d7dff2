// The device trees (models 0-5): groups, devices and channels following the
// facade's device, login, real-play, channel-name, decoder-status and
// fisheye signals.
//
//   tree                group  device item          channel items
//   0 LiveDeviceTree    yes    on add               on connect; gone on disconnect
//   1 CheckDeviceTree   check  on add, check        with the device; rebuilt on
//                                                   connect; no source on disconnect
//   2 RecordPlanTree    check  on add, check        on connect; gone on disconnect
//   3 DecoderDeviceTree yes    on connect (type 3   none
//                              with digital ones)
//   4 DecoderSourceTree yes    on connect (camera   analog ones on connect; no
//                              or analog ones)      source on disconnect
//   5 SpareDeviceTree   yes    on add               none
//
// A camera never has channel items: its device item is its one channel.
#include <QStandardItemModel>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DeviceTreeLog.h"
#include "KelmChannelCounts.h"
#include "ModelItemIndex.h"
#include "TreeIcons.h"
#include "core/logs/LogRecordText.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"

namespace {

bool isCamera(const Kelm_DeviceInfo& device) { return device.DeviceType == kCameraDeviceType; }

QString nameOf(const Kelm_DeviceInfo& device) {
  return LogRecordText::fromField(device.Name, sizeof device.Name);
}

// QStandardItem emits itemChanged only when a value changes, so a refresh
// that brings nothing new changes nothing.
void put(QStandardItem* item, int role, const QVariant& value) { item->setData(value, role); }

// Several roles of an item (and its picture) in one write: one dataChanged
// and one itemChanged for them all, none when nothing changes. A picture
// counts as changed only when it is another one.
void putAll(QStandardItem* item, std::initializer_list<std::pair<int, QVariant>> roles,
            std::optional<TreeIcon> icon = std::nullopt) {
  QMap<int, QVariant> changed;
  for (const auto& [role, value] : roles)
    if (item->data(role) != value) changed.insert(role, value);
  if (icon && !TreeIcons::shows(item, *icon)) changed.insert(Qt::DecorationRole, TreeIcons::icon(*icon));
  if (changed.isEmpty()) return;
  if (QStandardItemModel* model = item->model()) {
    model->setItemData(item->index(), changed);
    return;
  }
  for (auto it = changed.cbegin(); it != changed.cend(); ++it) item->setData(it.value(), it.key());
}

void setEditable(QStandardItem* item, bool on) {
  if (item->isEditable() != on) item->setEditable(on);
}

// Trees whose group and device items carry check boxes.
bool checkTree(int type) { return type == CheckDeviceTree || type == RecordPlanTree; }

// Every child row of the item (channels), in one removal.
void removeChildren(QStandardItem* item) {
  if (item->rowCount() > 0) item->removeRows(0, item->rowCount());
}

// Gives the item's child rows the data of fresh ones (roles a fresh row lacks
// are cleared), keeping the rows themselves: a view lays out every row again
// after any removal, so rewriting beats removing and inserting.
void rewriteChildren(QStandardItem* item, const QList<QStandardItem*>& fresh) {
  QStandardItemModel* model = item->model();
  QStandardItemModel scratch;
  scratch.appendColumn(fresh);
  const QModelIndex parent = item->index();
  for (int row = 0; row < scratch.rowCount(); ++row) {
    QMap<int, QVariant> roles = scratch.itemData(scratch.index(row, 0));
    const QModelIndex child = model->index(row, 0, parent);
    const QMap<int, QVariant> old = model->itemData(child);
    for (auto it = old.cbegin(); it != old.cend(); ++it)
      if (!roles.contains(it.key())) roles.insert(it.key(), QVariant());
    model->setItemData(child, roles);
  }
}

QStandardItem* parentOrRoot(QStandardItem* item) {
  if (item->parent()) return item->parent();
  return item->model() ? item->model()->invisibleRootItem() : nullptr;
}

}  // namespace

// ---- Groups ------------------------------------------------------------------------

QStandardItem* CModelManager::newGroupItem(int type, const Kelm_DeviceGroupInfo& group) const {
  const QString text =
      group.ID != 0 ? LogRecordText::fromField(group.Name, sizeof group.Name) : tr("Default Group");
  auto* item = new QStandardItem(TreeIcons::icon(TreeIcon::Group), text);
  put(item, ItemKindRole, int(GroupItem));
  put(item, IdRole, group.ID);
  put(item, NameRole, text);
  put(item, GroupIdRole, group.ParentID);
  item->setToolTip(text);
  if (group.ID == 0) item->setEditable(false);
  if (checkTree(type)) item->setCheckable(true);
  return item;
}

void CModelManager::onGroupAdded(Kelm_DeviceGroupInfo group) {
  for (int type = 0; type < kTreeCount; ++type) {
    if (QStandardItem* known = findGroupItem(type, group.ID)) {
      // A group added again keeps its item and takes the new name.
      QStandardItem* fresh = newGroupItem(type, group);
      known->setText(fresh->text());
      known->setToolTip(fresh->text());
      put(known, NameRole, fresh->text());
      delete fresh;
      continue;
    }
    QStandardItem* item = newGroupItem(type, group);
    QStandardItem* parent = group.ParentID != 0 ? findGroupItem(type, group.ParentID) : nullptr;
    (parent ? parent : m_models[size_t(type)]->invisibleRootItem())->appendRow(item);
    index(type)->addGroup(group.ID, item);
  }
}

void CModelManager::onGroupRemoved(int groupId) {
  for (int type = 0; type < kTreeCount; ++type) {
    QStandardItem* item = findGroupItem(type, groupId);
    if (!item) continue;
    parentOrRoot(item)->removeRow(item->row());
  }
}

// ---- Devices -----------------------------------------------------------------------

void CModelManager::writeDeviceItem(QStandardItem* item, int type, const Kelm_DeviceInfo& device) const {
  const QString name = nameOf(device);
  putAll(item, {{Qt::DisplayRole, name},
                {Qt::ToolTipRole, name},
                {ItemKindRole, int(DeviceItem)},
                {SingleChannelRole, isCamera(device) ? 1 : 0},
                {IdRole, device.ID},
                {NameRole, name},
                {VendorRole, device.Vendor},
                {TreeTypeRole, type}});
}

QStandardItem* CModelManager::newDeviceItem(int type, const Kelm_DeviceInfo& device) const {
  auto* item = new QStandardItem();
  TreeIcons::set(item, TreeIcons::disconnected(isCamera(device)));
  writeDeviceItem(item, type, device);
  put(item, DeviceRole, 0);
  put(item, GroupIdRole, device.GroupID);
  if (type == DecoderDeviceTree || type == DecoderSourceTree)
    put(item, TreeDeviceTypeRole, device.DeviceType);
  setEditable(item, type == LiveDeviceTree);
  if (checkTree(type)) item->setCheckable(true);
  return item;
}

QList<QStandardItem*> CModelManager::newChannelItems(int type, const Kelm_DeviceInfo& device, int count,
                                                     bool connected) const {
  QList<QStandardItem*> items;
  items.reserve(count);
  const QString word = tr("Channel");
  const QIcon icon = TreeIcons::icon(connected ? TreeIcon::ChannelDisconnected : TreeIcon::ChannelNoSource);
  for (int channel = 0; channel < count; ++channel) {
    const QString text = QStringLiteral("%1%2").arg(word).arg(channel + 1);
    auto* item = new QStandardItem(icon, text);
    put(item, ItemKindRole, int(ChannelItem));
    put(item, SingleChannelRole, 0);
    put(item, SourceOnlineRole, connected ? 1 : 0);
    put(item, IdRole, channel);
    put(item, DeviceRole, device.ID);
    if (connected) {
      put(item, PlayStreamRole, kNotPlaying);
      put(item, VendorRole, device.Vendor);
    }
    put(item, TreeTypeRole, type);
    // A channel is a leaf: saying so spares a view's layout the look for an
    // open branch on each of them.
    item->setFlags((item->flags() & ~Qt::ItemIsEditable) | Qt::ItemNeverHasChildren);
    item->setToolTip(text);
    if (type != LiveDeviceTree && type != DecoderSourceTree) item->setCheckable(true);
    items.append(item);
  }
  return items;
}

void CModelManager::onDeviceAdded(Kelm_DeviceInfo device) {
  Kelm_DeviceInfo stored;
  std::memset(&stored, 0, sizeof stored);
  if (!m_logic || m_logic->getDeviceInfo(device.ID, &stored) <= 0) return;
  // A device added again updates what it has and fills in what it lacks.
  const bool known = index(AddedDeviceList)->device(device.ID) != nullptr;
  for (int type = 0; type < kTreeCount; ++type) {
    if (QStandardItem* item = index(type)->device(device.ID)) {
      writeDeviceItem(item, type, device);
      continue;
    }
    if (type == DecoderDeviceTree || type == DecoderSourceTree) continue;
    QStandardItem* group = findGroupItem(type, device.GroupID);
    if (!group) continue;
    QStandardItem* item = newDeviceItem(type, device);
    if (type == CheckDeviceTree && !isCamera(device))
      item->appendRows(newChannelItems(type, device, Kelm_ChannelTotal(device), false));
    group->appendRow(item);
    index(type)->addDevice(device.ID, item);
  }
  if (known) {
    updateDeviceRows(device);
    return;
  }
  // A device that connected before the list was loaded (its connect found
  // no items, not even the decoder trees' group) shows connected at once:
  // the engine holds a login handle exactly while the device is logged in.
  if (stored.LoginHandle > 0) connectTrees(stored);
  updateDeviceCount(1, 1);
  addDeviceRows(device);
  DeviceTalkState talk;
  talk.vendor = stored.Vendor;
  talk.deviceId = device.ID;
  talk.talkOpen = false;
  CGlobalData::Instance()->addDeviceTalkState(talk);
}

void CModelManager::onDeviceRemoved(Kelm_DeviceInfo device) {
  const bool known = index(AddedDeviceList)->device(device.ID) != nullptr;
  if (known) updateDeviceCount(1, -1);
  for (int type = 0; type < kTreeCount; ++type) {
    QStandardItem* item = index(type)->device(device.ID);
    if (item) parentOrRoot(item)->removeRow(item->row());
  }
  removeDeviceRows(device);
  retireRequests(device.ID);
  CGlobalData::Instance()->removeDevice(device.ID);
}

void CModelManager::moveDeviceItem(int type, QStandardItem* item, int groupId) {
  QStandardItem* target = findGroupItem(type, groupId);
  QStandardItem* parent = item->parent();
  if (!target || !parent || target == parent) return;
  const int id = item->data(IdRole).toInt();
  const QList<QStandardItem*> row = parent->takeRow(item->row());
  if (row.isEmpty()) return;
  target->appendRow(row);
  index(type)->addDevice(id, row.first());
  put(row.first(), GroupIdRole, groupId);
}

void CModelManager::onUpdateDeviceInfo(Kelm_DeviceInfo device) {
  for (int type = 0; type < kTreeCount; ++type) {
    QStandardItem* item = index(type)->device(device.ID);
    if (!item) continue;
    if (item->data(GroupIdRole).toInt() != device.GroupID) moveDeviceItem(type, item, device.GroupID);
    writeDeviceItem(item, type, device);
    put(item, TreeDeviceTypeRole, device.DeviceType);
  }
  updateDeviceRows(device);
}

// ---- Login state -------------------------------------------------------------------

void CModelManager::addDecoderTreeDevice(int type, const Kelm_DeviceInfo& device) {
  QStandardItem* group = findGroupItem(type, device.GroupID);
  if (!group || index(type)->device(device.ID)) return;
  QStandardItem* item = newDeviceItem(type, device);
  TreeIcons::set(item, type == DecoderDeviceTree ? TreeIcon::DvrConnected : TreeIcon::IpcConnected);
  group->appendRow(item);
  index(type)->addDevice(device.ID, item);
}

void CModelManager::connectTreeDevice(int type, QStandardItem* item, const Kelm_DeviceInfo& device) {
  // A second connect never doubles the live tree's channels.
  if (type == LiveDeviceTree && item->data(DeviceRole).toInt() > 0) return;
  const bool camera = isCamera(device);
  const bool noChannels = camera || type == DecoderDeviceTree || type == SpareDeviceTree;
  const int count =
      type == DecoderSourceTree ? Kelm_BoundedChannels(device.AnalogChan) : Kelm_ChannelTotal(device);
  // The rows are rebuilt: in place when their number stays.
  const bool inPlace = !noChannels && count > 0 && item->model() && item->rowCount() == count;
  if (!inPlace) removeChildren(item);
  if (noChannels) {
    putAll(item,
           {{DeviceRole, 1},
            {SingleChannelRole, camera ? 1 : 0},
            {SourceOnlineRole, 1},
            {PlayStreamRole, kNotPlaying}},
           TreeIcons::connected(camera));
    return;
  }
  putAll(item, {{DeviceRole, 1}, {SingleChannelRole, 0}, {SourceOnlineRole, 1}},
         TreeIcons::connected(camera));
  if (inPlace)
    rewriteChildren(item, newChannelItems(type, device, count, true));
  else if (count > 0)
    item->appendRows(newChannelItems(type, device, count, true));
}

void CModelManager::connectTrees(const Kelm_DeviceInfo& device) {
  if (device.DeviceType == kDecoderDeviceType && device.DigitalChan > 0)
    addDecoderTreeDevice(DecoderDeviceTree, device);
  if (isCamera(device) || device.AnalogChan > 0) addDecoderTreeDevice(DecoderSourceTree, device);
  for (int type = 0; type < kTreeCount; ++type) {
    if (QStandardItem* item = index(type)->device(device.ID)) connectTreeDevice(type, item, device);
  }
}

void CModelManager::onDeviceConnected(int deviceId) {
  Kelm_DeviceInfo device;
  if (!readDevice(deviceId, &device)) return;
  qCDebug(lcDeviceTree) << "id = " << deviceId
                        << "ip = " << LogRecordText::fromField(device.Address, sizeof device.Address)
                        << "type = " << device.DeviceType;
  const bool camera = isCamera(device);
  connectTrees(device);
  setRecordPlanRowState(device, true, 1);
  if (!camera) {
    requestChannelNames(deviceId);
    requestDecoderStatus(deviceId, 1);
  }
  const int vendor = device.Vendor;
  if (vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10) m_logic->getOemDeviceStatusInfo(deviceId);
}

void CModelManager::disconnectTreeDevice(int type, QStandardItem* item, const Kelm_DeviceInfo& device,
                                         int status) {
  const bool camera = isCamera(device);
  // Any status but a logout shows the device as not connected (an error
  // status too: the device is no longer there).
  putAll(item, {{DeviceRole, 0}},
         status == kLoggedOutStatus ? TreeIcons::loggedOut(camera) : TreeIcons::disconnected(camera));
  if (type == LiveDeviceTree || type == RecordPlanTree) {
    removeChildren(item);
    return;
  }
  for (int row = 0; row < item->rowCount(); ++row) {
    QStandardItem* channel = item->child(row);
    if (channel) putAll(channel, {{SourceOnlineRole, 0}}, TreeIcon::ChannelNoSource);
  }
}

void CModelManager::onDeviceDisconnected(int deviceId, int status) {
  Kelm_DeviceInfo device;
  if (!readDevice(deviceId, &device)) return;
  for (int type = 0; type < kTreeCount; ++type) {
    if (QStandardItem* item = index(type)->device(deviceId)) disconnectTreeDevice(type, item, device, status);
  }
  setRecordPlanRowState(device, false, status);
  // Requests sent before the drop no longer hold back those of the next connect.
  retireRequests(deviceId);
}

// ---- Real play -----------------------------------------------------------------------

void CModelManager::onRealPlayStarted(int deviceId, int channel, int stream) {
  Kelm_DeviceInfo device;
  if (!readDevice(deviceId, &device)) return;
  for (int type : {LiveDeviceTree, CheckDeviceTree}) {
    QStandardItem* item = index(type)->device(deviceId);
    if (!item) continue;
    if (!isCamera(device)) {
      QStandardItem* child = channel >= 0 && channel < item->rowCount() ? item->child(channel) : nullptr;
      if (child) putAll(child, {{PlayingRole, 1}, {PlayStreamRole, stream}}, TreeIcon::ChannelConnected);
      continue;
    }
    if (stream == -1) {
      putAll(item, {{PlayingRole, 1}, {PlayStreamRole, stream}});
      return;
    }
    putAll(item, {{PlayingRole, 1}, {PlayStreamRole, stream}}, TreeIcon::IpcRealPlayed);
  }
}

void CModelManager::onRealPlayStoped(int deviceId, int channel) {
  Kelm_DeviceInfo device;
  if (!readDevice(deviceId, &device) || device.LoginResult <= 0) return;
  for (int type : {LiveDeviceTree, CheckDeviceTree}) {
    QStandardItem* item = index(type)->device(deviceId);
    if (!item) continue;
    if (item->data(DeviceRole).toInt() <= 0) return;
    if (!isCamera(device)) {
      QStandardItem* child = channel >= 0 && channel < item->rowCount() ? item->child(channel) : nullptr;
      if (child)
        putAll(child, {{PlayingRole, 0}, {PlayStreamRole, kNotPlaying}}, TreeIcon::ChannelDisconnected);
      continue;
    }
    putAll(item, {{PlayingRole, 0}, {PlayStreamRole, kNotPlaying}}, TreeIcon::IpcConnected);
  }
}

// ---- Answers -------------------------------------------------------------------------

void CModelManager::onUpdateChannelName(int deviceId, QByteArray names, int result) {
  takeRequest(kNamesRequest, deviceId);
  Kelm_DeviceInfo device;
  if (result <= 0 || !readDevice(deviceId, &device) || isCamera(device)) return;
  const int channels = std::min(Kelm_ChannelTotal(device), kAnswerChannels);
  for (int type = 0; type <= DecoderSourceTree; ++type) {
    QStandardItem* item = index(type)->device(deviceId);
    if (!item) continue;
    for (int channel = 0; channel < std::min(channels, item->rowCount()); ++channel) {
      const qsizetype offset = qsizetype(channel) * kNameBytes;
      if (offset + kNameBytes > names.size()) break;
      QStandardItem* child = item->child(channel);
      if (!child) continue;
      const QString text = LogRecordText::fromField(names.constData() + offset, kNameBytes);
      putAll(child, {{Qt::DisplayRole, text}, {Qt::ToolTipRole, text}});
    }
  }
}

void CModelManager::onOutputModeConfigChanged(int deviceId, int) {
  // A new output mode may rename channels: ask again once the last answer is in.
  requestChannelNames(deviceId);
}

void CModelManager::onUpdateDecoderStatus(int deviceId, QByteArray status, int result) {
  std::unique_ptr<PendingRequest> request = takeRequest(kDecoderRequest, deviceId);
  int32_t firstWord = 0;
  if (status.size() >= qsizetype(sizeof firstWord))
    std::memcpy(&firstWord, status.constData(), sizeof firstWord);
  const bool autoRealPlay = request ? request->autoRealPlay : firstWord == 1;
  Kelm_DeviceInfo device;
  if (result <= 0 || !readDevice(deviceId, &device) || isCamera(device)) return;
  for (int type = 0; type <= DecoderSourceTree; ++type) {
    QStandardItem* item = index(type)->device(deviceId);
    // An answer the device gave before it dropped can arrive after the drop
    // cleared its sources: a disconnected device shows none online.
    if (!item || item->data(DeviceRole).toInt() != 1) continue;
    const int analog = Kelm_BoundedChannels(device.AnalogChan);
    const int last = std::min(analog + std::min(Kelm_BoundedChannels(device.DigitalChan), kAnswerChannels),
                              item->rowCount());
    for (int channel = analog; channel < last; ++channel) {
      QStandardItem* child = item->child(channel);
      const qsizetype offset = kSourceStateOffset + qsizetype(channel - analog) * kSourceEntryBytes;
      if (!child || offset >= status.size()) continue;
      const qsizetype room =
          std::min<qsizetype>(kSourceEntryBytes - kSourceStateOffset + 4, status.size() - offset);
      const QByteArray state(status.constData() + offset,
                             qstrnlen(status.constData() + offset, size_t(room)));
      if (state == "Connected") {
        const bool playing = child->data(PlayStreamRole).toInt() != kNotPlaying;
        putAll(child, {{SourceOnlineRole, 1}},
               playing ? TreeIcon::ChannelConnected : TreeIcon::ChannelDisconnected);
      } else {
        putAll(child, {{SourceOnlineRole, 0}}, TreeIcon::ChannelNoSource);
      }
    }
  }
  if (autoRealPlay && CMainIni::autoRealPlay()) m_logic->notifyAutoRealPlay(deviceId);
}

void CModelManager::onUpdateFishEyeEnable(int deviceId, bool enable, int mode, int result) {
  const bool flag = result > 0 ? enable : false;
  Kelm_DeviceInfo device;
  if (!readDevice(deviceId, &device)) return;
  for (int type = 0; type <= DecoderSourceTree; ++type) {
    QStandardItem* item = index(type)->device(deviceId);
    if (!item) continue;
    putAll(item, {{FishEyeEnableRole, flag}, {FishEyeModeRole, mode}});
    if (isCamera(device)) continue;
    const int channels = std::min(Kelm_ChannelTotal(device), item->rowCount());
    for (int channel = 0; channel < channels; ++channel) {
      if (QStandardItem* child = item->child(channel))
        putAll(child, {{FishEyeEnableRole, flag}, {FishEyeModeRole, mode}});
    }
  }
}
