/*
 * The configuration library: reads and writes a device's configuration
 * records (TesselRecords.h) without talking to the device itself.
 *
 * How it works
 * - A configuration session registers each device with Tessel_init: three
 *   callbacks and a user word, under the engine's device id. Every typed
 *   operation below names the device by that id (always its last argument)
 *   and fetches or stores raw configuration through the callbacks, which the
 *   session serves over the device connection.
 * - Most records travel unchanged: the library asks the get callback for the
 *   record's command (TesselCommands.h) with the record's size, or hands the
 *   whole record to the set callback. A read succeeds only when the device
 *   returned exactly the record's size.
 * - Two records are assembled: GENERAL_CONFIG_INFO from the device's own part
 *   (TESSEL_CMD_GENERAL) plus the JSON-built general, location and time
 *   records, and CAMERA_LIGHT_CONFIG from four flag-list abilities and the
 *   white-light ability (details at the functions).
 * - The bit-rate evaluation (Tessel_GetCodeStreamValue, Tessel_FrameChange)
 *   works on the caller's encode record and never calls the device.
 *
 * Results
 * - Operations return 1 on success, or a negative device SDK result code: the
 *   callback's own failure code unchanged, or one of TesselError. A callback
 *   that fails without a code (result 0) gives TESSEL_ERR_REFUSED, so a
 *   failure never reads as 0, which the engine's result map counts as success.
 * - Tessel_GetCodeStreamValue and Tessel_FrameChange return the proposed bit
 *   rate (0 or more) or a negative code.
 *
 * Threads
 * - Operations run on the calling thread and call the callbacks on it,
 *   synchronously, one at a time. Operations for different devices may run on
 *   different threads at the same time.
 * - Once Tessel_UnInit returns, no callback of that registration is running
 *   or will start (except one on the unregistering thread itself, which may
 *   unregister from inside a callback). An operation whose device is
 *   unregistered meanwhile fails with TESSEL_ERR_NOT_REGISTERED.
 */
#ifndef TESSEL_API_H
#define TESSEL_API_H

#include <stdint.h>

#include "tessel/TesselCommands.h"
#include "tessel/TesselRecords.h"

#if defined(__GNUC__)
#define TESSEL_API __attribute__((visibility("default")))
#else
#define TESSEL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Failure codes of the library itself, taken from the device SDK's code set
 * so that the engine's result map understands them. */
enum TesselError {
  TESSEL_OK = 1,
  TESSEL_ERR_INTERNAL = -10001,       /* memory exhausted */
  TESSEL_ERR_PARAM = -10002,          /* null record, unknown service or selector, bad channel */
  TESSEL_ERR_NOT_REGISTERED = -10007, /* no registration for the device id */
  TESSEL_ERR_REFUSED = -11200,        /* the callback failed without a code of its own */
  TESSEL_ERR_MALFORMED = -11700,      /* an answer of the wrong size or form */
  TESSEL_ERR_PARTLY_SAVED = -11701    /* a record of several parts of which only some were saved */
};

/* Get: read `command` of `channel` (-1 the whole device) into buffer (size
 * bytes); store the bytes the device returned in *returned when it is not
 * null. Positive on success, else a failure code. */
typedef int32_t (*TesselGetConfigCallback)(uint32_t command, int32_t channel, void* buffer, uint32_t size,
                                           void* user, uint32_t* returned);
/* Set: write size bytes of buffer as `command` of `channel`. The last
 * argument is unused (null). */
typedef int32_t (*TesselSetConfigCallback)(uint32_t command, int32_t channel, const void* buffer,
                                           uint32_t size, void* user, uint32_t* reserved);
/* Ability: fill (or, for TESSEL_ABILITY_WHITE_LIGHT_SET, send) the ability
 * record of `index` for `channel`; size is the record's size, which the
 * callback must not write beyond. 1 on success. The last argument is unused. */
typedef int32_t (*TesselAbilityCallback)(uint32_t index, int32_t channel, void* record, uint32_t size,
                                         void* user, uint32_t* reserved);

/* Registers (or re-registers) a device. 1 on success; 0 when a callback is null. */
TESSEL_API int Tessel_init(TesselGetConfigCallback getCallback, TesselSetConfigCallback setCallback,
                           TesselAbilityCallback abilityCallback, void* user, int32_t deviceId);
