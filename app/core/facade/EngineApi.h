// The table through which the facade reaches the engine: one function pointer
// per export of KelmClient.h, named after the export without its prefix
// (Kelm_Client_StartPreview -> StartPreview). realEngineApi() fills it with the
// real exports; tests fill it with functions that record calls and return
// chosen answers, so the facade runs without an engine.
//
// The table is plain data, copied into the facade when it is built and never
// changed afterwards, so any thread may call through it.
#pragma once

#include "KelmClient.h"

// X(field, export) for every export of the engine library.
#define NORV_ENGINE_EXPORTS(X)                                                        \
  X(Init, Kelm_Client_Init)                                                           \
  X(UnInit, Kelm_Client_UnInit)                                                       \
  X(GetVendorCap, Kelm_Client_GetVendorCap)                                           \
  X(GetPlatformCap, Kelm_Client_GetPlatformCap)                                       \
  X(SearchDevice, Kelm_Client_SearchDevice)                                           \
  X(ExportDevicesDB, Kelm_Client_ExportDevicesDB)                                     \
  X(ImportDevicesDB, Kelm_Client_ImportDevicesDB)                                     \
  X(GetGroupList, Kelm_Client_GetGroupList)                                           \
  X(AddGroup, Kelm_Client_AddGroup)                                                   \
  X(EditGroup, Kelm_Client_EditGroup)                                                 \
  X(RemoveGroup, Kelm_Client_RemoveGroup)                                             \
  X(RemoveGroupByName, Kelm_Client_RemoveGroupByName)                                 \
  X(GetGroupInfo, Kelm_Client_GetGroupInfo)                                           \
  X(GetGroupInfoByName, Kelm_Client_GetGroupInfoByName)                               \
  X(GetLocalDeviceList, Kelm_Client_GetLocalDeviceList)                               \
  X(GetCloudDeviceList, Kelm_Client_GetCloudDeviceList)                               \
  X(GetDeviceInfo, Kelm_Client_GetDeviceInfo)                                         \
  X(GetDeviceByID, Kelm_Client_GetDeviceByID)                                         \
  X(GetDeviceByIP, Kelm_Client_GetDeviceByIP)                                         \
  X(GetDeviceByCloudID, Kelm_Client_GetDeviceByCloudID)                               \
  X(GetFirstDevice, Kelm_Client_GetFirstDevice)                                       \
  X(GetNextDevice, Kelm_Client_GetNextDevice)                                         \
  X(AddDeviceByID, Kelm_Client_AddDeviceByID)                                         \
  X(AddDeviceByIP, Kelm_Client_AddDeviceByIP)                                         \
  X(AddDeviceByUUID, Kelm_Client_AddDeviceByUUID)                                     \
  X(EditDeviceByID, Kelm_Client_EditDeviceByID)                                       \
  X(EditDevice, Kelm_Client_EditDevice)                                               \
  X(RemoveDevice, Kelm_Client_RemoveDevice)                                           \
  X(RemoveDeviceByID, Kelm_Client_RemoveDeviceByID)                                   \
  X(RemoveAllDevice, Kelm_Client_RemoveAllDevice)                                     \
  X(SetAutoModifyIP, Kelm_Client_SetAutoModifyIP)                                     \
  X(EnableAutoModDeviceIP, Kelm_Client_EnableAutoModDeviceIP)                         \
  X(GetLanDeviceInfo, Kelm_Client_GetLanDeviceInfo)                                   \
  X(ModifyIPWithoutLogin, Kelm_Client_ModifyIPWithoutLogin)                           \
  X(GetAutoGetAddress, Kelm_Client_GetAutoGetAddress)                                 \
  X(ModifyDeviceIP, Kelm_Client_ModifyDeviceIP)                                       \
  X(TestIP, Kelm_Client_TestIP)                                                       \
  X(DeviceLoginOrLogout, Kelm_Client_DeviceLoginOrLogout)                             \
  X(GetFirstUser, Kelm_Client_GetFirstUser)                                           \
  X(GetNextUser, Kelm_Client_GetNextUser)                                             \
  X(AddUser, Kelm_Client_AddUser)                                                     \
  X(RemoveUser, Kelm_Client_RemoveUser)                                               \
  X(EditUser, Kelm_Client_EditUser)                                                   \
  X(GetUserPower, Kelm_Client_GetUserPower)                                           \
  X(CheckUserExist, Kelm_Client_CheckUserExist)                                       \
  X(UserLogin, Kelm_Client_UserLogin)                                                 \
  X(GetLoginedUser, Kelm_Client_GetLoginedUser)                                       \
  X(AddDeviceToUser, Kelm_Client_AddDeviceToUser)                                     \
  X(RemoveDeviceFromUser, Kelm_Client_RemoveDeviceFromUser)                           \
  X(GetFirstTourGroup, Kelm_Client_GetFirstTourGroup)                                 \
  X(GetNextTourGroup, Kelm_Client_GetNextTourGroup)                                   \
  X(GetTourGroup, Kelm_Client_GetTourGroup)                                           \
  X(AppendTourGroup, Kelm_Client_AppendTourGroup)                                     \
  X(EditTourGroup, Kelm_Client_EditTourGroup)                                         \
  X(RemoveTourGroup, Kelm_Client_RemoveTourGroup)                                     \
  X(GetTourGroupCount, Kelm_Client_GetTourGroupCount)                                 \
  X(GetTourProjectsCount, Kelm_Client_GetTourProjectsCount)                           \
  X(GetTourProjectsCountByGroupID, Kelm_Client_GetTourProjectsCountByGroupID)         \
  X(GetFirstTourProject, Kelm_Client_GetFirstTourProject)                             \
  X(GetNextTourProject, Kelm_Client_GetNextTourProject)                               \
  X(GetTourProject, Kelm_Client_GetTourProject)                                       \
  X(AppendTourProject, Kelm_Client_AppendTourProject)                                 \
  X(EditTourProject, Kelm_Client_EditTourProject)                                     \
  X(RemoveTourProject, Kelm_Client_RemoveTourProject)                                 \
  X(StartTour, Kelm_Client_StartTour)                                                 \
  X(StopTour, Kelm_Client_StopTour)                                                   \
  X(IsTouring, Kelm_Client_IsTouring)                                                 \
  X(IsAlarmLinking, Kelm_Client_IsAlarmLinking)                                       \
  X(StartAlarmLink, Kelm_Client_StartAlarmLink)                                       \
  X(StopAlarmLink, Kelm_Client_StopAlarmLink)                                         \
  X(CreateViewProject, Kelm_Client_CreateViewProject)                                 \
  X(GetFirstViewProject, Kelm_Client_GetFirstViewProject)                             \
  X(GetNextViewProject, Kelm_Client_GetNextViewProject)                               \
  X(GetViewProject, Kelm_Client_GetViewProject)                                       \
  X(RemoveViewProject, Kelm_Client_RemoveViewProject)                                 \
  X(CreatePlayWindow, Kelm_Client_CreatePlayWindow)                                   \
  X(StartPreview, Kelm_Client_StartPreview)                                           \
  X(StopPreviewByWnd, Kelm_Client_StopPreviewByWnd)                                   \
  X(StopPreview, Kelm_Client_StopPreview)                                             \
  X(StartPreviewAll, Kelm_Client_StartPreviewAll)                                     \
  X(IsWindowPlaying, Kelm_Client_IsWindowPlaying)                                     \
  X(GetWndChannelInfo, Kelm_Client_GetWndChannelInfo)                                 \
  X(DisplayRegion, Kelm_Client_DisplayRegion)                                         \
  X(GetVideoSize, Kelm_Client_GetVideoSize)                                           \
  X(CaptureByWnd, Kelm_Client_CaptureByWnd)                                           \
  X(CaptureByChannel, Kelm_Client_CaptureByChannel)                                   \
  X(SetCapturePath, Kelm_Client_SetCapturePath)                                       \
  X(GetCapturePath, Kelm_Client_GetCapturePath)                                       \
  X(SaveCaptureInfo, Kelm_Client_SaveCaptureInfo)                                     \
  X(QueryCaptureInfo, Kelm_Client_QueryCaptureInfo)                                   \
  X(StartManualRecord, Kelm_Client_StartManualRecord)                                 \
  X(StopManualRecord, Kelm_Client_StopManualRecord)                                   \
  X(isRecording, Kelm_Client_isRecording)                                             \
  X(RecordPath, Kelm_Client_RecordPath)                                               \
  X(AlarmRecordPath, Kelm_Client_AlarmRecordPath)                                     \
  X(StartDevAlarmRecord, Kelm_Client_StartDevAlarmRecord)                             \
  X(StopDevAlarmRecord, Kelm_Client_StopDevAlarmRecord)                               \
  X(StartAlarmRecord, Kelm_Client_StartAlarmRecord)                                   \
  X(StopAlarmRecord, Kelm_Client_StopAlarmRecord)                                     \
  X(StopAllRecord, Kelm_Client_StopAllRecord)                                         \
  X(OpenSound, Kelm_Client_OpenSound)                                                 \
  X(CloseSound, Kelm_Client_CloseSound)                                               \
  X(isSounding, Kelm_Client_isSounding)                                               \
  X(GetColorInfo, Kelm_Client_GetColorInfo)                                           \
  X(SetColorInfo, Kelm_Client_SetColorInfo)                                           \
  X(SendPTZCommand, Kelm_Client_SendPTZCommand)                                       \
  X(SetPlayRenderStatus, Kelm_Client_SetPlayRenderStatus)                             \
  X(SetFluencylevel, Kelm_Client_SetFluencylevel)                                     \
  X(IsSupportOpenGL, Kelm_Client_IsSupportOpenGL)                                     \
  X(AlarmDraw, Kelm_Client_AlarmDraw)                                                 \
  X(UploadAlarm, Kelm_Client_UploadAlarm)                                             \
  X(OpenAudioRecord, Kelm_CLient_OpenAudioRecord)                                     \
  X(CloseAudioRecord, Kelm_CLient_CloseAudioRecord)                                   \
  X(InputAudioData, Kelm_CLient_InputAudioData)                                       \
  X(OpenTalk, Kelm_Client_OpenTalk)                                                   \
  X(StartTalk, Kelm_Client_StartTalk)                                                 \
  X(StopTalk, Kelm_Client_StopTalk)                                                   \
  X(PlaybackByFile, Kelm_Client_PlaybackByFile)                                       \
  X(StopPlayback, Kelm_Client_StopPlayback)                                           \
  X(StopAllPlayback, Kelm_Client_StopAllPlayback)                                     \
  X(GetPlayStatus, Kelm_Client_GetPlayStatus)                                         \
  X(GetPlaySpeed, Kelm_Client_GetPlaySpeed)                                           \
  X(PasuePlayback, Kelm_Client_PasuePlayback)                                         \
  X(FastPlayback, Kelm_Client_FastPlayback)                                           \
  X(SlowPlayback, Kelm_Client_SlowPlayback)                                           \
  X(SeekPlayback, Kelm_Client_SeekPlayback)                                           \
  X(GetPlaybackStatus, Kelm_Client_GetPlaybackStatus)                                 \
  X(PlaybackNextFrame, Kelm_Client_PlaybackNextFrame)                                 \
  X(PlaybackPreFrame, Kelm_Client_PlaybackPreFrame)                                   \
  X(StartDownloadRecordFile, Kelm_Client_StartDownloadRecordFile)                     \
  X(DownloadByTime, Kelm_Client_DownloadByTime)                                       \
  X(StopDownloadRecordFile, Kelm_Client_StopDownloadRecordFile)                       \
  X(StopDownloadRecordByTime, Kelm_Client_StopDownloadRecordByTime)                   \
  X(SetDownloadPath, Kelm_Client_SetDownloadPath)                                     \
  X(GetDownloadPath, Kelm_Client_GetDownloadPath)                                     \
  X(ChangedRecordFormatFromH264ToAVI, Kelm_Client_ChangedRecordFormatFromH264ToAVI)   \
  X(QueryDeviceRecord, Kelm_Client_QueryDeviceRecord)                                 \
  X(QureyLocalRecordByChannel, Kelm_Client_QureyLocalRecordByChannel)                 \
  X(QureyLocalRecordByWnd, Kelm_Client_QureyLocalRecordByWnd)                         \
  X(QureyDeviceRecordByWnd, Kelm_Client_QureyDeviceRecordByWnd)                       \
  X(QureyDeviceRecordByChannel, Kelm_Client_QureyDeviceRecordByChannel)               \
  X(GetDeviceConfig, Kelm_Client_GetDeviceConfig)                                     \
  X(SetDeviceConfig, Kelm_Client_SetDeviceConfig)                                     \
  X(GetDeviceConfig_V2, Kelm_Client_GetDeviceConfig_V2)                               \
  X(SetDeviceConfig_V2, Kelm_Client_SetDeviceConfig_V2)                               \
  X(DevGetConfig, Kelm_Client_DevGetConfig)                                           \
  X(DevSetConfig, Kelm_Client_DevSetConfig)                                           \
  X(GetDeviceEncodeConfigBitRateValue, Kelm_Client_GetDeviceEncodeConfigBitRateValue) \
  X(GetDeviceEncodeConfigBitRateValueByFrameChanged,                                  \
    Kelm_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged)                      \
  X(SearchWifiDevices, Kelm_Client_SearchWifiDevices)                                 \
  X(GetChannelName, Kelm_Client_GetChannelName)                                       \
  X(GetDecoderStatus, Kelm_Client_GetDecoderStatus)                                   \
  X(SetFishEyeMode, Kelm_Client_SetFishEyeMode)                                       \
  X(GetOemDeviceStatusInfo, Kelm_Client_GetOemDeviceStatusInfo)                       \
  X(CopyOemDeviceStatus, Kelm_Client_CopyOemDeviceStatus)                             \
  X(GetDeviceConfigByFunction, Kelm_Client_GetDeviceConfigByFunction)                 \
  X(SetDeviceConfigByFunction, Kelm_Client_SetDeviceConfigByFunction)                 \
  X(QueryDeviceLogInfo, Kelm_Client_QueryDeviceLogInfo)                               \
  X(ExportDeviceLogInfo, Kelm_Client_ExportDeviceLogInfo)                             \
  X(ClearDevLog, Kelm_Client_ClearDevLog)                                             \
  X(RebootDevice, Kelm_Client_RebootDevice)                                           \
  X(SycDeviceTime, Kelm_Client_SycDeviceTime)                                         \
  X(SendPTZCtrl, Kelm_Client_SendPTZCtrl)                                             \
  X(StartDeviceUpgrade, Kelm_Client_StartDeviceUpgrade)                               \
  X(StartDeviceBatchUpgrade, Kelm_Client_StartDeviceBatchUpgrade)                     \
  X(GetAlarmArmConfig, Kelm_Client_GetAlarmArmConfig)                                 \
  X(SetAlarmArmConfig, Kelm_Client_SetAlarmArmConfig)                                 \
  X(SetRecordSettings, Kelm_Client_SetRecordSettings)                                 \
  X(GetRecordSettings, Kelm_Client_GetRecordSettings)                                 \
  X(SetRecordPlan, Kelm_Client_SetRecordPlan)                                         \
  X(GetRecordPlan, Kelm_Client_GetRecordPlan)                                         \
  X(SetAlarmSettings, Kelm_Client_SetAlarmSettings)                                   \
  X(GetAlarmSettings, Kelm_Client_GetAlarmSettings)                                   \
  X(GetDeviceAlarmSettingConfig, Kelm_Client_GetDeviceAlarmSettingConfig)             \
  X(SetDeviceAlarmSettingConfig, Kelm_Client_SetDeviceAlarmSettingConfig)             \
  X(AddRecordPlanDevice, Kelm_Client_AddRecordPlanDevice)                             \
  X(RemoveRecordPlanDevice, Kelm_Client_RemoveRecordPlanDevice)                       \
  X(GetAllRecordPlanDevices, Kelm_Client_GetAllRecordPlanDevices)                     \
  X(AddRecordPlanTime, Kelm_Client_AddRecordPlanTime)                                 \
  X(RemoveRecordPlanTime, Kelm_Client_RemoveRecordPlanTime)                           \
  X(GetRecordPlanTimeByIDandChannel, Kelm_Client_GetRecordPlanTimeByIDandChannel)     \
  X(WriteLocalLogInfo, Kelm_Client_WriteLocalLogInfo)                                 \
  X(RegisterAllCallback, Kelm_Client_RegisterAllCallback)                             \
  X(CheckUpdara, Kelm_Client_CheckUpdara)                                             \
  X(AddPrivateHead, AddPrivateHead)                                                   \
  X(AddPrivateHead1, AddPrivateHead1)

