#include "store/DeviceRegistry.h"

#include <chrono>

#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/IDeviceRemoval.h"
#include "core/IEngineModuleFactory.h"
#include "core/IFacadeSink.h"
#include "core/util/Pinger.h"
#include "store/CAlarmManager.h"
#include "store/CAlarmSettingCache.h"
#include "store/CDeviceInfoManager.h"
#include "store/CRecordPlanManager.h"
#include "store/DeviceStateTable.h"
#include "store/LanDeviceCache.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"

namespace {
// The engine event that tells the program a device was edited.
constexpr int kDeviceEventCategory = 1;
constexpr int kDeviceEdited = 1;

CDeviceInfoManager* store() { return CDeviceInfoManager::Instance(); }

// The logout path of a device being removed: the monitor facade, when the
// engine has one that can log devices out.
IDeviceRemoval* monitorRemoval() {
  IEngineModuleFactory* factory = engineModuleFactory();
  return factory ? dynamic_cast<IDeviceRemoval*>(factory->facade(FacadeKind::Monitor)) : nullptr;
}

CLogicMdl* router() {
  CClientCore* core = CClientCore::current();
  return core ? core->existingLogicMdl() : nullptr;
}

// Queues the device's login: at once when its address answered, else later.
void queueLoginByReachability(int deviceId, bool reachable) {
  if (CLogicMdl* r = router()) {
    if (reachable)
      r->addLoginDevice(deviceId);
    else
      r->addDelayedLoginDevice(deviceId);
  }
}
}  // namespace

DeviceRegistry::DeviceRegistry(DeviceStateTable& states, LanDeviceCache& lan)
    : m_states(states), m_lan(lan) {}

// ---- Groups -------------------------------------------------------------------

int DeviceRegistry::addGroup(Kelm_DeviceGroupInfo& group) {
  std::lock_guard rules(m_rulesMutex);
  if (store()->findGroupByName(fieldOf(group.Name).constData(), nullptr)) {
    group.ID = -1;
    return kGroupNameExists;
  }
  return store()->insertGroup(&group) ? group.ID : 0;
}

int DeviceRegistry::addGroupIfMissing(Kelm_DeviceGroupInfo& group) {
  std::lock_guard rules(m_rulesMutex);
  if (store()->findGroupById(group.ID, nullptr)) return 0;
  return store()->insertGroup(&group) ? 1 : 0;
}

int DeviceRegistry::editGroup(int groupId, const char* name) {
  Kelm_DeviceGroupInfo g;
  if (!store()->findGroupById(groupId, &g)) return 0;
  setField(g.Name, QByteArray(name));
  return store()->updateGroup(groupId, &g) ? 1 : 0;
}

bool DeviceRegistry::removeGroup(int groupId) { return store()->removeGroup(groupId); }

bool DeviceRegistry::groupInfo(int groupId, Kelm_DeviceGroupInfo* out) const {
  return store()->findGroupById(groupId, out);
}

bool DeviceRegistry::groupByName(const char* name, Kelm_DeviceGroupInfo* out) const {
  return store()->findGroupByName(name, out);
}

std::vector<Kelm_DeviceGroupInfo> DeviceRegistry::groups() const { return store()->groups(); }

// ---- Lookups ------------------------------------------------------------------

bool DeviceRegistry::deviceInfo(int deviceId, Kelm_DeviceInfo* out) const {
  return store()->findDeviceById(deviceId, out);
}

bool DeviceRegistry::oemStatus(int deviceId, OemDeviceStatusInfo* out) const {
  return store()->oemStatus(deviceId, out);
}

bool DeviceRegistry::setOemStatus(int deviceId, const OemDeviceStatusInfo& status) {
  return store()->setOemStatus(deviceId, status);
}

// Texts from callers compare byte for byte, whatever their encoding.
bool DeviceRegistry::deviceByAddress(const char* address, Kelm_DeviceInfo* out) const {
  if (!address) return false;
  const QByteArray a(address);
  return store()->findDevice([&](const Kelm_DeviceInfo& d) { return fieldOf(d.Address) == a; }, out);
}

bool DeviceRegistry::deviceByCloudMacKey(const char* key, Kelm_DeviceInfo* out) const {
  return key && store()->findDeviceByCloudMacKey(QString::fromUtf8(key), out);
}

bool DeviceRegistry::deviceByCloudID(const char* cloudId, Kelm_DeviceInfo* out) const {
  if (!cloudId) return false;
  const QByteArray c(cloudId);
  return store()->findDevice([&](const Kelm_DeviceInfo& d) { return fieldOf(d.CloudID) == c; }, out);
}

