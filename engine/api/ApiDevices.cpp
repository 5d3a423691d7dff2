// Device and group exports: lists and lookups copy records out of the data
// centre; adds build a device record from loose arguments and go through the
// data centre's rules (names, addresses, groups, login queueing). While a
// cloud account is logged in, adds, edits and removals change the account's
// copy first (blocking the caller until the cloud answers); a cloud failure
// leaves the local list unchanged.
#include <QLoggingCategory>
#include <cstring>
#include <optional>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "api/ApiLog.h"
#include "api/CloudErrors.h"
#include "api/CloudService.h"
#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "kelmconf/SecuritySettings.h"
#include "store/CDataCenter.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"

namespace {
constexpr int kMaxCloudSerial = 31;

enum LoginType { kByAddress = 0, kByCloudSerial = 2, kByUid = 4, kByIpv6 = 5, kByLanAddress = -1 };
constexpr int kOnvifVendor = 1;

CDataCenter* dc() { return CDataCenter::Instance(); }

// A cloud client result as the export's result: nullopt when the cloud did
// what was asked.
std::optional<int> cloudFailure(int cloudResult) {
  if (cloudResult > 0) return std::nullopt;
  return cloudErrorToClientError(cloudResult);
}

// The record every add starts from: defaults, user name (the default user
// name when null), password, and the name (the fallback when null; an empty
// name stays empty).
Kelm_DeviceInfo newDeviceRecord(const char* user, const char* password, const char* name,
                                const char* fallbackName) {
  Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
  setField(d.UserName, user ? QByteArray(user) : SecuritySettings::defaultUserName().toUtf8());
  if (password) setField(d.Password, QByteArray(password));
  setField(d.Name, QByteArray(name ? name : fallbackName));
  return d;
}

int addWithRules(Kelm_DeviceInfo& d, bool checks) {
  const int result = dc()->addDevice(d, checks);
  std::memset(d.Password, 0, sizeof(d.Password));
  return result;
}
}  // namespace

KELM_API int Kelm_Client_GetGroupList(Kelm_DeviceGroupInfo* groups, int* count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!groups || !count || *count <= 0) return KELM_ERR_BAD_ARGUMENT;
  *count = dc()->groupList(groups, *count);
  return *count;
}

KELM_API int Kelm_Client_AddGroup(const char* name) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!name) return KELM_ERR_BAD_ARGUMENT;
  Kelm_DeviceGroupInfo g;
  std::memset(&g, 0, sizeof(g));
  setField(g.Name, QByteArray(name));
  return dc()->addGroup(g);
}

KELM_API int Kelm_Client_EditGroup(int32_t groupId, const char* name) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!name) return KELM_ERR_BAD_ARGUMENT;
  return dc()->editGroup(groupId, name);
}

KELM_API bool Kelm_Client_RemoveGroup(int32_t groupId) {
  KELM_REQUIRE_ENGINE(false);
  return dc()->removeGroup(groupId);
}

KELM_API int Kelm_Client_GetGroupInfo(int32_t groupId, Kelm_DeviceGroupInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return info && dc()->groupInfo(groupId, info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetGroupInfoByName(const char* name, Kelm_DeviceGroupInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return name && info && dc()->groupByName(name, info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetLocalDeviceList(int32_t groupId, Kelm_DeviceInfo* devices, int* count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!devices || !count || *count <= 0) {
    storeErrorLog(QStringLiteral("Kelm_Client_GetLocalDeviceList failed, invalid param"));
    return KELM_ERR_BAD_ARGUMENT;
  }
  *count = dc()->localDeviceList(groupId, devices, *count);
  return *count;
}

KELM_API int Kelm_Client_CopyOemDeviceStatus(int32_t deviceId, OemDeviceStatusInfo* out) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!out) return KELM_ERR_BAD_ARGUMENT;
  return dc()->oemStatus(deviceId, out) ? KELM_DONE : KELM_ERR_UNKNOWN_DEVICE;
}

KELM_API int Kelm_Client_GetDeviceInfo(int32_t deviceId, Kelm_DeviceInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!info) return KELM_ERR_BAD_ARGUMENT;
  return dc()->deviceInfo(deviceId, info) ? KELM_DONE : KELM_ERR_UNKNOWN_DEVICE;
}

