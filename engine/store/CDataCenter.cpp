#include "store/CDataCenter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLoggingCategory>
#include <cstring>

#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/CWriteLogThread.h"
#include "core/EngineState.h"
#include "core/KelmPaths.h"
#include "core/PlayWindowInfo.h"
#include "core/util/PathSanitizer.h"
#include "core/util/Pinger.h"
#include "core/util/SecuritySettings.h"
#include "store/CDeviceInfoManager.h"
#include "store/CUserInfoManager.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"

namespace {
QMutex g_instanceMutex;
std::atomic<CDataCenter*> g_instance{nullptr};

constexpr int kAccountLocal = 0;
constexpr int kAccountCloud = 1;
constexpr int kAddedUserType = 1;
// A new device is offered to the first idle preview window on this stream.
constexpr int kAutoPreviewStream = 1;

CDeviceInfoManager* devices() { return CDeviceInfoManager::Instance(); }
CUserInfoManager* users() { return CUserInfoManager::Instance(); }

CLogicMdl* router() {
  CClientCore* core = CClientCore::current();
  return core ? core->existingLogicMdl() : nullptr;
}

}  // namespace

CDataCenter* CDataCenter::Instance() {
  CDataCenter* dc = g_instance.load(std::memory_order_acquire);
  if (dc) return dc;
  QMutexLocker lock(&g_instanceMutex);
  dc = g_instance.load(std::memory_order_relaxed);
  if (!dc) {
    dc = new CDataCenter();
    g_instance.store(dc, std::memory_order_release);
  }
  return dc;
}

void CDataCenter::UnInstance() {
  QMutexLocker lock(&g_instanceMutex);
  delete g_instance.exchange(nullptr);
}

CDataCenter* CDataCenter::current() { return g_instance.load(std::memory_order_acquire); }

CDataCenter::CDataCenter() {
  std::memset(&m_loggedInUser, 0, sizeof(m_loggedInUser));
  CWriteLogThread::Instance();
  SecuritySettings::reload();
  users()->LoadUsers();
  loadSettings();
}

CDataCenter::~CDataCenter() {
  savePaths();
  m_ptz.clear();
  stopLoadThread();
  CWriteLogThread::UnInstance();
  CDeviceInfoManager::UnInstance();
  CUserInfoManager::UnInstance();
  QMutexLocker lock(&m_userMutex);
  std::memset(&m_loggedInUser, 0, sizeof(m_loggedInUser));
}

void CDataCenter::setClientType(int type) { m_clientType.store(type); }
int CDataCenter::clientType() const { return m_clientType.load(); }

// ---- User -------------------------------------------------------------------

int CDataCenter::loginLocal(const char* name, const char* password) {
  if (!name || !password) return kBadArgument;
  Kelm_UserInfo user;
  if (!users()->FindUserByName(name, &user)) return kNoSuchUser;
  int result = 1;
  if (fieldOf(user.Password) != QByteArray(password)) {
    result = kWrongPassword;
  } else if (!isLoggedIn(name)) {
    result = switchToLocalUser(user);
  }
  std::memset(user.Password, 0, sizeof(user.Password));
  return result;
}

bool CDataCenter::isLoggedIn(const char* name) const {
  QMutexLocker lock(&m_userMutex);
  return m_loggedInUser.AccountType == kAccountLocal && m_loggedInUser.ID != 0 &&
         fieldOf(m_loggedInUser.Name) == QByteArray(name);
}

int CDataCenter::switchToLocalUser(const Kelm_UserInfo& user) {
  const QByteArray name = fieldOf(user.Name);
  if (!PathSanitizer::isSafeComponent(name.constData())) {
    storeErrorLog(QStringLiteral("login refused: the user name cannot be used as a folder name"));
    return kBadArgument;
  }
  const QString folder = KelmPaths::dataDir() + QStringLiteral("/users/") + QString::fromUtf8(name);
  if (!QDir().mkpath(folder)) {
    storeErrorLog(QStringLiteral("login failed: cannot create the user folder %1").arg(folder));
    return kBadArgument;
  }
  setLoggedInUser(user);
  startLoadThread();
  return 1;
}

