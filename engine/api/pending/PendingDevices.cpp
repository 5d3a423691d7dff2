// Exports not yet served: device list, groups, LAN search and address changes.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_SearchDevice(Kelm_LanDeviceInfo*, int*, bool, int, int) {
  // pending: configuration facade LAN search
  return -25;
}

KELM_API int Kelm_Client_ExportDevicesDB(QString) {
  // pending: device store backup file
  return -25;
}

KELM_API int Kelm_Client_ImportDevicesDB(QString) {
  // pending: device store backup file
  return -25;
}

KELM_API int Kelm_Client_GetGroupList(Kelm_DeviceGroupInfo*, int*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_AddGroup(const char*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_EditGroup(int32_t, const char*) {
  // pending: data centre and device store
  return -25;
}

KELM_API bool Kelm_Client_RemoveGroup(int32_t) {
  // pending: data centre and device store
  return false;
}

KELM_API int Kelm_Client_GetGroupInfo(int32_t, Kelm_DeviceGroupInfo*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_GetGroupInfoByName(const char*, Kelm_DeviceGroupInfo*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_GetLocalDeviceList(int32_t, Kelm_DeviceInfo*, int*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_GetDeviceInfo(int32_t, Kelm_DeviceInfo*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_GetDeviceByID(const char*, Kelm_DeviceInfo*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_GetDeviceByIP(const char*, Kelm_DeviceInfo*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_GetDeviceByCloudID(const char*, Kelm_DeviceInfo*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_GetFirstDevice(Kelm_DeviceInfo*, int) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_GetNextDevice(Kelm_DeviceInfo*, int) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_AddDeviceByID(const char*, const char*, const char*, int, const char*, int32_t) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_AddDeviceByIP(const char*, int, const char*, const char*, int, const char*, int32_t, int, int, bool) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_AddDeviceByUUID(const char*, const char*, const char*, int, const char*, int32_t) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_EditDeviceByID(const char*, const char*, const char*, const char*, int) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_EditDevice(int32_t, const Kelm_DeviceInfo*) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_RemoveDevice(int32_t) {
  // pending: data centre and device store
  return -25;
}

KELM_API bool Kelm_Client_RemoveDeviceByID(const char*) {
  // pending: data centre and device store
  return false;
}

KELM_API bool Kelm_Client_RemoveAllDevice(void) {
  // pending: data centre and device store
  return false;
}

KELM_API int Kelm_Client_SetAutoModifyIP(bool) {
  // pending: data centre and device store
  return -25;
}

KELM_API int Kelm_Client_EnableAutoModDeviceIP(bool) {
  // pending: router login module
  return -25;
}

KELM_API int Kelm_Client_GetLanDeviceInfo(QString, Kelm_LanDeviceInfo*) {
  // pending: data centre LAN cache
  return -25;
}

KELM_API int Kelm_Client_ModifyIPWithoutLogin(const char*, const char*, int, const char*, const char*, const char*, const char*) {
  // pending: configuration facade address change
  return -25;
}

KELM_API int Kelm_Client_GetAutoGetAddress(int32_t, Kelm_LanDeviceInfo*) {
  // pending: configuration facade
  return -25;
}

KELM_API int Kelm_Client_ModifyDeviceIP(int32_t, LanAddressConfig*, int) {
  // pending: configuration facade
  return -25;
}

KELM_API int Kelm_Client_DeviceLoginOrLogout(int32_t, bool) {
  // pending: configuration facade
  return -25;
}
