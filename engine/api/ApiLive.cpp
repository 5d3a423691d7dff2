// Live-view exports: previews, snapshots, local recording, sound, colour,
// zoom, PTZ, rendering and tours, through the live-view facade. Windows from
// 256 on are playback windows: the exports that serve both kinds hand those
// to the playback facade.
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "api/MonitorFacade.h"
#include "api/PlaybackFacade.h"
#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "facade/CMonitorHandle.h"
#include "facade/CPlaybackHandle.h"
#include "store/CDataCenter.h"

namespace {
constexpr int kEveryWindow = -1;
// What the preview export asks of the facade.
constexpr int kWantOpen = 1;
constexpr int kSpare = 1;
constexpr int kNoTour = 0;
constexpr int kPreviewSource = 0;
constexpr int kFirstChannel = 0;

// Ids below 256 (and -1, every preview window) are preview windows.
bool isPreviewWindow(int windowId) { return windowId < CClientCore::kPreviewWindows; }

CClientCore* core() { return CClientCore::current(); }

PlayWindowInfo* previewWindow(int windowId) {
  CClientCore* c = core();
  return c ? c->previewWindow(windowId) : nullptr;
}

PlayWindowInfo* playbackWindow(int windowId) {
  CClientCore* c = core();
  return c ? c->playbackWindow(windowId) : nullptr;
}
}  // namespace

// ---- Preview ----------------------------------------------------------------------

KELM_API int Kelm_Client_StartPreview(int32_t deviceId, int windowId, int channel, int streamType,
                                      bool keep) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse())
    m->startPreview(deviceId, channel, windowId, streamType, kWantOpen, kSpare, kNoTour, !keep,
                    kPreviewSource);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopPreviewByWnd(int windowId, int source) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse()) m->CloseVideobyWnd(windowId, 0, source);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopPreview(int32_t deviceId, int channel) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse()) m->stopPreview(deviceId, channel);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StartPreviewAll(int streamType) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  CMonitorHandle* m = MonitorFacade::inUse();
  CDataCenter* dc = CDataCenter::current();
  if (!m || !dc) return KELM_DONE;
  Kelm_DeviceInfo device;
  int window = 0;
  for (int i = 0; window < CClientCore::kPreviewWindows && dc->deviceAt(i, &device); ++i, ++window)
    m->startPreview(device.ID, kFirstChannel, window, streamType, kWantOpen, kSpare, kNoTour, true,
                    kPreviewSource);
  return KELM_DONE;
}

// ---- Pictures ---------------------------------------------------------------------

KELM_API bool Kelm_Client_DisplayRegion(int windowId, int left, int top, int right, int bottom, int width,
                                        int height, bool enable) {
  KELM_REQUIRE_ENGINE(false);
  if (!isPreviewWindow(windowId)) {
    CPlaybackHandle* p = PlaybackFacade::inUse();
    const int values[6] = {left, top, right, bottom, width, height};
    return p && p->displayRegion(windowId, values, enable);
  }
  CMonitorHandle* m = MonitorFacade::inUse();
  return m && m->displayRegion(windowId, left, top, right, bottom, width, height, enable);
}

KELM_API bool Kelm_Client_GetVideoSize(int windowId, int* width, int* height) {
  KELM_REQUIRE_ENGINE(false);
  if (!isPreviewWindow(windowId)) {
    CPlaybackHandle* p = PlaybackFacade::inUse();
    return p && p->getVideoSize(windowId, width, height);
  }
  CMonitorHandle* m = MonitorFacade::inUse();
  return m && m->getVideoSize(windowId, width, height);
}

KELM_API bool Kelm_Client_CaptureByWnd(int windowId, int, const char* path) {
  KELM_REQUIRE_ENGINE(false);
  if (!isPreviewWindow(windowId)) {
    CPlaybackHandle* p = PlaybackFacade::inUse();
    return p && p->captureByWnd(windowId, path);
  }
  CMonitorHandle* m = MonitorFacade::inUse();
  return m && m->captureByWnd(windowId, path);
}

KELM_API bool Kelm_Client_CaptureByChannel(int32_t deviceId, int channel, int, const char* path, int option) {
  KELM_REQUIRE_ENGINE(false);
  CMonitorHandle* m = MonitorFacade::inUse();
  return m && m->captureByChannel(deviceId, channel, path, option);
}

KELM_API int Kelm_Client_GetColorInfo(int windowId, int colors[4]) {
  KELM_REQUIRE_ENGINE(0);
  CMonitorHandle* m = MonitorFacade::inUse();
  if (m && colors) m->getColor(windowId, &colors[0], &colors[1], &colors[2], &colors[3]);
  return 0;
}

KELM_API int Kelm_Client_SetColorInfo(int windowId, const int colors[4]) {
  KELM_REQUIRE_ENGINE(0);
  CMonitorHandle* m = MonitorFacade::inUse();
  if (m && colors) m->setColor(windowId, colors[0], colors[1], colors[2], colors[3]);
  return 0;
}

KELM_API int Kelm_Client_SendPTZCommand(int windowId, int command, int value, int param) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse()) m->sendPtzCommand(windowId, command, value, param);
  return KELM_DONE;
}

KELM_API bool Kelm_Client_SetPlayRenderStatus(int windowId, int value, bool flag) {
  KELM_REQUIRE_ENGINE(false);
  CMonitorHandle* m = MonitorFacade::inUse();
  return m && m->setPlayRenderStatus(windowId, value, flag);
}

