// The engine's in-memory model of the client's data: the logged-in user and
// that user's folder, devices and groups (through the device store), users
// (through the user store), login and channel states and the LAN search
// caches; and the one-shot start-up load that runs after each login.
//
// Threads: every export thread, the load thread, the delivery thread, the
// module threads and the device SDK's callback threads call in. Each table
// has its own mutex; loadLock is held for a whole load, and the group and
// device list exports take it too, so they see nothing or complete lists.
// The load thread (a QThread) is never deleted while it runs: stop sets a
// flag checked between the load's steps, then waits for it.
#pragma once

#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "KelmRecords.h"
#include "store/DeviceFields.h"
#include "store/DeviceStateTable.h"
#include "store/LanDeviceCache.h"
#include "store/PtzCache.h"

class CDataCenter {
 public:
  // Result codes of the device and user rules.
  static constexpr int kNameExists = -12;
  static constexpr int kAddressExists = -13;
  static constexpr int kGroupMissing = -6;
  static constexpr int kBadArgument = -1;
  static constexpr int kNoSuchUser = -8;
  static constexpr int kWrongPassword = -7;
  static constexpr int kUserNameExists = -38;
  static constexpr int kEditNameUsed = -1;
  static constexpr int kEditNoDevice = -2;
  static constexpr int kEditFailed = -3;
  // A logged-in device's logout is awaited this long before a removal gives
  // up and leaves the device in place.
  static constexpr int kRemovalWaitMs = 5000;
  // Adding and moving a device pings its address this long.
  static constexpr int kAddPingTimeoutMs = 100;
  static constexpr int kMaxDevices = 1000;

  // Creates the data centre on first use (thread-safe).
  static CDataCenter* Instance();
  // Deletes the data centre; a later Instance() creates a new one.
  static void UnInstance();
  // The data centre when it exists, else null; never creates it.
  static CDataCenter* current();

  void setClientType(int type);
  int clientType() const;

  // ---- User ---------------------------------------------------------------
  // Local login (name and password checked against the user store): 1, -8
  // unknown user, -7 wrong password, -1 a name that cannot be a folder or a
  // folder that cannot be made. A login of a user other than the logged-in
  // one switches every per-user store to the new user's folder and starts
  // the load; the same user again changes nothing.
  int loginLocal(const char* name, const char* password);
  // Makes the record the logged-in user and points the per-user stores at
  // its folder (data/users/<name> for kind 0, data/cloudusers/<name> for
  // kind 1, none otherwise). Does not start the load.
  void setLoggedInUser(const Kelm_UserInfo& user);
  void loginedUser(Kelm_UserInfo* out) const;
  // Bit `bit` (modulo 32) of the logged-in user's rights: 0 or 1.
  int userRight(int bit) const;
  QString userDataPath() const;

  int addUser(const char* name, const char* password, int rights);
  int removeUser(const char* name);
  int editUser(const char* oldName, Kelm_UserInfo& user);

  // ---- Start-up load ------------------------------------------------------
  // Starts the load on its thread; during a running load it asks for one
  // more pass instead (a user switch must not be lost).
  void startLoadThread();
  // Stops a running load between steps and waits for its thread. True.
  bool stopLoadThread();
  // Waits until no load runs; false after timeoutMs.
  bool waitForLoad(int timeoutMs);

  // ---- Groups -------------------------------------------------------------
  int addGroup(Kelm_DeviceGroupInfo& group);
  int addGroupIfMissing(Kelm_DeviceGroupInfo& group);
  int editGroup(int groupId, const char* name);
  bool removeGroup(int groupId);
  bool groupInfo(int groupId, Kelm_DeviceGroupInfo* out) const;
  bool groupByName(const char* name, Kelm_DeviceGroupInfo* out) const;
  // Copies at most capacity groups under loadLock; the number copied.
  int groupList(Kelm_DeviceGroupInfo* out, int capacity);

  // ---- Devices ------------------------------------------------------------
  bool deviceInfo(int deviceId, Kelm_DeviceInfo* out) const;
  bool deviceByAddress(const char* address, Kelm_DeviceInfo* out) const;
  bool deviceByCloudMacKey(const char* key, Kelm_DeviceInfo* out) const;
  bool deviceByCloudID(const char* cloudId, Kelm_DeviceInfo* out) const;
  bool firstDevice(Kelm_DeviceInfo* out);
  bool nextDevice(Kelm_DeviceInfo* out);
  // The n-th device in id order (from 0), copied.
  bool deviceAt(int index, Kelm_DeviceInfo* out) const;
  int deviceCount() const;
  // Copies at most capacity devices of the group under loadLock.
  int localDeviceList(int groupId, Kelm_DeviceInfo* out, int capacity);

