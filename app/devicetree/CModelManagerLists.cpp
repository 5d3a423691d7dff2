// The list models: LAN search results (6), added devices (7), view projects
// (8), the upgrade list (12) and the record-plan device list (13). Rows of 7
// and 12 are found through their index (device id -> column-0 item).
#include <QStandardItemModel>
#include <algorithm>
#include <cstring>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ModelItemIndex.h"
#include "TreeIcons.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"

namespace {

// Added-list columns.
constexpr int kAddedName = 1;
constexpr int kAddedCloud = 2;
constexpr int kAddedAddress = 3;
constexpr int kAddedVersion = 4;
constexpr int kAddedGroup = 5;
constexpr int kAddedConnect = 6;
constexpr int kAddedConnections = 9;
// LAN search modes: 0 IPv4, 1 IPv6, 2 ONVIF.
constexpr int kIpv6SearchMode = 1;
// Upgrade-list columns.
constexpr int kUpgradeName = 1;
constexpr int kUpgradeStatus = 2;
constexpr int kUpgradeType = 3;
constexpr int kUpgradeGroup = 4;
constexpr int kUpgradeResult = 6;
// Login type of a device added by cloud serial (not upgraded by the client).
constexpr int kCloudSerialLogin = 2;
// The key of an added row is cut to this many characters.
constexpr int kKeyChars = 63;

const QColor kOnlineText(0, 0, 255);
const QColor kOfflineText(255, 0, 0);

template <size_t N>
QString text(const char (&field)[N]) {
  return LogRecordText::fromField(field, N);
}

bool cloudVendor(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10; }

// The cell's item, made when the row has none there yet.
QStandardItem* cell(QStandardItemModel* model, int row, int column) {
  if (row < 0 || column < 0 || column >= model->columnCount()) return nullptr;
  QStandardItem* item = model->item(row, column);
  if (!item) {
    item = new QStandardItem();
    model->setItem(row, column, item);
  }
  return item;
}

void setCell(QStandardItem* item, const QString& value, bool editable, bool tooltip) {
  if (!item) return;
  item->setText(value);
  if (tooltip) item->setToolTip(value);
  item->setTextAlignment(Qt::AlignCenter);
  if (item->isEditable() != editable) item->setEditable(editable);
}

QString deviceTypeName(int type) {
  switch (type) {
    case 0:
    case 4:
    case 5: return QStringLiteral("DVR");
    case 1:
    case 3: return QStringLiteral("NVR");
    case 2: return QStringLiteral("IPC");
    default: return QString();
  }
}

}  // namespace

// ---- Added devices and upgrades ---------------------------------------------------

QString CModelManager::groupName(int groupId, bool fallbackToDefault) const {
  if (groupId == 0) return tr("Default Group");
  Kelm_DeviceGroupInfo group;
  std::memset(&group, 0, sizeof group);
  if (m_logic && m_logic->getGroupInfo(groupId, &group) > 0) return text(group.Name);
  return fallbackToDefault ? tr("Default Group") : QString();
}

void CModelManager::writeAddedRow(QStandardItemModel* model, int row, const Kelm_DeviceInfo& device,
                                  bool update) {
  QStandardItem* first = cell(model, row, 0);
  const QString name = text(device.Name);
  const QString cloudId = text(device.CloudID);
  const QString address = text(device.Address);
  first->setData(device.ID, IdRole);
  first->setData(name, DeviceNameRole);
  first->setData(address, AddressRole);
  first->setData(device.Port, PortRole);
  first->setData(cloudId, CloudIdRole);
  first->setData(device.DeviceType, DeviceTypeRole);
  first->setData(device.Vendor, VendorRole);
  first->setData(QString(cloudId + QLatin1Char('_') + text(device.MAC)).left(kKeyChars), NameRole);
  first->setData(-1, RowStateRole);
  if (!update) first->setData(0, LoginStateRole);
  first->setData(device.GroupID, GroupIdRole);
  first->setData(text(device.UserName), UserNameRole);
  first->setData(text(device.Password), PasswordRole);
  first->setData(0, PlayingRole);
  if (!update) {
    first->setEditable(false);
    first->setCheckable(true);
  }
  QStandardItem* nameCell = cell(model, row, kAddedName);
  nameCell->setText(name);
  nameCell->setToolTip(name);
  nameCell->setTextAlignment(Qt::AlignCenter);
  const bool showCloud = cloudVendor(device.Vendor) && (!update || !cloudId.isEmpty());
  setCell(cell(model, row, kAddedCloud), showCloud ? cloudId : tr("Not Available"), false, true);
  setCell(cell(model, row, kAddedAddress), QStringLiteral("%1:%2").arg(address).arg(device.Port), false,
          true);
  setCell(cell(model, row, kAddedGroup), groupName(device.GroupID, update), false, true);
  // The engine keeps an offline device's last report: a record written again
  // while the row shows the device offline leaves what going offline cleared.
  if (!update || first->data(LoginStateRole).toInt() > 0) {
    OemDeviceStatusInfo block;
    std::memset(&block, 0, sizeof block);
    const bool haveBlock = m_logic && m_logic->copyOemDeviceStatus(device.ID, &block) > 0;
    const QString version = haveBlock ? text(block.Version) : QString();
    if (!update || !version.isEmpty()) setCell(cell(model, row, kAddedVersion), version, false, true);
    int32_t connections = 0;
    std::memcpy(&connections, block.Status, sizeof connections);
    setCell(cell(model, row, kAddedConnections),
            haveBlock ? QStringLiteral("%1").arg(connections) : QString(), false, true);
  }
  if (!update) {
    setCell(cell(model, row, kAddedConnect), tr("Not Connected"), false, true);
    first->setToolTip(tr("Not Connected"));
  }
}

