// Exports not yet served: device configuration and control, firmware upgrade.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_QueryDeviceLogInfo(QString, int, int, int64_t, int64_t, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_ExportDeviceLogInfo(QString, int, int, int64_t, int64_t, DeviceLogExportCallback,
                                             void*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_ClearDevLog(QString) {
  // pending: device-control facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_RebootDevice(int32_t) {
  // pending: device-control facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SycDeviceTime(int32_t) {
  // pending: device-control facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SendPTZCtrl(int32_t, int, int, int, int) {
  // pending: device-control facade
  return KELM_ERR_NOT_SUPPORTED;
}
