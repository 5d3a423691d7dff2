// Flat C entry points of the SDK. Placeholder bodies: every call that needs a
// device reports "not supported" until the client lands.
#include "vornet/KestoSdk.h"

#include <atomic>

namespace {
thread_local int t_lastError = 0;
std::atomic<bool> g_initialised{false};
int fail(int code) {
  t_lastError = code;
  return 0;
}
}  // namespace

extern "C" {
int KESTO_Init(KestoDisconnectCallback, void*) { g_initialised = true; return 1; }
void KESTO_Cleanup(void) { g_initialised = false; }
int KESTO_GetLastError(void) { return t_lastError; }
int KESTO_SkipP2P(int) { return 1; }
int KESTO_Encrypt(int) { return 1; }
int KESTO_SetP2PServer(int, const char*, int) { return 1; }
int KESTO_SetMessageCallback(KestoMessageCallback, void*) { return 1; }
int KESTO_SetReconnectCallback(KestoReconnectCallback, void*) { return 1; }
int KESTO_SetConnectSettings(int, int) { return 1; }
int KESTO_SetKeepAlive(int32_t, int, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetKeepAliveMs(int32_t, int, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_Login(const char*, uint16_t, const char*, const char*, SdkDeviceInfo*, int* e, int) {
  if (e) *e = KESTO_ERR_NOT_SUPPORTED;
  return fail(KESTO_ERR_NOT_SUPPORTED);
}
int32_t KESTO_LoginForUpgrade(const char*, uint16_t, const char*, const char*, SdkDeviceInfo*, int, int* e) {
  if (e) *e = KESTO_ERR_NOT_SUPPORTED;
  return fail(KESTO_ERR_NOT_SUPPORTED);
}
int KESTO_Logout(int32_t) { return fail(KESTO_ERR_INVALID_HANDLE); }
int32_t KESTO_RealPlayStart(int32_t, const SdkRealPlayClient*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetRealDataCallback(int32_t, KestoRealDataCallback, void*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_RealPlayStop(int32_t, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_ChannelRefresh(int32_t, int, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetDevConfig(int32_t, uint32_t, int, void*, uint32_t, uint32_t*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetDevConfig(int32_t, uint32_t, int, const void*, uint32_t, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetUpgradeVersionV2(int32_t, int, uint32_t, void*, uint32_t, uint32_t*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_QueryDevice(int32_t, void*, uint32_t, int, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetDevConfig_JsonV2(int32_t, const char*, int, int, char*, uint32_t, uint32_t*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetDevConfig_JsonV2(int32_t, const char*, int, int, const char*, uint32_t, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetDevConfig_JsonV2_EX(int32_t, const char*, int, int, const char*, uint32_t, char*, uint32_t, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetChannelAbility_Json(int32_t, const char*, int, char*, uint32_t, uint32_t*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_PtzControl(int32_t, int, int, int, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_PtzRecord(int32_t, int, const SdkPtzRecord*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_PtzControlEx(int32_t, int, int, int, int, int, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_StartVoiceCom(int32_t, KestoVoiceCallback, void*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_StartVoiceCom_NVR_IPC(int32_t, int, KestoVoiceCallback, void*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SendVoiceData(int32_t, const uint8_t*, uint32_t) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StopVoiceCom(int32_t) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_ControlDevice(int32_t, int, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetDeviceTime(int32_t, const SdkDateTime*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SubscribeAlarm(int32_t) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_UnsubscribeAlarm(int32_t) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_QueryDeviceLog(int32_t, const SdkLogCondition*, SdkLogResult*, uint32_t, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_FindFile(int32_t, const SdkFindCondition*, SdkFileRecord*, uint32_t, int*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_PlayBackByFile(int32_t, const SdkFileRecord*, KestoPositionCallback, KestoRealDataCallback, void*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_PlayBackByTime(int32_t, const SdkFindCondition*, KestoRealDataCallback, void*, KestoPositionCallback, void*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_PlayBackControl(int32_t, int, int, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StopPlayBack(int32_t) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_DownloadByFile(int32_t, const SdkFileRecord*, const char*, KestoPositionCallback, void*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_DownloadByTime(int32_t, SdkFindCondition*, const char*, int, KestoPositionCallback, void*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StopDownload(int32_t) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetLanSearchPort(int) { return 1; }
int KESTO_SearchLan(SdkLanEntry*, uint32_t, uint32_t*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SearchLanCallback(KestoLanFoundCallback, void*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetConfigOverNet(int, int, const void*, uint32_t, int) { return KESTO_ERR_NOT_SUPPORTED; }
int32_t KESTO_Upgrade(int32_t, const char*, int, KestoUpgradeCallback, void*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int32_t KESTO_UpgradeEx(int32_t, const char*, int, KestoUpgradeCallback, void*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetUpgradeState(int32_t) { return 3; }
int KESTO_CloseUpgradeHandle(int32_t) { return 1; }
int KESTO_SendFileDataToDevice(int32_t, const char*, KestoSendFileCallback, void*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_ExportFileFromDevice(int32_t, const char*, uint32_t, int, int, KestoRecvFileCallback, void*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StartUploadData(int32_t, int, KestoUploadDataCallback, void*, const char*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_StopUploadData(int32_t, int, const char*) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_GetRestorePwdInfo(const char*, int, const char*, char*, uint32_t, uint32_t*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
int KESTO_SetRestorePwdInfo(const char*, int, const char*, const char*, char*, uint32_t, uint32_t*, int) { return fail(KESTO_ERR_NOT_SUPPORTED); }
}