void CModelManager::writeUpgradeRow(QStandardItemModel* model, int row, const Kelm_DeviceInfo& device,
                                    bool update) {
  QStandardItem* first = cell(model, row, 0);
  first->setData(device.ID, IdRole);
  first->setData(update ? 1 : 0, LoginStateRole);
  if (!update) {
    first->setTextAlignment(Qt::AlignCenter);
    first->setCheckable(true);
    setCell(cell(model, row, kUpgradeStatus), tr("Not Connected"), true, false);
    setCell(cell(model, row, kUpgradeResult), QString(), false, false);
  }
  setCell(cell(model, row, kUpgradeName), text(device.Name), false, false);
  setCell(cell(model, row, kUpgradeType), deviceTypeName(device.DeviceType), false, false);
  setCell(cell(model, row, kUpgradeGroup), groupName(device.GroupID, update), false, false);
}

// A new row is written whole before it joins its list: whoever watches the
// list's rowsInserted (the device manager builds its row widgets there) finds
// the device's id and cells already in it.
QList<QStandardItem*> CModelManager::newRow(QStandardItemModel* list, const Kelm_DeviceInfo& device,
                                            void (CModelManager::*write)(QStandardItemModel*, int,
                                                                         const Kelm_DeviceInfo&, bool)) {
  QStandardItemModel staging(1, list->columnCount());
  (this->*write)(&staging, 0, device, false);
  return staging.takeRow(0);
}

void CModelManager::addDeviceRows(const Kelm_DeviceInfo& device) {
  QStandardItemModel* added = m_models[AddedDeviceList];
  const QList<QStandardItem*> row = newRow(added, device, &CModelManager::writeAddedRow);
  added->appendRow(row);
  index(AddedDeviceList)->addDevice(device.ID, row.front());
  Kelm_DeviceInfo stored;
  if (!readDevice(device.ID, &stored) || stored.LoginType == kCloudSerialLogin) return;
  QStandardItemModel* upgrades = m_models[UpgradeDeviceList];
  const QList<QStandardItem*> upgradeRow = newRow(upgrades, device, &CModelManager::writeUpgradeRow);
  upgrades->appendRow(upgradeRow);
  index(UpgradeDeviceList)->addDevice(device.ID, upgradeRow.front());
}

void CModelManager::updateDeviceRows(const Kelm_DeviceInfo& device) {
  if (QStandardItem* item = index(AddedDeviceList)->device(device.ID))
    writeAddedRow(m_models[AddedDeviceList], item->row(), device, true);
  if (QStandardItem* item = index(UpgradeDeviceList)->device(device.ID))
    writeUpgradeRow(m_models[UpgradeDeviceList], item->row(), device, true);
}

void CModelManager::removeDeviceRows(const Kelm_DeviceInfo& device) {
  while (QStandardItem* item = index(AddedDeviceList)->device(device.ID)) {
    if (item->data(LoginStateRole).toInt() > 0) updateDeviceCount(2, -1);
    m_models[AddedDeviceList]->removeRow(item->row());
  }
  emit removeDevice(device.ID);
  while (QStandardItem* item = index(UpgradeDeviceList)->device(device.ID))
    m_models[UpgradeDeviceList]->removeRow(item->row());
}

