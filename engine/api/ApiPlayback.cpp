// Playback and download exports: the program's record entries become the
// playback facade's requests (remote files through the playback module,
// local files straight into the window's decode channel); control of a
// playing window; downloads by file and by time into the download folder;
// conversion of a recorded stream file to AVI.
#include <QString>
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "api/PlaybackFacade.h"
#include "core/CClientCore.h"
#include "core/ProcessMessage.h"
#include "core/util/LocalRecordWindow.h"
#include "core/util/TextRoutines.h"
#include "facade/CPlaybackHandle.h"
#include "store/CDataCenter.h"

namespace {
// Origin of a record entry found in the local index.
constexpr int32_t kLocalOrigin = 0;
// Record types from this one on are pictures.
constexpr int kFirstPictureType = 7;
// faster() / slower() when the speed changed.
constexpr int kSpeedChanged = 1;

// One file of the program's record list as the facade's 416-byte entry.
LocalRecordFileEntry fileEntry(const Kelm_RecordInfo& r) {
  LocalRecordFileEntry e;
  std::memset(&e, 0, sizeof e);
  e.DeviceID = r.DeviceID;
  e.IsLocal = r.Origin == kLocalOrigin ? 1 : 0;
  e.IsPicture = r.RecordType >= kFirstPictureType ? 1 : 0;
  e.TempPicture = r.TempPicture;
  e.RecordType = uint8_t(r.RecordType);
  e.Channel = uint8_t(r.Channel);
  LocalRecordWindow::set(e, r.Window);
  e.StartTime = int32_t(r.StartTime);
  e.EndTime = int32_t(r.EndTime);
  // Both fields hold 108 bytes; the copy is always terminated.
  copyUtf8ToField(fieldBytes(r.FileName, sizeof r.FileName), e.FilePath, sizeof e.FilePath);
  e.FileSize = r.FileSize;
  e.Provider = r.Provider;
  return e;
}

// The download folder as the playback module takes it: whole in the
// message's text or not at all (a folder cut short would put the file
// elsewhere).
bool downloadFolder(QByteArray* out) {
  CDataCenter* dc = CDataCenter::current();
  if (!dc) return false;
  *out = dc->folders().folder(FolderSettings::Folder::Download).toUtf8();
  return size_t(out->size()) < ClientEvent::kTextSize;
}

CPlaybackHandle* facade() { return PlaybackFacade::inUse(); }
}  // namespace

// ---- Playback -----------------------------------------------------------------------

KELM_API int Kelm_Client_PlaybackByFile(int windowId, const Kelm_RecordInfo* files, int count,
                                        int64_t startTime, int64_t endTime, PlaybackProgressCallback callback,
                                        void* user) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  // An empty list has no first file to play.
  if (!files || count < 1) return KELM_ERR_BAD_ARGUMENT;
  CClientCore* core = CClientCore::current();
  const PlayWindowInfo* window = core ? core->playbackWindow(windowId) : nullptr;
  if (!window) return KELM_ERR_UNKNOWN_WINDOW;
  CPlaybackHandle* playback = facade();
  if (!playback) return KELM_DONE;

  PlaybackFileRequest request;
  request.key = windowId;
  request.windowId = windowId;
  request.surface = window->hwnd();
  request.callback = callback;
  request.user = user;
  request.deviceId = files[0].DeviceID;
  request.channel = files[0].Channel;
  request.startTime = startTime;
  request.endTime = endTime;
  request.provider = files[0].Provider;
  request.files.reserve(size_t(count));
  for (int i = 0; i < count; ++i) request.files.push_back(fileEntry(files[i]));
  if (files[0].Origin != kLocalOrigin)
    playback->playRemoteFile(request);
  else
    playback->playLocalFile(request, true);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopPlayback(int windowId) {
  KELM_REQUIRE_ENGINE(KELM_DONE);
  if (CPlaybackHandle* playback = facade()) playback->stopPlayback(windowId);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopAllPlayback(void) {
  KELM_REQUIRE_ENGINE(KELM_DONE);
  if (CPlaybackHandle* playback = facade()) playback->stopAllPlayback();
  return KELM_DONE;
}

KELM_API bool Kelm_Client_PasuePlayback(int windowId) {
  KELM_REQUIRE_ENGINE(false);
  CPlaybackHandle* playback = facade();
  return playback && playback->pause(windowId);
}

KELM_API bool Kelm_Client_FastPlayback(int windowId) {
  KELM_REQUIRE_ENGINE(false);
  CPlaybackHandle* playback = facade();
  return playback && playback->faster(windowId) == kSpeedChanged;
}

KELM_API bool Kelm_Client_SlowPlayback(int windowId) {
  KELM_REQUIRE_ENGINE(false);
  CPlaybackHandle* playback = facade();
  return playback && playback->slower(windowId) == kSpeedChanged;
}

KELM_API bool Kelm_Client_SeekPlayback(int windowId, int position) {
  KELM_REQUIRE_ENGINE(false);
  CPlaybackHandle* playback = facade();
  return playback && playback->seek(windowId, position);
}

KELM_API int Kelm_Client_GetPlaybackStatus(int windowId, int* status) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  CPlaybackHandle* playback = facade();
  return playback ? playback->status(windowId, status) : KELM_NOT_FOUND;
}

