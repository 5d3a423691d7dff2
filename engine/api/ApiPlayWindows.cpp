// Play-window exports served by the engine core's window records alone:
// registration, state, channel, speed and sound flag, and the tour flag.
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/CClientCore.h"

namespace {
constexpr int kPreviewKind = 0;
constexpr int kPlaybackKind = 1;
// The core's tour flag while a tour runs, and the value an alarm link would set.
constexpr int kTouring = 1;
constexpr int kAlarmLinking = 2;

// Ids below 256 are preview windows, from 256 playback windows.
PlayWindowInfo* windowRecord(CClientCore* core, int windowId) {
  if (windowId < CClientCore::kPreviewWindows) return core->previewWindow(windowId);
  // The live windows beyond the playback block (the TV wall's display box,
  // the alarm preview) are registered as preview windows: their state is there.
  if (windowId > KELM_WND_PLAYBACK_LAST) {
    if (PlayWindowInfo* live = core->previewWindow(windowId)) return live;
  }
  return core->playbackWindow(windowId);
}
}  // namespace

KELM_API int Kelm_Client_CreatePlayWindow(int windowId, void* surface, int kind) {
  KELM_REQUIRE_ENGINE(0);
  CClientCore* core = CClientCore::current();
  // A negative id would register a window no export could tell from "none".
  if (!core || windowId < 0) return 0;
  if (kind == kPreviewKind)
    core->createPreviewWindow(surface, windowId);
  else if (kind == kPlaybackKind)
    core->createPlaybackWindow(surface, windowId);
  return 0;
}

KELM_API bool Kelm_Client_IsWindowPlaying(int windowId) {
  KELM_REQUIRE_ENGINE(false);
  CClientCore* core = CClientCore::current();
  const PlayWindowInfo* w = core ? windowRecord(core, windowId) : nullptr;
  return w && (w->playState() != PlayWindowInfo::kIdle || w->wantOpen() != 0);
}

KELM_API int Kelm_Client_GetWndChannelInfo(int windowId, int32_t* deviceId, int* channel) {
  KELM_REQUIRE_ENGINE(KELM_ERR_UNKNOWN_WINDOW);
  if (!deviceId || !channel) return KELM_ERR_BAD_ARGUMENT;
  CClientCore* core = CClientCore::current();
  const PlayWindowInfo* w = core ? windowRecord(core, windowId) : nullptr;
  if (!w) return KELM_ERR_UNKNOWN_WINDOW;
  *deviceId = w->deviceId();
  *channel = w->channel();
  return w->openFlag();
}

KELM_API int Kelm_Client_GetPlayStatus(int windowId, int* state) {
  KELM_REQUIRE_ENGINE(KELM_ERR_NO_OPEN_WINDOW);
  CClientCore* core = CClientCore::current();
  const PlayWindowInfo* w = core ? windowRecord(core, windowId) : nullptr;
  if (!w || w->playState() == PlayWindowInfo::kIdle) return KELM_ERR_NO_OPEN_WINDOW;
  if (state) *state = w->playState();
  return w->openFlag();
}

KELM_API int Kelm_Client_GetPlaySpeed(int windowId) {
  KELM_REQUIRE_ENGINE(KELM_ERR_NO_OPEN_WINDOW);
  CClientCore* core = CClientCore::current();
  const PlayWindowInfo* w = core ? core->playbackWindow(windowId) : nullptr;
  return w ? w->speed() : KELM_ERR_NO_OPEN_WINDOW;
}

KELM_API bool Kelm_Client_isSounding(int windowId) {
  KELM_REQUIRE_ENGINE(false);
  CClientCore* core = CClientCore::current();
  const PlayWindowInfo* w = core ? windowRecord(core, windowId) : nullptr;
  return w && w->sound();
}

KELM_API int Kelm_Client_IsTouring(void) {
  KELM_REQUIRE_ENGINE(0);
  CClientCore* core = CClientCore::current();
  return core && core->tourFlag() == kTouring ? 1 : 0;
}

KELM_API bool Kelm_Client_IsAlarmLinking(void) {
  KELM_REQUIRE_ENGINE(false);
  CClientCore* core = CClientCore::current();
  return core && core->tourFlag() == kAlarmLinking;
}