QString CModelManager::loginStateText(int status) {
  if (status > 0) return tr("Connected");
  if (status == 0) return tr("Offline");
  if (status == kLoggedOutStatus) return tr("Logout");
  return CGlobalLogic::errorString(status);
}

void CModelManager::onDeviceStatusChanged(int deviceId, int status) {
  const QString state = loginStateText(status);
  const QColor colour = status > 0 ? kOnlineText : kOfflineText;
  if (QStandardItem* first = index(AddedDeviceList)->device(deviceId)) {
    const int before = first->data(LoginStateRole).toInt();
    if (before > 0 && status <= 0) updateDeviceCount(2, -1);
    if (before <= 0 && status > 0) updateDeviceCount(2, 1);
    QStandardItem* connect = cell(m_models[AddedDeviceList], first->row(), kAddedConnect);
    setCell(connect, state, false, true);
    connect->setForeground(colour);
    first->setData(status, LoginStateRole);
    first->setToolTip(state);
    emit updateDevicePswdStatusInfo(deviceId);
    if (status <= 0) clearOemCells(deviceId);
    // Status the engine reported before the login's own event arrived
    // shows now.
    if (status > 0 && before <= 0) onUpdateOemDeviceStatusInfo(deviceId);
  }
  if (QStandardItem* first = index(UpgradeDeviceList)->device(deviceId)) {
    QStandardItem* stateCell = cell(m_models[UpgradeDeviceList], first->row(), kUpgradeStatus);
    setCell(stateCell, state, stateCell->isEditable(), false);
    stateCell->setForeground(colour);
    first->setData(status, LoginStateRole);
  }
}

void CModelManager::clearOemCells(int deviceId) {
  // What an offline device last reported is no longer shown; the engine's
  // own status block is the engine's to keep.
  QStandardItem* first = index(AddedDeviceList)->device(deviceId);
  if (!first) return;
  QStandardItemModel* model = m_models[AddedDeviceList];
  QStandardItem* version = model->item(first->row(), kAddedVersion);
  QStandardItem* connections = model->item(first->row(), kAddedConnections);
  const bool shown =
      (version && !version->text().isEmpty()) || (connections && !connections->text().isEmpty());
  if (!shown) return;
  if (version) setCell(version, QString(), false, true);
  if (connections) setCell(connections, QString(), false, true);
  emit updateOemDeviceStatusInfo(deviceId);
}

void CModelManager::onUpdateOemDeviceStatusInfo(int deviceId) {
  Kelm_DeviceInfo device;
  std::memset(&device, 0, sizeof device);
  if (!m_logic || m_logic->getDeviceInfo(deviceId, &device) <= 0) return;
  QStandardItem* first = index(AddedDeviceList)->device(deviceId);
  // A report queued before the device dropped must not bring back what
  // going offline cleared.
  if (!first || first->data(LoginStateRole).toInt() <= 0) return;
  OemDeviceStatusInfo block;
  std::memset(&block, 0, sizeof block);
  if (m_logic->copyOemDeviceStatus(deviceId, &block) <= 0) return;
  QStandardItemModel* model = m_models[AddedDeviceList];
  const QString version = text(block.Version);
  if (!version.isEmpty()) setCell(cell(model, first->row(), kAddedVersion), version, false, true);
  int32_t connections = 0;
  std::memcpy(&connections, block.Status, sizeof connections);
  setCell(cell(model, first->row(), kAddedConnections), QStringLiteral("%1").arg(connections), false, true);
  emit updateOemDeviceStatusInfo(deviceId);
}

// ---- LAN search -------------------------------------------------------------------------

void CModelManager::onStartSearchDevice() {
  QStandardItemModel* model = m_models[SearchDeviceList];
  model->removeRows(0, model->rowCount());
  updateDeviceCount(0, 0);
}

QString CModelManager::vendorName(int vendor) {
  switch (vendor) {
    case 0: return CMainIni::defaultVendor();
    case 1: return tr("Onvif");
    case 3: return tr("DH");
    case 5: return tr("JC");
    case 8: return tr("Quendor");
    case 9: return tr("Trevix");
    case 10: return tr("Zorven");
    default: return QString();
  }
}