// The fields are generated from the same list that realEngineApi() expands to fill them, so an
// export added to the list gets its field and its address together and the two cannot drift apart.
// The list names field and export separately because the prefix is not uniform: OpenAudioRecord
// belongs to Kelm_CLient_OpenAudioRecord, and AddPrivateHead has no prefix at all. Every field
// starts as null, so a table filled by hand, as in a test, must set each function that the tested
// path calls; calling through a field left null is undefined behaviour.
struct EngineApi {
// Takes the exact function type from the declaration in KelmClient.h. X(StartPreview,
// Kelm_Client_StartPreview) becomes decltype(&::Kelm_Client_StartPreview) StartPreview = nullptr;
// so a changed signature in that header changes the field too, and callers or test functions that
// no longer fit fail to compile. The operand of decltype is not evaluated, so this header alone
// does not require the engine library at link time; only realEngineApi() does. Each export must
// have a single declaration, since the address of an overloaded name has no one type here.
#define NORV_ENGINE_API_FIELD(field, name) decltype(&::name) field = nullptr;
  // Each expansion brings its own semicolon, which is why the entries of the list stand side by
  // side without commas. A new entry needs a backslash on every line but the last, and its export
  // must be spelled letter for letter as the header spells it, as with PasuePlayback or
  // CheckUpdara. Fields lie in the order of the list, so fill a table by field name and not by
  // position: an entry inserted in the middle would shift everything after it. The helper macro is
  // removed right afterwards so that it does not leak into files including this one.
  NORV_ENGINE_EXPORTS(NORV_ENGINE_API_FIELD)
#undef NORV_ENGINE_API_FIELD
};

// The table of the engine library's real exports.
EngineApi realEngineApi();
