// Exports not yet served: live view, sound, talk, local recording and capture paths.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_CreatePlayWindow(int, void*, int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StartPreview(int32_t, int, int, int, bool) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopPreviewByWnd(int, int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopPreview(int32_t, int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StartPreviewAll(int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_IsWindowPlaying(int) {
  // pending: engine core and live-view facade
  return false;
}

KELM_API int Kelm_Client_GetWndChannelInfo(int, int32_t*, int*) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_DisplayRegion(int, int, int, int, int, int, int, bool) {
  // pending: engine core and live-view facade
  return false;
}

KELM_API bool Kelm_Client_GetVideoSize(int, int*, int*) {
  // pending: engine core and live-view facade
  return false;
}

KELM_API bool Kelm_Client_CaptureByWnd(int, int, const char*) {
  // pending: engine core and live-view facade
  return false;
}

KELM_API bool Kelm_Client_CaptureByChannel(int32_t, int, int, const char*, int) {
  // pending: engine core and live-view facade
  return false;
}

KELM_API int Kelm_Client_StartManualRecord(int, int, const char*) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopManualRecord(int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_isRecording(int) {
  // pending: router record module
  return false;
}

KELM_API int Kelm_Client_StartDevAlarmRecord(int32_t, int, int, int, int, int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopDevAlarmRecord(int32_t, int, int, int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StartAlarmRecord(int, int, int, int, int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopAlarmRecord(int, int, int, int, int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopAllRecord(void) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_OpenSound(int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_CloseSound(int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_isSounding(int) {
  // pending: engine core and live-view facade
  return false;
}

KELM_API int Kelm_Client_GetColorInfo(int, int[4]) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SetColorInfo(int, const int[4]) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_SendPTZCommand(int, int, int, int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_SetPlayRenderStatus(int, int, bool) {
  // pending: engine core and live-view facade
  return false;
}

KELM_API int Kelm_Client_SetFluencylevel(int) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_IsSupportOpenGL(void) {
  // pending: engine core and live-view facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_AlarmDraw(int) {
  // pending: decode-channel pool
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_CLient_OpenAudioRecord(PcmDataCallback, int, int, int, const AudioCaptureFormat*, void*,
                                          int) {
  // pending: decode-channel pool
  return false;
}

KELM_API bool Kelm_CLient_CloseAudioRecord(int) {
  // pending: decode-channel pool
  return false;
}

KELM_API int Kelm_CLient_InputAudioData(int, const char*, int) {
  // pending: decode-channel pool
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_OpenTalk(intptr_t, bool) {
  // pending: decode-channel pool
  return false;
}

KELM_API int Kelm_Client_StartTalk(int32_t, int) {
  // pending: device-control facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopTalk(int32_t, int) {
  // pending: device-control facade
  return KELM_ERR_NOT_SUPPORTED;
}