KELM_API int Kelm_Client_GetDeviceByID(const char* cloudKey, Kelm_DeviceInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return info && dc()->deviceByCloudMacKey(cloudKey, info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetDeviceByIP(const char* address, Kelm_DeviceInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return info && dc()->deviceByAddress(address, info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetDeviceByCloudID(const char* cloudId, Kelm_DeviceInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return info && dc()->deviceByCloudID(cloudId, info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetFirstDevice(Kelm_DeviceInfo* info, int unused) {
  (void)unused;
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return info && dc()->firstDevice(info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetNextDevice(Kelm_DeviceInfo* info, int unused) {
  (void)unused;
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return info && dc()->nextDevice(info) ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_AddDeviceByID(const char* cloudKey, const char* user, const char* password,
                                       int vendor, const char* name, int32_t groupId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (dc()->deviceCount() >= CDataCenter::kMaxDevices) return KELM_ERR_DEVICE_LIMIT;
  const QByteArray key(cloudKey ? cloudKey : "");
  const qsizetype underscore = key.indexOf('_');
  if (underscore <= 0 || underscore + 1 >= key.size()) return KELM_ERR_BAD_ARGUMENT;
  const QByteArray serial = key.left(qMin<qsizetype>(underscore, kMaxCloudSerial));
  const QByteArray suffix = key.mid(underscore + 1);
  Kelm_DeviceInfo d = newDeviceRecord(user, password, name, serial.constData());
  setField(d.CloudID, serial);
  d.LoginType = kByCloudSerial;
  d.Vendor = vendor;
  d.GroupID = groupId;
  CloudService::Account account;
  if (CloudService::loggedInAccount(&account)) {
    if (const auto failed = cloudFailure(CloudService::addDevice(d, account))) {
      qCWarning(lcApi) << "Kelm_Client_AddDeviceByID: the cloud account refused the device";
      std::memset(d.Password, 0, sizeof(d.Password));
      return *failed;
    }
  }
  Kelm_LanDeviceInfo lan;
  if (dc()->lanCache().lanDeviceByKey(QString::fromUtf8(key), &lan) == 1) {
    setField(d.Address, fieldOf(lan.IPAddress));
    d.Port = lan.TCPPort;
    setField(d.MAC, suffix);
    d.LoginType = kByLanAddress;
  }
  return addWithRules(d, true);
}

KELM_API int Kelm_Client_AddDeviceByIP(const char* address, int port, const char* user, const char* password,
                                       int vendor, const char* name, int32_t groupId, int channelCount,
                                       int deviceType, bool fromLanCache) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (dc()->deviceCount() >= CDataCenter::kMaxDevices) return KELM_ERR_DEVICE_LIMIT;
  if (!address) return KELM_ERR_BAD_ARGUMENT;
  Kelm_DeviceInfo d = newDeviceRecord(user, password, name, address);
  setField(d.Address, QByteArray(address));
  d.Port = port;
  d.Vendor = vendor;
  d.GroupID = groupId;
  d.LoginType = std::strchr(address, ':') ? kByIpv6 : kByAddress;
  if (vendor == kOnvifVendor) {
    d.AnalogChan = channelCount;
    d.DeviceType = deviceType;
  }
  Kelm_LanDeviceInfo lan;
  const QString addressText = QString::fromUtf8(address);
  const int found = fromLanCache ? dc()->lanCache().lanDeviceByAddress(addressText, &lan)
                                 : dc()->lanCache().takeLanDeviceByAddress(addressText, &lan);
  if (found == 1) {
    setField(d.MAC, fieldOf(lan.MAC));
    setField(d.CloudID, fieldOf(lan.SerialNo));
  }
  return addWithRules(d, fromLanCache);
}

KELM_API int Kelm_Client_AddDeviceByUUID(const char* uuid, const char* user, const char* password, int unused,
                                         const char* name, int32_t groupId) {
  (void)unused;
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (dc()->deviceCount() >= CDataCenter::kMaxDevices) return KELM_ERR_DEVICE_LIMIT;
  if (!uuid) return KELM_ERR_BAD_ARGUMENT;
  Kelm_DeviceInfo d = newDeviceRecord(user, password, name, uuid);
  setField(d.CloudID, QByteArray(uuid));
  d.LoginType = kByUid;
  d.GroupID = groupId;
  return addWithRules(d, true);
}

KELM_API int Kelm_Client_EditDeviceByID(const char* cloudKey, const char* user, const char* password,
                                        const char* name, int unused) {
  (void)unused;
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  Kelm_DeviceInfo d;
  if (!dc()->deviceByCloudMacKey(cloudKey, &d)) return KELM_NOT_FOUND;
  const Kelm_DeviceInfo before = d;
  if (user) setField(d.UserName, QByteArray(user));
  if (password) setField(d.Password, QByteArray(password));
  if (name) setField(d.Name, QByteArray(name));
  // The edit's own result (name used, store failure) reaches the caller.
  const int result = dc()->editDevice(d.ID, d, changedDeviceFields(before, d));
  std::memset(d.Password, 0, sizeof(d.Password));
  return result == 0 ? KELM_DONE : result;
}

KELM_API int Kelm_Client_EditDevice(int32_t deviceId, const Kelm_DeviceInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!info) return KELM_ERR_BAD_ARGUMENT;
  Kelm_DeviceInfo d;
  if (!dc()->deviceInfo(deviceId, &d)) return KELM_NOT_FOUND;
  const Kelm_DeviceInfo before = d;
  std::memcpy(d.UserName, info->UserName, sizeof(d.UserName));
  std::memcpy(d.Password, info->Password, sizeof(d.Password));
  std::memcpy(d.Name, info->Name, sizeof(d.Name));
  std::memcpy(d.Address, info->Address, sizeof(d.Address));
  std::memcpy(d.CloudID, info->CloudID, sizeof(d.CloudID));
  // Texts from the caller may lack their terminator.
  d.UserName[sizeof(d.UserName) - 1] = d.Password[sizeof(d.Password) - 1] = d.Name[sizeof(d.Name) - 1] = '\0';
  d.Address[sizeof(d.Address) - 1] = d.CloudID[sizeof(d.CloudID) - 1] = '\0';
  d.LoginType = info->LoginType;
  d.Port = info->Port;
  d.GroupID = info->GroupID;
  d.Vendor = info->Vendor;
  CloudService::Account account;
  if (CloudService::loggedInAccount(&account) && d.LoginType != kByUid) {
    d.GroupID = 0;  // the cloud account's devices belong to no local group
    if (const auto failed = cloudFailure(CloudService::changeDevice(d, account))) {
      qCWarning(lcApi) << "Kelm_Client_EditDevice: the cloud account refused the change";
      std::memset(d.Password, 0, sizeof(d.Password));
      return *failed;
    }
  }
  // Only what the caller changed is written: fields another thread changed
  // since the copy above stay. A new address and port that another device
  // has are refused there.
  const int result = dc()->editDevice(deviceId, d, changedDeviceFields(before, d));
  std::memset(d.Password, 0, sizeof(d.Password));
  return result;
}

KELM_API int Kelm_Client_RemoveDevice(int32_t deviceId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  CloudService::Account account;
  if (CloudService::loggedInAccount(&account)) {
    Kelm_DeviceInfo d;
    if (!dc()->deviceInfo(deviceId, &d)) return KELM_ERR_UNKNOWN_DEVICE;
    std::memset(d.Password, 0, sizeof(d.Password));
    if (const auto failed = cloudFailure(CloudService::deleteDevice(fieldOf(d.CloudID), account))) {
      qCWarning(lcApi) << "Kelm_Client_RemoveDevice: the cloud account refused the removal";
      return *failed;
    }
  }
  return dc()->removeDevice(deviceId);
}

KELM_API bool Kelm_Client_RemoveDeviceByID(const char* cloudKey) {
  KELM_REQUIRE_ENGINE(false);
  return dc()->removeDeviceByCloudMacKey(cloudKey);
}

KELM_API bool Kelm_Client_RemoveAllDevice(void) {
  KELM_REQUIRE_ENGINE(false);
  return dc()->removeAllDevices();
}

KELM_API int Kelm_Client_SetAutoModifyIP(bool enable) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  dc()->setAutoModifyIp(enable);
  return KELM_DONE;
}

KELM_API int Kelm_Client_EnableAutoModDeviceIP(bool enable) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  CClientCore* core = CClientCore::current();
  CLogicMdl* router = core ? core->existingLogicMdl() : nullptr;
  if (!router) return KELM_NOT_FOUND;
  router->enableAutoModifyIP(enable);
  return KELM_DONE;
}

KELM_API int Kelm_Client_GetLanDeviceInfo(QString lanKey, Kelm_LanDeviceInfo* info) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return info && dc()->lanCache().lanDeviceByKey(lanKey, info) == 1 ? KELM_DONE : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_ExportDevicesDB(QString folder) {
  KELM_REQUIRE_ENGINE(DeviceBackupFile::kFailed);
  return dc()->exportDevices(folder);
}

KELM_API int Kelm_Client_ImportDevicesDB(QString folder) {
  KELM_REQUIRE_ENGINE(DeviceBackupFile::kFailed);
  return dc()->importDevices(folder).result;
}