QString CModelManager::searchKey(int vendor, const QString& serial, const QString& mac) {
  switch (vendor) {
    case 1:
    case 5: return serial + QLatin1Char('_') + serial;
    case 8:
    case 9:
    case 10: return serial + QLatin1Char('_') + mac;
    default: return QString();
  }
}

void CModelManager::onDeviceSearched(Kelm_LanDeviceInfo info, int searchMode) {
  // The facade passes the search's mode: only an IPv6 search's answers carry
  // their address in the extra texts (an ONVIF answer's is the IPv4 one).
  const bool ipv6 = searchMode == kIpv6SearchMode;
  const QString ipv4 = text(info.IPAddress);
  const QString serial = text(info.SerialNo);
  QStandardItemModel* added = m_models[AddedDeviceList];
  for (int row = 0; row < added->rowCount(); ++row) {
    QStandardItem* item = added->item(row);
    if (!item) continue;
    if (item->data(AddressRole).toString() == ipv4 || item->data(CloudIdRole).toString() == serial) return;
  }
  updateDeviceCount(0, 1);
  // An IPv6 search carries the address and its mask and gateway in the
  // answer's extra texts.
  const QString address = ipv6 ? text(info.ExtraText2) : ipv4;
  const QString mask = ipv6 ? text(info.ExtraText3) : text(info.SubMask);
  const QString gateway = ipv6 ? text(info.ExtraText1) : text(info.Gateway);
  const QString mac = text(info.MAC);
  const int vendor = info.Vendor;

  auto* first = new QStandardItem();
  first->setTextAlignment(Qt::AlignCenter);
  first->setCheckable(true);
  first->setEditable(false);
  first->setData(address, DeviceNameRole);
  first->setData(address, AddressRole);
  first->setData(info.TCPPort, PortRole);
  first->setData(mask, MaskRole);
  first->setData(gateway, GatewayRole);
  first->setData(mac, MacRole);
  first->setData(serial, CloudIdRole);
  first->setData(info.DeviceType, DeviceTypeRole);
  first->setData(vendor, VendorRole);
  first->setData(searchKey(vendor, serial, mac), NameRole);
  first->setData(-1, RowStateRole);
  first->setData(0, LoginStateRole);
  first->setData(0, GroupIdRole);
  first->setData(CMainIni::defaultUser(), UserNameRole);
  // The factory account of an IPv4 answer; an IPv6 answer's texts there are
  // its network, which must not read as an account to replace.
  first->setData(ipv6 ? QString() : text(info.ExtraText1), SearchTextRole1);
  first->setData(ipv6 ? QString() : text(info.ExtraText2), SearchTextRole2);
  first->setData(QString(), PasswordRole);
  first->setData(0, PlayingRole);
  QList<QStandardItem*> row{first};
  auto* name = new QStandardItem(address);
  name->setTextAlignment(Qt::AlignCenter);
  row << name;
  auto* cloud = new QStandardItem(vendor == 5 || cloudVendor(vendor) ? serial : tr("Not Available"));
  cloud->setTextAlignment(Qt::AlignCenter);
  cloud->setEditable(false);
  row << cloud;
  auto* endpoint = new QStandardItem(QStringLiteral("%1:%2").arg(address).arg(info.TCPPort));
  endpoint->setTextAlignment(Qt::AlignCenter);
  endpoint->setEditable(cloudVendor(vendor));
  endpoint->setData(address, AddressRole);
  endpoint->setData(info.TCPPort, PortRole);
  endpoint->setData(mask, MaskRole);
  endpoint->setData(gateway, GatewayRole);
  endpoint->setData(mac, MacRole);
  endpoint->setData(serial, CloudIdRole);
  row << endpoint;
  if (m_logic && m_logic->getVendorCap() > 1) {
    auto* vendorCell = new QStandardItem(vendorName(vendor));
    vendorCell->setTextAlignment(Qt::AlignCenter);
    vendorCell->setEditable(false);
    vendorCell->setData(vendor, VendorRole);
    row << vendorCell;
  }
  auto* group = new QStandardItem(tr("Default Group"));
  group->setTextAlignment(Qt::AlignCenter);
  group->setData(0, GroupIdRole);
  row << group;
  m_models[SearchDeviceList]->appendRow(row);
}

// ---- View projects --------------------------------------------------------------

void CModelManager::onViewProjectAdded(int id, QString name) {
  auto* item = new QStandardItem(TreeIcons::icon(TreeIcon::View), name);
  item->setToolTip(name);
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  item->setEditable(false);
  item->setData(id, ProjectIdRole);
  m_models[ViewProjectList]->appendRow(item);
}

