/*
 * Ties the user session, the per-user stores, the settings and the start-up load together. A login
 * makes the user's folder, setLoggedInUser() points the stores at it under the load lock, and the
 * loader then runs loadSteps() to fill them. The list reads take the same lock, so they do not
 * meet a user switch half done. On the way out the folders are saved and the loader is stopped
 * before any store is deleted.
 */
#include "store/CDataCenter.h"

#include <QDir>
#include <atomic>
#include <cstring>
#include <mutex>

#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/CWriteLogThread.h"
#include "core/EngineState.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"
#include "kelmconf/PathSanitizer.h"
#include "kelmconf/PrivateFiles.h"
#include "kelmconf/SecuritySettings.h"
#include "store/CAiFaceInfoManager.h"
#include "store/CAlarmManager.h"
#include "store/CAlarmSettingCache.h"
#include "store/CDeviceInfoManager.h"
#include "store/CRecordPlanManager.h"
#include "store/CRecordPlanSettings.h"
#include "store/CStorageManager.h"
#include "store/CTourInfoManager.h"
#include "store/CUserInfoManager.h"
#include "store/CViewProjectInfoManager.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"

namespace {
std::mutex g_instanceMutex;
// Read without the mutex by Instance() and current(); the mutex only orders creation and deletion.
std::atomic<CDataCenter*> g_instance{nullptr};

// The engine event that tells the program start-up has finished.
constexpr int kStartUpCategory = 3;
constexpr int kStartUpFinished = 21;

CDeviceInfoManager* devices() { return CDeviceInfoManager::Instance(); }

CLogicMdl* router() {
  CClientCore* core = CClientCore::current();
  return core ? core->existingLogicMdl() : nullptr;
}
}  // namespace

CDataCenter* CDataCenter::Instance() {
  CDataCenter* dc = g_instance.load(std::memory_order_acquire);
  if (dc) return dc;
  std::lock_guard lock(g_instanceMutex);
  dc = g_instance.load(std::memory_order_relaxed);
  if (!dc) {
    // The constructor runs with the mutex held and the pointer still null, so nothing it calls may
    // come back to Instance().
    dc = new CDataCenter();
    g_instance.store(dc, std::memory_order_release);
  }
  return dc;
}

void CDataCenter::UnInstance() {
  std::lock_guard lock(g_instanceMutex);
  // The pointer is cleared before the destructor runs, so current() already returns null during
  // it. Deleting null does nothing, so a repeated call has no effect.
  delete g_instance.exchange(nullptr);
}

CDataCenter* CDataCenter::current() { return g_instance.load(std::memory_order_acquire); }

CDataCenter::CDataCenter()
    : m_devices(m_states, m_lan),
      // A stopping engine deletes the router: no step may reach it then.
      m_loader(
          loadSteps(), [] { return EngineState::isRunning(); },
          // Start-up finished (posted even when a store could not be read).
          [] { CClientCore::postAppEvent(kStartUpCategory, kStartUpFinished, -1, -1, -1, 0, 0, 0); }) {
  // Data roots of earlier versions left the stores readable by every local user.
  PrivateFiles::protectDataRoot();
  CWriteLogThread::Instance();
  SecuritySettings::reload();
  // Process-wide settings objects start over with each engine.
  CRecordPlanSettings::Instance()->reset();
  CAlarmSettingCache::Instance()->reset();
  CAlarmSettingCache::Instance()->setStore(CAlarmManager::link());
  CUserInfoManager::Instance()->LoadUsers();
  loadSettings();
}

CDataCenter::~CDataCenter() {
  // Comes first, while the session still names the folder that config.ini belongs to.
  setPaths();
  m_ptz.clear();
  // The steps reach the stores through Instance(), so one running after the deletions below could
  // create a store again.
  m_loader.stop();
  CWriteLogThread::UnInstance();
  CDeviceInfoManager::UnInstance();
  CAlarmManager::UnInstance();
  CViewProjectInfoManager::UnInstance();
  CRecordPlanManager::UnInstance();
  CStorageManager::UnInstance();
  CTourInfoManager::UnInstance();
  CUserInfoManager::UnInstance();
  CAiFaceInfoManager::UnInstance();
  m_session.clear();
}

// ---- User -------------------------------------------------------------------

