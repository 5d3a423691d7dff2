// Device configuration exports: one-line wrappers of the configuration
// facade. The asynchronous ones return 1 once the request is posted; their
// outcome arrives as a configuration event. A request that no module could
// answer (null buffer, no size) is refused with -1 instead.
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "facade/CConfigureHandle.h"

namespace {
CConfigureHandle* configure() { return CConfigureHandle::Instance(); }
}  // namespace

KELM_API int Kelm_Client_GetDeviceConfig(int32_t deviceId, int channel, int configType, void* buffer,
                                         int size, int flag) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!buffer || size <= 0) return KELM_ERR_BAD_ARGUMENT;
  configure()->getDeviceConfig(deviceId, channel, configType, buffer, size, flag);
  return KELM_DONE;
}

KELM_API int Kelm_Client_SetDeviceConfig(int32_t deviceId, int channel, int configType, const void* record,
                                         int size) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!record || size <= 0) return KELM_ERR_BAD_ARGUMENT;
  configure()->setDeviceConfig(deviceId, channel, configType, record, size);
  return KELM_DONE;
}

KELM_API int Kelm_Client_GetDeviceConfig_V2(int32_t deviceId, int unused, int configType,
                                            DIGIT_CHANNEL_CONFIG_INFO* record, int unused2, int unused3) {
  (void)unused;
  (void)unused2;
  (void)unused3;
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return configure()->getDigitalChannelConfig(deviceId, configType, record);
}

KELM_API int Kelm_Client_SetDeviceConfig_V2(int32_t deviceId, int unused, int configType,
                                            const DIGIT_CHANNEL_CONFIG_INFO* record, int unused2) {
  (void)unused;
  (void)unused2;
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return configure()->setDigitalChannelConfig(deviceId, configType, record);
}

KELM_API int Kelm_Client_GetDeviceEncodeConfigBitRateValue(int32_t deviceId, int unusedChannel, char* record,
                                                           int recordChannel, int streamType, int* buffer) {
  (void)unusedChannel;
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!record) return KELM_ERR_BAD_ARGUMENT;
  configure()->getBitRate(deviceId, record, recordChannel, streamType, buffer);
  return KELM_DONE;
}

KELM_API int Kelm_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(int32_t deviceId, int unusedChannel,
                                                                         char* record, int recordChannel,
                                                                         char* format, int streamType,
                                                                         int* buffer) {
  (void)unusedChannel;
  (void)buffer;  // the block of values travels with the answer
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!record || !format) return KELM_ERR_BAD_ARGUMENT;
  configure()->getBitRateByFrame(deviceId, record, recordChannel, format, streamType);
  return KELM_DONE;
}

KELM_API int Kelm_Client_SearchWifiDevices(int32_t deviceId, int channel, void* buffer) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!buffer) return KELM_ERR_BAD_ARGUMENT;
  configure()->searchWifiDevices(deviceId, channel, buffer);
  return KELM_DONE;
}

KELM_API int Kelm_Client_GetChannelName(int32_t deviceId, void* buffer) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!buffer) return KELM_ERR_BAD_ARGUMENT;
  configure()->getChannelName(deviceId, buffer);
  return KELM_DONE;
}

KELM_API int Kelm_Client_GetDecoderStatus(int32_t deviceId, void* buffer) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!buffer) return KELM_ERR_BAD_ARGUMENT;
  configure()->getDecoderStatus(deviceId, buffer);
  return KELM_DONE;
}

KELM_API int Kelm_Client_SetFishEyeMode(int32_t deviceId, int channel, int mode) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return configure()->setFishEyeMode(deviceId, channel, mode);
}

KELM_API int Kelm_Client_GetOemDeviceStatusInfo(int32_t deviceId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return configure()->getOemDeviceStatus(deviceId);
}

KELM_API int Kelm_Client_GetDeviceConfigByFunction(int32_t deviceId, int channel, int functionCode,
                                                   void* record, int subId, int count, const char* text) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return configure()->getConfigByFunction(deviceId, channel, functionCode, record, subId, count, text);
}

KELM_API int Kelm_Client_SetDeviceConfigByFunction(int32_t deviceId, int channel, int functionCode,
                                                   void* record, int subId, int count, const char* text) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return configure()->setConfigByFunction(deviceId, channel, functionCode, record, subId, count, text);
}

KELM_API int Kelm_Client_StartDeviceUpgrade(int32_t deviceId, const char* filePath, int value, int mode) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  return configure()->startUpgrade(deviceId, filePath, value, mode);
}

KELM_API int Kelm_Client_StartDeviceBatchUpgrade(const char* filePath, int value, const int32_t* deviceIds,
                                                 int count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!deviceIds || count <= 0) return KELM_ERR_BAD_ARGUMENT;
  return configure()->startBatchUpgrade(filePath, value, deviceIds, count);
}
