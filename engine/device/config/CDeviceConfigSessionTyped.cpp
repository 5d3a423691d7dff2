// The library's records and network services (CDeviceConfigSession.h).
#include <cstring>
#include <memory>

#include "device/DeviceLogging.h"
#include "device/MapSdkError.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/ConfigSessionCodes.h"

using namespace configsession;

namespace {

int32_t mapSdk(int32_t result) { return MapSdkError(result, int(SdkErrorTable::DeviceSdk)); }

// A record staged in a buffer of its own: zeroed for a read, a copy of the
// caller's record for a write. Records of up to 3.9 MB: always on the heap.
template <typename Record>
std::unique_ptr<Record> staged(const Record* from = nullptr) {
  auto copy = std::make_unique<Record>();
  if (from) std::memcpy(copy.get(), from, sizeof(Record));
  return copy;
}

// Read into a zeroed working copy that goes back to the caller whole,
// whatever the library returned.
template <typename Record, typename Call>
int32_t readStaged(Record* record, Call call) {
  if (!record) return kBadArgument;
  auto work = staged<Record>();
  const int32_t result = call(work.get());
  std::memcpy(record, work.get(), sizeof(Record));
  return mapSdk(result);
}

// Read straight into the caller's record.
template <typename Record, typename Call>
int32_t readDirect(Record* record, Call call) {
  if (!record) return kBadArgument;
  return mapSdk(call(record));
}

// Write from a working copy of the caller's record.
template <typename Record, typename Call>
int32_t writeStaged(const Record* record, Call call) {
  if (!record) return kBadArgument;
  auto work = staged<Record>(record);
  return mapSdk(call(work.get()));
}

// Write the caller's record itself.
template <typename Record, typename Call>
int32_t writeDirect(const Record* record, Call call) {
  if (!record) return kBadArgument;
  return mapSdk(call(record));
}

// A mapped -4 (time-out: the device went away to restore its defaults) counts
// as success for a restore.
constexpr int32_t kTimedOut = -4;
// GetNetDecorderChnStatusConfig places the state record after this many bytes.
constexpr size_t kDecoderStateOffset = 4;
constexpr int32_t kAlarmOutModeOn = 1;
constexpr int32_t kAlarmOutModeOff = 2;
// The DDNS pair: the state (service 1001) then the settings (service 2).
constexpr int32_t kDdnsStateService = 1001;
constexpr int32_t kDdnsService = 2;
constexpr size_t kDdnsStateSize = 324;
constexpr size_t kDdnsSettingsSize = 1680;
static_assert(kDdnsStateSize + kDdnsSettingsSize == CDeviceConfigSession::kDdnsRecordSize);

}  // namespace

// ---------------------------------------------------------------- reads

int32_t CDeviceConfigSession::GetChannelName(SDK_ChannelNameConfigAll* record) {
  if (!record) return kBadArgument;
  std::memset(record, 0, sizeof *record);
  return mapSdk(Tessel_GetChannelName(record, GetDeviceId()));
}

int32_t CDeviceConfigSession::GetSystemFunction(SDK_SystemFunction* record, int32_t channel) {
  return readDirect(record, [&](auto* r) { return Tessel_GetSystemFunction(r, GetDeviceId(), channel); });
}

int32_t CDeviceConfigSession::GetMotionAlarmConfigChecked(int32_t channel, MOTION_ALARM_CONFIG_INFO* record) {
  SDK_SystemFunction functions{};
  const int32_t checked = GetSystemFunction(&functions, channel);
  if (checked < 0) return checked;
  if (functions.flags[SYSFUNC_MOTION_CHECK] == 0 || functions.flags[SYSFUNC_MOTION_CHECK_OFF] != 0)
    return kBadArgument;
  return GetMotionAlarmConfig(channel, record);
}

