#include "CModelManager.h"

#include <QStandardItemModel>
#include <QTimer>
#include <cstring>
#include <functional>

#include "AlarmListModel.h"
#include "CGlobalLogic.h"
#include "DeviceTreeLog.h"
#include "FacadeTypes.h"
#include "FlagTableModel.h"
#include "KelmChannelCounts.h"
#include "ModelItemIndex.h"
#include "ReadScratch.h"
#include "core/services/CNorvThread.h"
#include "core/services/HeapTrim.h"
#include "core/services/IntervalGate.h"
#include "core/settings/CMainIni.h"

namespace {

CModelManager* g_manager = nullptr;
// Counters 0 (search results), 1 (added devices), 2 (online devices).
std::array<int, 3> g_deviceCounters{};

// How long stopStatusThread waits for the loop.
constexpr unsigned long kStopWaitMs = 10;

int statusLoop(void* user) {
  if (user) static_cast<CModelManager*>(user)->judgeDeviceStatus();
  return 0;
}

}  // namespace

CModelManager* CModelManager::Instance() {
  if (!g_manager) g_manager = new CModelManager();
  return g_manager;
}

CModelManager* CModelManager::current() { return g_manager; }

void CModelManager::UnInstance() {
  CModelManager* manager = g_manager;
  g_manager = nullptr;
  delete manager;
}

CModelManager::CModelManager(QObject* parent) : QObject(parent), m_statusThread(new CNorvThread()) {
  FacadeTypes::registerAll();
  m_logic = CGlobalLogic::Instance();
  m_facade = m_logic.data();
  createModels();
  m_sweepTimer = new QTimer(this);
  m_sweepTimer->setSingleShot(true);
  connect(m_sweepTimer, &QTimer::timeout, this, &CModelManager::dropExpiredRequests);
  m_statusThread->setThreadFunc(&statusLoop, this);
  connectFacade();
}

CModelManager::~CModelManager() {
  waitStatusThread();
  delete m_statusThread;
  // The engine may still answer into the buffers of requests not yet
  // answered: they stay for the engine's wait, as scratch buffers do.
  for (auto& pending : m_pending)
    for (auto& [device, queue] : pending)
      for (auto& request : queue) readscratch::keep(std::move(request->buffer), request->sent);
  if (m_logic) m_logic->setChannelStatus(nullptr);
  if (g_manager == this) g_manager = nullptr;
}

void CModelManager::connectFacade() {
  for (int type : {CheckDeviceTree, RecordPlanTree, RecordPlanDeviceList})
    connect(m_models[size_t(type)], &QStandardItemModel::dataChanged, this,
            &CModelManager::onTreeDataChanged);
  connect(this, &CModelManager::deviceStatusDue, this, &CModelManager::onDeviceStatusDue,
          Qt::QueuedConnection);
  CGlobalLogic* logic = m_logic.data();
  logic->setChannelStatus(this);
  connect(logic, &CGlobalLogic::updateChannelNames, this, &CModelManager::onUpdateChannelName);
  connect(logic, &CGlobalLogic::updateDecoderStatus, this, &CModelManager::onUpdateDecoderStatus);
  connect(logic, &CGlobalLogic::updateFishEyeEnable, this, &CModelManager::onUpdateFishEyeEnable);
  connect(logic, &CGlobalLogic::updateOemDeviceStatusInfo, this, &CModelManager::onUpdateOemDeviceStatusInfo);
  connect(logic, &CGlobalLogic::outputModeConfigChanged, this, &CModelManager::onOutputModeConfigChanged);
  connect(logic, &CGlobalLogic::groupAdded, this, &CModelManager::onGroupAdded);
  connect(logic, &CGlobalLogic::deviceAdded, this, &CModelManager::onDeviceAdded);
  connect(logic, &CGlobalLogic::deviceRemoved, this, &CModelManager::onDeviceRemoved);
  connect(logic, &CGlobalLogic::groupRemoved, this, &CModelManager::onGroupRemoved);
  connect(logic, &CGlobalLogic::deviceConnected, this, &CModelManager::onDeviceConnected);
  connect(logic, &CGlobalLogic::deviceDisconected, this, &CModelManager::onDeviceDisconnected);
  connect(logic, &CGlobalLogic::realPlayStarted, this, &CModelManager::onRealPlayStarted);
  connect(logic, &CGlobalLogic::realPlayStoped, this, &CModelManager::onRealPlayStoped);
  connect(logic, &CGlobalLogic::viewProjectAdded, this, &CModelManager::onViewProjectAdded);
  connect(logic, &CGlobalLogic::searchedOneDevice, this, &CModelManager::onDeviceSearched);
  connect(logic, &CGlobalLogic::updateDeviceStatus, this, &CModelManager::onDeviceStatusChanged);
  connect(logic, &CGlobalLogic::updateDeviceInfo, this, &CModelManager::onUpdateDeviceInfo);
  connect(logic, &CGlobalLogic::ClearReocrdPlanListModel, this, &CModelManager::onClearReocrdPlanListModel);
  connect(logic, &CGlobalLogic::RecordPlanDevAdded, this, &CModelManager::onAddDevToRecordPlan);
  connect(logic, &CGlobalLogic::alarmInfo, this, &CModelManager::onAlarmInfo);
  connect(this, &CModelManager::getChannelName, logic, &CGlobalLogic::onGetChannelName);
  connect(this, &CModelManager::getDecoderStatus, logic, &CGlobalLogic::onGetDecoderStatus);
}

