// Exports not yet served: record settings, record plans and alarm settings.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_SetAlarmSettings(int, ChannelAlarmSettings*) {
  // pending: alarm-settings cache
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetAlarmSettings(int, ChannelAlarmSettings*) {
  // pending: alarm-settings cache
  return KELM_ERR_NOT_SUPPORTED;
}
