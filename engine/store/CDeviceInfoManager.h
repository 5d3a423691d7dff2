// The operator's devices and device groups.
//
// For a local account they live in devices.db of the logged-in user's data
// folder (tables Devices and Groups) and are mirrored in memory; for a cloud
// account they live in memory only and keep the ids the caller gives them.
// A change of user points the store at the new user's folder (openFor), so
// nothing of one user is visible to another.
//
// Lookups copy records out under the map's mutex; no pointer into the store
// is handed out. A change names the fields it writes (DeviceFields), and the
// store applies exactly those under the mutex, so a change made from an
// earlier copy never undoes another thread's change of other fields. Changes
// of stored fields are also serialised with their row update, so memory and
// file see them in the same order.
//
// Each record keeps its status block (OemStatus), whose address travels in
// the copies. A removed, replaced or reloaded record is kept, status block
// and all, until the store goes away, so a status block address handed out
// earlier (a login worker's copy) never points at freed memory.
//
// Thread safety: any thread. The device map and the group map each have
// their own mutex (never both held); database statements go through the
// store base.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "KelmRecords.h"
#include "store/DeviceFields.h"
#include "store/SqliteStore.h"

class CDeviceInfoManager : public SqliteStore {
 public:
  enum AccountKind { Account_Local = 0, Account_Cloud = 1 };
  static constexpr const char* kDefaultGroupName = "Default Group";
  static constexpr int kDefaultGroupId = 0;

  using DeviceMatch = std::function<bool(const Kelm_DeviceInfo&)>;

  static CDeviceInfoManager* Instance();
  static CDeviceInfoManager* current();
  static void UnInstance();

  // The account kind of the logged-in user, process-wide.
  static void setAccountKind(int kind);
  static int accountKind();

  // Points the store at a user's folder: closes the previous file, drops the
  // previous user's records from view, and for a local account opens
  // devices.db in the folder and creates its tables when missing.
  void openFor(const QString& userDataPath, int accountKind);

  bool loadGroups();
  // Joins the table's rows to the records in memory; a row whose channel
  // counts no login gives is logged and left out (its row stays as it is).
  bool loadDevices();

  // Stores a new device; the record's ID is set from the new row (local) or
  // kept (cloud; a record without an id, 0 or less, gets the next free one).
  // False when the row cannot be written or a channel count lies outside
  // 0..KELM_MAX_CHANNELS_PER_KIND (logged).
  bool insertDevice(Kelm_DeviceInfo* record);
  // Writes the named fields of values into the device with that id; stored
  // fields also go to its row. False for an unknown id (nothing written) or
  // a failed row update (memory already holds the new values then), and for
  // channel counts outside 0..KELM_MAX_CHANNELS_PER_KIND (nothing written).
  bool updateDevice(int deviceId, const Kelm_DeviceInfo& values, DeviceFields fields);
  // Writes the device's record as it is now to its row. False for an unknown
  // id or a failed update.
  bool saveDevice(int deviceId);
  // Deletes the device's row, then forgets the record. False when the delete
  // statement failed (nothing changes then); true for an unknown id.
  bool removeDevice(int deviceId);

  bool insertGroup(Kelm_DeviceGroupInfo* record);
  bool updateGroup(int groupId, const Kelm_DeviceGroupInfo* record);
  // False for an unknown id or a failed delete.
  bool removeGroup(int groupId);

  // Lookups: true when found, and the record copied into out unless out is
  // null. Texts compare exactly; the lowest id wins.
  bool findDeviceById(int id, Kelm_DeviceInfo* out) const;
  // The device's status block, copied or written under the store's lock, so
  // readers never see the pointer nor half a write; false for an unknown
  // device or one without a block.
  bool oemStatus(int id, OemDeviceStatusInfo* out) const;
  bool setOemStatus(int id, const OemDeviceStatusInfo& status);
  bool findDeviceByName(const QString& name, Kelm_DeviceInfo* out) const;
  bool findDeviceByNameAndId(const QString& name, int id, Kelm_DeviceInfo* out) const;
  bool findDeviceByAddress(const QString& address, Kelm_DeviceInfo* out) const;
  bool findDeviceByAddressPort(const QString& address, int port, Kelm_DeviceInfo* out) const;
  bool findDeviceByCloudMacKey(const QString& key, Kelm_DeviceInfo* out) const;
  bool findDeviceByCloudId(const QString& cloudId, Kelm_DeviceInfo* out) const;
  bool findDeviceByLoginHandle(int handle, Kelm_DeviceInfo* out) const;
  bool findDeviceByLoginHandleVendor7(int handle, Kelm_DeviceInfo* out) const;
  bool findDeviceByAnyLoginHandle(int handle, Kelm_DeviceInfo* out) const;
  bool findDeviceByUpgradeHandle(int handle, Kelm_DeviceInfo* out) const;
  bool findDevice(const DeviceMatch& match, Kelm_DeviceInfo* out) const;
  // The n-th device in id order, from 0.
  bool deviceAt(int index, Kelm_DeviceInfo* out) const;
  // The walk shared by all callers (first restarts it).
  bool firstDevice(Kelm_DeviceInfo* out);
  bool nextDevice(Kelm_DeviceInfo* out);
  // Copies of the devices in id order.
  std::vector<Kelm_DeviceInfo> devices() const;
  int deviceCount() const;

  bool findGroupById(int id, Kelm_DeviceGroupInfo* out) const;
  // The group with that name and the highest id.
  bool findGroupByName(const char* name, Kelm_DeviceGroupInfo* out) const;
  bool firstGroup(Kelm_DeviceGroupInfo* out);
  bool nextGroup(Kelm_DeviceGroupInfo* out);
  std::vector<Kelm_DeviceGroupInfo> groups() const;

  // Splits "cloud id_MAC" as the historical format does; false when the key
  // is too long or a part is empty or too long.
  static bool splitCloudMacKey(const QString& key, QByteArray& cloudId, QByteArray& mac);

 private:
  CDeviceInfoManager();
  ~CDeviceInfoManager() override;

  // The following run with m_deviceMutex held.
  Kelm_DeviceInfo* findLocked(const DeviceMatch& match) const;
  Kelm_DeviceInfo* adoptLocked(const Kelm_DeviceInfo& record, int refCount);
  void retireLocked(Kelm_DeviceInfo* record);
  void retireAllLocked();
  bool nextDeviceLocked(Kelm_DeviceInfo* out);
  bool nextGroupLocked(Kelm_DeviceGroupInfo* out);

  bool writeRow(const Kelm_DeviceInfo& record);
  void addDefaultGroupLocked();

  mutable std::mutex m_deviceMutex;
  std::map<int, Kelm_DeviceInfo*> m_devices;
  std::vector<std::unique_ptr<Kelm_DeviceInfo>> m_records;  // every record ever made
  std::optional<int> m_deviceCursor;                        // last id of the walk

  // Held from a change of stored fields until its row is written.
  std::mutex m_rowMutex;

  mutable std::mutex m_groupMutex;
  std::map<int, Kelm_DeviceGroupInfo> m_groups;
  std::optional<int> m_groupCursor;
};
