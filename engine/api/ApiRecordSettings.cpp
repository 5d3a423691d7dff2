// Record settings and the alarm settings of device channels: copies in and
// out of the data centre's record settings and alarm-settings cache.
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "store/CDataCenter.h"
#include "store/CRecordPlanSettings.h"

namespace {
// Result of the alarm-settings exports for a null record.
constexpr int kNullRecord = -2;

CDataCenter* dc() { return CDataCenter::Instance(); }
}  // namespace

KELM_API int Kelm_Client_GetRecordSettings(LocalRecordSettings* settings) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!settings) return KELM_NOT_FOUND;
  *settings = CRecordPlanSettings::Instance()->localSettings();
  return KELM_DONE;
}

KELM_API int Kelm_Client_SetRecordSettings(const LocalRecordSettings* settings) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  if (!settings) return KELM_NOT_FOUND;
  // A file that could not be written is a failure: the settings would be
  // gone at the next start.
  return CRecordPlanSettings::Instance()->saveLocal(dc()->settingsFolder() + QStringLiteral("/config.ini"),
                                                    *settings)
             ? KELM_DONE
             : KELM_NOT_FOUND;
}

KELM_API int Kelm_Client_GetDeviceAlarmSettingConfig(int32_t deviceId, int channel,
                                                     ChannelAlarmSettings* settings) {
  KELM_REQUIRE_ENGINE(kNullRecord);
  return dc()->deviceAlarmSettingConfig(deviceId, channel, settings);
}

KELM_API int Kelm_Client_SetDeviceAlarmSettingConfig(int32_t deviceId, int channel,
                                                     const ChannelAlarmSettings* settings) {
  KELM_REQUIRE_ENGINE(kNullRecord);
  if (!settings) return kNullRecord;
  return dc()->setDeviceAlarmSettingConfig(deviceId, channel, *settings);
}