int CDataCenter::loginLocal(const char* name, const char* password) {
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof(user));
  int result = m_session.checkLocalLogin(name, password, &user);
  // A user who is already logged in gets 1 without a switch or a new load.
  if (result == 1 && !m_session.isLoggedIn(name)) result = switchToLocalUser(user);
  std::memset(user.Password, 0, sizeof(user.Password));
  return result;
}

// Both refusals come before the session and the stores are touched, so a failed login leaves the
// previous user in place.
int CDataCenter::switchToLocalUser(const Kelm_UserInfo& user) {
  const QString folder = UserSession::folderFor(user);
  if (folder.isEmpty()) {
    storeErrorLog(QStringLiteral("login refused: the user name cannot be used as a folder name"));
    return kBadArgument;
  }
  if (!PrivateFiles::makeFolder(folder)) {
    storeErrorLog(QStringLiteral("login failed: cannot create the user folder %1").arg(folder));
    return kBadArgument;
  }
  setLoggedInUser(user);
  startLoadThread();
  return 1;
}

// Does not switch users: the account must already be the session's user. This only makes its
// folder and starts the load.
int CDataCenter::enterCloudAccount(const char* name) {
  Kelm_UserInfo user;
  m_session.loggedInUser(&user);
  std::memset(user.Password, 0, sizeof(user.Password));
  const QString folder = UserSession::folderFor(user);
  // A null name is refused before the comparison, where it would count as empty and match an empty
  // Name.
  if (user.AccountType != UserSession::kAccountCloud || !name || fieldOf(user.Name) != QByteArray(name) ||
      folder.isEmpty()) {
    storeErrorLog(QStringLiteral("cloud login: the account is not the logged-in user"));
    return kBadArgument;
  }
  if (!PrivateFiles::makeFolder(folder)) {
    storeErrorLog(QStringLiteral("cloud login: cannot create the account folder %1").arg(folder));
    return kBadArgument;
  }
  startLoadThread();
  return 1;
}

void CDataCenter::setLoggedInUser(const Kelm_UserInfo& user) {
  const QString folder = UserSession::folderFor(user);
  // No load may run against the previous user's files while they switch.
  std::lock_guard load(m_loader.loadLock());
  m_session.set(user, folder);
  devices()->openFor(folder, user.AccountType);
  CRecordPlanManager::Instance()->openFor(folder, user.AccountType);
  CStorageManager::Instance()->openFor(folder, clientType());
  m_xml.clear();
  CViewProjectInfoManager::Instance()->openFor(folder);
  CTourInfoManager::Instance()->openFor(folder);
  CAlarmManager::Instance()->openFor(folder);
  // The face store is only redirected if it exists; a login does not create it.
  if (CAiFaceInfoManager* faces = CAiFaceInfoManager::current()) faces->openFor(folder);
}

// ---- Start-up load ----------------------------------------------------------

std::vector<StartupLoader::Step> CDataCenter::loadSteps() {
  // The lambdas drop the loads' results, so a table that cannot be read does not by itself hold
  // back the later steps.
  return {
      [] { devices()->loadGroups(); },
      [] { CRecordPlanManager::Instance()->readAllDevices(); },
      [] { CRecordPlanManager::Instance()->loadWeekPlans(); },
      [this] {
        // Both calls form one step, so the login worker is not started until loadDevices() has
        // returned.
        devices()->loadDevices();
        startLoginWorker();
      },
      [] { CViewProjectInfoManager::Instance()->loadViewProjects(); },
      [] {
        CTourInfoManager::Instance()->loadProjects();
        CTourInfoManager::Instance()->loadGroups();
      },
      [this] { loadAlarmLinks(); },
      [this] { loadBackupConfig(); },
      [this] { loadSettings(); },
      [] { CStorageManager::Instance()->loadWindowPlans(); },
      [] { CAlarmManager::Instance()->loadAlarms(); },
      [this] { startRecordWorkers(); },
  };
}

bool CDataCenter::stopLoadThread() {
  m_loader.stop();
  return true;
}

void CDataCenter::startLoginWorker() {
  if (CLogicMdl* r = router()) r->startLoginThread();
}

void CDataCenter::startRecordWorkers() {
  if (CLogicMdl* r = router()) r->startRecordThread();
}

