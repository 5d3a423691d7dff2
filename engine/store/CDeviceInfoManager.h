// The operator's devices and device groups.
//
// For a local account they live in devices.db of the logged-in user's data
// folder (tables Devices and Groups) and are mirrored in memory; for a cloud
// account they live in memory only and keep the ids the caller gives them.
// A change of user points the store at the new user's folder (openFor), so
// nothing of one user is visible to another.
//
// Device records are heap records with stable addresses: the device-access
// layer keeps pointers to them (see RefCount). A removed or replaced record is
// kept until the store goes away, so such a pointer never dangles; only its
// status block is freed when its count drops to zero.
//
// Thread safety: any thread. The device map and the group map each have a
// recursive mutex; database statements go through the store base.
#pragma once

#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "KelmRecords.h"
#include "store/SqliteStore.h"

class CDeviceInfoManager : public SqliteStore {
 public:
  enum AccountKind { Account_Local = 0, Account_Cloud = 1 };
  static constexpr const char* kDefaultGroupName = "Default Group";
  static constexpr int kDefaultGroupId = 0;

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
  bool loadDevices();

  // Stores a new device; the record's ID is set from the new row (local) or
  // kept (cloud). False when the row cannot be written.
  bool insertDevice(Kelm_DeviceInfo* record);
  // Writes the record over the device with its ID (RefCount, status block and
  // release flag stay the store's). False for an unknown id or a failed row
  // update (memory already holds the new values then).
  bool updateDevice(Kelm_DeviceInfo* record);
  // Deletes the device's row, then forgets the record. False when the delete
  // statement failed (nothing changes then); true for an unknown id.
  bool removeDevice(int deviceId);

  bool insertGroup(Kelm_DeviceGroupInfo* record);
  bool updateGroup(int groupId, const Kelm_DeviceGroupInfo* record);
  // False for an unknown id or a failed delete.
  bool removeGroup(int groupId);

  // Live records (pointers stay valid while the store exists; copy at once).
  Kelm_DeviceInfo* findDeviceById(int id) const;
  Kelm_DeviceInfo* findDeviceByName(const QString& name) const;
  Kelm_DeviceInfo* findDeviceByNameAndId(const QString& name, int id) const;
  Kelm_DeviceInfo* findDeviceByAddress(const QString& address) const;
  Kelm_DeviceInfo* findDeviceByAddressPort(const QString& address, int port) const;
  Kelm_DeviceInfo* findDeviceByCloudMacKey(const QString& key) const;
  Kelm_DeviceInfo* findDeviceByCloudId(const QString& cloudId) const;
  Kelm_DeviceInfo* findDeviceByLoginHandle(int handle) const;
  Kelm_DeviceInfo* findDeviceByLoginHandleVendor7(int handle) const;
  Kelm_DeviceInfo* findDeviceByAnyLoginHandle(int handle) const;
  Kelm_DeviceInfo* findDeviceByUpgradeHandle(int handle) const;
  Kelm_DeviceInfo* deviceAt(int index) const;
  Kelm_DeviceInfo* firstDevice();
  Kelm_DeviceInfo* nextDevice();

  // Copies of the devices in id order, taken under the mutex.
  std::vector<Kelm_DeviceInfo> devices() const;
  // Copies the device with that id under the mutex; false when unknown.
  bool copyDevice(int id, Kelm_DeviceInfo* out) const;
  // Copies the first record (lowest id) for which match is true.
  bool copyFirstDevice(const std::function<bool(const Kelm_DeviceInfo&)>& match, Kelm_DeviceInfo* out) const;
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

  bool isLocal() const { return accountKind() == Account_Local && !filePath().isEmpty(); }
  Kelm_DeviceInfo* findDevice(const std::function<bool(const Kelm_DeviceInfo&)>& match) const;
  Kelm_DeviceInfo* adopt(const Kelm_DeviceInfo& record, int refCount);
  void retire(Kelm_DeviceInfo* record);
  void retireAll();
  QVariantList deviceColumns(const Kelm_DeviceInfo& record) const;
  void addDefaultGroup();

  static std::atomic<int> s_accountKind;

  mutable QRecursiveMutex m_deviceMutex;
  std::map<int, Kelm_DeviceInfo*> m_devices;
  std::vector<std::unique_ptr<Kelm_DeviceInfo>> m_records;  // every record ever made
  std::optional<int> m_deviceCursor;                        // last id of the walk

  mutable QRecursiveMutex m_groupMutex;
  std::map<int, Kelm_DeviceGroupInfo> m_groups;
  std::optional<int> m_groupCursor;
};