void CModelManager::createModels() {
  for (int type = 0; type < kModelCount; ++type) {
    // The alarm list changes with every alarm of a storm, and a flags table
    // is read again, all rows of it, after each change: it answers from its
    // rows' items instead.
    QStandardItemModel* model = type == AlarmInfoList
                                    ? static_cast<QStandardItemModel*>(new AlarmListModel(this))
                                    : new FlagTableModel(this);
    model->setObjectName(QStringLiteral("DeviceModel%1").arg(type));
    m_models[size_t(type)] = model;
    if (type < kTreeCount)
      m_indexes[size_t(type)] = new ModelItemIndex(model, ModelItemIndex::Shape::Tree);
    else if (type == AddedDeviceList || type == UpgradeDeviceList)
      m_indexes[size_t(type)] = new ModelItemIndex(model, ModelItemIndex::Shape::List);
  }
  const QString empty;
  QStringList search = {empty, tr("Name"), CMainIni::cloudName(), tr("IP/Port")};
  if (m_logic->getVendorCap() > 1) search << tr("Vendor");
  search << tr("Group");
  m_models[SearchDeviceList]->setHorizontalHeaderLabels(search);
  m_models[AddedDeviceList]->setHorizontalHeaderLabels(
      {empty, tr("Name"), CMainIni::cloudName(), tr("IP/Port"), tr("Version"), tr("Group"), tr("Connect"),
       tr("Pswd Status"), tr("Record Status"), tr("Connections"), tr("Operation")});
  m_models[AlarmInfoList]->setHorizontalHeaderLabels(
      {tr("No."), tr("Processing Status"), tr("Alarm Type"), tr("Time"), tr("Device"), tr("Channel")});
  m_models[PlanList]->setHorizontalHeaderLabels({tr("Plan Name"), tr("Plan Description"), tr("Operation")});
  m_models[UpgradeDeviceList]->setHorizontalHeaderLabels({empty, tr("Device Name"), tr("Device Status"),
                                                          tr("Device Type"), tr("Group"),
                                                          tr("Upgrade Progress"), tr("Result")});
}

QStandardItemModel* CModelManager::model(int type) const {
  return type >= 0 && type < kModelCount ? m_models[size_t(type)] : nullptr;
}

ModelItemIndex* CModelManager::index(int type) const {
  return type >= 0 && type < kModelCount ? m_indexes[size_t(type)] : nullptr;
}

bool CModelManager::readDevice(int deviceId, Kelm_DeviceInfo* record) const {
  std::memset(record, 0, sizeof *record);
  return m_logic && m_logic->getDeviceInfo(deviceId, record) >= 0;
}

// ---- Lookups -----------------------------------------------------------------

QStandardItem* CModelManager::findGroupItem(int type, int groupId) const {
  if (type < 0 || type >= kTreeCount) return nullptr;
  return index(type)->group(groupId);
}

QStandardItem* CModelManager::deviceItemIn(int type, int deviceId, int groupId) const {
  QStandardItem* item = index(type)->device(deviceId);
  if (!item) return nullptr;
  QStandardItem* parent = item->parent();
  if (!parent || parent->data(ItemKindRole).toInt() != GroupItem) return nullptr;
  if (groupId >= 0) return parent == findGroupItem(type, groupId) ? item : nullptr;
  // Only devices of top-level groups are found without a group.
  return parent->parent() == nullptr ? item : nullptr;
}

QStandardItem* CModelManager::findDeviceItem(int type, int deviceId, int groupId) const {
  if (type >= 0 && type < kTreeCount) return deviceItemIn(type, deviceId, groupId);
  if (type == AddedDeviceList || type == UpgradeDeviceList) return index(type)->device(deviceId);
  if (type == RecordPlanDeviceList) {
    QStandardItemModel* plans = m_models[RecordPlanDeviceList];
    for (int row = 0; row < plans->rowCount(); ++row) {
      QStandardItem* item = plans->item(row);
      if (item && item->data(ItemKindRole).toInt() == DeviceItem && item->data(IdRole).toInt() == deviceId)
        return item;
    }
  }
  return nullptr;
}

