// The engine's in-memory model of the client's data, as one front that every
// export, the delivery thread and the modules reach. It owns small parts
// with one job each and forwards to them:
//   UserSession      the logged-in user, their folder, login and user rules
//   DeviceRegistry   device and group rules, lookups, the removal handshake,
//                    the LAN move of a device
//   StartupLoader    the load of the user's stores after each login
//   SharedValues     client type and the other engine-wide switches
//   FolderSettings   the folders and local values of config.ini
//   AppCallbackTable the program's registered draw callbacks
//   DeviceStateTable, LanDeviceCache, PtzCache   the modules' tables
// and it does the one thing that needs several of them: switching the user.
//
// Threads: every export thread, the load thread, the delivery thread, the
// module threads and the device SDK's callback threads call in; each part
// guards itself. Records are handed out as copies. The data centre is
// created by Kelm_Client_Init and deleted by the delivery thread's
// destructor; a later Instance() creates a new one.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "KelmRecords.h"
#include "store/AppCallbackTable.h"
#include "store/DeviceBackupFile.h"
#include "store/DeviceFields.h"
#include "store/DeviceRegistry.h"
#include "store/DeviceStateTable.h"
#include "store/FolderSettings.h"
#include "store/LanDeviceCache.h"
#include "store/PtzCache.h"
#include "store/SharedValues.h"
#include "store/StartupLoader.h"
#include "store/UserSession.h"
#include "store/xml/XmlStores.h"

class CDataCenter {
 public:
  // Result codes of the device and user rules.
  static constexpr int kNameExists = DeviceRegistry::kNameExists;
  static constexpr int kAddressExists = DeviceRegistry::kAddressExists;
  static constexpr int kGroupMissing = DeviceRegistry::kGroupMissing;
  static constexpr int kEditNameUsed = DeviceRegistry::kEditNameUsed;
  static constexpr int kEditNoDevice = DeviceRegistry::kEditNoDevice;
  static constexpr int kEditFailed = DeviceRegistry::kEditFailed;
  static constexpr int kBadArgument = UserSession::kBadArgument;
  static constexpr int kNoSuchUser = UserSession::kNoSuchUser;
  static constexpr int kWrongPassword = UserSession::kWrongPassword;
  static constexpr int kUserNameExists = UserSession::kUserNameExists;
  static constexpr int kMaxDevices = 1000;

  using AddressRule = DeviceRegistry::AddressRule;

  // Creates the data centre on first use (thread-safe).
  static CDataCenter* Instance();
  // Deletes the data centre; a later Instance() creates a new one.
  static void UnInstance();
  // The data centre when it exists, else null; never creates it.
  static CDataCenter* current();

  void setClientType(int type) { m_values.setClientType(type); }
  int clientType() const { return m_values.clientType(); }

  // ---- User ---------------------------------------------------------------
  // Local login (name and password checked against the user store): 1, -8
  // unknown user, -7 wrong password, -1 a name that cannot be a folder or a
  // folder that cannot be made. A login of a user other than the logged-in
  // one switches every per-user store to the new user's folder and starts
  // the load; the same user again changes nothing.
  int loginLocal(const char* name, const char* password);
  // Makes the record the logged-in user and points the per-user stores at
  // its folder (data/users/<name> for kind 0, data/cloudusers/<name> for
  // kind 1, none otherwise). Waits for a running load; does not start one.
  void setLoggedInUser(const Kelm_UserInfo& user);
  // After a cloud login made the account the logged-in user: creates its
  // folder (data/cloudusers/<name>) and starts the load. 1, or -1 when the
  // logged-in user is not that cloud account or the folder cannot be made.
  int enterCloudAccount(const char* name);
  void loginedUser(Kelm_UserInfo* out) const { m_session.loggedInUser(out); }
  // Bit `bit` (modulo 32) of the logged-in user's rights: 0 or 1.
  int userRight(int bit) const { return m_session.userRight(bit); }
  QString userDataPath() const { return m_session.userDataPath(); }

  int addUser(const char* name, const char* password, int rights) {
    return m_session.addUser(name, password, rights);
  }
  int removeUser(const char* name) { return m_session.removeUser(name); }
  int editUser(const char* oldName, Kelm_UserInfo& user) { return m_session.editUser(oldName, user); }

