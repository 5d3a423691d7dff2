#include "device/config/module/ConfigTypeTable.h"

#include "device/config/CDeviceConfigSession.h"
#include "device/config/module/ConfigTypeCompoundRoutes.h"
#include "tessel/PtzListJson.h"

using namespace configtype;

namespace {

// The route's record as a T, or null when it holds less than a T (every
// session operation refuses a null record).
template <typename T>
T* as(TypeCall& c) {
  return c.recordSize >= sizeof(T) ? reinterpret_cast<T*>(c.record) : nullptr;
}

// JSON codes of the PTZ list reads and the tour write.
constexpr int32_t kPtzListRead = 1042;
constexpr int32_t kPtzTourWrite = 1040;
// The alarm input write always selects the local inputs.
constexpr int32_t kLocalInputs = 0;

int32_t netRead(TypeCall& c) {
  if (c.recordSize < Tessel_NetServiceRecordSize(c.row.service)) return -1;
  return c.session.GetNetService(c.row.service, c.record);
}
int32_t netWrite(TypeCall& c) {
  if (c.recordSize < Tessel_NetServiceRecordSize(c.row.service)) return -1;
  return c.session.SaveNetService(c.row.service, c.record);
}

constexpr Copy S = Copy::Staged;
constexpr Copy R = Copy::Cleared;
constexpr Copy D = Copy::Direct;
constexpr Copy C = Copy::CallerSize;
constexpr Route none = nullptr;

// A row served by one network service.
constexpr TypeRoute net(int32_t type, int32_t service, uint32_t size, Copy readCopy, bool readable,
                        Copy writeCopy = R) {
  return TypeRoute{type, type, size, readCopy, readable ? &netRead : none, writeCopy, &netWrite, service};
}
constexpr TypeRoute netWriteOnly(int32_t type, int32_t service, uint32_t size) {
  return TypeRoute{type, type, size, S, none, R, &netWrite, service};
}

// clang-format off
const TypeRoute kRows[] = {
  {0, 0, 229, S, [](TypeCall& c) { return c.session.GetSystemFunction(as<SDK_SystemFunction>(c), c.channel); }, S, none},
  {1, 1, 1076, S, [](TypeCall& c) { return c.session.GetSystemVersionConfig(as<SYSTEM_VIRSION_INFO>(c)); }, S, none},
  {2, 2, 3024, S, [](TypeCall& c) { return c.session.GetNetCommonConfig(as<NET_CONFIG_INFO>(c)); },
                R, [](TypeCall& c) { return c.session.SaveNetCommonConfig(as<NET_CONFIG_INFO>(c)); }},
  net(3, 22, 264, D, true),
  net(4, 25, 84, D, true),
  net(5, 3, 716, S, true),
  netWriteOnly(6, 1006, 716),
  net(7, 12, 472, S, true),
  {8, 8, 2048, S, [](TypeCall& c) { return c.recordSize >= CDeviceConfigSession::kDdnsRecordSize ? c.session.GetNetDDNSConfig(c.record) : -1; },
                R, [](TypeCall& c) { return c.recordSize >= CDeviceConfigSession::kDdnsRecordSize ? c.session.SaveNetDDNSConfig(c.record) : -1; }},
  {9, 9, 0, C, &special::ddnsStatusRead, S, none},
  {10, 10, 2048, S, none, S, &special::ddnsApply},
  net(11, 6, 212, S, true),
  {12, 12, 3024, D, [](TypeCall& c) { return c.session.GetNetCommonConfig(as<NET_CONFIG_INFO>(c)); },
                 S, &special::rtspWrite},
  net(13, 0, 516, S, true),
  net(16, 5, 216, S, true),
  net(17, 8, 1720, S, true),
  net(18, 9, 472, S, true),
  net(19, 10, 208, S, true),
  net(20, 11, 16, S, true),
  net(21, 13, 452, S, true),
  {22, 22, 4484, R, [](TypeCall& c) { return c.session.SearchWifiDevices(as<SDK_NetWifiDeviceAll>(c)); }, S, none},
  net(23, 14, 1380, S, true),
  net(24, 29, 232, R, true),
  netWriteOnly(25, 1005, 4),
  net(26, 20, 56, R, true),
  net(27, 21, 140, R, true),
  net(28, 32, 228, R, true),
  net(29, 24, 140, R, true),
  net(30, -1004, 2104, R, true),
  net(31, 23, 144, R, true),
  net(32, 28, 9064, R, true),
  net(33, 26, 212, R, true),
  net(34, 45, 168, R, true),
  net(35, 35, 392, R, true),
  {36, 36, 5608, S, [](TypeCall& c) { return c.session.GetDiskInfo(as<STORAGEDEVICEINFO_CONFIG>(c)); },
                 R, [](TypeCall& c) { return c.session.SetDiskCtlInfo(as<STORAGEDEVICEINFO_CONFIG>(c)); }},
  {37, 37, 1372, S, [](TypeCall& c) { return c.session.GetRecordConfig(as<RECORDSETTING_CONFIG>(c), c.channel); },
                 R, [](TypeCall& c) { return c.session.SaveRecordConfig(as<RECORDSETTING_CONFIG>(c), c.channel); }},
  {38, 38, 1356, S, [](TypeCall& c) { return c.session.GetSnapshotConfig(as<SDK_SnapshotConfig>(c), c.channel); },
                 R, [](TypeCall& c) { return c.session.SaveSnapshotConfig(as<SDK_SnapshotConfig>(c), c.channel); }},
  {39, 39, 8812, S, [](TypeCall& c) { return c.session.GetGeneralConfig(as<GENERAL_CONFIG_INFO>(c)); },
                 R, [](TypeCall& c) { return c.session.SaveGeneralConfig(as<GENERAL_CONFIG_INFO>(c)); }},
  {40, 40, 14, S, [](TypeCall& c) { return c.session.GetDefaultSetInfo(as<RESUME_DEFAULT_INFO>(c)); },
               R, &special::restoreDefaults},
  {41, 41, 3917164, R, [](TypeCall& c) { return c.session.GetEncodeConfig(as<ENCODE_CONFIG_INFO>(c), c.channel); },
                    R, [](TypeCall& c) { return c.session.SaveEncodeConfig(c.channel, as<ENCODE_CONFIG_INFO>(c)); },
                    kNoService, kReportAlways, kReportAlways, true},
  {42, 42, 1413520, S, [](TypeCall& c) { return c.session.GetDisplayConfig(0, as<OUTPUT_MODE_CONFIG_INFO>(c)); },
                    R, [](TypeCall& c) { return c.session.SaveDisplayConfig(c.channel, as<OUTPUT_MODE_CONFIG_INFO>(c)); }},
  {43, 43, 3917164, S, [](TypeCall& c) { return c.session.GetEncodeConfig(as<ENCODE_CONFIG_INFO>(c), c.channel); },
                    R, [](TypeCall& c) { return c.session.SaveEncodeConfig(c.channel, as<ENCODE_CONFIG_INFO>(c)); }},
  {44, 44, 17172, S, [](TypeCall& c) { return c.session.GetPTZConfig(as<PTZ_CONFIG_INFO>(c)); },
                  R, [](TypeCall& c) { return c.session.SavePTZConfig(as<PTZ_CONFIG_INFO>(c)); }},
  {45, 45, 101116, S, [](TypeCall& c) { return c.session.GetCameraParamConfig(c.channel, as<CAMERA_PARAM_INFO>(c)); },
                   R, [](TypeCall& c) { return c.session.SaveCameraParamConfig(c.channel, as<CAMERA_PARAM_INFO>(c)); }},
  {46, 46, 12868, D, [](TypeCall& c) { return c.session.GetAbnormalAlarmConfig(as<ABNORMAL_ALARM_CONFIG_INFO>(c)); },
                  R, [](TypeCall& c) { return c.session.SaveAbnormalAlarmConfig(as<ABNORMAL_ALARM_CONFIG_INFO>(c)); }},
  {47, 47, 255584, S, [](TypeCall& c) { return c.session.GetMotionAlarmConfig(c.channel, as<MOTION_ALARM_CONFIG_INFO>(c)); },
                   R, [](TypeCall& c) { return c.session.SaveMotionAlarmConfig(c.channel, as<MOTION_ALARM_CONFIG_INFO>(c)); }},
  {48, 48, 2588, S, [](TypeCall& c) { return c.session.GetShelterAlarmConfig(c.channel, as<SHELTER_ALARM_CONFIG_INFO>(c)); },
                 R, [](TypeCall& c) { return c.session.SaveShelterAlarmConfig(c.channel, as<SHELTER_ALARM_CONFIG_INFO>(c)); }},
  {49, 49, 2584, S, [](TypeCall& c) { return c.session.GetVideoLossAlarmConfig(c.channel, as<VIDEO_LOSS_ALARM_CONFIG_INFO>(c)); },
                 R, [](TypeCall& c) { return c.session.SaveVideoLossAlarmConfig(c.channel, as<VIDEO_LOSS_ALARM_CONFIG_INFO>(c)); }},
  {50, 50, 166952, S, &special::alarmInputsRead,
                   R, [](TypeCall& c) { return c.session.SaveAlarmInConfig(c.channel, kLocalInputs, as<ALARM_IN_CONFIG_INFO>(c)); }},
  {51, 51, 528, S, [](TypeCall& c) { return c.session.GetAlarmOutConfig(c.channel, as<ALARM_OUT_CONFIG_INFO>(c)); },
                R, [](TypeCall& c) { return c.session.SaveAlarmOutConfig(as<ALARM_OUT_CONFIG_INFO>(c)); }},
  // 52 and 53: the bit-rate values of requests 265 and 266; no route by type.
  {54, 54, 727732, S, [](TypeCall& c) { return c.session.GetUserManagerConfig(as<_USER_MANAGE_INFO>(c)); }, S, none},
  {55, 55, 6632, S, none, R, [](TypeCall& c) { return c.session.AddUserInfo(as<_USER_INFO>(c)); }},
  {56, 56, 6468, S, none, R, [](TypeCall& c) { return c.session.AddGroupInfo(as<_USER_GROUP_INFO>(c)); }},
  {57, 57, 6664, S, none, R, [](TypeCall& c) { return c.session.ModifyUserInfo(as<_CONF_MODIFYUSER>(c)); }},
  {58, 58, 6500, S, none, R, [](TypeCall& c) { return c.session.ModifyGroupInfo(as<_CONF_MODIFYGROUP>(c)); }},
  {59, 59, 288, S, none, R, [](TypeCall& c) { return c.session.ModifyPassword(as<_CONF_MODIFY_PSW>(c)); }},
  {60, 60, 6632, S, none, R, [](TypeCall& c) { return c.session.DeleteUserInfo(as<_USER_INFO>(c)); }},
  {61, 61, 6468, S, none, R, [](TypeCall& c) { return c.session.DeleteGroupInfo(as<_USER_GROUP_INFO>(c)); }},
  {62, 62, 727732, S, [](TypeCall& c) { return c.session.GetUserManagerConfig(as<_USER_MANAGE_INFO>(c)); }, S, none},
  {63, 63, 1239336, D, [](TypeCall& c) { return c.session.GetDigChannelConfig(as<DIGIT_CHANNEL_CONFIG_INFO>(c)); },
                    D, [](TypeCall& c) { return c.session.SaveDigChannelConfig(as<DIGIT_CHANNEL_CONFIG_INFO>(c)); }},
  {64, 64, 216, D, [](TypeCall& c) { return c.session.GetDigRemoteChannelInfo(as<DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO>(c)); }, S, none},
  {65, 65, sizeof(SDK_NetDevList), D, &special::deviceSearch, S, none},
  {66, 66, 220, S, none, D, [](TypeCall& c) { return c.session.ModifyDeviceCommNetInfo(as<SDK_IPSetCfg>(c)); }},
  {67, 67, 3308, S, [](TypeCall& c) { return c.session.GetUartConfig(as<UART_CONFIG_INFO>(c)); },
                 R, [](TypeCall& c) { return c.session.SaveUartConfig(as<UART_CONFIG_INFO>(c)); }},
  {68, 68, 3084, D, &special::maintenanceRead,
                 R, [](TypeCall& c) { return c.session.SaveAutoMaintainConfig(as<AUTOMAINTAIN_CONFIG>(c)); }},
  {69, 69, 65604, D, [](TypeCall& c) { return c.session.GetExportConfig(as<DEVICEIMPORTANDEXPORT_CONFIG>(c)); },
                  D, [](TypeCall& c) { return c.session.SaveImportConfig(as<DEVICEIMPORTANDEXPORT_CONFIG>(c)); }},
  {70, 70, 13696, D, [](TypeCall& c) { return c.session.GetDecoderChannelState(as<SDK_NetDecorderChnStatusAll>(c), 0); }, S, none},
  {71, 71, 4696, D, [](TypeCall& c) { return c.session.GetChannelModeConfig(as<CHANNEL_MODE_CONFIG>(c)); },
                 D, [](TypeCall& c) { return c.session.SaveChannelModeConfig(as<CHANNEL_MODE_CONFIG>(c)); }},
  {72, 72, 2740, D, [](TypeCall& c) { return c.session.GetPlateCheckAlarmConfig(as<PLATE_CHECK_ALARM_CONFIG_INFO>(c), c.channel); },
                 D, [](TypeCall& c) { return c.session.SavePlateCheckAlarmConfig(as<PLATE_CHECK_ALARM_CONFIG_INFO>(c), c.channel); }},
  {73, 73, 2592, D, [](TypeCall& c) { return c.session.GetBlurCheckAlarmConfig(as<BLUR_CHECK_ALARM_CONFIG_INFO>(c), c.channel); },
                 D, [](TypeCall& c) { return c.session.SaveBlurCheckAlarmConfig(as<BLUR_CHECK_ALARM_CONFIG_INFO>(c), c.channel); }},
  {74, 74, 2600, D, [](TypeCall& c) { return c.session.GetFaceCheckAlarmConfig(as<FACE_CHECK_ALARM_CONFIG_INFO>(c), c.channel); },
                 D, [](TypeCall& c) { return c.session.SaveFaceCheckAlarmConfig(as<FACE_CHECK_ALARM_CONFIG_INFO>(c), c.channel); }},
  {75, 75, 4016, S, [](TypeCall& c) { return c.session.GetUserManagerSafeQuestion(as<SAFE_QUESTION_INFO>(c)); },
                 R, [](TypeCall& c) { return c.session.SaveUserManagerSafeQuestion(as<SAFE_QUESTION_INFO>(c)); }},
  {76, 76, 14180, S, [](TypeCall& c) { return c.session.GetVideoAnalyseAlarmConfig(c.channel, as<VIDEO_ANALYSE_ALARM_CONFIG_INFO>(c)); },
                  R, [](TypeCall& c) { return c.session.SaveVideoAnalyseAlarmConfig(c.channel, as<VIDEO_ANALYSE_ALARM_CONFIG_INFO>(c)); }},
  {93, 93, 0, C, none, C, &special::commandWrite},
  {188, 188, 84, S, [](TypeCall& c) { return c.session.GetSerialTransConfig(c.recordSize >= 84 ? c.record : nullptr); },
                 R, [](TypeCall& c) { return c.session.SaveSerialTransConfig(c.recordSize >= 84 ? c.record : nullptr); }},
  {252, 252, 591112, S, [](TypeCall& c) { return c.session.GetSnapScheduleConfig(as<SNAPSCHDULE_CONFIG>(c), c.channel); },
                     R, [](TypeCall& c) { return c.session.SaveSnapScheduleConfig(as<SNAPSCHDULE_CONFIG>(c), c.channel); }},
  {302, 302, 164628, R, [](TypeCall& c) { return c.session.GetHumanMotionAlarmConfig(c.channel, as<HUMAN_MOTION_DETECT_CONFIG>(c)); },
                     R, [](TypeCall& c) { return c.session.SaveHumanMotionAlarmConfig(c.channel, as<HUMAN_MOTION_DETECT_CONFIG>(c)); }},
  {340, 340, 2, D, [](TypeCall& c) { return c.session.GetLogStorageConfig(c.recordSize >= 2 ? c.record : nullptr); },
                C, &special::commandWrite},
  {343, 343, 528, S, none, R, [](TypeCall& c) { return c.session.ToggleAlarmOutput(as<ALARM_OUT_CONFIG_INFO>(c)); }},
  {344, 344, 2632, D, [](TypeCall& c) { return c.session.GetFaceMotionCheckAlarmConfig(as<FACEMOTION_CHECK_ALARM_CONFIG_INFO>(c), c.channel); },
                   D, [](TypeCall& c) { return c.session.SaveFaceMotionCheckAlarmConfig(as<FACEMOTION_CHECK_ALARM_CONFIG_INFO>(c), c.channel); }},
  {345, 345, 9216, D, [](TypeCall& c) { return c.session.GetParkingConfig(c.recordSize >= 9216 ? c.record : nullptr); },
                   D, [](TypeCall& c) { return c.session.SaveParkingConfig(c.recordSize >= 9216 ? c.record : nullptr); }},
  {346, 346, 0, C, none, C, &special::alarmVoiceUpload, kNoService, kReportAlways, kReportOnFailure},
  {347, 347, 472, S, none, R, &netWrite, 1007},
  {348, 349, 0, C, none, C, &special::commandWrite},
  {350, 350, 65604, D, [](TypeCall& c) { return c.session.GetExportConfig(as<DEVICEIMPORTANDEXPORT_CONFIG>(c)); },
                    D, [](TypeCall& c) { return c.session.SaveImportConfig(as<DEVICEIMPORTANDEXPORT_CONFIG>(c)); }},
  {351, 351, sizeof(PtzPresetList), D, [](TypeCall& c) { return c.session.GetPtzJsonConfig(kPtzListRead, tessel::kPtzPresetName, as<PtzPresetList>(c), c.channel); }, S, none},
  {352, 352, sizeof(PtzTourList), D, [](TypeCall& c) { return c.session.GetPtzJsonConfig(kPtzListRead, tessel::kPtzTourName, as<PtzTourList>(c), c.channel); },
                                   D, [](TypeCall& c) { return c.session.SavePtzTour(kPtzTourWrite, tessel::kPtzTourName, as<PtzTour>(c), c.channel); }},
  {353, 353, 18432, S, [](TypeCall& c) { return c.session.GetCameraVersionConfig(c.channel, as<CAMERA_VERSION_All>(c)); },
                    R, [](TypeCall& c) { return c.session.SaveCameraVersionConfig(c.channel, as<CAMERA_VERSION_All>(c)); }},
  {354, 355, 101116, S, [](TypeCall& c) { return c.session.GetCameraParamConfig(c.channel, as<CAMERA_PARAM_INFO>(c)); },
                     R, [](TypeCall& c) { return c.session.SaveCameraParamConfig(c.channel, as<CAMERA_PARAM_INFO>(c)); }},
  {356, 356, 104, S, [](TypeCall& c) { return c.session.GetCameraLightConfig(c.channel, as<CAMERA_LIGHT_CONFIG>(c)); },
                  R, [](TypeCall& c) { return c.session.SaveCameraLightConfig(c.channel, as<CAMERA_LIGHT_CONFIG>(c)); }},
  {357, 357, 65604, S, none, D, [](TypeCall& c) { return c.session.SendIpcControlCommand(c.channel, as<IpcControlCommandRecord>(c)); }},
  {358, 358, 4096, C, &special::channelNamesRead, D, &special::channelNamesWrite},
  {359, 359, 64268, R, [](TypeCall& c) { return c.session.GetIpcLostLog(as<IpcLostLogRecord>(c)); },
                    D, [](TypeCall& c) { return c.session.SetIpcLogEnable(as<IpcLostLogRecord>(c)); }},
  {360, 360, 108, S, none, D, [](TypeCall& c) { return c.session.ResetIpcLostLog(as<IpcLostLogChannel>(c)); }},
  {361, 361, 128, S, none, D, [](TypeCall& c) { return c.session.AppointPingIp(c.channel, as<PingAddressRecord>(c)); }},
  {362, 363, sizeof(UploadDataRequest), D, [](TypeCall& c) { return c.session.StartUploadData(c.channel, as<UploadDataRequest>(c)); },
                                         D, [](TypeCall& c) { return c.session.StopUploadData(c.channel, as<UploadDataRequest>(c)); }},
  {365, 365, 65604, D, &special::fileExport, S, none, kNoService, kReportOnFailure},
  {366, 366, 65604, S, none, D, &special::fileImport, kNoService, kReportAlways, kReportOnFailure},
  {368, 368, 65604, S, none, D, &special::fileImport, kNoService, kReportAlways, kReportOnFailure},
  {369, 370, 65604, D, &special::fileExport, S, none, kNoService, kReportOnFailure},
  {371, 371, 204, D, [](TypeCall& c) { return c.session.GetVideoColorConfig(as<VideoColorRecord>(c), c.channel); },
                  D, [](TypeCall& c) { return c.session.SetVideoColorConfig(as<VideoColorRecord>(c), c.channel); }},
  {372, 372, sizeof(RestorePasswordRequest), D, [](TypeCall& c) { return c.session.GetRestorePasswordInfo(as<RestorePasswordRequest>(c)); }, S, none},
  {373, 373, sizeof(RestorePasswordRequest), S, none, D, [](TypeCall& c) { return c.session.SetRestorePasswordInfo(as<RestorePasswordRequest>(c)); }},
  {500, 503, 255584, S, [](TypeCall& c) { return c.session.GetMotionAlarmConfigChecked(c.channel, as<MOTION_ALARM_CONFIG_INFO>(c)); }, S, none},
  {504, 507, 2564, S, [](TypeCall& c) { return c.session.GetVolumeConfig(c.channel, as<VolumeConfig>(c)); },
                   R, [](TypeCall& c) { return c.session.SaveVolumeConfig(as<VolumeConfig>(c)); }},
};
// clang-format on

}  // namespace

namespace configtype {

const TypeRoute* findRoute(int32_t type) {
  for (const TypeRoute& row : kRows)
    if (type >= row.first && type <= row.last) return &row;
  return nullptr;
}

const TypeRoute* rows(int* count) {
  if (count) *count = int(std::size(kRows));
  return kRows;
}

}  // namespace configtype