void CDataCenter::setLoggedInUser(const Kelm_UserInfo& user) {
  const QByteArray name = fieldOf(user.Name);
  QString path;
  if (PathSanitizer::isSafeComponent(name.constData())) {
    if (user.AccountType == kAccountLocal)
      path = KelmPaths::dataDir() + QStringLiteral("/users/");
    else if (user.AccountType == kAccountCloud)
      path = KelmPaths::dataDir() + QStringLiteral("/cloudusers/");
    if (!path.isEmpty()) path += QString::fromUtf8(name);
  }
  // No load may run against the previous user's files while they switch.
  QMutexLocker load(&m_loadLock);
  {
    QMutexLocker lock(&m_userMutex);
    m_loggedInUser = user;
    m_userDataPath = path;
  }
  devices()->openFor(path, user.AccountType);
}

void CDataCenter::loginedUser(Kelm_UserInfo* out) const {
  if (!out) return;
  QMutexLocker lock(&m_userMutex);
  *out = m_loggedInUser;
}

int CDataCenter::userRight(int bit) const {
  QMutexLocker lock(&m_userMutex);
  const int shift = ((bit % 32) + 32) % 32;
  return (uint32_t(m_loggedInUser.Right) >> shift) & 1u;
}

QString CDataCenter::userDataPath() const {
  QMutexLocker lock(&m_userMutex);
  return m_userDataPath;
}

int CDataCenter::addUser(const char* name, const char* password, int rights) {
  if (!name || !password) return kBadArgument;
  if (users()->FindUserByName(name, nullptr)) return kUserNameExists;
  if (!CUserInfoManager::isValidName(name) || !CUserInfoManager::isValidPassword(password))
    return kBadArgument;
  Kelm_UserInfo u;
  std::memset(&u, 0, sizeof(u));
  setField(u.Name, QByteArray(name));
  setField(u.Password, QByteArray(password));
  u.Type = kAddedUserType;
  u.Right = rights;
  const int id = users()->AddUser(u);
  std::memset(u.Password, 0, sizeof(u.Password));
  return id;
}

int CDataCenter::removeUser(const char* name) {
  if (!name) return kBadArgument;
  if (!users()->FindUserByName(name, nullptr)) return kNoSuchUser;
  return users()->RemoveUserByName(name) ? 1 : 0;
}

int CDataCenter::editUser(const char* oldName, Kelm_UserInfo& user) {
  Kelm_UserInfo old;
  if (!users()->FindUserByName(oldName, &old)) return kNoSuchUser;
  std::memset(old.Password, 0, sizeof(old.Password));
  Kelm_UserInfo other;
  const QByteArray newName = fieldOf(user.Name);
  if (newName != fieldOf(old.Name) && users()->FindUserByName(newName.constData(), &other))
    return kUserNameExists;
  if (!CUserInfoManager::isValidName(newName.constData()) ||
      !CUserInfoManager::isValidPassword(fieldOf(user.Password).constData())) {
    return kBadArgument;
  }
  return users()->UpdateUser(old.ID, user);
}

// ---- Start-up load ----------------------------------------------------------

void CDataCenter::startLoadThread() {
  {
    QMutexLocker lock(&m_loadStateMutex);
    if (m_loading) {
      m_reloadRequested = true;
      return;
    }
    m_loading = true;
    m_stopLoad = false;
  }
  QMutexLocker lock(&m_threadMutex);
  if (m_loadThread) m_loadThread->wait();  // finished its last pass already
  m_loadThread.reset(QThread::create([this] { runLoads(); }));
  m_loadThread->setObjectName(QStringLiteral("KelmDataLoad"));
  m_loadThread->start(QThread::InheritPriority);
}

void CDataCenter::runLoads() {
  for (;;) {
    loadAll();
    QMutexLocker lock(&m_loadStateMutex);
    if (!m_reloadRequested || m_stopLoad) {
      m_reloadRequested = false;
      m_loading = false;
      m_loadIdle.wakeAll();
      return;
    }
    m_reloadRequested = false;
  }
}

bool CDataCenter::stopLoadThread() {
  m_stopLoad = true;
  QMutexLocker lock(&m_threadMutex);
  if (m_loadThread) {
    m_loadThread->wait();
    m_loadThread.reset();
  }
  return true;
}

