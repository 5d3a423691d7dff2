// Exports not yet served: device configuration and control, firmware upgrade.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_GetDeviceConfig(int32_t, int, int, void*, int, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SetDeviceConfig(int32_t, int, int, const void*, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetDeviceConfig_V2(int32_t, int, int, DIGIT_CHANNEL_CONFIG_INFO*, int, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SetDeviceConfig_V2(int32_t, int, int, const DIGIT_CHANNEL_CONFIG_INFO*, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetDeviceEncodeConfigBitRateValue(int32_t, int, char*, int, int, int*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(int32_t, int, char*, int, char*, int,
                                                                         int*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SearchWifiDevices(int32_t, int, void*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetChannelName(int32_t, void*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetDecoderStatus(int32_t, void*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SetFishEyeMode(int32_t, int, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetOemDeviceStatusInfo(int32_t) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_GetDeviceConfigByFunction(int32_t, int, int, void*, int, int, const char*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SetDeviceConfigByFunction(int32_t, int, int, void*, int, int, const char*) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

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

KELM_API int Kelm_Client_StartDeviceUpgrade(int32_t, const char*, int, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StartDeviceBatchUpgrade(const char*, int, const int32_t*, int) {
  // pending: configuration facade
  return KELM_ERR_NOT_SUPPORTED;
}