  // ---- Start-up load ------------------------------------------------------
  // Starts the load on its thread; during a running load it asks for one
  // more pass instead (a user switch must not be lost).
  void startLoadThread() { m_loader.start(); }
  // Stops a running load between steps and waits for its thread. True.
  bool stopLoadThread();
  // Waits until no load runs; false after timeoutMs.
  bool waitForLoad(int timeoutMs) { return m_loader.waitIdle(timeoutMs); }

  // ---- Groups -------------------------------------------------------------
  int addGroup(Kelm_DeviceGroupInfo& group) { return m_devices.addGroup(group); }
  int addGroupIfMissing(Kelm_DeviceGroupInfo& group) { return m_devices.addGroupIfMissing(group); }
  int editGroup(int groupId, const char* name) { return m_devices.editGroup(groupId, name); }
  bool removeGroup(int groupId) { return m_devices.removeGroup(groupId); }
  bool groupInfo(int groupId, Kelm_DeviceGroupInfo* out) const { return m_devices.groupInfo(groupId, out); }
  bool groupByName(const char* name, Kelm_DeviceGroupInfo* out) const {
    return m_devices.groupByName(name, out);
  }
  // Copies at most capacity groups, waiting for a running load; the number
  // copied.
  int groupList(Kelm_DeviceGroupInfo* out, int capacity);

  // ---- Devices ------------------------------------------------------------
  bool deviceInfo(int deviceId, Kelm_DeviceInfo* out) const { return m_devices.deviceInfo(deviceId, out); }
  bool oemStatus(int deviceId, OemDeviceStatusInfo* out) const { return m_devices.oemStatus(deviceId, out); }
  bool setOemStatus(int deviceId, const OemDeviceStatusInfo& status) {
    return m_devices.setOemStatus(deviceId, status);
  }
  bool deviceByAddress(const char* address, Kelm_DeviceInfo* out) const {
    return m_devices.deviceByAddress(address, out);
  }
  bool deviceByCloudMacKey(const char* key, Kelm_DeviceInfo* out) const {
    return m_devices.deviceByCloudMacKey(key, out);
  }
  bool deviceByCloudID(const char* cloudId, Kelm_DeviceInfo* out) const {
    return m_devices.deviceByCloudID(cloudId, out);
  }
  bool firstDevice(Kelm_DeviceInfo* out) { return m_devices.firstDevice(out); }
  bool nextDevice(Kelm_DeviceInfo* out) { return m_devices.nextDevice(out); }
  // The n-th device in id order (from 0), copied.
  bool deviceAt(int index, Kelm_DeviceInfo* out) const { return m_devices.deviceAt(index, out); }
  int deviceCount() const { return m_devices.deviceCount(); }
  // Copies at most capacity devices of the group, waiting for a running load.
  int localDeviceList(int groupId, Kelm_DeviceInfo* out, int capacity);
  // Whether a device other than exceptId has this address and port.
  bool addressPortTaken(const QByteArray& address, int port, int exceptId) const {
    return m_devices.addressPortTaken(address, port, exceptId);
  }

  // The device rules: results as in the constants above; add returns the
  // new id (0 when the store could not write it). An edit writes the named
  // stored fields of record (changedDeviceFields of the caller's copy and
  // its edit), so a change made meanwhile by another thread to other fields
  // stays; a new address and port that another device has give
  // kAddressExists unless the rule is skipped.
  int addDevice(Kelm_DeviceInfo& record, bool checks) { return m_devices.addDevice(record, checks); }
  int editDevice(int deviceId, const Kelm_DeviceInfo& record, DeviceFields fields,
                 AddressRule rule = AddressRule::Check) {
    return m_devices.editDevice(deviceId, record, fields, rule);
  }
  // The device-access layer's writes of what it learns (login handles and
  // results, channel counts): the named fields only, no rules, no event.
  bool setDeviceFields(int deviceId, const Kelm_DeviceInfo& values, DeviceFields fields) {
    return m_devices.setDeviceFields(deviceId, values, fields);
  }
  int removeDevice(int deviceId) { return m_devices.removeDevice(deviceId); }
  bool removeDeviceByCloudMacKey(const char* key) { return m_devices.removeDeviceByCloudMacKey(key); }
  bool removeAllDevices() { return m_devices.removeAllDevices(); }
  // Forgets the device everywhere; false when its row could not be deleted.
  bool removeDeviceData(int deviceId) { return m_devices.removeDeviceData(deviceId); }
  // Writes the device's record to its row: 1, or 0 for an unknown device or
  // a failed write.
  int saveDevice(int deviceId) { return m_devices.saveDevice(deviceId); }