KELM_API bool Kelm_Client_PlaybackNextFrame(int windowId) {
  KELM_REQUIRE_ENGINE(false);
  CPlaybackHandle* playback = facade();
  return playback && playback->nextFrame(windowId);
}

KELM_API bool Kelm_Client_PlaybackPreFrame(int windowId) {
  KELM_REQUIRE_ENGINE(false);
  CPlaybackHandle* playback = facade();
  return playback && playback->prevFrame(windowId);
}

// ---- Downloads ----------------------------------------------------------------------

KELM_API int Kelm_Client_StartDownloadRecordFile(const Kelm_RecordInfo* files,
                                                 PlaybackProgressCallback callback, void* user) {
  KELM_REQUIRE_ENGINE(KELM_DONE);
  CPlaybackHandle* playback = facade();
  if (!files || !playback) return KELM_DONE;
  QByteArray folder;
  if (!downloadFolder(&folder)) return KELM_ERR_FAILED;
  // One download per call: the first file.
  PlaybackFileRequest request;
  request.deviceId = files[0].DeviceID;
  request.channel = files[0].Channel;
  request.provider = files[0].Provider;
  request.callback = callback;
  request.user = user;
  request.files.push_back(fileEntry(files[0]));
  playback->downloadByFile(std::move(request), folder.constData());
  return KELM_DONE;
}

KELM_API int Kelm_Client_DownloadByTime(const TimeDownloadRequest* request, PlaybackProgressCallback callback,
                                        void* user) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!request) return KELM_ERR_BAD_ARGUMENT;
  CPlaybackHandle* playback = facade();
  if (!playback) return KELM_DONE;
  QByteArray folder;
  if (!downloadFolder(&folder)) return KELM_ERR_FAILED;
  TimeRangeRequest range;
  range.deviceId = request->DeviceID;
  range.channel = request->Channel;
  range.begin = request->BeginTime;
  range.end = request->EndTime;
  range.callback = callback;
  range.user = user;
  const QByteArray name = fieldBytes(request->FileName, sizeof request->FileName);
  playback->downloadByTime(range, folder.constData(), name.constData());
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopDownloadRecordFile(int handle) {
  KELM_REQUIRE_ENGINE(KELM_DONE);
  if (CPlaybackHandle* playback = facade()) playback->stopFileDownload(handle);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopDownloadRecordByTime(int handle) {
  KELM_REQUIRE_ENGINE(KELM_DONE);
  if (CPlaybackHandle* playback = facade()) playback->stopTimeDownload(handle);
  return KELM_DONE;
}

// ---- Conversion ---------------------------------------------------------------------

KELM_API int Kelm_Client_ChangedRecordFormatFromH264ToAVI(QString source, QString target, int keepPath) {
  KELM_REQUIRE_ENGINE(KELM_DONE);
  if (CPlaybackHandle* playback = facade())
    playback->convertToAvi(source.toLocal8Bit().constData(), target.toLocal8Bit().constData(), keepPath);
  return KELM_DONE;
}