bool CDataCenter::waitForLoad(int timeoutMs) {
  QMutexLocker lock(&m_loadStateMutex);
  QDeadlineTimer deadline(timeoutMs);
  while (m_loading) {
    if (!m_loadIdle.wait(&m_loadStateMutex, deadline)) return !m_loading;
  }
  return true;
}

void CDataCenter::loadAll() {
  {
    QMutexLocker lock(&m_loadLock);
    const std::function<void()> steps[] = {
        [] { devices()->loadGroups(); },
        [this] { loadRecordPlanDevices(); },
        [this] { loadRecordPlanWeekPlans(); },
        [this] {
          devices()->loadDevices();
          startLoginWorker();
        },
        [this] { loadViewProjects(); },
        [this] { loadTours(); },
        [this] { loadAlarmLinks(); },
        [this] { loadBackupConfig(); },
        [this] { loadSettings(); },
        [this] { loadWindowRecordPlans(); },
        [this] { loadAlarmSettings(); },
        [this] { startRecordWorkers(); },
    };
    for (const auto& step : steps) {
      // A stopping engine deletes the router: no step may reach it then.
      if (m_stopLoad || !EngineState::isRunning()) break;
      step();
    }
  }
  // Start-up finished (posted even when a store could not be read).
  CClientCore::postAppEvent(3, 21, -1, -1, -1, 0, 0, 0);
}

void CDataCenter::startLoginWorker() {
  if (CLogicMdl* r = router()) r->startLoginThread();
}

void CDataCenter::startRecordWorkers() {
  if (CLogicMdl* r = router()) r->startRecordThread();
}

// ---- Groups -----------------------------------------------------------------

int CDataCenter::addGroup(Kelm_DeviceGroupInfo& group) {
  if (devices()->findGroupByName(fieldOf(group.Name).constData(), nullptr)) {
    group.ID = -1;
    return -1;
  }
  return devices()->insertGroup(&group) ? group.ID : 0;
}

int CDataCenter::addGroupIfMissing(Kelm_DeviceGroupInfo& group) {
  if (devices()->findGroupById(group.ID, nullptr)) return 0;
  return devices()->insertGroup(&group) ? 1 : 0;
}

int CDataCenter::editGroup(int groupId, const char* name) {
  Kelm_DeviceGroupInfo g;
  if (!devices()->findGroupById(groupId, &g)) return 0;
  setField(g.Name, QByteArray(name));
  return devices()->updateGroup(groupId, &g) ? 1 : 0;
}

bool CDataCenter::removeGroup(int groupId) { return devices()->removeGroup(groupId); }

bool CDataCenter::groupInfo(int groupId, Kelm_DeviceGroupInfo* out) const {
  return devices()->findGroupById(groupId, out);
}

bool CDataCenter::groupByName(const char* name, Kelm_DeviceGroupInfo* out) const {
  return devices()->findGroupByName(name, out);
}

int CDataCenter::groupList(Kelm_DeviceGroupInfo* out, int capacity) {
  QMutexLocker lock(&m_loadLock);
  int n = 0;
  for (const Kelm_DeviceGroupInfo& g : devices()->groups()) {
    if (n >= capacity) break;
    out[n++] = g;
  }
  return n;
}

// ---- Devices ------------------------------------------------------------------

bool CDataCenter::deviceInfo(int deviceId, Kelm_DeviceInfo* out) const {
  return devices()->findDeviceById(deviceId, out);
}

bool CDataCenter::deviceByAddress(const char* address, Kelm_DeviceInfo* out) const {
  if (!address) return false;
  const QByteArray a(address);
  return devices()->findDevice([&](const Kelm_DeviceInfo& d) { return fieldOf(d.Address) == a; }, out);
}

bool CDataCenter::deviceByCloudMacKey(const char* key, Kelm_DeviceInfo* out) const {
  QByteArray cloudId, mac;
  if (!key || !CDeviceInfoManager::splitCloudMacKey(QString::fromUtf8(key), cloudId, mac)) return false;
  return devices()->findDevice(
      [&](const Kelm_DeviceInfo& d) { return fieldOf(d.CloudID) == cloudId && fieldOf(d.MAC) == mac; }, out);
}