/* Ends a registration; waits for its callbacks running on other threads. 1
 * when the device was registered, else 0. */
TESSEL_API int Tessel_UnInit(int32_t deviceId);

/* ---------------------------------------------------------------- reads */
TESSEL_API int32_t Tessel_GetChannelName(SDK_ChannelNameConfigAll* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetSystemFunction(SDK_SystemFunction* record, int32_t deviceId, int32_t channel);
TESSEL_API int32_t Tessel_GetNetCommonConfigInfo(NET_CONFIG_INFO* record, int32_t deviceId);
/* Assembled: the device's part (TESSEL_CMD_GENERAL), then from the general
 * JSON record the disk-full action and standby time, from the location record
 * the date and time formats, daylight saving, menu language and video
 * standard (looked up by name; an unknown name keeps the device part's index),
 * and the date and time from the time record. Any failing read fails it. */
TESSEL_API int32_t Tessel_GetGeneralConfigInfo(GENERAL_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetSystemVirsionInfo(SYSTEM_VIRSION_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetDiskInfo(STORAGEDEVICEINFO_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetEncodeConfigInfo(ENCODE_CONFIG_INFO* record, int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_GetDisplayConfigInfo(OUTPUT_MODE_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetPTZConfigInfo(PTZ_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetCameraParamInfo(CAMERA_PARAM_INFO* record, int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_GetCameraVersionInfo(CAMERA_VERSION_All* record, int32_t channel, int32_t deviceId);
/* Assembled: list flags A-D from the flag-list abilities 15-18 (the byte of
 * `channel`, or of channel 0 for -1; a failed flag read leaves the flag 0),
 * then the white-light record from ability 20, whose result is the result. */
TESSEL_API int32_t Tessel_GetCameraLightInfo(CAMERA_LIGHT_CONFIG* record, int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_GetAbnormalAlarmConfigInfo(ABNORMAL_ALARM_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetMotionAlarmConfigInfo(MOTION_ALARM_CONFIG_INFO* record, int32_t channel,
                                                   int32_t deviceId);
TESSEL_API int32_t Tessel_GetVideoAnalyseAlarmConfigInfo(VIDEO_ANALYSE_ALARM_CONFIG_INFO* record,
                                                         int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_GetHumanMotionAlarmConfigInfo(HUMAN_MOTION_DETECT_CONFIG* record, int32_t channel,
                                                        int32_t deviceId);
TESSEL_API int32_t Tessel_GetShelterAlarmConfigInfo(SHELTER_ALARM_CONFIG_INFO* record, int32_t channel,
                                                    int32_t deviceId);
TESSEL_API int32_t Tessel_GetVideoLossAlarmConfigInfo(VIDEO_LOSS_ALARM_CONFIG_INFO* record, int32_t channel,
                                                      int32_t deviceId);
/* selector 0: local inputs, 1: the cameras' inputs (else TESSEL_ERR_PARAM);
 * number: the input, passed as the channel. */
TESSEL_API int32_t Tessel_GetAlarmInConfigInfo(ALARM_IN_CONFIG_INFO* record, int16_t selector, int32_t number,
                                               int32_t deviceId);
TESSEL_API int32_t Tessel_GetAlarmOutConfigInfo(ALARM_OUT_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetRecordConfigInfo(RECORDSETTING_CONFIG* record, int32_t channel,
                                              int32_t deviceId);
TESSEL_API int32_t Tessel_GetSnapshotConfigInfo(SDK_SnapshotConfig* record, int32_t channel,
                                                int32_t deviceId);
TESSEL_API int32_t Tessel_GetSnapScheduleConfigInfo(SNAPSCHDULE_CONFIG* record, int32_t channel,
                                                    int32_t deviceId);
TESSEL_API int32_t Tessel_GetDefaultSetInfo(RESUME_DEFAULT_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetUserManagerConfigInfo(_USER_MANAGE_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetUserManagerSafeQuestion(SAFE_QUESTION_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetDigChannelInfo(DIGIT_CHANNEL_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetDigRemoteChannelInfo(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO* record,
                                                  int32_t deviceId);
TESSEL_API int32_t Tessel_GetUartConfigInfo(UART_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetAutoMaintainConfigInfo(AUTOMAINTAIN_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetUpgradeConfigInfo(UPGRADE_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetExportConfigInfo(DEVICEIMPORTANDEXPORT_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetDecorderChannelState(SDK_NetDecorderChnStatusAll* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetChannelModeConfigInfo(CHANNEL_MODE_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_GetPlateCheckAlarmConfigInfo(PLATE_CHECK_ALARM_CONFIG_INFO* record, int32_t channel,
                                                       int32_t deviceId);
TESSEL_API int32_t Tessel_GetFaceCheckAlarmConfigInfo(FACE_CHECK_ALARM_CONFIG_INFO* record, int32_t channel,
                                                      int32_t deviceId);
TESSEL_API int32_t Tessel_GetFaceMotionCheckAlarmConfigInfo(FACEMOTION_CHECK_ALARM_CONFIG_INFO* record,
                                                            int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_GetBlurCheckAlarmConfigInfo(BLUR_CHECK_ALARM_CONFIG_INFO* record, int32_t channel,
                                                      int32_t deviceId);
/* The recorder's search of its network; protocol -1 for the plain search. */
TESSEL_API int32_t Tessel_SearchLocalDeviceList(SDK_LocalDeviceList* record, int32_t protocol,
                                                int32_t deviceId);
/* The recorder's search for devices of a protocol (passed as the channel). */
TESSEL_API int32_t Tessel_SearchDeviceList(SDK_NetDevList* record, int32_t protocol, int32_t deviceId);
/* Writes the caller's search parameters, then reads the result into the record. */
TESSEL_API int32_t Tessel_SearchWifiDevices(SDK_NetWifiDeviceAll* record, int32_t deviceId);

/* --------------------------------------------------------------- writes */
TESSEL_API int32_t Tessel_SaveNetCommonConfigInfo(const NET_CONFIG_INFO* record, int32_t deviceId);
/* Writes the device's part whole, then the general and location JSON records
 * (each read first, so that their members this record does not carry stay as
 * the device has them), then the date and time into the device clock. Stops
 * at the first failure. */
TESSEL_API int32_t Tessel_SaveGeneralConfigInfo(const GENERAL_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SetDiskCtlInfo(const STORAGEDEVICEINFO_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveEncodeConfigInfo(const ENCODE_CONFIG_INFO* record, int32_t channel,
                                               int32_t deviceId);
TESSEL_API int32_t Tessel_SaveDisplayConfigInfo(const OUTPUT_MODE_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SavePTZConfigInfo(const PTZ_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveCameraParamInfo(const CAMERA_PARAM_INFO* record, int32_t channel,
                                              int32_t deviceId);
TESSEL_API int32_t Tessel_SaveCameraVersionInfo(const CAMERA_VERSION_All* record, int32_t channel,
                                                int32_t deviceId);
/* Sends the white-light part through ability 21 (the list flags are the
 * device's and are not written). */
TESSEL_API int32_t Tessel_SaveCameraLightInfo(const CAMERA_LIGHT_CONFIG* record, int32_t channel,
                                              int32_t deviceId);
TESSEL_API int32_t Tessel_SaveAbnormalAlarmConfigInfo(const ABNORMAL_ALARM_CONFIG_INFO* record,
                                                      int32_t deviceId);
TESSEL_API int32_t Tessel_SaveMotionAlarmConfigInfo(const MOTION_ALARM_CONFIG_INFO* record, int32_t channel,
                                                    int32_t deviceId);
TESSEL_API int32_t Tessel_SaveVideoAnalyseAlarmConfigInfo(const VIDEO_ANALYSE_ALARM_CONFIG_INFO* record,
                                                          int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveHumanMotionAlarmConfigInfo(const HUMAN_MOTION_DETECT_CONFIG* record,
                                                         int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveShelterAlarmConfigInfo(const SHELTER_ALARM_CONFIG_INFO* record, int32_t channel,
                                                     int32_t deviceId);
TESSEL_API int32_t Tessel_SaveVideoLossAlarmConfigInfo(const VIDEO_LOSS_ALARM_CONFIG_INFO* record,
                                                       int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveAlarmInConfigInfo(const ALARM_IN_CONFIG_INFO* record, int16_t selector,
                                                int32_t number, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveAlarmOutConfigInfo(const ALARM_OUT_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveRecordConfigInfo(const RECORDSETTING_CONFIG* record, int32_t channel,
                                               int32_t deviceId);
TESSEL_API int32_t Tessel_SaveSnapshotConfigInfo(const SDK_SnapshotConfig* record, int32_t channel,
                                                 int32_t deviceId);
TESSEL_API int32_t Tessel_SaveSnapScheduleConfigInfo(const SNAPSCHDULE_CONFIG* record, int32_t channel,
                                                     int32_t deviceId);
TESSEL_API int32_t Tessel_ResumeDefault(const RESUME_DEFAULT_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveUserManagerSafeQuestion(const SAFE_QUESTION_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_AddUserInfo(_USER_INFO record, int32_t deviceId);
TESSEL_API int32_t Tessel_AddGroupInfo(_USER_GROUP_INFO record, int32_t deviceId);
TESSEL_API int32_t Tessel_ModifyUserInfo(_CONF_MODIFYUSER record, int32_t deviceId);
TESSEL_API int32_t Tessel_ModifyGroupInfo(_CONF_MODIFYGROUP record, int32_t deviceId);
TESSEL_API int32_t Tessel_ModifyPassword(_CONF_MODIFY_PSW record, int32_t deviceId);
/* name: a user or group name; at most USER_NAME_SIZE - 1 bytes of it are
 * read (the rest of a longer text is not sent). */
TESSEL_API int32_t Tessel_DeleteUserInfo(const char* name, int32_t deviceId);
TESSEL_API int32_t Tessel_DeleteGroupInfo(const char* name, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveDigChannelInfo(const DIGIT_CHANNEL_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_ModifyDeviceCommNetInfo(const SDK_IPSetCfg* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveUartConfigInfo(const UART_CONFIG_INFO* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveAutoMaintainConfigInfo(const AUTOMAINTAIN_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveImportConfigInfo(const DEVICEIMPORTANDEXPORT_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveChannelModeConfigInfo(const CHANNEL_MODE_CONFIG* record, int32_t deviceId);
TESSEL_API int32_t Tessel_SavePlateCheckAlarmConfigInfo(const PLATE_CHECK_ALARM_CONFIG_INFO* record,
                                                        int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveFaceCheckAlarmConfigInfo(const FACE_CHECK_ALARM_CONFIG_INFO* record,
                                                       int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveFaceMotionCheckAlarmConfigInfo(const FACEMOTION_CHECK_ALARM_CONFIG_INFO* record,
                                                             int32_t channel, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveBlurCheckAlarmConfigInfo(const BLUR_CHECK_ALARM_CONFIG_INFO* record,
                                                       int32_t channel, int32_t deviceId);

/* ---------------------------------------------------- network services */
/* Record size of a network service (TesselRecords.h lists the records), 0
 * for a number that is not a service. The record given to the two calls
 * below must hold at least that many bytes. */
TESSEL_API uint32_t Tessel_NetServiceRecordSize(int32_t service);
TESSEL_API int32_t Tessel_GetNetServiceConfigInfo(void* record, int32_t service, int32_t deviceId);
TESSEL_API int32_t Tessel_SaveNetServiceConfigInfo(const void* record, int32_t service, int32_t deviceId);

/* ------------------------------------------------------------ bit rates */
/* Evaluates the bit rates of one stream (0 main, 1 extra) of `channel` in the
 * encode record: block words 0-5 receive up to six ascending bit rates (Kb/s)
 * of the stream's resolution at its frame rate; the result is the proposed
 * rate (the one of the stream's quality). Words 6-31 are not touched. */
TESSEL_API int32_t Tessel_GetCodeStreamValue(const ENCODE_CONFIG_INFO* record, int32_t channel,
                                             int32_t stream, int32_t* block, int32_t deviceId);
/* The same for the stream format `format` in place of the record's. */
TESSEL_API int32_t Tessel_FrameChange(const ENCODE_CONFIG_INFO* record, int32_t channel,
                                      SDK_VIDEO_FORMAT format, int32_t stream, int32_t* block,
                                      int32_t deviceId);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif /* TESSEL_API_H */