QStandardItem* CModelManager::findChannelItem(int type, int deviceId, int channel, int itemKind) const {
  Kelm_DeviceInfo record;
  if (!readDevice(deviceId, &record)) return nullptr;
  QStandardItem* device = findDeviceItem(type, deviceId, record.GroupID);
  if (!device) return nullptr;
  if (device->rowCount() == 0 && device->data(SingleChannelRole).toInt() == 1) return device;
  auto matches = [&](const QStandardItem* child) {
    return child && child->data(ItemKindRole).toInt() == itemKind && child->data(IdRole).toInt() == channel;
  };
  // In the trees a channel sits at the row of its number; the record-plan
  // list holds one row per planned channel and stream, in any order.
  if (type == RecordPlanDeviceList) {
    for (int row = 0; row < device->rowCount(); ++row)
      if (matches(device->child(row))) return device->child(row);
    return nullptr;
  }
  QStandardItem* atRow = channel >= 0 && channel < device->rowCount() ? device->child(channel) : nullptr;
  return matches(atRow) ? atRow : nullptr;
}

QString CModelManager::channelName(int deviceId, int channel, int type) const {
  // The channel may be any number a device sent: counted on in 64 bits, the
  // highest one does not overflow.
  const QString fallback = QStringLiteral("%1%2").arg(tr("Channel")).arg(qint64(channel) + 1);
  Kelm_DeviceInfo record;
  if (!readDevice(deviceId, &record) || record.DeviceType == kCameraDeviceType) return fallback;
  QStandardItem* device = findDeviceItem(type, deviceId, record.GroupID);
  if (!device || channel < 0 || channel >= Kelm_ChannelTotal(record)) return fallback;
  QStandardItem* child = device->child(channel);
  return child ? child->text() : fallback;
}

bool CModelManager::isChannelOnline(int device, int channel) const {
  Kelm_DeviceInfo record;
  if (!readDevice(device, &record)) return false;
  if (record.DeviceType == kCameraDeviceType) return true;
  QStandardItem* item = findDeviceItem(CheckDeviceTree, device, record.GroupID);
  if (!item || item->data(DeviceRole).toInt() <= 0) return false;
  if (channel >= 0 && channel < Kelm_BoundedChannels(record.AnalogChan)) return true;
  if (channel < 0 || channel >= Kelm_ChannelTotal(record)) return false;
  QStandardItem* child = item->child(channel);
  return child && child->data(SourceOnlineRole).toInt() == 1;
}

// ---- Check-state propagation ----------------------------------------------------

void CModelManager::onTreeDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                      const QList<int>& roles) {
  // An answer about a device rewrites its row (picture, online state): taken
  // as a check, it passed the device's box down over the channels the
  // operator had checked or left out one by one.
  if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)) return;
  const auto* model = qobject_cast<const QStandardItemModel*>(topLeft.model());
  if (!model) return;
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
    onTreeItemChanged(model->itemFromIndex(topLeft.siblingAtRow(row)));
}

void CModelManager::onTreeItemChanged(QStandardItem* item) {
  if (!item || !item->isCheckable()) return;
  if (item->data(ItemKindRole).toInt() == ChannelItem) {
    onTreeCheckChildChanged(item);
    return;
  }
  const Qt::CheckState state = item->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
  // Deepest first, then the item itself.
  std::function<void(QStandardItem*)> pushDown = [&](QStandardItem* node) {
    for (int row = 0; row < node->rowCount(); ++row) {
      QStandardItem* child = node->child(row);
      if (!child) continue;
      pushDown(child);
      if (child->isCheckable() && child->checkState() != state) child->setCheckState(state);
    }
  };
  pushDown(item);
  if (item->checkState() != state) item->setCheckState(state);
}

void CModelManager::onTreeCheckChildChanged(QStandardItem* item) {
  if (!item) return;
  QStandardItem* parent = item->parent();
  if (!parent) return;
  bool anyChecked = false;
  bool anyUnchecked = false;
  bool anyPartial = false;
  for (int row = 0; row < parent->rowCount(); ++row) {
    QStandardItem* child = parent->child(row);
    if (!child) continue;
    switch (child->checkState()) {
      case Qt::Checked: anyChecked = true; break;
      case Qt::Unchecked: anyUnchecked = true; break;
      case Qt::PartiallyChecked: anyPartial = true; break;
    }
  }
  if (anyPartial || (anyChecked && anyUnchecked)) {
    if (parent->isCheckable() && parent->isUserTristate() && parent->checkState() != Qt::PartiallyChecked)
      parent->setCheckState(Qt::PartiallyChecked);
    return;
  }
  const Qt::CheckState state = anyChecked ? Qt::Checked : Qt::Unchecked;
  if (parent->isCheckable() && parent->checkState() != state) parent->setCheckState(state);
}

