// Exports not yet served: device list, groups, LAN search and address changes.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_SearchDevice(Kelm_LanDeviceInfo*, int*, bool, int, int) {
  // pending: configuration facade LAN search
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_ModifyIPWithoutLogin(const char*, const char*, int, const char*, const char*,
                                              const char*, const char*) {
  // pending: configuration facade address change
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetAutoGetAddress(int32_t, Kelm_LanDeviceInfo*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_ModifyDeviceIP(int32_t, LanAddressConfig*, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_DeviceLoginOrLogout(int32_t, bool) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}
