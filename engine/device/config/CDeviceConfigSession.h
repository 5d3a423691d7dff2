// The configuration session of one device: registers the device with the
// configuration library (tessel) for its lifetime and serves the library's
// three callbacks over the device connection and the device SDK's JSON
// calls, and carries one operation per kind of configuration record.
//
// The implementation is split by kind of operation:
//   CDeviceConfigSession.cpp             lifetime and the library's callbacks
//   CDeviceConfigSessionTyped.cpp        library records and network services
//   CDeviceConfigSessionDiagnostics.cpp  drop log, ping, data upload, colour
//   CDeviceConfigSessionCommands.cpp     connection commands, status, PTZ lists
//   CDeviceConfigSessionJson.cpp         volume, file transfer, password
//                                        recovery, camera control
//
// Results: 1 success; 0 or a negative engine code on failure (-1 a missing
// argument); the few operations that pass a library or SDK result through say
// so. Records are the caller's; an operation never keeps a pointer to one.
//
// Threads: created, used and destroyed on the configuration module's thread.
// The library calls the callbacks synchronously on the thread of the
// operation; sessions of different devices may run on different threads.
// File transfers and data uploads call their callbacks on SDK threads.
#pragma once

#include <cstdint>

#include "KelmRecords.h"
#include "device/config/CDeviceSession.h"
#include "tessel/TesselApi.h"
#include "vornet/KestoSdk.h"

class ConfigDeviceDirectory;
class ISocketInterFace;

class CDeviceConfigSession : public CDeviceSession {
 public:
  // Registers deviceId with the library. directory: where the device record
  // and login state come from (null: the data centre).
  CDeviceConfigSession(const QString& key, int32_t deviceId, int32_t word1, int32_t word2,
                       ConfigDeviceDirectory* directory = nullptr);
  // Unregisters the device; no callback of this session runs afterwards.
  ~CDeviceConfigSession();

  // ---- the library's callbacks (user word: the session) ------------------
  static int32_t GetConfigCallBack(uint32_t command, int32_t channel, void* buffer, uint32_t size, void* user,
                                   uint32_t* returned);
  static int32_t SetConfigCallBack(uint32_t command, int32_t channel, const void* buffer, uint32_t size,
                                   void* user, uint32_t* reserved);
  static int32_t GetAbilityCallBack(uint32_t index, int32_t channel, void* record, uint32_t size, void* user,
                                    uint32_t* reserved);

