// Exports not yet served: playback, download, record search and AVI conversion.
// Each answers "not supported" (-25, or false) until the service named in
// its "pending:" line takes it over and the stub is deleted from here.
#include "KelmClient.h"

KELM_API int Kelm_Client_PlaybackByFile(int, const Kelm_RecordInfo*, int, int64_t, int64_t,
                                        PlaybackProgressCallback, void*) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopPlayback(int) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopAllPlayback(void) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_PasuePlayback(int) {
  // pending: playback facade
  return false;
}

KELM_API bool Kelm_Client_FastPlayback(int) {
  // pending: playback facade
  return false;
}

KELM_API bool Kelm_Client_SlowPlayback(int) {
  // pending: playback facade
  return false;
}

KELM_API bool Kelm_Client_SeekPlayback(int, int) {
  // pending: playback facade
  return false;
}

KELM_API int Kelm_Client_GetPlaybackStatus(int, int*) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API bool Kelm_Client_PlaybackNextFrame(int) {
  // pending: playback facade
  return false;
}

KELM_API bool Kelm_Client_PlaybackPreFrame(int) {
  // pending: playback facade
  return false;
}

KELM_API int Kelm_Client_StartDownloadRecordFile(const Kelm_RecordInfo*, PlaybackProgressCallback, void*) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_DownloadByTime(const TimeDownloadRequest*, PlaybackProgressCallback, void*) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopDownloadRecordFile(int) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_StopDownloadRecordByTime(int) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}

KELM_API int Kelm_Client_ChangedRecordFormatFromH264ToAVI(QString, QString, int) {
  // pending: playback facade
  return KELM_ERR_NOT_SUPPORTED;
}