  // The device rules: results as in the constants above; add returns the
  // new id (0 when the store could not write it).
  int addDevice(Kelm_DeviceInfo& record, bool checks);
  // Writes the named stored fields of record (changedDeviceFields of the
  // caller's copy and its edit), so a change made meanwhile by another
  // thread to other fields stays.
  // A new address or port that another device has gives kAddressExists
  // unless the rule is skipped.
  enum class AddressRule { Check, Skip };
  int editDevice(int deviceId, const Kelm_DeviceInfo& record, DeviceFields fields,
                 AddressRule rule = AddressRule::Check);
  // Whether a device other than exceptId has this address and port.
  bool addressPortTaken(const QByteArray& address, int port, int exceptId) const;
  // The device-access layer's writes of what it learns (login handles and
  // results, channel counts): the named fields only, no rules, no event.
  bool setDeviceFields(int deviceId, const Kelm_DeviceInfo& values, DeviceFields fields);
  int removeDevice(int deviceId);
  bool removeDeviceByCloudMacKey(const char* key);
  bool removeAllDevices();
  // Forgets the device everywhere; false when its row could not be deleted.
  bool removeDeviceData(int deviceId);
  int saveDevice(int deviceId);

  // Logout of a logged-in device being removed: the handler starts it and
  // returns false when it cannot; the login module answers through
  // notifyRemovalResult. Without a handler nothing can log a device out and
  // the device is removed at once.
  void setRemovalHandler(std::function<bool(int deviceId)> handler);
  void notifyRemovalResult(int result);
  // How long a removal waits for the logout (kRemovalWaitMs unless a test
  // shortens it).
  void setRemovalWaitMs(int ms) { m_removalWaitMs.store(ms); }

  // ---- Tables -------------------------------------------------------------
  DeviceStateTable& states() { return m_states; }
  LanDeviceCache& lanCache() { return m_lan; }
  PtzCache& ptzCache() { return m_ptz; }
  // Stores a LAN answer and moves the registered device of that key to the
  // address found (see the device rules).
  void updateLanDevice(const QString& key, const Kelm_LanDeviceInfo& record);

  void setAutoModifyIp(bool on) { m_autoModifyIp.store(on); }
  bool autoModifyIp() const { return m_autoModifyIp.load(); }
  int openGLState() const { return m_openGLState.load(); }
  void setOpenGLState(int state) { m_openGLState.store(state); }

 private:
  CDataCenter();
  ~CDataCenter();
  CDataCenter(const CDataCenter&) = delete;
  CDataCenter& operator=(const CDataCenter&) = delete;

  bool isLoggedIn(const char* name) const;
  int switchToLocalUser(const Kelm_UserInfo& user);
  void runLoads();
  void loadAll();
  // Steps of the load served by stores that are not part of the engine yet;
  // each will call its store here, in this order.
  void loadRecordPlanDevices() {}
  void loadRecordPlanWeekPlans() {}
  void loadViewProjects() {}
  void loadTours() {}
  void loadAlarmLinks() {}
  void loadBackupConfig() {}
  void loadSettings() {}
  void loadWindowRecordPlans() {}
  void loadAlarmSettings() {}
  void savePaths() {}
  void startLoginWorker();
  void startRecordWorkers();

  void queueLogin(int deviceId, const QByteArray& address);
  void prepareIdleWindow(int deviceId);
  int logoutAndRemove(int deviceId, int waitMs);

  std::atomic<int> m_clientType{0};

  mutable QMutex m_userMutex;
  Kelm_UserInfo m_loggedInUser;
  QString m_userDataPath;

  DeviceStateTable m_states;
  LanDeviceCache m_lan;
  PtzCache m_ptz;

  QMutex m_loadLock;
  QMutex m_loadStateMutex;
  QWaitCondition m_loadIdle;
  bool m_loading = false;
  bool m_reloadRequested = false;
  std::atomic<bool> m_stopLoad{false};
  QMutex m_threadMutex;
  std::unique_ptr<QThread> m_loadThread;

  QMutex m_removalMutex;  // one removal handshake at a time
  QSemaphore m_removalSemaphore;
  std::atomic<int> m_removalResult{-1};
  std::atomic<int> m_removalWaitMs{kRemovalWaitMs};
  QMutex m_handlerMutex;
  std::function<bool(int)> m_removalHandler;

  std::atomic<bool> m_autoModifyIp{false};
  std::atomic<int> m_openGLState{-1};
};
