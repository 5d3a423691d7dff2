// The device side of the data centre: the rules by which devices and groups
// are added, edited and removed (over the device store), copy-out lookups,
// the removal handshake with the login module, and the move of a registered
// device to the address a LAN search found it at.
//
// Threads: any. The checks of an add or an edit and the store write that
// follows run under one mutex, so two adds cannot both pass the same
// duplicate check; pings, login queueing and events happen outside it. The
// removal of a logged-in device blocks its caller until the login module has
// logged it out, at most the removal wait.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "KelmRecords.h"
#include "store/DeviceFields.h"

class DeviceStateTable;
class LanDeviceCache;

class DeviceRegistry {
 public:
  // Results of the device and group rules.
  static constexpr int kNameExists = -12;
  static constexpr int kAddressExists = -13;
  static constexpr int kGroupMissing = -6;
  static constexpr int kGroupNameExists = -1;
  static constexpr int kEditNameUsed = -1;
  static constexpr int kEditNoDevice = -2;
  static constexpr int kEditFailed = -3;
  static constexpr int kRemovalFailed = -1;
  // A logged-in device's logout is awaited this long before a removal gives
  // up and leaves the device in place.
  static constexpr int kRemovalWaitMs = 5000;
  // Adding and moving a device pings its address this long.
  static constexpr int kAddPingTimeoutMs = 100;

  enum class AddressRule { Check, Skip };

  DeviceRegistry(DeviceStateTable& states, LanDeviceCache& lan);
  DeviceRegistry(const DeviceRegistry&) = delete;
  DeviceRegistry& operator=(const DeviceRegistry&) = delete;

  // ---- Groups
  // The new group's id; kGroupNameExists (and the record's id -1) for a used
  // name; 0 when the store could not write it.
  int addGroup(Kelm_DeviceGroupInfo& group);
  // 1 when added, 0 when a group with its id exists or it could not be written.
  int addGroupIfMissing(Kelm_DeviceGroupInfo& group);
  int editGroup(int groupId, const char* name);
  bool removeGroup(int groupId);
  bool groupInfo(int groupId, Kelm_DeviceGroupInfo* out) const;
  bool groupByName(const char* name, Kelm_DeviceGroupInfo* out) const;
  std::vector<Kelm_DeviceGroupInfo> groups() const;

  // ---- Lookups (copies; true when found)
  bool deviceInfo(int deviceId, Kelm_DeviceInfo* out) const;
  bool oemStatus(int deviceId, OemDeviceStatusInfo* out) const;
  bool setOemStatus(int deviceId, const OemDeviceStatusInfo& status);
  bool deviceByAddress(const char* address, Kelm_DeviceInfo* out) const;
  bool deviceByCloudMacKey(const char* key, Kelm_DeviceInfo* out) const;
  bool deviceByCloudID(const char* cloudId, Kelm_DeviceInfo* out) const;
  bool firstDevice(Kelm_DeviceInfo* out);
  bool nextDevice(Kelm_DeviceInfo* out);
  bool deviceAt(int index, Kelm_DeviceInfo* out) const;
  int deviceCount() const;
  std::vector<Kelm_DeviceInfo> devices() const;
  // Whether a device other than exceptId has this address and port.
  bool addressPortTaken(const QByteArray& address, int port, int exceptId) const;

  // ---- Rules
  // The new id, or kNameExists / kAddressExists (checks on; the record's id
  // becomes -1), kGroupMissing, 0 when the store could not write it.
  int addDevice(Kelm_DeviceInfo& record, bool checks);
  // Writes the named stored fields of record; 0, or kAddressExists (a new
  // address and port another device has, unless skipped), kEditNameUsed,
  // kEditNoDevice, kEditFailed.
  int editDevice(int deviceId, const Kelm_DeviceInfo& record, DeviceFields fields,
                 AddressRule rule = AddressRule::Check);
  bool setDeviceFields(int deviceId, const Kelm_DeviceInfo& values, DeviceFields fields);
  int saveDevice(int deviceId);

  // ---- Removal
  // 0 or the login module's result; kRemovalFailed when the device could not
  // be logged out in time or its row not deleted (it stays then).
  int removeDevice(int deviceId);
  bool removeDeviceByCloudMacKey(const char* key);
  bool removeAllDevices();
  // Forgets the device everywhere; false when its row could not be deleted.
  bool removeDeviceData(int deviceId);
  // Logout of a logged-in device being removed: the handler starts it and
  // returns false when it cannot; the login module answers through
  // notifyRemovalResult. Without a handler the monitor facade does it (when
  // it implements IDeviceRemoval); when neither exists nothing can log a
  // device out and the device is removed at once.
  void setRemovalHandler(std::function<bool(int deviceId)> handler);
  // The login module's answer to a logout of that device. Only the answer
  // for the device a removal waits for decides it: a late answer of an
  // earlier removal or the logout of another device is dropped.
  void notifyRemovalResult(int deviceId, int result);
  void setRemovalWaitMs(int ms) { m_removalWaitMs.store(ms); }
  // A login that ends marks its device logged in here; false when the
  // device is gone (the login then ends the session it got). A removal that
  // finds no session to log out takes the same turn, so either it sees this
  // login and logs the device out, or the login sees the device gone.
  bool markLoggedIn(int deviceId);

  // ---- LAN search
  // Stores the answer under its key and moves the registered device of that
  // key (same connection kind) to the address found, then queues its login
  // unless it is logged in.
  void updateLanDevice(const QString& key, const Kelm_LanDeviceInfo& record);

 private:
  void queueLogin(int deviceId, const QByteArray& address);
  int logoutAndRemove(int deviceId, int waitMs);
  // The set handler, else the monitor facade's logout; empty when neither.
  std::function<bool(int)> removalHandler() const;

  DeviceStateTable& m_states;
  LanDeviceCache& m_lan;

  std::mutex m_rulesMutex;  // one add or edit at a time: checks and write

  std::mutex m_removalMutex;   // one removal handshake at a time
  std::mutex m_presenceMutex;  // a removal without logout and a login's end
  std::mutex m_answerMutex;
  std::condition_variable m_answered;
  int m_awaitedDevice = 0;  // whose logout answer a removal waits for; 0: none
  std::optional<int> m_answer;
  std::atomic<int> m_removalWaitMs{kRemovalWaitMs};
  mutable std::mutex m_handlerMutex;
  std::function<bool(int)> m_removalHandler;
};