  // ---- library records: reads ---------------------------------------------
  int32_t GetChannelName(SDK_ChannelNameConfigAll* record);
  int32_t GetSystemFunction(SDK_SystemFunction* record, int32_t channel);
  // Reads the motion record only when the capability record offers it.
  int32_t GetMotionAlarmConfigChecked(int32_t channel, MOTION_ALARM_CONFIG_INFO* record);
  int32_t GetNetCommonConfig(NET_CONFIG_INFO* record);
  int32_t GetGeneralConfig(GENERAL_CONFIG_INFO* record);
  int32_t GetSystemVersionConfig(SYSTEM_VIRSION_INFO* record);
  // Leaves the record untouched when the read fails.
  int32_t GetDiskInfo(STORAGEDEVICEINFO_CONFIG* record);
  int32_t GetEncodeConfig(ENCODE_CONFIG_INFO* record, int32_t channel);
  // The display record followed by the general record (DisplayWithGeneral).
  int32_t GetDisplayConfig(int32_t ignored, OUTPUT_MODE_CONFIG_INFO* record);
  int32_t GetPTZConfig(PTZ_CONFIG_INFO* record);
  int32_t GetCameraParamConfig(int32_t channel, CAMERA_PARAM_INFO* record);
  int32_t GetCameraVersionConfig(int32_t channel, CAMERA_VERSION_All* record);
  int32_t GetCameraLightConfig(int32_t channel, CAMERA_LIGHT_CONFIG* record);
  int32_t GetAbnormalAlarmConfig(ABNORMAL_ALARM_CONFIG_INFO* record);
  int32_t GetMotionAlarmConfig(int32_t channel, MOTION_ALARM_CONFIG_INFO* record);
  int32_t GetVideoAnalyseAlarmConfig(int32_t channel, VIDEO_ANALYSE_ALARM_CONFIG_INFO* record);
  int32_t GetHumanMotionAlarmConfig(int32_t channel, HUMAN_MOTION_DETECT_CONFIG* record);
  int32_t GetShelterAlarmConfig(int32_t channel, SHELTER_ALARM_CONFIG_INFO* record);
  int32_t GetVideoLossAlarmConfig(int32_t channel, VIDEO_LOSS_ALARM_CONFIG_INFO* record);
  // number: the input; selector (cut to 16 bits): 0 local inputs, 1 cameras'.
  int32_t GetAlarmInConfig(int32_t number, int32_t selector, ALARM_IN_CONFIG_INFO* record);
  int32_t GetAlarmOutConfig(int32_t ignored, ALARM_OUT_CONFIG_INFO* record);
  int32_t GetRecordConfig(RECORDSETTING_CONFIG* record, int32_t channel);
  int32_t GetSnapshotConfig(SDK_SnapshotConfig* record, int32_t channel);
  int32_t GetSnapScheduleConfig(SNAPSCHDULE_CONFIG* record, int32_t channel);
  int32_t GetDefaultSetInfo(RESUME_DEFAULT_INFO* record);
  int32_t GetUserManagerConfig(_USER_MANAGE_INFO* record);
  int32_t GetUserManagerSafeQuestion(SAFE_QUESTION_INFO* record);
  int32_t GetDigChannelConfig(DIGIT_CHANNEL_CONFIG_INFO* record);
  int32_t GetDigRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO* record);
  int32_t GetUartConfig(UART_CONFIG_INFO* record);
  int32_t GetAutoMaintainConfig(AUTOMAINTAIN_CONFIG* record);
  int32_t GetExportConfig(DEVICEIMPORTANDEXPORT_CONFIG* record);
  int32_t GetUpgradeConfig(UPGRADE_CONFIG* record);
  // 0 for an unknown device.
  int32_t GetDecoderChannelState(SDK_NetDecorderChnStatusAll* record, int32_t ignored);
  // The state record placed at byte 4 of record (which holds 4 + 13,696 bytes).
  int32_t GetNetDecorderChnStatusConfig(uint8_t* record, int32_t ignored);
  int32_t GetChannelModeConfig(CHANNEL_MODE_CONFIG* record);
  int32_t GetPlateCheckAlarmConfig(PLATE_CHECK_ALARM_CONFIG_INFO* record, int32_t channel);
  int32_t GetFaceCheckAlarmConfig(FACE_CHECK_ALARM_CONFIG_INFO* record, int32_t channel);
  int32_t GetFaceMotionCheckAlarmConfig(FACEMOTION_CHECK_ALARM_CONFIG_INFO* record, int32_t channel);
  int32_t GetBlurCheckAlarmConfig(BLUR_CHECK_ALARM_CONFIG_INFO* record, int32_t channel);
  int32_t SearchLocalDeviceList(SDK_LocalDeviceList* record);
  int32_t SearchDeviceList(SDK_NetDevList* record, int32_t protocol);
  // The library's result unmapped (a proposed bit rate or a failure code).
  int32_t GetCodeStreamValue(const ENCODE_CONFIG_INFO* record, int32_t channel, int32_t stream,
                             int32_t* block);
  int32_t FrameChange(const ENCODE_CONFIG_INFO* record, int32_t channel, const SDK_VIDEO_FORMAT* format,
                      int32_t stream, int32_t* block);
  int32_t SearchWifiDevices(SDK_NetWifiDeviceAll* record);

  // ---- library records: writes --------------------------------------------
  int32_t SaveUserManagerSafeQuestion(const SAFE_QUESTION_INFO* record);
  int32_t SaveNetCommonConfig(const NET_CONFIG_INFO* record);
  int32_t SaveEncodeConfig(int32_t channel, const ENCODE_CONFIG_INFO* record);
  int32_t SaveDisplayConfig(int32_t ignored, const OUTPUT_MODE_CONFIG_INFO* record);
  int32_t SaveCameraParamConfig(int32_t channel, const CAMERA_PARAM_INFO* record);
  int32_t SaveCameraVersionConfig(int32_t channel, const CAMERA_VERSION_All* record);
  int32_t SaveCameraLightConfig(int32_t channel, const CAMERA_LIGHT_CONFIG* record);
  int32_t SaveAbnormalAlarmConfig(const ABNORMAL_ALARM_CONFIG_INFO* record);
  int32_t SaveMotionAlarmConfig(int32_t channel, const MOTION_ALARM_CONFIG_INFO* record);
  int32_t SaveVideoAnalyseAlarmConfig(int32_t channel, const VIDEO_ANALYSE_ALARM_CONFIG_INFO* record);
  int32_t SaveHumanMotionAlarmConfig(int32_t channel, const HUMAN_MOTION_DETECT_CONFIG* record);
  int32_t SaveShelterAlarmConfig(int32_t channel, const SHELTER_ALARM_CONFIG_INFO* record);
  int32_t SaveVideoLossAlarmConfig(int32_t channel, const VIDEO_LOSS_ALARM_CONFIG_INFO* record);
  int32_t SaveAlarmInConfig(int32_t number, int32_t selector, const ALARM_IN_CONFIG_INFO* record);
  int32_t SaveAlarmOutConfig(const ALARM_OUT_CONFIG_INFO* record);
  int32_t SaveGeneralConfig(const GENERAL_CONFIG_INFO* record);
  // A result that maps to -4 (the device went away to restore) counts as success.
  int32_t ResumeDefault(const RESUME_DEFAULT_INFO* record);
  int32_t SaveRecordConfig(const RECORDSETTING_CONFIG* record, int32_t channel);
  int32_t SaveSnapshotConfig(const SDK_SnapshotConfig* record, int32_t channel);
  int32_t SaveSnapScheduleConfig(const SNAPSCHDULE_CONFIG* record, int32_t channel);
  int32_t AddUserInfo(const _USER_INFO* record);
  int32_t AddGroupInfo(const _USER_GROUP_INFO* record);
  int32_t ModifyUserInfo(const _CONF_MODIFYUSER* record);
  int32_t ModifyGroupInfo(const _CONF_MODIFYGROUP* record);
  int32_t ModifyPassword(const _CONF_MODIFY_PSW* record);
  // Only the name of the record is sent.
  int32_t DeleteUserInfo(const _USER_INFO* record);
  int32_t DeleteGroupInfo(const _USER_GROUP_INFO* record);
  int32_t SaveDigChannelConfig(const DIGIT_CHANNEL_CONFIG_INFO* record);
  int32_t ModifyDeviceCommNetInfo(const SDK_IPSetCfg* record);
  int32_t SavePTZConfig(const PTZ_CONFIG_INFO* record);
  int32_t SaveUartConfig(const UART_CONFIG_INFO* record);
  int32_t SetDiskCtlInfo(const STORAGEDEVICEINFO_CONFIG* record);
  int32_t SaveAutoMaintainConfig(const AUTOMAINTAIN_CONFIG* record);
  int32_t SaveImportConfig(const DEVICEIMPORTANDEXPORT_CONFIG* record);
  int32_t SaveChannelModeConfig(const CHANNEL_MODE_CONFIG* record);
  int32_t SavePlateCheckAlarmConfig(const PLATE_CHECK_ALARM_CONFIG_INFO* record, int32_t channel);
  int32_t SaveFaceCheckAlarmConfig(const FACE_CHECK_ALARM_CONFIG_INFO* record, int32_t channel);
  int32_t SaveFaceMotionCheckAlarmConfig(const FACEMOTION_CHECK_ALARM_CONFIG_INFO* record, int32_t channel);
  int32_t SaveBlurCheckAlarmConfig(const BLUR_CHECK_ALARM_CONFIG_INFO* record, int32_t channel);
  // Switches the output numbered by the word at byte 12 of record (-25 when
  // the device has no manual alarm output, 0 for a null record).
  int32_t ToggleAlarmOutput(const ALARM_OUT_CONFIG_INFO* record);

  // ---- network services ----------------------------------------------------
  // Any service of the library's table; record holds Tessel_NetServiceRecordSize(service) bytes.
  int32_t GetNetService(int32_t service, void* record);
  int32_t SaveNetService(int32_t service, const void* record);
  // The DDNS pair: the state (service 1001) in bytes 0-323, the settings
  // (service 2) in bytes 324-2,003; a write sends the settings only.
  static constexpr uint32_t kDdnsRecordSize = 2004;
  int32_t GetNetDDNSConfig(uint8_t* record);
  int32_t SaveNetDDNSConfig(const uint8_t* record);

  int32_t GetNetIPFilterConfig(void* r) { return GetNetService(0, r); }
  int32_t SaveNetIPFilterConfig(const void* r) { return SaveNetService(0, r); }
  int32_t GetNetEmailConfig(void* r) { return GetNetService(3, r); }
  int32_t SaveNetEmailConfig(const void* r) { return SaveNetService(3, r); }
  int32_t GetNetNTPConfig(void* r) { return GetNetService(5, r); }
  int32_t SaveNetNTPConfig(const void* r) { return SaveNetService(5, r); }
  int32_t GetNetPPPoEConfig(void* r) { return GetNetService(6, r); }
  int32_t SaveNetPPPoEConfig(const void* r) { return SaveNetService(6, r); }
  int32_t GetNetARSPConfig(void* r) { return GetNetService(8, r); }
  int32_t SaveNetARSPConfig(const void* r) { return SaveNetService(8, r); }
  int32_t GetNet3GConfig(void* r) { return GetNetService(9, r); }
  int32_t SaveNet3GConfig(const void* r) { return SaveNetService(9, r); }
  int32_t GetNetMobileConfig(void* r) { return GetNetService(10, r); }
  int32_t SaveNetMobileConfig(const void* r) { return SaveNetService(10, r); }
  int32_t GetNetUPNPConfig(void* r) { return GetNetService(11, r); }
  int32_t SaveNetUPNPConfig(const void* r) { return SaveNetService(11, r); }
  int32_t GetNetFTPConfig(void* r) { return GetNetService(12, r); }
  int32_t SaveNetFTPConfig(const void* r) { return SaveNetService(12, r); }
  int32_t GetNetWifiConfig(void* r) { return GetNetService(13, r); }
  int32_t SaveNetWifiConfig(const void* r) { return SaveNetService(13, r); }
  int32_t GetNetAlarmCenterConfig(void* r) { return GetNetService(14, r); }
  int32_t SaveNetAlarmCenterConfig(const void* r) { return SaveNetService(14, r); }
  int32_t GetNetRTSPConfig(void* r) { return GetNetService(19, r); }
  int32_t SaveNetRTSPConfig(const void* r) { return SaveNetService(19, r); }
  int32_t GetNetPhoneConfig(void* r) { return GetNetService(20, r); }
  int32_t SaveNetPhoneConfig(const void* r) { return SaveNetService(20, r); }
  int32_t GetNetPhoneMultiMediaMsgConfig(void* r) { return GetNetService(21, r); }
  int32_t SaveNetPhoneMultiMediaMsgConfig(const void* r) { return SaveNetService(21, r); }
  int32_t GetNetDASConfig(void* r) { return GetNetService(22, r); }
  int32_t SaveNetDASConfig(const void* r) { return SaveNetService(22, r); }
  int32_t GetNetLocalSDKPlatformConfig(void* r) { return GetNetService(23, r); }
  int32_t SaveNetLocalSDKPlatformConfig(const void* r) { return SaveNetService(23, r); }
  int32_t GetNetGodEyeConfig(void* r) { return GetNetService(24, r); }
  int32_t SaveNetGodEyeConfig(const void* r) { return SaveNetService(24, r); }
  int32_t GetNetJorixCloudConfig(void* r) { return GetNetService(25, r); }
  int32_t SaveNetJorixCloudConfig(const void* r) { return SaveNetService(25, r); }
  int32_t GetNetVPNConfig(void* r) { return GetNetService(26, r); }
  int32_t SaveNetVPNConfig(const void* r) { return SaveNetService(26, r); }
  int32_t GetNetSPVMNConfig(void* r) { return GetNetService(28, r); }
  int32_t SaveNetSPVMNConfig(const void* r) { return SaveNetService(28, r); }
  int32_t GetNetPMSConfig(void* r) { return GetNetService(29, r); }
  int32_t SaveNetPMSConfig(const void* r) { return SaveNetService(29, r); }
  int32_t GetNetDomainServerSetConfig(void* r) { return GetNetService(32, r); }
  int32_t SaveNetDomainServerSetConfig(const void* r) { return SaveNetService(32, r); }
  int32_t GetNetTutkConfig(void* r) { return GetNetService(35, r); }
  int32_t SaveNetTutkConfig(const void* r) { return SaveNetService(35, r); }
  int32_t GetNetIpv6Config(void* r) { return GetNetService(45, r); }
  int32_t SaveNetIpv6Config(const void* r) { return SaveNetService(45, r); }
  int32_t GetNetKeyBoardConfig(void* r) { return GetNetService(-1004, r); }
  int32_t SaveNetKeyBoardConfig(const void* r) { return SaveNetService(-1004, r); }
  int32_t ClearNetPMSPhoneInfo(const void* r) { return SaveNetService(1005, r); }
  int32_t TestNetEmailConfig(const void* r) { return SaveNetService(1006, r); }
  int32_t TestNetFTPConfig(const void* r) { return SaveNetService(1007, r); }

  // ---- diagnostics, drop log and video colour -------------------------------
  int32_t GetIpcLostLog(IpcLostLogRecord* record);
  int32_t SetIpcLogEnable(const IpcLostLogRecord* record);
  int32_t ResetIpcLostLog(const IpcLostLogChannel* entry);
  // An empty address is replaced by the device's own, which the caller sees.
  int32_t AppointPingIp(int32_t channel, PingAddressRecord* address);
  int32_t StartUploadData(int32_t channel, const UploadDataRequest* request);
  int32_t StopUploadData(int32_t channel, const UploadDataRequest* request);
  int32_t GetVideoColorConfig(VideoColorRecord* record, int32_t channel);
  int32_t SetVideoColorConfig(const VideoColorRecord* record, int32_t channel);

  // ---- connection commands, status block, PTZ lists ----------------------------
  static constexpr uint32_t kSerialTransSize = 84;
  static constexpr uint32_t kParkingSize = 9216;
  static constexpr uint32_t kLogStorageSize = 2;
  static constexpr uint32_t kCommand309Size = 168;
  static constexpr uint32_t kFunction13Size = 16;
  int32_t GetSerialTransConfig(void* record);
  int32_t SaveSerialTransConfig(const void* record);
  int32_t GetParkingConfig(void* record);
  int32_t SaveParkingConfig(const void* record);
  int32_t GetLogStorageConfig(void* record);
  int32_t GetDeviceCommand309(void* record);
  int32_t SaveFunctionConfig13(const void* record);
  // Reads the device's status block into the device record's block.
  int32_t ReadOemDeviceStatus();
  // "Uart.PTZPreset" into a PtzPresetList or "Uart.PTZTour" into a PtzTourList.
  int32_t GetPtzJsonConfig(int32_t command, const char* name, void* record, int32_t channel);
  // Writes one tour ("Uart.PTZTour"), at most 20 points of it.
  int32_t SavePtzTour(int32_t ignored, const char* name, const PtzTour* tour, int32_t channel);
  // By-function reads and writes (function ids 0-13).
  int32_t GetFunctionConfig(int32_t function, void* record, int32_t channel);
  int32_t SaveFunctionConfig(int32_t function, const void* record, int32_t channel);

  // ---- device JSON operations ---------------------------------------------
  // LeftVolume + 100 on success.
  int32_t GetVolumeConfig(int32_t channel, VolumeConfig* record);
  int32_t SaveVolumeConfig(const VolumeConfig* record);
  // Sends customAlarmVoice.pcm of the data root: 1, -1, -2 (empty file), -3
  // (announcement refused) or the SDK's error code.
  int32_t UploadAlarmVoice(const char* channelText, bool withChannel, KestoSendFileCallback callback,
                           void* user);
  int32_t ReceiveFileFromDevice(int32_t purpose, int32_t channel, const char* path,
                                KestoRecvFileCallback callback, void* user);
  int32_t SendFileToDevice(int32_t purpose, int32_t channel, const char* path, uint32_t size,
                           KestoSendFileCallback callback, void* user);
  int32_t GetRestorePasswordInfo(RestorePasswordRequest* request);
  int32_t SetRestorePasswordInfo(const RestorePasswordRequest* request);
  int32_t SendIpcControlCommand(int32_t channel, const IpcControlCommandRecord* record);

 private:
  // The device as one operation sees it: record and connection looked up anew.
  struct Device {
    Kelm_DeviceInfo info{};
    ISocketInterFace* connection = nullptr;
  };
  // False (and nothing filled) for an unknown device.
  bool lookUp(Device& out) const;
  // The library's result in engine codes.
  static int32_t mapped(int32_t libraryResult);

  int32_t getTyped(uint32_t command, int32_t channel, void* buffer, uint32_t size, uint32_t* returned);
  int32_t setTyped(uint32_t command, int32_t channel, const void* buffer, uint32_t size);
  int32_t getAbility(uint32_t index, int32_t channel, void* record, uint32_t size);
  int32_t connectionGet(uint32_t command, void* record, uint32_t size, int32_t noDevice);
  int32_t connectionSet(uint32_t command, const void* record, uint32_t size, int32_t noDevice);

  ConfigDeviceDirectory* m_directory;
};