  // Logout of a logged-in device being removed (see DeviceRegistry).
  void setRemovalHandler(std::function<bool(int deviceId)> handler) {
    m_devices.setRemovalHandler(std::move(handler));
  }
  void notifyRemovalResult(int deviceId, int result) { m_devices.notifyRemovalResult(deviceId, result); }
  // A login's end: the device is logged in, unless it was removed (false).
  bool markLoggedIn(int deviceId) { return m_devices.markLoggedIn(deviceId); }
  // How long a removal waits for the logout (5 s unless a test shortens it).
  void setRemovalWaitMs(int ms) { m_devices.setRemovalWaitMs(ms); }

  // ---- Tables -------------------------------------------------------------
  DeviceStateTable& states() { return m_states; }
  LanDeviceCache& lanCache() { return m_lan; }
  PtzCache& ptzCache() { return m_ptz; }
  // Stores a LAN answer and moves the registered device of that key to the
  // address found.
  void updateLanDevice(const QString& key, const Kelm_LanDeviceInfo& record) {
    m_devices.updateLanDevice(key, record);
  }

  AppCallbackTable& callbacks() { return m_callbacks; }

  // ---- Folders and settings -----------------------------------------------
  // The folder of the logged-in user, or the application folder before a
  // login: where config.ini's Path, Local and Record keys are kept.
  QString settingsFolder() const;
  // Reads the folders, the fluency level, the language and the local record
  // settings (see FolderSettings, CRecordPlanSettings). True.
  bool loadSettings();
  // The record-plan service's settings ([RecordPlan] of
  // data/users/<logged-in user>/config.ini, the "users" folder also for a
  // cloud account), read only when the engine runs as that service (client
  // type 1); the record module calls it before each round. True when read.
  bool loadRecordPlanServiceSettings();
  // Writes the four folders to the Path keys; false when not written.
  bool setPaths();
  FolderSettings& folders() { return m_folders; }
  // The default sound file of an alarm type (0-10).
  QString alarmSoundFile(int type) const { return m_folders.alarmSoundFile(type); }
  // Local/AutoSyncSystemTime of the application's config.ini (default true),
  // read at each call.
  bool autoSyncSystemTime() const;

  // ---- Alarm settings of a device channel --------------------------------
  // 1 and the channel's settings with full sound paths (defaults for a
  // channel without settings); -2 for a null record.
  int deviceAlarmSettingConfig(int deviceId, int channel, ChannelAlarmSettings* out) const;
  // 1 stored and written through, 0 when the store refused it.
  int setDeviceAlarmSettingConfig(int deviceId, int channel, const ChannelAlarmSettings& settings);

  // ---- Device list backup --------------------------------------------------
  int exportDevices(const QString& folder);
  DeviceBackupFile::ImportResult importDevices(const QString& folder);

  void setAutoModifyIp(bool on) { m_values.setAutoModifyIp(on); }
  bool autoModifyIp() const { return m_values.autoModifyIp(); }
  int openGLState() const { return m_values.openGLState(); }
  void setOpenGLState(int state) { m_values.setOpenGLState(state); }

  // ---- XML stores (alarm links, backup plan) ------------------------------
  XmlStores& xmlStores() { return m_xml; }

 private:
  CDataCenter();
  ~CDataCenter();
  CDataCenter(const CDataCenter&) = delete;
  CDataCenter& operator=(const CDataCenter&) = delete;

  int switchToLocalUser(const Kelm_UserInfo& user);
  std::vector<StartupLoader::Step> loadSteps();
  // Steps of the load served by stores that are not part of the engine yet;
  // each will call its store here, in this order.
  void loadAlarmLinks() { m_xml.loadAlarmLinks(userDataPath()); }
  void loadBackupConfig() { m_xml.loadBackupConfig(userDataPath()); }
  void startLoginWorker();
  void startRecordWorkers();

  SharedValues m_values;
  UserSession m_session;
  DeviceStateTable m_states;
  LanDeviceCache m_lan;
  PtzCache m_ptz;
  DeviceRegistry m_devices;
  FolderSettings m_folders;
  AppCallbackTable m_callbacks;
  XmlStores m_xml;
  StartupLoader m_loader;
};
