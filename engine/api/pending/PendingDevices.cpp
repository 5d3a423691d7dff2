// Exports not yet served: device list, groups, LAN search and address changes.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_DeviceLoginOrLogout(int32_t, bool) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}