// ---- Counters -------------------------------------------------------------------

int CModelManager::updateDeviceCount(int counterKind, int delta) {
  if (counterKind >= 0 && counterKind < int(g_deviceCounters.size())) {
    int& counter = g_deviceCounters[size_t(counterKind)];
    counter = delta == 0 ? 0 : counter + delta;
  }
  emit updateAllDevicesNum();
  return 0;
}

int CModelManager::deviceCount(int counterKind) {
  return counterKind >= 0 && counterKind < int(g_deviceCounters.size())
             ? g_deviceCounters[size_t(counterKind)]
             : 0;
}

// ---- Requests ---------------------------------------------------------------------

CModelManager::PendingRequest* CModelManager::outstanding(RequestKind kind, int deviceId) {
  auto& pending = m_pending[size_t(kind)];
  auto it = pending.find(deviceId);
  if (it == pending.end()) return nullptr;
  for (auto& request : it->second)
    if (!request->retired) return request.get();
  return nullptr;
}

CModelManager::PendingRequest* CModelManager::startRequest(RequestKind kind, int deviceId, int bytes) {
  dropExpiredRequests();
  if (outstanding(kind, deviceId)) return nullptr;
  auto request = std::make_unique<PendingRequest>();
  request->buffer.assign(size_t(bytes), 0);
  request->sent = std::chrono::steady_clock::now();
  PendingRequest* raw = request.get();
  m_pending[size_t(kind)][deviceId].push_back(std::move(request));
  if (!m_sweepTimer->isActive()) m_sweepTimer->start(int(m_requestWait.count()));
  return raw;
}

std::unique_ptr<CModelManager::PendingRequest> CModelManager::takeRequest(RequestKind kind, int deviceId) {
  auto& pending = m_pending[size_t(kind)];
  auto it = pending.find(deviceId);
  if (it == pending.end() || it->second.empty()) return nullptr;
  std::unique_ptr<PendingRequest> request = std::move(it->second.front());
  it->second.pop_front();
  if (it->second.empty()) pending.erase(it);
  // The answer taken may be another request's: a request retired by a drop
  // can be answered after the newer one of the device's return. Its buffer
  // stays for the engine's wait, as scratch buffers do.
  readscratch::keep(std::move(request->buffer), request->sent);
  return request;
}

void CModelManager::retireRequests(int deviceId) {
  for (auto& pending : m_pending) {
    auto it = pending.find(deviceId);
    if (it == pending.end()) continue;
    for (auto& request : it->second) request->retired = true;
  }
}

void CModelManager::dropExpiredRequests() {
  // After the engine's wait no answer is written into these buffers any more.
  const auto now = std::chrono::steady_clock::now();
  bool left = false;
  for (auto& pending : m_pending) {
    for (auto it = pending.begin(); it != pending.end();) {
      auto& queue = it->second;
      while (!queue.empty() && now - queue.front()->sent >= m_requestWait) queue.pop_front();
      left = left || !queue.empty();
      if (queue.empty())
        it = pending.erase(it);
      else
        ++it;
    }
  }
  if (left && m_sweepTimer && !m_sweepTimer->isActive()) m_sweepTimer->start(int(m_requestWait.count()));
}

int CModelManager::pendingRequestCount() const {
  int count = 0;
  for (const auto& pending : m_pending)
    for (const auto& [device, queue] : pending) count += int(queue.size());
  return count;
}

int CModelManager::requestDecoderStatus(int deviceId, int firstWord) {
  PendingRequest* request = startRequest(kDecoderRequest, deviceId, kDecoderStatusBytes);
  if (!request) {
    // The outstanding request's answer opens the video too.
    PendingRequest* waiting = outstanding(kDecoderRequest, deviceId);
    if (firstWord == 1 && waiting) waiting->autoRealPlay = true;
    return 0;
  }
  const int32_t word = firstWord;
  std::memcpy(request->buffer.data(), &word, sizeof word);
  request->autoRealPlay = firstWord == 1;
  emit getDecoderStatus(deviceId, request->buffer.data());
  return 1;
}

int CModelManager::requestChannelNames(int deviceId) {
  PendingRequest* request = startRequest(kNamesRequest, deviceId, kChannelNameBytes);
  if (!request) return 0;
  emit getChannelName(deviceId, request->buffer.data());
  return 1;
}

void CModelManager::onDeviceStatusDue(int deviceId, bool decoderStatus, bool channelNames) {
  if (decoderStatus) requestDecoderStatus(deviceId, 0);
  if (channelNames) requestChannelNames(deviceId);
}

void CModelManager::onVideoChannelRecordStatusChannged(int, int, int) {}