bool CDataCenter::deviceByCloudID(const char* cloudId, Kelm_DeviceInfo* out) const {
  if (!cloudId) return false;
  const QByteArray c(cloudId);
  return devices()->findDevice([&](const Kelm_DeviceInfo& d) { return fieldOf(d.CloudID) == c; }, out);
}

bool CDataCenter::firstDevice(Kelm_DeviceInfo* out) { return devices()->firstDevice(out); }

bool CDataCenter::nextDevice(Kelm_DeviceInfo* out) { return devices()->nextDevice(out); }

bool CDataCenter::deviceAt(int index, Kelm_DeviceInfo* out) const { return devices()->deviceAt(index, out); }
int CDataCenter::deviceCount() const { return devices()->deviceCount(); }

int CDataCenter::localDeviceList(int groupId, Kelm_DeviceInfo* out, int capacity) {
  QMutexLocker lock(&m_loadLock);
  int n = 0;
  for (const Kelm_DeviceInfo& d : devices()->devices()) {
    if (n >= capacity) break;
    if (d.GroupID == groupId) out[n++] = d;
  }
  return n;
}

int CDataCenter::addDevice(Kelm_DeviceInfo& record, bool checks) {
  if (checks && devices()->findDeviceByName(fieldText(record.Name, sizeof(record.Name)), nullptr)) {
    storeErrorLog(QStringLiteral("Add device failed: Kelm_CLIENT_ERROR_DEVICE_NAMEHASEXIST"));
    record.ID = -1;
    return kNameExists;
  }
  const QByteArray address = fieldOf(record.Address);
  if (checks && !address.isEmpty() && addressPortTaken(address, record.Port, 0)) {
    storeErrorLog(QStringLiteral("Add device failed: Kelm_CLIENT_ERROR_DEVICE_IPHASEXIST"));
    record.ID = -1;
    return kAddressExists;
  }
  if (!devices()->findGroupById(record.GroupID, nullptr)) {
    storeErrorLog(QStringLiteral("Add device failed: Kelm_CLIENT_ERROR_GROUP_NOTEXIST"));
    return kGroupMissing;
  }
  if (!devices()->insertDevice(&record)) return 0;
  queueLogin(record.ID, address);
  prepareIdleWindow(record.ID);
  return record.ID;
}

void CDataCenter::queueLogin(int deviceId, const QByteArray& address) {
  const bool reachable = pingHost(address.constData(), kAddPingTimeoutMs);
  storeErrorLog(QStringLiteral("Add device succeed, ping result = %1").arg(reachable ? "true" : "false"));
  if (CLogicMdl* r = router()) {
    if (reachable)
      r->addLoginDevice(deviceId);
    else
      r->addDelayedLoginDevice(deviceId);
  }
}

void CDataCenter::prepareIdleWindow(int deviceId) {
  CClientCore* core = CClientCore::current();
  if (!core) return;
  for (int w = 0; w < CClientCore::kPreviewWindows; ++w) {
    PlayWindowInfo* win = core->previewWindow(w);
    if (!win || win->playState() != PlayWindowInfo::kIdle || win->wantOpen() || win->deviceId() != 0 ||
        win->reopen()) {
      continue;
    }
    win->setWantOpen(1);
    win->setReopen(true);
    win->setDeviceId(deviceId);
    win->setChannel(0);
    win->setStreamType(kAutoPreviewStream);
    return;
  }
}

bool CDataCenter::addressPortTaken(const QByteArray& address, int port, int exceptId) const {
  // Every device counts, not only the first with that address: two devices
  // may share an address on different ports.
  return devices()->findDevice(
      [&](const Kelm_DeviceInfo& d) {
        return d.ID != exceptId && d.Port == port && fieldOf(d.Address) == address;
      },
      nullptr);
}