bool DeviceRegistry::firstDevice(Kelm_DeviceInfo* out) { return store()->firstDevice(out); }
bool DeviceRegistry::nextDevice(Kelm_DeviceInfo* out) { return store()->nextDevice(out); }
bool DeviceRegistry::deviceAt(int index, Kelm_DeviceInfo* out) const { return store()->deviceAt(index, out); }
int DeviceRegistry::deviceCount() const { return store()->deviceCount(); }
std::vector<Kelm_DeviceInfo> DeviceRegistry::devices() const { return store()->devices(); }

bool DeviceRegistry::addressPortTaken(const QByteArray& address, int port, int exceptId) const {
  // Every device counts, not only the first with that address: two devices
  // may share an address on different ports.
  return store()->findDevice(
      [&](const Kelm_DeviceInfo& d) {
        return d.ID != exceptId && d.Port == port && fieldOf(d.Address) == address;
      },
      nullptr);
}

// ---- Rules --------------------------------------------------------------------

int DeviceRegistry::addDevice(Kelm_DeviceInfo& record, bool checks) {
  const QByteArray address = fieldOf(record.Address);
  {
    std::lock_guard rules(m_rulesMutex);
    if (checks && store()->findDeviceByName(fieldText(record.Name, sizeof(record.Name)), nullptr)) {
      storeErrorLog(QStringLiteral("Add device failed: Kelm_CLIENT_ERROR_DEVICE_NAMEHASEXIST"));
      record.ID = -1;
      return kNameExists;
    }
    if (checks && !address.isEmpty() && addressPortTaken(address, record.Port, 0)) {
      storeErrorLog(QStringLiteral("Add device failed: Kelm_CLIENT_ERROR_DEVICE_IPHASEXIST"));
      record.ID = -1;
      return kAddressExists;
    }
    if (!store()->findGroupById(record.GroupID, nullptr)) {
      storeErrorLog(QStringLiteral("Add device failed: Kelm_CLIENT_ERROR_GROUP_NOTEXIST"));
      return kGroupMissing;
    }
    if (!store()->insertDevice(&record)) return 0;
  }
  // No window is claimed for the new device: what opens its video (the
  // program's automatic open) makes the window records it opens.
  queueLogin(record.ID, address);
  return record.ID;
}

void DeviceRegistry::queueLogin(int deviceId, const QByteArray& address) {
  const bool reachable = pingHost(address.constData(), kAddPingTimeoutMs);
  storeErrorLog(QStringLiteral("Add device succeed, ping result = %1").arg(reachable ? "true" : "false"));
  queueLoginByReachability(deviceId, reachable);
}

int DeviceRegistry::editDevice(int deviceId, const Kelm_DeviceInfo& record, DeviceFields fields,
                               AddressRule rule) {
  fields &= DeviceField::kStored;
  Kelm_DeviceInfo before;
  {
    std::lock_guard rules(m_rulesMutex);
    if (rule == AddressRule::Check && (fields & (DeviceField::kAddress | DeviceField::kPort)) &&
        addressPortTaken(fieldOf(record.Address), record.Port, deviceId)) {
      return kAddressExists;
    }
    const QByteArray newName = fieldOf(record.Name);
    if ((fields & DeviceField::kName) &&
        store()->findDevice(
            [&](const Kelm_DeviceInfo& d) { return d.ID != deviceId && fieldOf(d.Name) == newName; },
            nullptr)) {
      return kEditNameUsed;
    }
    if (!store()->findDeviceById(deviceId, &before)) return kEditNoDevice;
    if (!store()->updateDevice(deviceId, record, fields)) return kEditFailed;
  }
  if (changedDeviceFields(before, record) & fields & DeviceField::kConnection) {
    if (CLogicMdl* r = router()) r->reconnectDevice(deviceId);
  }
  CClientCore::postAppEvent(kDeviceEventCategory, kDeviceEdited, deviceId, 0, 1, 0, 0, 0);
  return 0;
}

bool DeviceRegistry::setDeviceFields(int deviceId, const Kelm_DeviceInfo& values, DeviceFields fields) {
  return store()->updateDevice(deviceId, values, fields);
}

int DeviceRegistry::saveDevice(int deviceId) { return store()->saveDevice(deviceId) ? 1 : 0; }

// ---- Removal ------------------------------------------------------------------

void DeviceRegistry::setRemovalHandler(std::function<bool(int)> handler) {
  std::lock_guard lock(m_handlerMutex);
  m_removalHandler = std::move(handler);
}

void DeviceRegistry::notifyRemovalResult(int deviceId, int result) {
  {
    std::lock_guard lock(m_answerMutex);
    if (m_awaitedDevice == 0 || deviceId != m_awaitedDevice || m_answer) return;
    m_answer = result;
  }
  m_answered.notify_all();
}

std::function<bool(int)> DeviceRegistry::removalHandler() const {
  {
    std::lock_guard lock(m_handlerMutex);
    if (m_removalHandler) return m_removalHandler;
  }
  if (IDeviceRemoval* removal = monitorRemoval())
    return [removal](int id) { return removal->onDeviceRemoved(id); };
  return {};
}

