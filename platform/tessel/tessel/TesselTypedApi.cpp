// The operations whose record travels unchanged: one typed command each.
#include <cstring>

#include "tessel/FixedText.h"
#include "tessel/RecordExchange.h"
#include "tessel/TesselApi.h"

using namespace tessel;

namespace {

template <typename R>
int32_t readTyped(int32_t deviceId, uint32_t command, int32_t channel, R* record) {
  if (!record) return TESSEL_ERR_PARAM;
  auto link = linkOf(deviceId);
  if (!link) return TESSEL_ERR_NOT_REGISTERED;
  return readRecord(*link, command, channel, record, sizeof(R));
}

template <typename R>
int32_t writeTyped(int32_t deviceId, uint32_t command, int32_t channel, const R* record) {
  if (!record) return TESSEL_ERR_PARAM;
  auto link = linkOf(deviceId);
  if (!link) return TESSEL_ERR_NOT_REGISTERED;
  return writeRecord(*link, command, channel, record, sizeof(R));
}

// Alarm inputs: the selector chooses the local or the cameras' inputs.
constexpr int16_t kLocalInputs = 0;
constexpr int16_t kCameraInputs = 1;

uint32_t alarmInCommand(int16_t selector) {
  if (selector == kLocalInputs) return TESSEL_CMD_ALARM_IN_LOCAL;
  if (selector == kCameraInputs) return TESSEL_CMD_ALARM_IN_IPC;
  return 0;
}

// A user or group name as the device receives it: one zero-filled name field.
int32_t deleteByName(int32_t deviceId, uint32_t command, const char* name) {
  if (!name) return TESSEL_ERR_PARAM;
  char field[USER_NAME_SIZE];
  copyText(field, std::string_view(name, strnlen(name, sizeof field)));
  return writeTyped(deviceId, command, kWholeDevice, &field);
}

// Records passed by value that hold a password: no copy stays behind on the
// stack (a plain memset of a dying object may be optimised away).
template <typename R>
void wipe(R& record) {
  explicit_bzero(&record, sizeof record);
}

}  // namespace

extern "C" {

// ---------------------------------------------------------------- reads

int32_t Tessel_GetChannelName(SDK_ChannelNameConfigAll* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_CHANNEL_NAMES, kWholeDevice, r);
}
int32_t Tessel_GetSystemFunction(SDK_SystemFunction* r, int32_t d, int32_t channel) {
  return readTyped(d, TESSEL_CMD_SYSTEM_FUNCTION, channel, r);
}
int32_t Tessel_GetNetCommonConfigInfo(NET_CONFIG_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_NET_COMMON, kWholeDevice, r);
}
int32_t Tessel_GetSystemVirsionInfo(SYSTEM_VIRSION_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_SYSTEM_VERSION, kWholeDevice, r);
}
int32_t Tessel_GetDiskInfo(STORAGEDEVICEINFO_CONFIG* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_DISK_INFO, kWholeDevice, r);
}
int32_t Tessel_GetEncodeConfigInfo(ENCODE_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_ENCODE, channel, r);
}
int32_t Tessel_GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_DISPLAY, kWholeDevice, r);
}
int32_t Tessel_GetPTZConfigInfo(PTZ_CONFIG_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_PTZ, kWholeDevice, r);
}
int32_t Tessel_GetCameraParamInfo(CAMERA_PARAM_INFO* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_CAMERA_PARAM, channel, r);
}
int32_t Tessel_GetCameraVersionInfo(CAMERA_VERSION_All* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_CAMERA_VERSION, channel, r);
}
int32_t Tessel_GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_ABNORMAL_ALARM, kWholeDevice, r);
}
int32_t Tessel_GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_MOTION_ALARM, channel, r);
}
int32_t Tessel_GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO* r, int32_t channel,
                                              int32_t d) {
  return readTyped(d, TESSEL_CMD_VIDEO_ANALYSE_ALARM, channel, r);
}
int32_t Tessel_GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_HUMAN_MOTION_ALARM, channel, r);
}
int32_t Tessel_GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_SHELTER_ALARM, channel, r);
}
int32_t Tessel_GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_VIDEO_LOSS_ALARM, channel, r);
}
int32_t Tessel_GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO* r, int16_t selector, int32_t number, int32_t d) {
  const uint32_t command = alarmInCommand(selector);
  return command ? readTyped(d, command, number, r) : TESSEL_ERR_PARAM;
}
int32_t Tessel_GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_ALARM_OUT, kWholeDevice, r);
}
int32_t Tessel_GetRecordConfigInfo(RECORDSETTING_CONFIG* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_RECORD, channel, r);
}
int32_t Tessel_GetSnapshotConfigInfo(SDK_SnapshotConfig* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_SNAPSHOT, channel, r);
}
int32_t Tessel_GetSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_SNAP_SCHEDULE, channel, r);
}
int32_t Tessel_GetDefaultSetInfo(RESUME_DEFAULT_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_DEFAULT_SET, kWholeDevice, r);
}
int32_t Tessel_GetUserManagerConfigInfo(_USER_MANAGE_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_USER_MANAGE, kWholeDevice, r);
}
int32_t Tessel_GetUserManagerSafeQuestion(SAFE_QUESTION_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_SAFE_QUESTION, kWholeDevice, r);
}
int32_t Tessel_GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_DIGITAL_CHANNEL, kWholeDevice, r);
}
int32_t Tessel_GetDigRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_REMOTE_CHANNEL, kWholeDevice, r);
}
int32_t Tessel_GetUartConfigInfo(UART_CONFIG_INFO* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_UART, kWholeDevice, r);
}
int32_t Tessel_GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_AUTO_MAINTAIN, kWholeDevice, r);
}
int32_t Tessel_GetUpgradeConfigInfo(UPGRADE_CONFIG* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_UPGRADE, kWholeDevice, r);
}
int32_t Tessel_GetExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_CONFIG_FILE, kWholeDevice, r);
}
int32_t Tessel_GetDecorderChannelState(SDK_NetDecorderChnStatusAll* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_DECODER_CHANNEL_STATE, kWholeDevice, r);
}
int32_t Tessel_GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG* r, int32_t d) {
  return readTyped(d, TESSEL_CMD_CHANNEL_MODE, kWholeDevice, r);
}
int32_t Tessel_GetPlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_PLATE_CHECK_ALARM, channel, r);
}
int32_t Tessel_GetFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_FACE_CHECK_ALARM, channel, r);
}
int32_t Tessel_GetFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO* r, int32_t channel,
                                                 int32_t d) {
  return readTyped(d, TESSEL_CMD_FACE_MOTION_ALARM, channel, r);
}
int32_t Tessel_GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return readTyped(d, TESSEL_CMD_BLUR_CHECK_ALARM, channel, r);
}
int32_t Tessel_SearchLocalDeviceList(SDK_LocalDeviceList* r, int32_t protocol, int32_t d) {
  return readTyped(d, TESSEL_CMD_LOCAL_DEVICE_SEARCH, protocol, r);
}
int32_t Tessel_SearchDeviceList(SDK_NetDevList* r, int32_t protocol, int32_t d) {
  return readTyped(d, TESSEL_CMD_DEVICE_SEARCH, protocol, r);
}
int32_t Tessel_SearchWifiDevices(SDK_NetWifiDeviceAll* r, int32_t d) {
  const int32_t result = writeTyped(d, TESSEL_CMD_WIFI_SEARCH, kWholeDevice, r);
  return result == TESSEL_OK ? readTyped(d, TESSEL_CMD_WIFI_SEARCH, kWholeDevice, r) : result;
}

