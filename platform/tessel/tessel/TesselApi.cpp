// Registration, the network services and the operations whose record is
// assembled or evaluated rather than moved unchanged.
#include "tessel/TesselApi.h"

#include "tessel/CameraLightAssembly.h"
#include "tessel/GeneralRecordAssembly.h"
#include "tessel/RecordExchange.h"
#include "tessel/StreamBitRate.h"
#include "tessel/TesselCommandTable.h"

using namespace tessel;

extern "C" {

int Tessel_init(TesselGetConfigCallback getCallback, TesselSetConfigCallback setCallback,
                TesselAbilityCallback abilityCallback, void* user, int32_t deviceId) {
  return DeviceRegistry::instance().add(deviceId, {getCallback, setCallback, abilityCallback}, user) ? 1 : 0;
}

int Tessel_UnInit(int32_t deviceId) { return DeviceRegistry::instance().remove(deviceId) ? 1 : 0; }

uint32_t Tessel_NetServiceRecordSize(int32_t service) {
  const NetServiceInfo* info = findNetService(service);
  return info ? info->size : 0;
}

int32_t Tessel_GetNetServiceConfigInfo(void* record, int32_t service, int32_t deviceId) {
  const NetServiceInfo* info = findNetService(service);
  if (!record || !info) return TESSEL_ERR_PARAM;
  auto link = linkOf(deviceId);
  if (!link) return TESSEL_ERR_NOT_REGISTERED;
  return readRecord(*link, info->command, kWholeDevice, record, info->size);
}

int32_t Tessel_SaveNetServiceConfigInfo(const void* record, int32_t service, int32_t deviceId) {
  const NetServiceInfo* info = findNetService(service);
  if (!record || !info) return TESSEL_ERR_PARAM;
  auto link = linkOf(deviceId);
  if (!link) return TESSEL_ERR_NOT_REGISTERED;
  return writeRecord(*link, info->command, kWholeDevice, record, info->size);
}

int32_t Tessel_GetGeneralConfigInfo(GENERAL_CONFIG_INFO* record, int32_t deviceId) {
  if (!record) return TESSEL_ERR_PARAM;
  auto link = linkOf(deviceId);
  return link ? readGeneralRecord(*link, *record) : TESSEL_ERR_NOT_REGISTERED;
}

int32_t Tessel_SaveGeneralConfigInfo(const GENERAL_CONFIG_INFO* record, int32_t deviceId) {
  if (!record) return TESSEL_ERR_PARAM;
  auto link = linkOf(deviceId);
  return link ? saveGeneralRecord(*link, *record) : TESSEL_ERR_NOT_REGISTERED;
}

int32_t Tessel_GetCameraLightInfo(CAMERA_LIGHT_CONFIG* record, int32_t channel, int32_t deviceId) {
  if (!record) return TESSEL_ERR_PARAM;
  auto link = linkOf(deviceId);
  return link ? readCameraLight(*link, channel, *record) : TESSEL_ERR_NOT_REGISTERED;
}

int32_t Tessel_SaveCameraLightInfo(const CAMERA_LIGHT_CONFIG* record, int32_t channel, int32_t deviceId) {
  if (!record) return TESSEL_ERR_PARAM;
  auto link = linkOf(deviceId);
  return link ? saveCameraLight(*link, channel, *record) : TESSEL_ERR_NOT_REGISTERED;
}

int32_t Tessel_GetCodeStreamValue(const ENCODE_CONFIG_INFO* record, int32_t channel, int32_t stream,
                                  int32_t* block, int32_t) {
  if (!record || !block) return TESSEL_ERR_PARAM;
  const auto format = streamFormat(*record, channel, stream);
  return format ? evaluateBitRates(*record, channel, *format, block) : TESSEL_ERR_PARAM;
}

int32_t Tessel_FrameChange(const ENCODE_CONFIG_INFO* record, int32_t channel, SDK_VIDEO_FORMAT format,
                           int32_t stream, int32_t* block, int32_t) {
  if (!record || !block || (stream != 0 && stream != 1)) return TESSEL_ERR_PARAM;
  return evaluateBitRates(*record, channel, format, block);
}

}  // extern "C"