bool DeviceRegistry::markLoggedIn(int deviceId) {
  std::lock_guard presence(m_presenceMutex);
  if (!store()->findDeviceById(deviceId, nullptr)) return false;
  m_states.setLoginState(deviceId, DeviceStateTable::kLoggedIn);
  return true;
}

// Removes a device with no session at once; hands a logged-in one to the
// logout path and waits for its answer. Returns 0 or the login module's
// result, or kRemovalFailed when no answer came in time (the device then
// stays).
int DeviceRegistry::logoutAndRemove(int deviceId, int waitMs) {
  std::function<bool(int)> handler;
  {
    // A login ending now waits for this decision (markLoggedIn).
    std::lock_guard presence(m_presenceMutex);
    Kelm_DeviceInfo d;
    if (!store()->findDeviceById(deviceId, &d) || d.LoginHandle == 0)
      return removeDeviceData(deviceId) ? 0 : kRemovalFailed;
    handler = removalHandler();
    if (!handler) return removeDeviceData(deviceId) ? 0 : kRemovalFailed;
    if (m_states.loginState(deviceId) != DeviceStateTable::kLoggedIn) {
      // No session to log out (a relogin runs, or the connection is lost):
      // the answer would wait behind that login and run out. Its videos and
      // talk are closed all the same; the login that runs finds the record
      // gone and ends the session it gets.
      handler(deviceId);
      return removeDeviceData(deviceId) ? 0 : kRemovalFailed;
    }
  }
  std::lock_guard lock(m_removalMutex);
  {
    std::lock_guard answer(m_answerMutex);
    m_awaitedDevice = deviceId;
    m_answer.reset();
  }
  std::optional<int> answer;
  if (handler(deviceId)) {
    std::unique_lock wait(m_answerMutex);
    m_answered.wait_for(wait, std::chrono::milliseconds(waitMs), [&] { return m_answer.has_value(); });
    answer = m_answer;
  }
  {
    std::lock_guard done(m_answerMutex);
    m_awaitedDevice = 0;
    m_answer.reset();
  }
  if (!answer) {
    storeErrorLog(QStringLiteral("remove device %1: no logout answer, device kept").arg(deviceId));
    return kRemovalFailed;
  }
  if (*answer < 0) return *answer;
  std::lock_guard presence(m_presenceMutex);
  return removeDeviceData(deviceId) ? *answer : kRemovalFailed;
}

int DeviceRegistry::removeDevice(int deviceId) { return logoutAndRemove(deviceId, m_removalWaitMs.load()); }

bool DeviceRegistry::removeDeviceByCloudMacKey(const char* key) {
  Kelm_DeviceInfo d;
  if (!deviceByCloudMacKey(key, &d)) return false;
  return logoutAndRemove(d.ID, m_removalWaitMs.load()) >= 0;
}

bool DeviceRegistry::removeAllDevices() {
  bool all = true;
  for (const Kelm_DeviceInfo& d : store()->devices()) all = removeDevice(d.ID) >= 0 && all;
  return all;
}

bool DeviceRegistry::removeDeviceData(int deviceId) {
  if (!store()->removeDevice(deviceId)) return false;
  m_states.removeDevice(deviceId);
  CAlarmSettingCache::Instance()->removeDevice(deviceId);
  // The device's plan channels and week plans go with it.
  if (auto plans = CRecordPlanManager::lease()) plans->removePlanChannelsOf(deviceId);
  if (auto alarms = CAlarmManager::lease()) alarms->deleteDeviceAlarms(deviceId);
  return true;
}

// ---- LAN search ---------------------------------------------------------------

void DeviceRegistry::updateLanDevice(const QString& key, const Kelm_LanDeviceInfo& record) {
  std::lock_guard lock(m_lan.mutex());
  m_lan.storeLanDevice(key, record);
  Kelm_DeviceInfo d;
  if (!deviceByCloudMacKey(key.toUtf8().constData(), &d) || d.Vendor != record.Vendor) return;
  const Kelm_DeviceInfo before = d;
  const QByteArray lanAddress = fieldOf(record.IPAddress);
  if (fieldOf(d.Name) == fieldOf(d.Address)) setField(d.Name, lanAddress);
  setField(d.Address, lanAddress);
  d.Port = record.TCPPort;
  // The device answered from there: an old entry of another device with that
  // address does not hold it back.
  editDevice(d.ID, d, changedDeviceFields(before, d), AddressRule::Skip);
  if (m_states.loginState(d.ID) != DeviceStateTable::kLoggedIn)
    queueLoginByReachability(d.ID, pingHost(lanAddress.constData(), kAddPingTimeoutMs));
}