// ---- Record-plan devices --------------------------------------------------------------------

namespace {

QString streamText(const Kelm_RecordPlanDevice& plan) {
  return plan.StreamType != 0 ? CModelManager::tr("Sub") : CModelManager::tr("Main");
}

QStandardItem* newPlanChannel(const Kelm_RecordPlanDevice& plan) {
  // Counted from 1, as the live windows and the map name the channel.
  const QString label =
      QStringLiteral("CH%1-%2").arg(plan.RecordChannel + 1, 2, 10, QLatin1Char('0')).arg(streamText(plan));
  auto* item = new QStandardItem(TreeIcons::icon(TreeIcon::ChannelDisconnected), label);
  item->setData(int(ChannelItem), ItemKindRole);
  item->setData(0, SingleChannelRole);
  item->setData(1, SourceOnlineRole);
  item->setData(plan.RecordChannel, IdRole);
  item->setData(plan.DeviceID, DeviceRole);
  item->setData(int(RecordPlanDeviceList), TreeTypeRole);
  item->setCheckable(true);
  item->setEditable(false);
  item->setToolTip(label);
  return item;
}

}  // namespace

void CModelManager::onAddDevToRecordPlan(Kelm_RecordPlanDevice plan) {
  Kelm_DeviceInfo device;
  if (!readDevice(plan.DeviceID, &device)) return;
  const bool camera = device.DeviceType == kCameraDeviceType;
  if (QStandardItem* row = findDeviceItem(RecordPlanDeviceList, plan.DeviceID, -1)) {
    row->appendRow(newPlanChannel(plan));
    return;
  }
  // The device by the name the trees give it; its address in the tool tip.
  const QString address = text(plan.Address).isEmpty() ? text(plan.CloudID) : text(plan.Address);
  const QString name = text(device.Name);
  QString label = name.isEmpty() ? address : name;
  if (camera) label += QLatin1Char('-') + streamText(plan);
  QStandardItem* planDevice = index(RecordPlanTree)->device(plan.DeviceID);
  const bool connected = planDevice && planDevice->data(DeviceRole).toInt() == 1;
  auto* item = new QStandardItem(
      TreeIcons::icon(connected ? TreeIcons::connected(camera) : TreeIcons::disconnected(camera)), label);
  item->setData(label, NameRole);
  item->setToolTip(address);
  item->setData(int(DeviceItem), ItemKindRole);
  item->setData(camera ? 1 : 0, SingleChannelRole);
  item->setData(plan.DeviceID, IdRole);
  item->setData(plan.DeviceID, DeviceRole);
  item->setData(int(RecordPlanDeviceList), TreeTypeRole);
  item->setCheckable(true);
  if (!camera) item->appendRow(newPlanChannel(plan));
  m_models[RecordPlanDeviceList]->appendRow(item);
}

void CModelManager::onRemoveRecordPlanDevice(Kelm_RecordPlanDevice plan) {
  Kelm_DeviceInfo device;
  if (!readDevice(plan.DeviceID, &device)) return;
  QStandardItem* row = findDeviceItem(RecordPlanDeviceList, plan.DeviceID, -1);
  if (!row) return;
  if (device.DeviceType == kCameraDeviceType) {
    m_models[RecordPlanDeviceList]->removeRow(row->row());
    return;
  }
  for (int r = row->rowCount() - 1; r >= 0; --r) {
    QStandardItem* channel = row->child(r);
    if (channel && channel->data(IdRole).toInt() == plan.RecordChannel) row->removeRow(r);
  }
}

void CModelManager::onClearReocrdPlanListModel() {
  QStandardItemModel* model = m_models[RecordPlanDeviceList];
  model->removeRows(0, model->rowCount());
}

void CModelManager::setRecordPlanRowState(const Kelm_DeviceInfo& device, bool connected, int status) {
  QStandardItem* row = findDeviceItem(RecordPlanDeviceList, device.ID, -1);
  if (!row) return;
  const bool camera = device.DeviceType == kCameraDeviceType;
  row->setData(connected ? 1 : 0, DeviceRole);
  row->setData(camera ? 1 : 0, SingleChannelRole);
  if (connected)
    TreeIcons::set(row, TreeIcons::connected(camera));
  else
    TreeIcons::set(
        row, status == kLoggedOutStatus ? TreeIcons::loggedOut(camera) : TreeIcons::disconnected(camera));
}