KELM_API int Kelm_Client_SetFluencylevel(int level) {
  KELM_REQUIRE_ENGINE(0);
  CMonitorHandle* m = MonitorFacade::inUse();
  return m ? m->setFluencyLevel(level) : 0;
}

KELM_API int Kelm_Client_IsSupportOpenGL(void) {
  KELM_REQUIRE_ENGINE(0);
  CMonitorHandle* m = MonitorFacade::inUse();
  return m ? m->isSupportOpenGL() : 0;
}

// ---- Recording --------------------------------------------------------------------

KELM_API int Kelm_Client_StartManualRecord(int windowId, int, const char* folder) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  CMonitorHandle* m = MonitorFacade::inUse();
  if (!m) return KELM_DONE;
  if (windowId == kEveryWindow) {
    for (int id = 0; id < CClientCore::kPreviewWindows; ++id) {
      const PlayWindowInfo* w = previewWindow(id);
      if (!w || w->openFlag() != 1) continue;
      // Windows after one that records already are left alone.
      if (w->recording()) return KELM_ERR_FAILED;
      m->startManualRecord(*w, folder);
    }
    return KELM_DONE;
  }
  const PlayWindowInfo* w = previewWindow(windowId);
  if (!w) return KELM_DONE;
  if (w->recording()) return KELM_ERR_FAILED;
  m->startManualRecord(*w, folder);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopManualRecord(int windowId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  CMonitorHandle* m = MonitorFacade::inUse();
  if (!m) return KELM_DONE;
  if (windowId == kEveryWindow) {
    for (int id = 0; id < CClientCore::kPreviewWindows; ++id) {
      const PlayWindowInfo* w = previewWindow(id);
      if (w && w->recording()) m->stopManualRecord(*w);
    }
    return KELM_DONE;
  }
  const PlayWindowInfo* w = previewWindow(windowId);
  if (w && w->recording()) m->stopManualRecord(*w);
  return KELM_DONE;
}

KELM_API bool Kelm_Client_isRecording(int windowId) {
  KELM_REQUIRE_ENGINE(false);
  const PlayWindowInfo* w = previewWindow(windowId);
  CLogicMdl* router = core() ? core()->existingLogicMdl() : nullptr;
  return w && router && router->isRecording(w->deviceId(), w->channel());
}

KELM_API int Kelm_Client_StartDevAlarmRecord(int32_t deviceId, int channel, int alarmType, int a4, int a5,
                                             int a6) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse())
    m->startDevAlarmRecord(deviceId, channel, alarmType, a4, a5, a6);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopDevAlarmRecord(int32_t deviceId, int channel, int alarmType, int value) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse()) m->stopDevAlarmRecord(deviceId, channel, alarmType, value);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StartAlarmRecord(int a1, int a2, int a3, int a4, int a5) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse()) m->startAlarmRecord(a1, a2, a3, a4, a5);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopAlarmRecord(int a1, int a2, int a3, int a4, int a5) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse()) m->stopAlarmRecord(a1, a2, a3, a4, a5);
  return KELM_DONE;
}

KELM_API int Kelm_Client_StopAllRecord(void) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (CMonitorHandle* m = MonitorFacade::inUse()) m->stopAllRecord();
  return KELM_DONE;
}

// ---- Sound ------------------------------------------------------------------------

KELM_API int Kelm_Client_OpenSound(int windowId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!isPreviewWindow(windowId)) {
    CPlaybackHandle* p = PlaybackFacade::inUse();
    if (PlayWindowInfo* w = playbackWindow(windowId); w && p) w->setSound(p->openSound(windowId));
    return KELM_DONE;
  }
  CMonitorHandle* m = MonitorFacade::inUse();
  if (!m) return KELM_DONE;
  if (windowId == kEveryWindow) {
    for (int id = 0; id < CClientCore::kPreviewWindows; ++id) {
      PlayWindowInfo* w = previewWindow(id);
      if (w && !w->sound()) w->setSound(m->openSound(id));
    }
  } else if (PlayWindowInfo* w = previewWindow(windowId)) {
    w->setSound(m->openSound(windowId));
  }
  return KELM_DONE;
}

KELM_API int Kelm_Client_CloseSound(int windowId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_FAILED);
  if (!isPreviewWindow(windowId)) {
    CPlaybackHandle* p = PlaybackFacade::inUse();
    if (PlayWindowInfo* w = playbackWindow(windowId); w && p) w->setSound(!p->closeSound(windowId));
    return KELM_DONE;
  }
  CMonitorHandle* m = MonitorFacade::inUse();
  if (!m) return KELM_DONE;
  if (windowId == kEveryWindow) {
    for (int id = 0; id < CClientCore::kPreviewWindows; ++id) {
      PlayWindowInfo* w = previewWindow(id);
      if (w && w->sound()) w->setSound(!m->closeSound(id));
    }
  } else if (PlayWindowInfo* w = previewWindow(windowId)) {
    w->setSound(!m->closeSound(windowId));
  }
  return KELM_DONE;
}

// ---- Tours ------------------------------------------------------------------------

KELM_API bool Kelm_Client_StartTour(int firstWindow, int32_t groupId) {
  KELM_REQUIRE_ENGINE(false);
  CMonitorHandle* m = MonitorFacade::inUse();
  return m && m->startTour(firstWindow, groupId);
}

KELM_API bool Kelm_Client_StopTour(void) {
  KELM_REQUIRE_ENGINE(false);
  CMonitorHandle* m = MonitorFacade::inUse();
  return m && m->stopTour();
}