// ---- Lists --------------------------------------------------------------------

int CDataCenter::groupList(Kelm_DeviceGroupInfo* out, int capacity) {
  std::lock_guard load(m_loader.loadLock());
  int n = 0;
  for (const Kelm_DeviceGroupInfo& g : m_devices.groups()) {
    // Tested before the copy, so a capacity of 0 writes nothing. A result equal to capacity may
    // mean that more groups exist.
    if (n >= capacity) break;
    out[n++] = g;
  }
  return n;
}

int CDataCenter::localDeviceList(int groupId, Kelm_DeviceInfo* out, int capacity) {
  std::lock_guard load(m_loader.loadLock());
  int n = 0;
  for (const Kelm_DeviceInfo& d : m_devices.devices()) {
    if (n >= capacity) break;
    // Only matches count towards capacity: with group 3, capacity 2 and devices in groups 3, 1, 3,
    // 3, the first and third are copied and the loop ends at the fourth.
    if (d.GroupID == groupId) out[n++] = d;
  }
  return n;
}

// ---- Folders and settings -------------------------------------------------------

QString CDataCenter::settingsFolder() const {
  const QString user = userDataPath();
  // Without a user folder, settings are read from and saved to the application folder.
  return user.isEmpty() ? KelmPaths::appDir() : user;
}

// Runs in the constructor and again as a load step, so the second pass picks up the config.ini of
// the user who has logged in.
bool CDataCenter::loadSettings() {
  const QString base = settingsFolder();
  m_folders.load(base, KelmPaths::appDir());
  CRecordPlanSettings::Instance()->loadLocal(base + QStringLiteral("/config.ini"));
  return true;
}

bool CDataCenter::loadRecordPlanServiceSettings() {
  if (clientType() != SharedValues::kRecordPlanService) return false;
  Kelm_UserInfo user;
  m_session.loggedInUser(&user);
  std::memset(user.Password, 0, sizeof(user.Password));
  const QByteArray name = fieldOf(user.Name);
  // The name becomes a folder name: one that cannot be is not followed.
  if (name.isEmpty() || !PathSanitizer::isSafeComponent(name.constData())) return false;
  // For the name user1 this is users/user1/config.ini under the data folder.
  CRecordPlanSettings::Instance()->loadService(KelmPaths::dataDir() + QStringLiteral("/users/") +
                                               QString::fromUtf8(name) + QStringLiteral("/config.ini"));
  return true;
}

bool CDataCenter::setPaths() {
  if (!m_folders.save(settingsFolder())) {
    storeErrorLog(QStringLiteral("the folders could not be written to config.ini"));
    return false;
  }
  return true;
}

bool CDataCenter::autoSyncSystemTime() const {
  // Read from the application folder, so it is one setting for all users; a missing entry counts
  // as true.
  return IniFile(KelmPaths::appDir() + QStringLiteral("/config.ini"))
      .boolValue(QStringLiteral("Local"), QStringLiteral("AutoSyncSystemTime"), true);
}

// ---- Alarm settings -------------------------------------------------------------

int CDataCenter::deviceAlarmSettingConfig(int deviceId, int channel, ChannelAlarmSettings* out) const {
  return CAlarmSettingCache::Instance()->deviceAlarmSettingConfig(
      deviceId, channel, out, [this](int type) { return m_folders.alarmSoundFile(type); });
}

int CDataCenter::setDeviceAlarmSettingConfig(int deviceId, int channel,
                                             const ChannelAlarmSettings& settings) {
  // The same default paths as in deviceAlarmSettingConfig(), so a record read and saved unchanged
  // has its default sounds turned back to empty.
  return CAlarmSettingCache::Instance()->setDeviceAlarmSettingConfig(
      deviceId, channel, settings, [this](int type) { return m_folders.alarmSoundFile(type); });
}

// ---- Device list backup ---------------------------------------------------------

int CDataCenter::exportDevices(const QString& folder) { return DeviceBackupFile::write(*devices(), folder); }

// Works on the store that setLoggedInUser() opened, so the devices land in the logged-in user's
// data.
DeviceBackupFile::ImportResult CDataCenter::importDevices(const QString& folder) {
  return DeviceBackupFile::read(*devices(), folder);
}