// --------------------------------------------------------------- writes

int32_t Tessel_SaveNetCommonConfigInfo(const NET_CONFIG_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_NET_COMMON, kWholeDevice, r);
}
int32_t Tessel_SetDiskCtlInfo(const STORAGEDEVICEINFO_CONFIG* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_DISK_CONTROL, kWholeDevice, r);
}
int32_t Tessel_SaveEncodeConfigInfo(const ENCODE_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_ENCODE, channel, r);
}
int32_t Tessel_SaveDisplayConfigInfo(const OUTPUT_MODE_CONFIG_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_DISPLAY, kWholeDevice, r);
}
int32_t Tessel_SavePTZConfigInfo(const PTZ_CONFIG_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_PTZ, kWholeDevice, r);
}
int32_t Tessel_SaveCameraParamInfo(const CAMERA_PARAM_INFO* r, int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_CAMERA_PARAM, channel, r);
}
int32_t Tessel_SaveCameraVersionInfo(const CAMERA_VERSION_All* r, int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_CAMERA_VERSION, channel, r);
}
int32_t Tessel_SaveAbnormalAlarmConfigInfo(const ABNORMAL_ALARM_CONFIG_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_ABNORMAL_ALARM, kWholeDevice, r);
}
int32_t Tessel_SaveMotionAlarmConfigInfo(const MOTION_ALARM_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_MOTION_ALARM, channel, r);
}
int32_t Tessel_SaveVideoAnalyseAlarmConfigInfo(const VIDEO_ANALYSE_ALARM_CONFIG_INFO* r, int32_t channel,
                                               int32_t d) {
  return writeTyped(d, TESSEL_CMD_VIDEO_ANALYSE_ALARM, channel, r);
}
int32_t Tessel_SaveHumanMotionAlarmConfigInfo(const HUMAN_MOTION_DETECT_CONFIG* r, int32_t channel,
                                              int32_t d) {
  return writeTyped(d, TESSEL_CMD_HUMAN_MOTION_ALARM, channel, r);
}
int32_t Tessel_SaveShelterAlarmConfigInfo(const SHELTER_ALARM_CONFIG_INFO* r, int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_SHELTER_ALARM, channel, r);
}
int32_t Tessel_SaveVideoLossAlarmConfigInfo(const VIDEO_LOSS_ALARM_CONFIG_INFO* r, int32_t channel,
                                            int32_t d) {
  return writeTyped(d, TESSEL_CMD_VIDEO_LOSS_ALARM, channel, r);
}
int32_t Tessel_SaveAlarmInConfigInfo(const ALARM_IN_CONFIG_INFO* r, int16_t selector, int32_t number,
                                     int32_t d) {
  const uint32_t command = alarmInCommand(selector);
  return command ? writeTyped(d, command, number, r) : TESSEL_ERR_PARAM;
}
int32_t Tessel_SaveAlarmOutConfigInfo(const ALARM_OUT_CONFIG_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_ALARM_OUT, kWholeDevice, r);
}
int32_t Tessel_SaveRecordConfigInfo(const RECORDSETTING_CONFIG* r, int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_RECORD, channel, r);
}
int32_t Tessel_SaveSnapshotConfigInfo(const SDK_SnapshotConfig* r, int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_SNAPSHOT, channel, r);
}
int32_t Tessel_SaveSnapScheduleConfigInfo(const SNAPSCHDULE_CONFIG* r, int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_SNAP_SCHEDULE, channel, r);
}
int32_t Tessel_ResumeDefault(const RESUME_DEFAULT_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_RESUME_DEFAULT, kWholeDevice, r);
}
int32_t Tessel_SaveUserManagerSafeQuestion(const SAFE_QUESTION_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_SAFE_QUESTION, kWholeDevice, r);
}
int32_t Tessel_AddUserInfo(_USER_INFO r, int32_t d) {
  const int32_t result = writeTyped(d, TESSEL_CMD_USER_ADD, kWholeDevice, &r);
  wipe(r);
  return result;
}
int32_t Tessel_AddGroupInfo(_USER_GROUP_INFO r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_GROUP_ADD, kWholeDevice, &r);
}
int32_t Tessel_ModifyUserInfo(_CONF_MODIFYUSER r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_USER_MODIFY, kWholeDevice, &r);
}
int32_t Tessel_ModifyGroupInfo(_CONF_MODIFYGROUP r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_GROUP_MODIFY, kWholeDevice, &r);
}
int32_t Tessel_ModifyPassword(_CONF_MODIFY_PSW r, int32_t d) {
  const int32_t result = writeTyped(d, TESSEL_CMD_PASSWORD_MODIFY, kWholeDevice, &r);
  wipe(r);
  return result;
}
int32_t Tessel_DeleteUserInfo(const char* name, int32_t d) {
  return deleteByName(d, TESSEL_CMD_USER_DELETE, name);
}
int32_t Tessel_DeleteGroupInfo(const char* name, int32_t d) {
  return deleteByName(d, TESSEL_CMD_GROUP_DELETE, name);
}
int32_t Tessel_SaveDigChannelInfo(const DIGIT_CHANNEL_CONFIG_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_DIGITAL_CHANNEL, kWholeDevice, r);
}
int32_t Tessel_ModifyDeviceCommNetInfo(const SDK_IPSetCfg* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_COMM_NET_MODIFY, kWholeDevice, r);
}
int32_t Tessel_SaveUartConfigInfo(const UART_CONFIG_INFO* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_UART, kWholeDevice, r);
}
int32_t Tessel_SaveAutoMaintainConfigInfo(const AUTOMAINTAIN_CONFIG* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_AUTO_MAINTAIN, kWholeDevice, r);
}
int32_t Tessel_SaveImportConfigInfo(const DEVICEIMPORTANDEXPORT_CONFIG* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_CONFIG_FILE, kWholeDevice, r);
}
int32_t Tessel_SaveChannelModeConfigInfo(const CHANNEL_MODE_CONFIG* r, int32_t d) {
  return writeTyped(d, TESSEL_CMD_CHANNEL_MODE, kWholeDevice, r);
}
int32_t Tessel_SavePlateCheckAlarmConfigInfo(const PLATE_CHECK_ALARM_CONFIG_INFO* r, int32_t channel,
                                             int32_t d) {
  return writeTyped(d, TESSEL_CMD_PLATE_CHECK_ALARM, channel, r);
}
int32_t Tessel_SaveFaceCheckAlarmConfigInfo(const FACE_CHECK_ALARM_CONFIG_INFO* r, int32_t channel,
                                            int32_t d) {
  return writeTyped(d, TESSEL_CMD_FACE_CHECK_ALARM, channel, r);
}
int32_t Tessel_SaveFaceMotionCheckAlarmConfigInfo(const FACEMOTION_CHECK_ALARM_CONFIG_INFO* r,
                                                  int32_t channel, int32_t d) {
  return writeTyped(d, TESSEL_CMD_FACE_MOTION_ALARM, channel, r);
}
int32_t Tessel_SaveBlurCheckAlarmConfigInfo(const BLUR_CHECK_ALARM_CONFIG_INFO* r, int32_t channel,
                                            int32_t d) {
  return writeTyped(d, TESSEL_CMD_BLUR_CHECK_ALARM, channel, r);
}

}  // extern "C"