int CDataCenter::editDevice(int deviceId, const Kelm_DeviceInfo& record, DeviceFields fields,
                            AddressRule rule) {
  fields &= DeviceField::kStored;
  if (rule == AddressRule::Check && (fields & (DeviceField::kAddress | DeviceField::kPort)) &&
      addressPortTaken(fieldOf(record.Address), record.Port, deviceId)) {
    return kAddressExists;
  }
  const QByteArray newName = fieldOf(record.Name);
  if ((fields & DeviceField::kName) &&
      devices()->findDevice(
          [&](const Kelm_DeviceInfo& d) { return d.ID != deviceId && fieldOf(d.Name) == newName; },
          nullptr)) {
    return kEditNameUsed;
  }
  Kelm_DeviceInfo before;
  if (!devices()->findDeviceById(deviceId, &before)) return kEditNoDevice;
  if (!devices()->updateDevice(deviceId, record, fields)) return kEditFailed;
  if (changedDeviceFields(before, record) & fields & DeviceField::kConnection) {
    if (CLogicMdl* r = router()) r->reconnectDevice(deviceId);
  }
  CClientCore::postAppEvent(1, 1, deviceId, 0, 1, 0, 0, 0);
  return 0;
}

bool CDataCenter::setDeviceFields(int deviceId, const Kelm_DeviceInfo& values, DeviceFields fields) {
  return devices()->updateDevice(deviceId, values, fields);
}

void CDataCenter::setRemovalHandler(std::function<bool(int)> handler) {
  QMutexLocker lock(&m_handlerMutex);
  m_removalHandler = std::move(handler);
}

void CDataCenter::notifyRemovalResult(int result) {
  m_removalResult.store(result);
  m_removalSemaphore.release();
}

// Hands a logged-in device to the logout path and waits for its answer.
// Returns the login module's result, or -1 when no answer came in time (the
// device then stays).
int CDataCenter::logoutAndRemove(int deviceId, int waitMs) {
  std::function<bool(int)> handler;
  {
    QMutexLocker lock(&m_handlerMutex);
    handler = m_removalHandler;
  }
  if (!handler) return removeDeviceData(deviceId) ? 0 : -1;
  QMutexLocker lock(&m_removalMutex);
  while (m_removalSemaphore.tryAcquire()) {}  // a stale release must not answer this removal
  m_removalResult.store(-1);
  if (!handler(deviceId) || !m_removalSemaphore.tryAcquire(1, waitMs)) {
    storeErrorLog(QStringLiteral("remove device %1: no logout answer, device kept").arg(deviceId));
    return -1;
  }
  const int result = m_removalResult.load();
  if (result >= 0 && !removeDeviceData(deviceId)) return -1;
  return result;
}

int CDataCenter::removeDevice(int deviceId) {
  Kelm_DeviceInfo d;
  if (!devices()->findDeviceById(deviceId, &d) || d.LoginHandle == 0)
    return removeDeviceData(deviceId) ? 0 : -1;
  return logoutAndRemove(deviceId, m_removalWaitMs.load());
}

bool CDataCenter::removeDeviceByCloudMacKey(const char* key) {
  Kelm_DeviceInfo d;
  if (!deviceByCloudMacKey(key, &d)) return false;
  if (d.LoginHandle == 0) return removeDeviceData(d.ID);
  return logoutAndRemove(d.ID, m_removalWaitMs.load()) >= 0;
}

bool CDataCenter::removeAllDevices() {
  bool all = true;
  for (const Kelm_DeviceInfo& d : devices()->devices()) all = removeDevice(d.ID) >= 0 && all;
  return all;
}

bool CDataCenter::removeDeviceData(int deviceId) {
  if (!devices()->removeDevice(deviceId)) return false;
  m_states.removeDevice(deviceId);
  return true;
}

int CDataCenter::saveDevice(int deviceId) { return devices()->saveDevice(deviceId) ? 1 : 0; }

void CDataCenter::updateLanDevice(const QString& key, const Kelm_LanDeviceInfo& record) {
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
  if (m_states.loginState(d.ID) != DeviceStateTable::kLoggedIn) {
    const bool reachable = pingHost(lanAddress.constData(), kAddPingTimeoutMs);
    if (CLogicMdl* r = router()) {
      if (reachable)
        r->addLoginDevice(d.ID);
      else
        r->addDelayedLoginDevice(d.ID);
    }
  }
}