int32_t CDeviceConfigSession::GetNetCommonConfig(NET_CONFIG_INFO* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetNetCommonConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetGeneralConfig(GENERAL_CONFIG_INFO* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetGeneralConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetSystemVersionConfig(SYSTEM_VIRSION_INFO* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetSystemVirsionInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetDiskInfo(STORAGEDEVICEINFO_CONFIG* record) {
  if (!record) return kBadArgument;
  auto work = staged<STORAGEDEVICEINFO_CONFIG>();
  const int32_t result = Tessel_GetDiskInfo(work.get(), GetDeviceId());
  if (result > 0) std::memcpy(record, work.get(), sizeof *record);
  return mapSdk(result);
}

int32_t CDeviceConfigSession::GetEncodeConfig(ENCODE_CONFIG_INFO* record, int32_t channel) {
  if (!record) return kBadArgument;
  // The general record is read first and dropped: the device prepares its
  // encode capabilities on that read.
  Tessel_GetGeneralConfigInfo(staged<GENERAL_CONFIG_INFO>().get(), GetDeviceId());
  return mapSdk(Tessel_GetEncodeConfigInfo(record, channel, GetDeviceId()));
}

int32_t CDeviceConfigSession::GetDisplayConfig(int32_t, OUTPUT_MODE_CONFIG_INFO* record) {
  if (!record) return kBadArgument;
  // Both parts make the record: a part that failed or came back short leaves
  // zeros a save would write back, so either failing fails the read.
  const int32_t display = mapSdk(Tessel_GetDisplayConfigInfo(record, GetDeviceId()));
  if (display != kOk) return display;
  return mapSdk(Tessel_GetGeneralConfigInfo(&record->general, GetDeviceId()));
}

int32_t CDeviceConfigSession::GetPTZConfig(PTZ_CONFIG_INFO* record) {
  return readDirect(record, [&](auto* r) { return Tessel_GetPTZConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetCameraParamConfig(int32_t channel, CAMERA_PARAM_INFO* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetCameraParamInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetCameraVersionConfig(int32_t channel, CAMERA_VERSION_All* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetCameraVersionInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetCameraLightConfig(int32_t channel, CAMERA_LIGHT_CONFIG* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetCameraLightInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetAbnormalAlarmConfig(ABNORMAL_ALARM_CONFIG_INFO* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetAbnormalAlarmConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetMotionAlarmConfig(int32_t channel, MOTION_ALARM_CONFIG_INFO* record) {
  return readStaged(record,
                    [&](auto* r) { return Tessel_GetMotionAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetVideoAnalyseAlarmConfig(int32_t channel,
                                                         VIDEO_ANALYSE_ALARM_CONFIG_INFO* record) {
  return readStaged(
      record, [&](auto* r) { return Tessel_GetVideoAnalyseAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetHumanMotionAlarmConfig(int32_t channel, HUMAN_MOTION_DETECT_CONFIG* record) {
  return readStaged(record,
                    [&](auto* r) { return Tessel_GetHumanMotionAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetShelterAlarmConfig(int32_t channel, SHELTER_ALARM_CONFIG_INFO* record) {
  return readStaged(record,
                    [&](auto* r) { return Tessel_GetShelterAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetVideoLossAlarmConfig(int32_t channel, VIDEO_LOSS_ALARM_CONFIG_INFO* record) {
  return readStaged(record,
                    [&](auto* r) { return Tessel_GetVideoLossAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetAlarmInConfig(int32_t number, int32_t selector,
                                               ALARM_IN_CONFIG_INFO* record) {
  if (!record) return kBadArgument;
  const int32_t result = Tessel_GetAlarmInConfigInfo(record, int16_t(selector), number, GetDeviceId());
  return result == kBadArgument ? kBadArgument : mapSdk(result);
}

int32_t CDeviceConfigSession::GetAlarmOutConfig(int32_t, ALARM_OUT_CONFIG_INFO* record) {
  return readDirect(record, [&](auto* r) { return Tessel_GetAlarmOutConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetRecordConfig(RECORDSETTING_CONFIG* record, int32_t channel) {
  return readStaged(record, [&](auto* r) { return Tessel_GetRecordConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetSnapshotConfig(SDK_SnapshotConfig* record, int32_t channel) {
  return readStaged(record, [&](auto* r) { return Tessel_GetSnapshotConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetSnapScheduleConfig(SNAPSCHDULE_CONFIG* record, int32_t channel) {
  return readStaged(record,
                    [&](auto* r) { return Tessel_GetSnapScheduleConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetDefaultSetInfo(RESUME_DEFAULT_INFO* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetDefaultSetInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetUserManagerConfig(_USER_MANAGE_INFO* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetUserManagerConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetUserManagerSafeQuestion(SAFE_QUESTION_INFO* record) {
  return readDirect(record, [&](auto* r) { return Tessel_GetUserManagerSafeQuestion(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetDigChannelConfig(DIGIT_CHANNEL_CONFIG_INFO* record) {
  if (!record) return kBadArgument;
  Tessel_GetGeneralConfigInfo(staged<GENERAL_CONFIG_INFO>().get(), GetDeviceId());
  return mapSdk(Tessel_GetDigChannelInfo(record, GetDeviceId()));
}

int32_t CDeviceConfigSession::GetDigRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO* record) {
  return readDirect(record, [&](auto* r) { return Tessel_GetDigRemoteChannelInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetUartConfig(UART_CONFIG_INFO* record) {
  return readStaged(record, [&](auto* r) { return Tessel_GetUartConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetAutoMaintainConfig(AUTOMAINTAIN_CONFIG* record) {
  return readDirect(record, [&](auto* r) { return Tessel_GetAutoMaintainConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetExportConfig(DEVICEIMPORTANDEXPORT_CONFIG* record) {
  return readDirect(record, [&](auto* r) { return Tessel_GetExportConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetUpgradeConfig(UPGRADE_CONFIG* record) {
  return readDirect(record, [&](auto* r) { return Tessel_GetUpgradeConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetDecoderChannelState(SDK_NetDecorderChnStatusAll* record, int32_t) {
  Kelm_DeviceInfo info;
  if (!m_directory->device(GetDeviceId(), &info)) return kFailed;
  return readDirect(record, [&](auto* r) { return Tessel_GetDecorderChannelState(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetNetDecorderChnStatusConfig(uint8_t* record, int32_t) {
  Kelm_DeviceInfo info;
  if (!m_directory->device(GetDeviceId(), &info)) return kFailed;
  if (!record) return kBadArgument;
  auto work = staged<SDK_NetDecorderChnStatusAll>();
  const int32_t result = Tessel_GetDecorderChannelState(work.get(), GetDeviceId());
  std::memcpy(record + kDecoderStateOffset, work.get(), sizeof(SDK_NetDecorderChnStatusAll));
  return mapSdk(result);
}

int32_t CDeviceConfigSession::GetChannelModeConfig(CHANNEL_MODE_CONFIG* record) {
  return readDirect(record, [&](auto* r) { return Tessel_GetChannelModeConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetPlateCheckAlarmConfig(PLATE_CHECK_ALARM_CONFIG_INFO* record,
                                                       int32_t channel) {
  return readDirect(record,
                    [&](auto* r) { return Tessel_GetPlateCheckAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetFaceCheckAlarmConfig(FACE_CHECK_ALARM_CONFIG_INFO* record, int32_t channel) {
  return readDirect(record,
                    [&](auto* r) { return Tessel_GetFaceCheckAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetFaceMotionCheckAlarmConfig(FACEMOTION_CHECK_ALARM_CONFIG_INFO* record,
                                                            int32_t channel) {
  return readDirect(
      record, [&](auto* r) { return Tessel_GetFaceMotionCheckAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetBlurCheckAlarmConfig(BLUR_CHECK_ALARM_CONFIG_INFO* record, int32_t channel) {
  return readDirect(record,
                    [&](auto* r) { return Tessel_GetBlurCheckAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SearchLocalDeviceList(SDK_LocalDeviceList* record) {
  return readDirect(record, [&](auto* r) { return Tessel_SearchLocalDeviceList(r, -1, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SearchDeviceList(SDK_NetDevList* record, int32_t protocol) {
  return readDirect(record, [&](auto* r) { return Tessel_SearchDeviceList(r, protocol, GetDeviceId()); });
}

int32_t CDeviceConfigSession::GetCodeStreamValue(const ENCODE_CONFIG_INFO* record, int32_t channel,
                                                 int32_t stream, int32_t* block) {
  return Tessel_GetCodeStreamValue(record, channel, stream, block, GetDeviceId());
}

int32_t CDeviceConfigSession::FrameChange(const ENCODE_CONFIG_INFO* record, int32_t channel,
                                          const SDK_VIDEO_FORMAT* format, int32_t stream, int32_t* block) {
  if (!record || !format) return kBadArgument;
  return Tessel_FrameChange(record, channel, *format, stream, block, GetDeviceId());
}

int32_t CDeviceConfigSession::SearchWifiDevices(SDK_NetWifiDeviceAll* record) {
  if (!record) return kBadArgument;
  auto work = staged<SDK_NetWifiDeviceAll>(record);
  const int32_t result = Tessel_SearchWifiDevices(work.get(), GetDeviceId());
  std::memcpy(record, work.get(), sizeof *record);
  return mapSdk(result);
}

// --------------------------------------------------------------- writes

int32_t CDeviceConfigSession::SaveUserManagerSafeQuestion(const SAFE_QUESTION_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_SaveUserManagerSafeQuestion(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveNetCommonConfig(const NET_CONFIG_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_SaveNetCommonConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveEncodeConfig(int32_t channel, const ENCODE_CONFIG_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_SaveEncodeConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveDisplayConfig(int32_t, const OUTPUT_MODE_CONFIG_INFO* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_SaveDisplayConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveCameraParamConfig(int32_t channel, const CAMERA_PARAM_INFO* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_SaveCameraParamInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveCameraVersionConfig(int32_t channel, const CAMERA_VERSION_All* record) {
  return writeDirect(record,
                     [&](auto* r) { return Tessel_SaveCameraVersionInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveCameraLightConfig(int32_t channel, const CAMERA_LIGHT_CONFIG* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_SaveCameraLightInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveAbnormalAlarmConfig(const ABNORMAL_ALARM_CONFIG_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_SaveAbnormalAlarmConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveMotionAlarmConfig(int32_t channel, const MOTION_ALARM_CONFIG_INFO* record) {
  return writeStaged(record,
                     [&](auto* r) { return Tessel_SaveMotionAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveVideoAnalyseAlarmConfig(int32_t channel,
                                                          const VIDEO_ANALYSE_ALARM_CONFIG_INFO* record) {
  return writeStaged(
      record, [&](auto* r) { return Tessel_SaveVideoAnalyseAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveHumanMotionAlarmConfig(int32_t channel,
                                                         const HUMAN_MOTION_DETECT_CONFIG* record) {
  return writeStaged(
      record, [&](auto* r) { return Tessel_SaveHumanMotionAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveShelterAlarmConfig(int32_t channel,
                                                     const SHELTER_ALARM_CONFIG_INFO* record) {
  return writeStaged(record,
                     [&](auto* r) { return Tessel_SaveShelterAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveVideoLossAlarmConfig(int32_t channel,
                                                       const VIDEO_LOSS_ALARM_CONFIG_INFO* record) {
  return writeStaged(record,
                     [&](auto* r) { return Tessel_SaveVideoLossAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveAlarmInConfig(int32_t number, int32_t selector,
                                                const ALARM_IN_CONFIG_INFO* record) {
  return writeStaged(record, [&](auto* r) {
    return Tessel_SaveAlarmInConfigInfo(r, int16_t(selector), number, GetDeviceId());
  });
}

int32_t CDeviceConfigSession::SaveAlarmOutConfig(const ALARM_OUT_CONFIG_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_SaveAlarmOutConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveGeneralConfig(const GENERAL_CONFIG_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_SaveGeneralConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::ResumeDefault(const RESUME_DEFAULT_INFO* record) {
  const int32_t result = writeStaged(record, [&](auto* r) { return Tessel_ResumeDefault(r, GetDeviceId()); });
  return result == kTimedOut ? kOk : result;
}

int32_t CDeviceConfigSession::SaveRecordConfig(const RECORDSETTING_CONFIG* record, int32_t channel) {
  return writeStaged(record, [&](auto* r) { return Tessel_SaveRecordConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveSnapshotConfig(const SDK_SnapshotConfig* record, int32_t channel) {
  return writeStaged(record,
                     [&](auto* r) { return Tessel_SaveSnapshotConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveSnapScheduleConfig(const SNAPSCHDULE_CONFIG* record, int32_t channel) {
  return writeStaged(record,
                     [&](auto* r) { return Tessel_SaveSnapScheduleConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::AddUserInfo(const _USER_INFO* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_AddUserInfo(*r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::AddGroupInfo(const _USER_GROUP_INFO* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_AddGroupInfo(*r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::ModifyUserInfo(const _CONF_MODIFYUSER* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_ModifyUserInfo(*r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::ModifyGroupInfo(const _CONF_MODIFYGROUP* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_ModifyGroupInfo(*r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::ModifyPassword(const _CONF_MODIFY_PSW* record) {
  if (!record) return kBadArgument;
  const int32_t result = Tessel_ModifyPassword(*record, GetDeviceId());
  // The record's passwords never appear in a log line.
  qCDebug(lcDeviceSdk) << "Modify Password:" << result;
  return mapSdk(result);
}

int32_t CDeviceConfigSession::DeleteUserInfo(const _USER_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_DeleteUserInfo(r->name, GetDeviceId()); });
}

int32_t CDeviceConfigSession::DeleteGroupInfo(const _USER_GROUP_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_DeleteGroupInfo(r->name, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveDigChannelConfig(const DIGIT_CHANNEL_CONFIG_INFO* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_SaveDigChannelInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::ModifyDeviceCommNetInfo(const SDK_IPSetCfg* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_ModifyDeviceCommNetInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SavePTZConfig(const PTZ_CONFIG_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_SavePTZConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveUartConfig(const UART_CONFIG_INFO* record) {
  return writeStaged(record, [&](auto* r) { return Tessel_SaveUartConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SetDiskCtlInfo(const STORAGEDEVICEINFO_CONFIG* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_SetDiskCtlInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveAutoMaintainConfig(const AUTOMAINTAIN_CONFIG* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_SaveAutoMaintainConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveImportConfig(const DEVICEIMPORTANDEXPORT_CONFIG* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_SaveImportConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveChannelModeConfig(const CHANNEL_MODE_CONFIG* record) {
  return writeDirect(record, [&](auto* r) { return Tessel_SaveChannelModeConfigInfo(r, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SavePlateCheckAlarmConfig(const PLATE_CHECK_ALARM_CONFIG_INFO* record,
                                                        int32_t channel) {
  return writeDirect(
      record, [&](auto* r) { return Tessel_SavePlateCheckAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveFaceCheckAlarmConfig(const FACE_CHECK_ALARM_CONFIG_INFO* record,
                                                       int32_t channel) {
  return writeDirect(record,
                     [&](auto* r) { return Tessel_SaveFaceCheckAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveFaceMotionCheckAlarmConfig(const FACEMOTION_CHECK_ALARM_CONFIG_INFO* record,
                                                             int32_t channel) {
  return writeDirect(
      record, [&](auto* r) { return Tessel_SaveFaceMotionCheckAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::SaveBlurCheckAlarmConfig(const BLUR_CHECK_ALARM_CONFIG_INFO* record,
                                                       int32_t channel) {
  return writeDirect(record,
                     [&](auto* r) { return Tessel_SaveBlurCheckAlarmConfigInfo(r, channel, GetDeviceId()); });
}

int32_t CDeviceConfigSession::ToggleAlarmOutput(const ALARM_OUT_CONFIG_INFO* record) {
  SDK_SystemFunction functions{};
  const int32_t checked = GetSystemFunction(&functions, -1);
  if (checked < 0) return checked;
  if (functions.flags[SYSFUNC_MANUAL_ALARM_OUT] == 0) return kNotSupported;
  if (!record) return kFailed;
  auto work = staged<ALARM_OUT_CONFIG_INFO>();
  const int32_t read = Tessel_GetAlarmOutConfigInfo(work.get(), GetDeviceId());
  if (read <= 0) return mapSdk(read);
  const int32_t number = record->outputNumber;
  // An output number from outside the record's entries is refused.
  if (number < 0 || size_t(number) >= ALARM_OUT_ENTRIES) return kBadArgument;
  AlarmOutEntry& entry = work->outputs[number];
  entry.mode = entry.mode == kAlarmOutModeOn ? kAlarmOutModeOff : kAlarmOutModeOn;
  entry.state = 0;
  return mapSdk(Tessel_SaveAlarmOutConfigInfo(work.get(), GetDeviceId()));
}

// ----------------------------------------------------- network services

int32_t CDeviceConfigSession::GetNetService(int32_t service, void* record) {
  if (!record) return kBadArgument;
  const uint32_t size = Tessel_NetServiceRecordSize(service);
  if (size == 0) return kBadArgument;
  std::vector<uint8_t> work(size, 0);
  const int32_t result = Tessel_GetNetServiceConfigInfo(work.data(), service, GetDeviceId());
  std::memcpy(record, work.data(), size);
  return mapSdk(result);
}

int32_t CDeviceConfigSession::SaveNetService(int32_t service, const void* record) {
  if (!record) return kBadArgument;
  const uint32_t size = Tessel_NetServiceRecordSize(service);
  if (size == 0) return kBadArgument;
  const auto* bytes = static_cast<const uint8_t*>(record);
  const std::vector<uint8_t> work(bytes, bytes + size);
  return mapSdk(Tessel_SaveNetServiceConfigInfo(work.data(), service, GetDeviceId()));
}

int32_t CDeviceConfigSession::GetNetDDNSConfig(uint8_t* record) {
  if (!record) return kBadArgument;
  // A state that was not read would show the page a status the device never gave.
  const int32_t state = GetNetService(kDdnsStateService, record);
  if (state != kOk) return state;
  return GetNetService(kDdnsService, record + kDdnsStateSize);
}

int32_t CDeviceConfigSession::SaveNetDDNSConfig(const uint8_t* record) {
  if (!record) return kBadArgument;
  return SaveNetService(kDdnsService, record + kDdnsStateSize);
}
